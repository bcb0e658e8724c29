#pragma once
// The desktop session's end: the program registers with the session manager of the desktop
// (org.gnome.SessionManager on the session bus, which GNOME, Cinnamon, MATE, Budgie and other
// desktops speak) as GTK's own applications do. Asked whether the session may end, it says
// yes; told that it ends, it has every editor write its autosave copy, answers once they are
// written, and ends. Without a session bus or a session manager nothing happens (the session's
// SIGTERM still gets the copies written).
namespace vm::cadre {

class Application;

// Main thread, once GTK is initialised; the answers arrive on the event loop.
void ecouter_fin_de_session(Application& app);

}  // namespace vm::cadre
