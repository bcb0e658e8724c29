#pragma once
// A window's first size under the desktop's text scaling. Large text (GNOME's factors 1.25
// and 1.5, GDK_DPI_SCALE) zooms every page by the same factor: a window kept at its CSS size
// would cut its content, so it grows by the factor, within the screen's work area.
#include <gtk/gtk.h>

namespace vm::cadre {

struct Taille {
  int largeur = 0, hauteur = 0;
};

// `largeur` × `hauteur` scaled by `facteur` (never below 1), each side at most the work
// area's (a work area side of 0 or less leaves that side unbounded), never below the size
// given.
Taille taille_initiale(double largeur, double hauteur, double facteur, Taille zone);

// The desktop's text factor: the screen's font resolution over 96 dpi, 1 when unknown.
double facteur_texte();

// The work area of the screen's primary monitor (or first), {0, 0} when there is none.
Taille zone_de_travail();

}  // namespace vm::cadre
