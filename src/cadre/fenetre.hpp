#pragma once
// One native window holding one web view. Main thread only.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cadre/gobjet.hpp"
#include "config_application.hpp"

namespace vm::cadre {

class Application;
class VueApercu;
class VueReservee;
class Veille;

struct OptionsFenetre {
  std::string etiquette;
  std::string page;  // address relative to the application origin, query included
  std::string titre;
  double largeur = 800, hauteur = 600;
  bool centree = false;
  bool maximisable = true;
  bool redimensionnable = true;
  std::optional<manifest::Couleur> fond;
  // Scripts run at document start in the top frame of application pages only.
  std::vector<std::string> scripts_init;
  // A web process of its own, watched: a page that shows exercise content (an editor and its
  // previews), so that a script looping there holds no other window.
  bool isolee = false;
};

class Fenetre {
 public:
  // With `voisine`, the new page runs in that window's web process: a window of its own
  // process would wait for one to start, and hold its memory. With `reservee`, the window
  // takes that view, whose process is already starting.
  Fenetre(Application& app, const OptionsFenetre& options, WebKitWebView* voisine = nullptr,
          std::unique_ptr<VueReservee> reservee = nullptr);
  ~Fenetre();
  Fenetre(const Fenetre&) = delete;
  Fenetre& operator=(const Fenetre&) = delete;

  const std::string& etiquette() const { return etiquette_; }
  Application& application() const { return app_; }
  const std::string& jeton() const { return jeton_; }
  GtkWindow* fenetre() const { return GTK_WINDOW(fenetre_); }
  WebKitWebView* vue() const { return vue_; }

  void definir_titre(const std::string& titre);
  void evaluer(const std::string& script);
  // Same path as the window manager's close button: the close hook may cancel it.
  void demander_fermeture();
  // Closes without asking (the hook has already agreed).
  void detruire();
  // True while the top frame shows a page of the application's own origin.
  bool page_de_l_application() const;
  // An isolated window whose page has left the watch's question unanswered past its limit,
  // or whose web process has ended (crashed, killed): either way it can no longer save.
  bool ne_repond_pas() const;
  bool isolee() const { return isolee_; }
  // The application page the window was made on, without its query.
  const std::string& page() const { return page_; }
  // Ends the page's process, if still running, and loads `adresse` (relative to the
  // application origin) in a new one.
  void recharger(const std::string& adresse);
  // The teacher chose to wait: asked again after `delai` more of silence.
  void patienter(std::chrono::milliseconds delai);
  // The page starts (true) or ends (false) work of the program's own that may hold it.
  void occuper(bool oui);
  // The preview view over this window's page for its frame `cadre` (the live panel, the page
  // preview), made at the first call; none once the window has as many as it may hold.
  VueApercu* vue_apercu(const std::string& cadre);
  static constexpr std::size_t VUES_APERCU_MAX = 4;

 private:
  Application& app_;
  std::string etiquette_;
  std::string jeton_;
  GtkWidget* fenetre_ = nullptr;  // owned by GTK's toplevel list until destroyed
  WebKitWebView* vue_ = nullptr;  // owned by the window
  GtkWidget* superposition_ = nullptr;  // between the window and its view; owned by the window
  std::map<std::string, std::unique_ptr<VueApercu>> apercus_;
  Ref<WebKitUserContentManager> contenu_;
  std::string adresse_;  // the page's full address
  std::string page_;
  bool processus_termine_ = false;
  // Reloads of a page of the program after its process ended, since its last finished load.
  static constexpr int RELANCES_MAX = 3;
  int relances_ = 0;
  std::unique_ptr<Veille> veille_;
  bool isolee_ = false;
  static constexpr guint DELAI_SANS_DESSIN_MS = 300;
  gulong dessin_ = 0;
  guint minuterie_ = 0;
  void charger_apres_premier_dessin();
  void charger_page();
};

}  // namespace vm::cadre
