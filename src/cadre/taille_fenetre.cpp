/*
 * Works out a window's opening size: the text factor and the work area are read from GDK, and a
 * separate calculation that queries no screen combines them.
 */
#include "cadre/taille_fenetre.hpp"

#include <algorithm>
#include <cmath>

namespace vm::cadre {

Taille taille_initiale(double largeur, double hauteur, double facteur, Taille zone) {
  const double f = std::isfinite(facteur) ? std::max(1.0, facteur) : 1.0;
  auto cote = [f](double cote_css, int borne) {
    const int voulu = static_cast<int>(std::lround(cote_css * f));
    const int base = static_cast<int>(std::lround(cote_css));
    if (borne <= 0) return voulu;
    // The outer max lets the unscaled size win over the border: 800 at factor 1.5 wants 1200, gets
    // 1000 in a 1000-wide area, but stays 800 in a 700-wide one.
    return std::max(base, std::min(voulu, borne));
  };
  return {cote(largeur, zone.largeur), cote(hauteur, zone.hauteur)};
}

double facteur_texte() {
  GdkScreen* ecran = gdk_screen_get_default();
  const double dpi = ecran ? gdk_screen_get_resolution(ecran) : -1.0;
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

Taille zone_de_travail() {
  GdkDisplay* affichage = gdk_display_get_default();
  if (!affichage) return {};
  GdkMonitor* moniteur = gdk_display_get_primary_monitor(affichage);
  if (!moniteur && gdk_display_get_n_monitors(affichage) > 0) moniteur = gdk_display_get_monitor(affichage, 0);
  if (!moniteur) return {};
  GdkRectangle r{};
  gdk_monitor_get_workarea(moniteur, &r);
  return {r.width, r.height};
}

}  // namespace vm::cadre
