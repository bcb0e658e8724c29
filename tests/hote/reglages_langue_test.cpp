#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <memory>

#include "fichiers_hostiles.hpp"

#include "reglages/commandes_reglages.hpp"
#include "reglages/langue.hpp"
#include "reglages/textes_dialogues.hpp"
#include "reglages_outils.hpp"

using namespace reglages_essais;
using namespace vm::reglages;

TEST(LangueHote, LitLangueTxt) {
  struct Cas {
    std::optional<std::string> contenu;  // none: no langue.txt
    std::string attendu;
  };
  const Cas cas[] = {
      {std::nullopt, "fr"},
      {"", "fr"},
      {"en", "en"},
      {"en\n", "en"},
      {" \t de \r\n", "de"},
      {"\xC2\xA0it\xE3\x80\x80", "it"},  // no-break space and ideographic space are white space
      {"EN", "fr"},
      {"xx", "fr"},
      {"e n", "fr"},
      {"nl\nnl", "fr"},
      {"pt\xFF", "fr"},  // not UTF-8
      {std::string("es\0", 3), "fr"},
  };
  for (const auto& c : cas) {
    DossierTemporaire t;
    if (c.contenu) ecrire(t / "langue.txt", *c.contenu);
    EXPECT_EQ(langue_dans(t.chemin()), c.attendu) << ::testing::PrintToString(c.contenu);
  }
}

TEST(LangueHote, SansDossierNiFichierLisibleLeFrancais) {
  EXPECT_EQ(langue_dans(std::nullopt), "fr");
  EXPECT_EQ(tr_dans(std::nullopt, "Oui"), "Oui");
  DossierTemporaire t;
  fs::create_directories(t / "langue.txt");  // a folder where the file should be
  EXPECT_EQ(langue_dans(t.chemin()), "fr");
}

