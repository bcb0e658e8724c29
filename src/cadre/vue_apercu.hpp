#pragma once
// A preview's own web view (the live panel, the page preview), laid over the editor's frame
// that holds its place. It is not related to the editor's view, so WebKit gives it a web
// process of its own: a long pupil page's parsing, or a script of it that loops, never holds
// the editor's thread; and its content manager has no command bridge. Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cadre/gobjet.hpp"

namespace vm::cadre {

// The panel's rectangle in the editor page's CSS pixels.
struct ZoneApercu {
  double x = 0, y = 0, largeur = 0, hauteur = 0;
};

// What the editor page asks: the page to show (an address of this window's previews; none
// keeps the one shown, an empty one empties the view) and where, or hidden.
struct EtatVueApercu {
  std::optional<std::string> adresse;
  ZoneApercu zone;
  bool visible = false;
};

// The view's rectangle in the overlay, in widget pixels: the zone scaled by the editor's zoom,
// rounded outwards, kept inside the overlay; none when nothing of it is left to show.
std::optional<GdkRectangle> rectangle_apercu(const ZoneApercu& zone, double zoom, int largeur_max, int hauteur_max);

class VueApercu {
 public:
  // `echap` is called when Escape is pressed in the preview.
  VueApercu(WebKitWebContext* contexte, WebKitWebView* editeur, GtkOverlay* superposition, std::string fenetre,
            std::function<void()> echap);
  ~VueApercu();
  VueApercu(const VueApercu&) = delete;
  VueApercu& operator=(const VueApercu&) = delete;

  // Refuses (answers false) an address that is not one of this window's previews nor the
  // program's oral preview page.
  bool placer(const EtatVueApercu& etat);
  WebKitWebView* vue() const { return vue_.get(); }

 private:
  static gboolean position(GtkOverlay*, GtkWidget* enfant, GdkRectangle* r, gpointer soi);
  bool adresse_permise(std::string_view adresse) const;
  // Hidden and emptied.
  void retirer();
  // Asks the page's thread for a round trip: a page that loops never answers, and its
  // process is then ended (see placer).
  void sonder();
  void arreter_processus();

  WebKitWebView* editeur_;
  GtkOverlay* superposition_;
  std::string fenetre_;
  std::function<void()> echap_;
  Ref<WebKitUserContentManager> contenu_;
  Ref<WebKitWebView> vue_;
  ZoneApercu zone_;
  bool visible_ = false;
  // The focus goes to the preview only after the teacher clicked into it.
  bool clic_ = false;
  // The round trip asked when the view was emptied, shared with its answer.
  struct Sonde {
    bool attente = false;
    guint minuterie = 0;
  };
  std::shared_ptr<Sonde> sonde_ = std::make_shared<Sonde>();
};

}  // namespace vm::cadre
