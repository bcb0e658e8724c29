#pragma once
// Native dialogs behind one interface: message boxes, open-file (one or several), save-file
// and folder dialogs.
// A dialog is started and reports its answer once through a callback; commands running on a
// worker wait for that answer with show_result, show_bool, pick_file_str or save_file_str,
// so the event loop keeps running meanwhile.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vm::fichiers {

enum class GenreMessage { information, avertissement, erreur };

enum class Boutons {
  ok,                     // one OK button with the system's label
  ok_annuler,
  oui_non,
  oui_non_annuler,
  ok_perso,               // custom labels, given in this order of roles:
  ok_annuler_perso,       //   OK, Cancel
  oui_non_annuler_perso,  //   Yes, No, Cancel
  oui_non_perso,          //   Yes, No
};

struct DemandeMessage {
  std::string titre;
  std::string message;
  GenreMessage genre = GenreMessage::information;
  Boutons boutons = Boutons::ok;
  std::vector<std::string> libelles;  // the custom labels, in role order
  // The button that Return presses, by its place in role order; the first one when not given.
  std::optional<std::size_t> defaut;
  // Asked on the event loop while the box is open: once it answers false, the box closes by
  // itself, answered as cancelled (what it asked about has gone).
  std::function<bool()> toujours_utile;
  // The window the box is over waits on the teacher meanwhile: its page is not watched for
  // silence. False for the watch's own boxes.
  bool retient_veille = true;
};

// Yes, No, OK, Cancel, or the label of the custom button that was clicked.
struct ResultatDialogue {
  enum class Role { oui, non, ok, annuler, libelle } role;
  std::string libelle;
  bool operator==(const ResultatDialogue&) const = default;
  static ResultatDialogue de_libelle(std::string texte) { return {Role::libelle, std::move(texte)}; }
};

struct FiltreFichiers {
  std::string libelle;
  std::vector<std::string> extensions;  // without the dot
};

struct DemandeFichier {
  std::optional<std::string> titre;
  std::vector<FiltreFichiers> filtres;
  std::optional<std::filesystem::path> dossier;
  std::optional<std::string> nom;
};

using FinMessage = std::function<void(ResultatDialogue)>;
using FinFichier = std::function<void(std::optional<std::string>)>;
using FinFichiers = std::function<void(std::vector<std::string>)>;  // empty: cancelled

// The dialog service. Each call starts one dialog and returns at once; the callback is called
// at most once, from any thread. A callback dropped without being called reads as a cancel.
class Dialogues {
 public:
  virtual ~Dialogues() = default;
  virtual void message(const DemandeMessage& demande, FinMessage fin) = 0;
  virtual void ouvrir_fichier(const DemandeFichier& demande, FinFichier fin) = 0;
  virtual void enregistrer_fichier(const DemandeFichier& demande, FinFichier fin) = 0;
  // A service without these dialogs answers them as cancelled (the callback dropped).
  virtual void ouvrir_fichiers(const DemandeFichier&, FinFichiers) {}
  // Filters and proposed name are not used by the folder dialog.
  virtual void choisir_dossier(const DemandeFichier&, FinFichier) {}
};

// The service in use: GTK unless another was installed (the test seam).
std::shared_ptr<Dialogues> service_dialogues();
void installer_service_dialogues(std::shared_ptr<Dialogues> service);

// The awaited operations answer a chosen path as the file system's bytes. Never call them from the event-loop thread: they answer as a
// cancel there instead of freezing the loop.
ResultatDialogue show_result(const DemandeMessage& demande);
// True for the OK or Yes role, or the custom label of the OK-role button.
bool show_bool(const DemandeMessage& demande);
std::optional<std::string> pick_file_str(const DemandeFichier& demande);
// The proposed name is reduced to nom_propose_sur of itself.
std::optional<std::string> save_file_str(const DemandeFichier& demande);
// Several files, in the dialog's order; empty when cancelled.
std::vector<std::string> pick_files_str(const DemandeFichier& demande);
std::optional<std::string> pick_folder_str(const DemandeFichier& demande);

// Where a save for an exercise that has no folder yet starts: the teacher's documents, or
// home when there is none (never the folder the program was started from).
std::filesystem::path dossier_des_nouveaux();

}  // namespace vm::fichiers