namespace {

// The reference translations, columns en, es, de, it, pt, nl.
struct Ligne {
  const char* fr;
  std::array<const char*, 6> trad;
};
const Ligne REFERENCE[] = {
    {"Oui", {"Yes", "Sí", "Ja", "Sì", "Sim", "Ja"}},
    {"Non", {"No", "No", "Nein", "No", "Não", "Nee"}},
    {"Enregistrer", {"Save", "Guardar", "Speichern", "Salva", "Guardar", "Opslaan"}},
    {"Ne pas enregistrer", {"Don't save", "No guardar", "Nicht speichern", "Non salvare", "Não guardar", "Niet opslaan"}},
    {"Annuler", {"Cancel", "Cancelar", "Abbrechen", "Annulla", "Cancelar", "Annuleren"}},
    {"L'exercice a été modifié.\nVoulez-vous enregistrer les modifications avant de fermer ?",
     {"The exercise has been changed.\nDo you want to save your changes before closing?",
      "El ejercicio ha sido modificado.\n¿Desea guardar los cambios antes de cerrar?",
      "Die Übung wurde geändert.\nMöchten Sie die Änderungen vor dem Schließen speichern?",
      "L'esercizio è stato modificato.\nVuoi salvare le modifiche prima di chiudere?",
      "O exercício foi modificado.\nQuer guardar as alterações antes de fechar?",
      "De oefening is gewijzigd.\nWil je de wijzigingen opslaan voordat je afsluit?"}},
    {"La page est créée, mais certains sons ou images n'ont pas pu être copiés à côté :",
     {"The page has been created, but some sounds or pictures could not be copied next to it:",
      "La página está creada, pero algunos sonidos o imágenes no se han podido copiar junto a ella:",
      "Die Seite ist erstellt, aber einige Töne oder Bilder konnten nicht daneben kopiert werden:",
      "La pagina è creata, ma alcuni suoni o immagini non hanno potuto essere copiati accanto:",
      "A página está criada, mas alguns sons ou imagens não puderam ser copiados para o lado dela:",
      "De pagina is gemaakt, maar sommige geluiden of afbeeldingen konden er niet naast gekopieerd worden:"}},
    {"L'exercice est enregistré, mais certains sons ou images n'ont pas pu être copiés à côté :",
     {"The exercise has been saved, but some sounds or pictures could not be copied next to it:",
      "El ejercicio está guardado, pero algunos sonidos o imágenes no se han podido copiar junto a él:",
      "Die Übung ist gespeichert, aber einige Töne oder Bilder konnten nicht daneben kopiert werden:",
      "L'esercizio è salvato, ma alcuni suoni o immagini non hanno potuto essere copiati accanto:",
      "O exercício está guardado, mas alguns sons ou imagens não puderam ser copiados para o lado dele:",
      "De oefening is opgeslagen, maar sommige geluiden of afbeeldingen konden er niet naast gekopieerd worden:"}},
    {"L'archive SCORM est créée, mais certains sons ou images n'ont pas pu y être ajoutés :",
     {"The SCORM archive was created, but some sounds or images could not be added to it:",
      "El archivo SCORM se creó, pero algunos sonidos o imágenes no pudieron añadirse:",
      "Das SCORM-Archiv wurde erstellt, aber einige Sounds oder Bilder konnten nicht hinzugefügt werden:",
      "L'archivio SCORM è stato creato, ma alcuni suoni o immagini non sono stati aggiunti:",
      "O arquivo SCORM foi criado, mas alguns sons ou imagens não puderam ser adicionados:",
      "Het SCORM-archief is aangemaakt, maar sommige geluiden of afbeeldingen konden niet worden toegevoegd:"}},
    {"L'archive est créée, mais certains sons ou images n'ont pas pu y être ajoutés :",
     {"The archive was created, but some sounds or images could not be added to it:",
      "El archivo se creó, pero algunos sonidos o imágenes no pudieron añadirse:",
      "Das Archiv wurde erstellt, aber einige Sounds oder Bilder konnten nicht hinzugefügt werden:",
      "L'archivio è stato creato, ma alcuni suoni o immagini non sono stati aggiunti:",
      "O arquivo foi criado, mas alguns sons ou imagens não puderam ser adicionados:",
      "Het archief is aangemaakt, maar sommige geluiden of afbeeldingen konden niet worden toegevoegd:"}},
    {"Sons (mp3, ogg, wav)",
     {"Sounds (mp3, ogg, wav)", "Sonidos (mp3, ogg, wav)", "Töne (mp3, ogg, wav)", "Suoni (mp3, ogg, wav)",
      "Sons (mp3, ogg, wav)", "Geluiden (mp3, ogg, wav)"}},
    {"Page Web (*.htm)",
     {"Web page (*.htm)", "Página web (*.htm)", "Webseite (*.htm)", "Pagina Web (*.htm)", "Página Web (*.htm)",
      "Webpagina (*.htm)"}},
    {"Pages Web (*.htm, *.html)",
     {"Web pages (*.htm, *.html)", "Páginas web (*.htm, *.html)", "Webseiten (*.htm, *.html)",
      "Pagine Web (*.htm, *.html)", "Páginas Web (*.htm, *.html)", "Webpagina's (*.htm, *.html)"}},
    {"Texte (*.txt)", {"Text (*.txt)", "Texto (*.txt)", "Text (*.txt)", "Testo (*.txt)", "Texto (*.txt)", "Tekst (*.txt)"}},
    {"Archive ZIP (*.zip)",
     {"ZIP archive (*.zip)", "Archivo ZIP (*.zip)", "ZIP-Archiv (*.zip)", "Archivio ZIP (*.zip)", "Arquivo ZIP (*.zip)",
      "ZIP-archief (*.zip)"}},
    {"Package SCORM (*.zip)",
     {"SCORM package (*.zip)", "Paquete SCORM (*.zip)", "SCORM-Paket (*.zip)", "Pacchetto SCORM (*.zip)",
      "Pacote SCORM (*.zip)", "SCORM-pakket (*.zip)"}},
    {"{0} a changé pendant l'exportation : l'archive n'est pas créée. Recommencez quand le fichier ne change plus.",
     {"{0} changed during the export: the archive is not created. Try again once the file no longer changes.",
      "{0} cambió durante la exportación: el archivo no se crea. Vuelva a intentarlo cuando el fichero ya no cambie.",
      "{0} hat sich während des Exports geändert: Das Archiv wird nicht erstellt. Versuchen Sie es erneut, wenn sich die Datei nicht mehr ändert.",
      "{0} è cambiato durante l'esportazione: l'archivio non viene creato. Riprovi quando il file non cambia più.",
      "{0} mudou durante a exportação: o arquivo não é criado. Tente de novo quando o ficheiro já não mudar.",
      "{0} is tijdens de export gewijzigd: het archief wordt niet gemaakt. Probeer het opnieuw zodra het bestand niet meer verandert."}},
    {"Document LibreOffice (*.odt)",
     {"LibreOffice document (*.odt)", "Documento de LibreOffice (*.odt)", "LibreOffice-Dokument (*.odt)",
      "Documento LibreOffice (*.odt)", "Documento do LibreOffice (*.odt)", "LibreOffice-document (*.odt)"}},
    {"Diaporama LibreOffice (*.odp)",
     {"LibreOffice presentation (*.odp)", "Presentación de LibreOffice (*.odp)", "LibreOffice-Präsentation (*.odp)",
      "Presentazione LibreOffice (*.odp)", "Apresentação do LibreOffice (*.odp)", "LibreOffice-presentatie (*.odp)"}},
    {"Fichier de configuration (*.cfg)",
     {"Configuration file (*.cfg)", "Archivo de configuración (*.cfg)", "Konfigurationsdatei (*.cfg)",
      "File di configurazione (*.cfg)", "Ficheiro de configuração (*.cfg)", "Configuratiebestand (*.cfg)"}},
    {"Fichiers de configuration (*.cfg)",
     {"Configuration files (*.cfg)", "Archivos de configuración (*.cfg)", "Konfigurationsdateien (*.cfg)",
      "File di configurazione (*.cfg)", "Ficheiros de configuração (*.cfg)", "Configuratiebestanden (*.cfg)"}},
    {"Exercices Hot Potatoes",
     {"Hot Potatoes exercises", "Ejercicios Hot Potatoes", "Hot-Potatoes-Übungen", "Esercizi Hot Potatoes",
      "Exercícios Hot Potatoes", "Hot Potatoes-oefeningen"}},
    {"Exercices Velmora",
     {"Velmora exercises", "Ejercicios Velmora", "Velmora-Übungen", "Esercizi Velmora", "Exercícios Velmora",
      "Velmora-oefeningen"}},
    {"Ouvrir une unité",
     {"Open a unit", "Abrir una unidad", "Einheit öffnen", "Apri un\u2019unità", "Abrir uma unidade",
      "Een eenheid openen"}},
    {"Unités The Quellan et Hot Potatoes (*.vmu, *.jms)",
     {"The Quellan and Hot Potatoes units (*.vmu, *.jms)", "Unidades de The Quellan y Hot Potatoes (*.vmu, *.jms)",
      "Einheiten von The Quellan und Hot Potatoes (*.vmu, *.jms)", "Unità di The Quellan e Hot Potatoes (*.vmu, *.jms)",
      "Unidades de The Quellan e Hot Potatoes (*.vmu, *.jms)", "Eenheden van The Quellan en Hot Potatoes (*.vmu, *.jms)"}},
    {"Choisissez le dossier qui contiendra la nouvelle unité",
     {"Choose the folder that will contain the new unit", "Elija la carpeta que contendrá la nueva unidad",
      "Wählen Sie den Ordner, der die neue Einheit enthalten soll", "Scegli la cartella che conterrà la nuova unità",
      "Escolha a pasta que irá conter a nova unidade", "Kies de map die de nieuwe eenheid gaat bevatten"}},
    {"Ajouter des exercices",
     {"Add exercises", "Añadir ejercicios", "Übungen hinzufügen", "Aggiungi esercizi", "Adicionar exercícios",
      "Oefeningen toevoegen"}},
    {"Velmora - Manuel de l'utilisateur",
     {"Velmora - User manual", "Velmora - Manual del usuario", "Velmora - Benutzerhandbuch",
      "Velmora - Manuale dell'utente", "Velmora - Manual do utilizador", "Velmora - Gebruikershandleiding"}},    {"fichier introuvable",
     {"file not found", "archivo no encontrado", "Datei nicht gefunden", "file non trovato",
      "ficheiro não encontrado", "bestand niet gevonden"}},
    {"fichier hors du dossier de l'exercice",
     {"file outside the exercise's folder", "archivo fuera de la carpeta del ejercicio",
      "Datei außerhalb des Ordners der Übung", "file fuori dalla cartella dell'esercizio",
      "ficheiro fora da pasta do exercício", "bestand buiten de map van de oefening"}},
    {"fichier illisible",
     {"file cannot be read", "archivo ilegible", "Datei nicht lesbar", "file illeggibile",
      "ficheiro ilegível", "bestand onleesbaar"}},
    {"nom de fichier refusé",
     {"file name refused", "nombre de archivo rechazado", "Dateiname abgelehnt", "nome di file rifiutato",
      "nome de ficheiro recusado", "bestandsnaam geweigerd"}},
    {"fichier non choisi dans Velmora (choisissez-le de nouveau)",
     {"file not chosen in Velmora (choose it again)", "archivo no elegido en Velmora (elíjalo de nuevo)",
      "Datei nicht in Velmora gewählt (wählen Sie sie erneut)", "file non scelto in Velmora (sceglilo di nuovo)",
      "ficheiro não escolhido no Velmora (escolha-o de novo)", "bestand niet gekozen in Velmora (kies het opnieuw)"}},
    {"Remplacer l'image existante ?",
     {"Replace the existing picture?", "¿Reemplazar la imagen existente?", "Vorhandenes Bild ersetzen?",
      "Sostituire l'immagine esistente?", "Substituir a imagem existente?", "De bestaande afbeelding vervangen?"}},
    {"Remplacer", {"Replace", "Reemplazar", "Ersetzen", "Sostituisci", "Substituir", "Vervangen"}},
    {"L'éditeur ne répond plus.\nLe recharger depuis sa dernière copie de secours, ou attendre ? En le "
     "rechargeant, les modifications faites depuis cette copie seront perdues.",
     {"The editor is not responding.\nReload it from its last autosave copy, or wait? Reloading loses the "
      "changes made since that copy.",
      "El editor no responde.\n¿Recargarlo desde su última copia de seguridad automática, o esperar? Al "
      "recargarlo se perderán los cambios hechos desde esa copia.",
      "Der Editor reagiert nicht mehr.\nIhn aus seiner letzten automatischen Sicherung neu laden oder warten? "
      "Beim Neuladen gehen die Änderungen seit dieser Sicherung verloren.",
      "L'editor non risponde più.\nRicaricarlo dalla sua ultima copia di salvataggio automatico, o attendere? "
      "Ricaricandolo, le modifiche fatte dopo quella copia andranno perse.",
      "O editor não responde.\nRecarregá-lo a partir da sua última cópia de segurança automática, ou esperar? "
      "Ao recarregá-lo, as alterações feitas desde essa cópia serão perdidas.",
      "De editor reageert niet meer.\nHem opnieuw laden vanaf zijn laatste automatische reservekopie, of "
      "wachten? Bij opnieuw laden gaan de wijzigingen sinds die kopie verloren."}},
    {"Recharger", {"Reload", "Recargar", "Neu laden", "Ricarica", "Recarregar", "Opnieuw laden"}},
    {"Attendre", {"Wait", "Esperar", "Warten", "Attendi", "Esperar", "Wachten"}},
    {"L'éditeur ne répond plus.\nLe fermer quand même ? Les modifications faites depuis la dernière copie de "
     "secours seront perdues.",
     {"The editor is not responding.\nClose it anyway? The changes made since the last autosave copy will be "
      "lost.",
      "El editor no responde.\n¿Cerrarlo de todos modos? Se perderán los cambios hechos desde la última copia "
      "de seguridad automática.",
      "Der Editor reagiert nicht mehr.\nTrotzdem schließen? Die Änderungen seit der letzten automatischen "
      "Sicherung gehen verloren.",
      "L'editor non risponde più.\nChiuderlo comunque? Le modifiche fatte dopo l'ultima copia di salvataggio "
      "automatico andranno perse.",
      "O editor não responde.\nFechá-lo mesmo assim? As alterações feitas desde a última cópia de segurança "
      "automática serão perdidas.",
      "De editor reageert niet meer.\nToch sluiten? De wijzigingen sinds de laatste automatische reservekopie "
      "gaan verloren."}},
    {"Fermer", {"Close", "Cerrar", "Schließen", "Chiudi", "Fechar", "Sluiten"}},
    {"« {0} » a été modifié sur le disque depuis que cette fenêtre l'a ouvert ou enregistré.\nL'écraser avec "
     "cet exercice, ou enregistrer sous un autre nom ?",
     {"“{0}” has been changed on disk since this window opened or saved it.\nOverwrite it with this exercise, "
      "or save under another name?",
      "«{0}» se ha modificado en el disco desde que esta ventana lo abrió o lo guardó.\n¿Sobrescribirlo con "
      "este ejercicio, o guardar con otro nombre?",
      "„{0}“ wurde auf dem Datenträger geändert, seit dieses Fenster es geöffnet oder gespeichert hat.\nMit "
      "dieser Übung überschreiben oder unter einem anderen Namen speichern?",
      "«{0}» è stato modificato sul disco da quando questa finestra l'ha aperto o salvato.\nSovrascriverlo con "
      "questo esercizio, o salvare con un altro nome?",
      "«{0}» foi alterado no disco desde que esta janela o abriu ou guardou.\nSubstituí-lo por este exercício, "
      "ou guardar com outro nome?",
      "„{0}” is op de schijf gewijzigd sinds dit venster het opende of opsloeg.\nOverschrijven met deze "
      "oefening, of opslaan onder een andere naam?"}},
    {"Écraser", {"Overwrite", "Sobrescribir", "Überschreiben", "Sovrascrivi", "Substituir", "Overschrijven"}},
    {"Enregistrer sous…",
     {"Save as…", "Guardar como…", "Speichern unter…", "Salva con nome…", "Guardar como…", "Opslaan als…"}},
    {"Impossible d'ouvrir « {0} » : c'est un dossier, pas un fichier.",
     {"Unable to open “{0}”: it is a folder, not a file.", "No se puede abrir “{0}”: es una carpeta, no un archivo.",
      "„{0}“ kann nicht geöffnet werden: es ist ein Ordner, keine Datei.",
      "Impossibile aprire «{0}»: è una cartella, non un file.",
      "Não é possível abrir “{0}”: é uma pasta, não um ficheiro.", "Kan ‘{0}’ niet openen: het is een map, geen bestand."}},
    {"c'est un dossier, pas un fichier",
     {"it is a folder, not a file",
      "es una carpeta, no un archivo",
      "das ist ein Ordner, keine Datei",
      "è una cartella, non un file",
      "é uma pasta, não um ficheiro",
      "dit is een map, geen bestand"}},
    {"ce n'est pas un fichier ordinaire (tube ou périphérique)",
     {"not an ordinary file (a pipe or a device)",
      "no es un archivo normal (tubería o dispositivo)",
      "keine gewöhnliche Datei (Pipe oder Gerät)",
      "non è un file normale (pipe o dispositivo)",
      "não é um ficheiro normal (pipe ou dispositivo)",
      "geen gewoon bestand (pipe of apparaat)"}},
    {"vous n'avez pas le droit de lire ce fichier",
     {"you are not allowed to read this file",
      "no tiene permiso para leer este archivo",
      "Sie dürfen diese Datei nicht lesen",
      "non hai il permesso di leggere questo file",
      "não tem permissão para ler este ficheiro",
      "je mag dit bestand niet lezen"}},
    {"le dossier de destination mène hors du dossier choisi",
     {"the destination folder leads outside the chosen folder",
      "la carpeta de destino lleva fuera de la carpeta elegida",
      "der Zielordner führt aus dem gewählten Ordner hinaus",
      "la cartella di destinazione porta fuori dalla cartella scelta",
      "a pasta de destino leva para fora da pasta escolhida",
      "de doelmap leidt buiten de gekozen map"}},
    {"un autre fichier du même nom existe déjà",
     {"another file with the same name already exists",
      "ya existe otro archivo con el mismo nombre",
      "eine andere Datei mit demselben Namen existiert bereits",
      "esiste già un altro file con lo stesso nome",
      "já existe outro ficheiro com o mesmo nome",
      "er bestaat al een ander bestand met dezelfde naam"}},
    {"impossible de l'écrire dans le dossier de destination",
     {"it cannot be written into the destination folder",
      "no se puede escribir en la carpeta de destino",
      "sie kann nicht in den Zielordner geschrieben werden",
      "non può essere scritto nella cartella di destinazione",
      "não pode ser escrito na pasta de destino",
      "het kan niet in de doelmap worden geschreven"}},
    {"le service n'a pas répondu à temps : il est peut-être occupé, ou le modèle est trop lent pour cet ordinateur. Réessayez, ou choisissez un modèle plus léger.",
     {"the service did not answer in time: it may be busy, or the model is too slow for this computer. Try again, or choose a lighter model.",
      "el servicio no respondió a tiempo: quizá está ocupado, o el modelo es demasiado lento para este ordenador. Vuelva a intentarlo o elija un modelo más ligero.",
      "der Dienst hat nicht rechtzeitig geantwortet: Er ist vielleicht ausgelastet, oder das Modell ist für diesen Computer zu langsam. Versuchen Sie es erneut oder wählen Sie ein leichteres Modell.",
      "il servizio non ha risposto in tempo: forse è occupato, o il modello è troppo lento per questo computer. Riprova, o scegli un modello più leggero.",
      "o serviço não respondeu a tempo: talvez esteja ocupado, ou o modelo é demasiado lento para este computador. Tente de novo, ou escolha um modelo mais leve.",
      "de dienst antwoordde niet op tijd: hij is misschien bezet, of het model is te traag voor deze computer. Probeer het opnieuw, of kies een lichter model."}},
    {"Fichiers VMatch (*.jmt)",
     {"VMatch files (*.jmt)", "Archivos VMatch (*.jmt)", "VMatch-Dateien (*.jmt)", "File VMatch (*.jmt)", "Ficheiros VMatch (*.jmt)", "VMatch-bestanden (*.jmt)"}},
    {"Fichiers VQuiz (*.jqz)",
     {"VQuiz files (*.jqz)", "Archivos VQuiz (*.jqz)", "VQuiz-Dateien (*.jqz)", "File VQuiz (*.jqz)", "Ficheiros VQuiz (*.jqz)", "VQuiz-bestanden (*.jqz)"}},
    {"Fichiers VCloze (*.jcl)",
     {"VCloze files (*.jcl)", "Archivos VCloze (*.jcl)", "VCloze-Dateien (*.jcl)", "File VCloze (*.jcl)", "Ficheiros VCloze (*.jcl)", "VCloze-bestanden (*.jcl)"}},
    {"Fichiers VMix (*.jmx)",
     {"VMix files (*.jmx)", "Archivos VMix (*.jmx)", "VMix-Dateien (*.jmx)", "File VMix (*.jmx)", "Ficheiros VMix (*.jmx)", "VMix-bestanden (*.jmx)"}},
    {"Fichiers VCross (*.jcw)",
     {"VCross files (*.jcw)", "Archivos VCross (*.jcw)", "VCross-Dateien (*.jcw)", "File VCross (*.jcw)", "Ficheiros VCross (*.jcw)", "VCross-bestanden (*.jcw)"}},
    {"Fichiers VLine (*.jtl)",
     {"VLine files (*.jtl)", "Archivos VLine (*.jtl)", "VLine-Dateien (*.jtl)", "File VLine (*.jtl)", "Ficheiros VLine (*.jtl)", "VLine-bestanden (*.jtl)"}},
    {"Fichiers VSpeak (*.jsk)",
     {"VSpeak files (*.jsk)", "Archivos VSpeak (*.jsk)", "VSpeak-Dateien (*.jsk)", "File VSpeak (*.jsk)", "Ficheiros VSpeak (*.jsk)", "VSpeak-bestanden (*.jsk)"}},
    {"Images interactives (*.jmt)",
     {"Interactive pictures (*.jmt)", "Imágenes interactivas (*.jmt)", "Interaktive Bilder (*.jmt)", "Immagini interattive (*.jmt)", "Imagens interativas (*.jmt)", "Interactieve afbeeldingen (*.jmt)"}},
};
const char* const CODES[] = {"en", "es", "de", "it", "pt", "nl"};

}  // namespace

