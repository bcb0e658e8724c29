#pragma once
// Follows the desktop's light/dark preference (the freedesktop "color-scheme" appearance
// setting, read over D-Bus) so that the pages' prefers-color-scheme matches the desktop.
#include <glib.h>

#include <optional>

namespace vm::cadre {

// The preference carried by a "color-scheme" value (a uint32, possibly boxed in variants):
// true for dark (1), false for light (2), nothing for no preference (0) or anything else.
std::optional<bool> sombre_selon(GVariant* valeur);

// True when the session already has a bus: nothing ever starts one (no autolaunch).
bool bus_de_session_present();

// Starts following the setting; the answers arrive on the event loop. Call once, from the
// event-loop thread, after GTK is initialised. Without a session bus nothing happens.
void suivre_apparence_du_bureau();

}  // namespace vm::cadre
