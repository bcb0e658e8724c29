/*
 * Turns a French worksheet text into its wording in another language by looking it up in a fixed
 * table whose key is the French text itself. texte_fiche first lets traduire choose the column
 * from the language code and the row from the text, then fills the placeholders in whatever came
 * back, so a text that falls back to French has its values filled too. The table is constant, so
 * calls share no changing state and can come in any order.
 */
#include "export_print/textes_fiche.hpp"

#include <array>

#include "reglages/marques.hpp"

namespace vm::export_print {

namespace {

// The position of a code here is the column read in each row, so reordering this list alone would
// mix up the languages. "fr" is absent and is handled like an unknown code: the key comes back
// unchanged.
constexpr std::array<std::string_view, 6> LANGUES{"en", "es", "de", "it", "pt", "nl"};

// A row given fewer than six translations still compiles; the missing ones are empty views and
// would print as nothing.
struct Ligne {
  std::string_view fr;
  std::array<std::string_view, 6> traductions;  // in the order of LANGUES
};

// The keys are compared byte for byte, including the blank before a colon, so a caller must pass
// exactly the same string.
constexpr std::array<Ligne, 13> TABLE{{
    {"Nom :", {"Name:", "Nombre:", "Name:", "Nome:", "Nome:", "Naam:"}},
    {"Classe :", {"Class:", "Clase:", "Klasse:", "Classe:", "Turma:", "Klas:"}},
    {"Date :", {"Date:", "Fecha:", "Datum:", "Data:", "Data:", "Datum:"}},
    {"Réponse :", {"Answer:", "Respuesta:", "Antwort:", "Risposta:", "Resposta:", "Antwoord:"}},
    {"Corrigé", {"Answer key", "Soluciones", "Lösungen", "Soluzioni", "Correção", "Antwoorden"}},
    {"Écris le nom de chaque zone numérotée",
     {"Write the name of each numbered area", "Escribe el nombre de cada zona numerada",
      "Schreibe den Namen jedes nummerierten Bereichs auf", "Scrivi il nome di ogni zona numerata",
      "Escreve o nome de cada zona numerada", "Schrijf de naam van elk genummerd gebied op"}},
    {"Document audio : {0} — à faire écouter en classe.",
     {"Audio: {0} — to be played in class.", "Audio: {0} — para escuchar en clase.",
      "Hörtext: {0} — in der Klasse vorspielen.", "Audio: {0} — da ascoltare in classe.",
      "Áudio: {0} — para ouvir na aula.", "Audio: {0} — in de klas laten horen."}},
    {"Document audio : {0} — à faire écouter {1} fois en classe.",
     {"Audio: {0} — to be played {1} times in class.", "Audio: {0} — para escuchar {1} veces en clase.",
      "Hörtext: {0} — {1}-mal in der Klasse vorspielen.", "Audio: {0} — da ascoltare {1} volte in classe.",
      "Áudio: {0} — para ouvir {1} vezes na aula.", "Audio: {0} — {1} keer in de klas laten horen."}},
    {"Étiquettes à placer :",
     {"Labels to place:", "Etiquetas para colocar:", "Zu platzierende Beschriftungen:", "Etichette da collocare:",
      "Legendas para colocar:", "Te plaatsen labels:"}},
    {"[image]", {"[picture]", "[imagen]", "[Bild]", "[immagine]", "[imagem]", "[afbeelding]"}},
    {"[image : {0}]", {"[picture: {0}]", "[imagen: {0}]", "[Bild: {0}]", "[immagine: {0}]", "[imagem: {0}]",
                       "[afbeelding: {0}]"}},
    {"zones numérotées",
     {"numbered areas", "zonas numeradas", "nummerierte Bereiche", "zone numerate", "zonas numeradas",
      "genummerde gebieden"}},
    {"Image annotée (zones numérotées 1..{0}) : {1}",
     {"Annotated picture (numbered areas 1..{0}): {1}", "Imagen anotada (zonas numeradas 1..{0}): {1}",
      "Beschriftetes Bild (nummerierte Bereiche 1..{0}): {1}", "Immagine annotata (zone numerate 1..{0}): {1}",
      "Imagem anotada (zonas numeradas 1..{0}): {1}", "Geannoteerde afbeelding (genummerde gebieden 1..{0}): {1}"}},
}};

// With "de" the column is 2, so "Nom :" gives "Name:". The view returned points either into the
// table or at the caller's own `fr`, so in the second case it must not outlive that text.
std::string_view traduire(std::string_view code, std::string_view fr) {
  std::size_t colonne = LANGUES.size();
  for (std::size_t i = 0; i < LANGUES.size(); ++i)
    if (LANGUES[i] == code) colonne = i;
  if (colonne == LANGUES.size()) return fr;
  for (const auto& l : TABLE)
    if (l.fr == fr) return l.traductions[colonne];
  return fr;
}

}  // namespace

// Translation comes before filling because the key contains the literal {0} and {1}; a text
// already filled would match no row.
std::string texte_fiche(std::string_view code, std::string_view fr, std::string_view v0, std::string_view v1) {
  return reglages::remplir_marques(traduire(code, fr), {v0, v1});
}

// The views point at string literals and stay valid for the whole run.
std::vector<std::string_view> textes_fiche_francais() {
  std::vector<std::string_view> r;
  for (const auto& l : TABLE) r.push_back(l.fr);
  return r;
}

}  // namespace vm::export_print