TEST(TexteDialogue, ChaqueLigneDansChaqueLangue) {
  ASSERT_EQ(std::size(REFERENCE), textes_dialogues().size());
  DossierTemporaire t;
  for (std::size_t c = 0; c < 6; ++c) {
    ecrire(t / "langue.txt", CODES[c]);
    for (const auto& l : REFERENCE) EXPECT_EQ(tr_dans(t.chemin(), l.fr), l.trad[c]) << CODES[c] << " : " << l.fr;
  }
  ecrire(t / "langue.txt", "fr");
  for (const auto& l : REFERENCE) EXPECT_EQ(tr_dans(t.chemin(), l.fr), l.fr);
}

TEST(TexteDialogue, TexteSansLigneResteFrancais) {
  DossierTemporaire t;
  for (const char* code : CODES) {
    ecrire(t / "langue.txt", code);
    for (const char* texte : {"Tous les fichiers", "Vidéos (mp4, webm)", "Markdown (*.md)", "Annuler ", "oui", ""})
      EXPECT_EQ(tr_dans(t.chemin(), texte), texte) << code;
  }
  ecrire(t / "langue.txt", "pt");
  EXPECT_EQ(tr_dans(t.chemin(), "Oui"), "Sim");
  // A change of langue.txt is seen by the very next call.
  ecrire(t / "langue.txt", "de");
  EXPECT_EQ(tr_dans(t.chemin(), "Oui"), "Ja");
}

TEST(ChoisirLangue, Commande) {
  DossierTemporaire t;
  const fs::path dossier = t / "config" / "Velmora";
  Banc b;
  ServicesReglages s;
  s.dossier = [&] { return std::optional(dossier); };
  enregistrer_commandes_reglages(b.d, s);

  // Created with its parents, holding the two letters alone.
  auto r = appeler(b.d, "choisir_langue", {{"code", "de"}});
  EXPECT_TRUE(r.ok) << r.texte;
  EXPECT_EQ(r.texte, "null");
  EXPECT_EQ(lire(dossier / "langue.txt"), "de");
  EXPECT_EQ(tr_dans(dossier, "Annuler"), "Abbrechen");

  for (const char* mauvais : {"xx", "EN", "fr ", ""}) {
    r = appeler(b.d, "choisir_langue", {{"code", mauvais}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.texte, "langue inconnue") << mauvais;
  }
  EXPECT_EQ(lire(dossier / "langue.txt"), "de");

  r = appeler(b.d, "choisir_langue", {{"code", "fr"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(lire(dossier / "langue.txt"), "fr");

  r = appeler(b.d, "choisir_langue", {{"code", 3}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(lire(dossier / "langue.txt"), "fr");

  // The language already stored: the file is not replaced (same inode), nothing is left beside it.
  struct stat avant {};
  ASSERT_EQ(::stat((dossier / "langue.txt").c_str(), &avant), 0);
  r = appeler(b.d, "choisir_langue", {{"code", "fr"}});
  EXPECT_TRUE(r.ok);
  struct stat apres {};
  ASSERT_EQ(::stat((dossier / "langue.txt").c_str(), &apres), 0);
  EXPECT_EQ(apres.st_ino, avant.st_ino);
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
  // Stored another way (a line end added by hand): written again, the two letters alone.
  ecrire(dossier / "langue.txt", "fr\n");
  r = appeler(b.d, "choisir_langue", {{"code", "fr"}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(lire(dossier / "langue.txt"), "fr");
}

TEST(ChoisirLangue, EchecsDuDossier) {
  Banc b;
  ServicesReglages s;
  s.dossier = [] { return vm::reglages::Dossier{}; };
  enregistrer_commandes_reglages(b.d, s);
  auto r = appeler(b.d, "choisir_langue", {{"code", "it"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.texte, "dossier de données introuvable");
  // An unknown code is refused before the folder is looked at.
  r = appeler(b.d, "choisir_langue", {{"code", "xx"}});
  EXPECT_EQ(r.texte, "langue inconnue");

  DossierTemporaire t;
  ecrire(t / "fichier", "x");
  EXPECT_THROW(choisir_langue_dans(t / "fichier" / "Velmora", "en"), ErreurReglages);
}

// langue.txt replaced by a pipe or a link to an endless device: French at once, no hang.
TEST(LangueHote, FichierEndommageDonneLeFrancaisSansAttendre) {
  std::vector<std::unique_ptr<vm::essais::Tube>> tubes;
  auto cas = vm::essais::fichiers_endommages(tubes, "en");
  for (const auto& c : cas) {
    auto t = std::make_shared<DossierTemporaire>();
    c.preparer(*t / "langue.txt");
    auto langue = std::make_shared<std::string>();
    EXPECT_TRUE(vm::essais::finit_dans([t, langue] { *langue = tr_dans(t->chemin(), "Oui"); })) << c.nom;
    EXPECT_EQ(*langue, "Oui") << c.nom;
  }
}
