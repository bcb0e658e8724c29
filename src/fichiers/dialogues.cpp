#include "fichiers/dialogues.hpp"

#include <glib.h>

#include <cstdio>
#include <system_error>
#include <future>
#include <mutex>

#include "cadre/fil_principal.hpp"
#include "fichiers/dialogues_gtk.hpp"
#include "fichiers/fenetre_dialogues.hpp"
#include "fichiers/nom_propose.hpp"
#include "fichiers/noms_surs.hpp"

namespace vm::fichiers {

namespace {

std::mutex verrou_service;
std::shared_ptr<Dialogues> service_installe;

// One-shot channel: the first value sent wins; when every copy of the sender is dropped
// without sending, the receiver gets `annulation`.
template <typename T>
class Canal {
  struct Partage {
    std::promise<T> promesse;
    T annulation;
    std::once_flag envoye;
    explicit Partage(T a) : annulation(std::move(a)) {}
    void envoyer(T v) {
      std::call_once(envoye, [&] { promesse.set_value(std::move(v)); });
    }
    ~Partage() {
      std::call_once(envoye, [&] { promesse.set_value(std::move(annulation)); });
    }
  };

 public:
  template <typename Lancer>
  static T attendre(T annulation, Lancer lancer) {
    if (cadre::sur_le_fil_principal()) {
      std::fprintf(stderr, "[vm] dialogue demandé depuis la boucle d'événements : annulé\n");
      return annulation;
    }
    auto partage = std::make_shared<Partage>(annulation);
    auto futur = partage->promesse.get_future();
    lancer([partage](T v) { partage->envoyer(std::move(v)); });
    partage.reset();  // now only the dialog's callback keeps the channel open
    return futur.get();
  }
};

ResultatDialogue annule() { return {ResultatDialogue::Role::annuler, ""}; }

// A dialog asked without a folder starts in that of the exercise its window holds; for an
// exercise that has none yet, it starts in the teacher's documents: not in GTK's recent files
// (an open dialog) nor in the folder the program happened to be started from (a save).
DemandeFichier au_dossier(DemandeFichier demande) {
  if (demande.dossier) return demande;
  if (const auto& dossier = dossier_des_dialogues()) demande.dossier = *dossier;
  else demande.dossier = dossier_des_nouveaux();
  return demande;
}

}  // namespace

std::shared_ptr<Dialogues> service_dialogues() {
  std::lock_guard v(verrou_service);
  if (!service_installe) service_installe = std::make_shared<DialoguesGtk>();
  return service_installe;
}

void installer_service_dialogues(std::shared_ptr<Dialogues> service) {
  std::lock_guard v(verrou_service);
  service_installe = std::move(service);
}

ResultatDialogue show_result(const DemandeMessage& demande) {
  auto service = service_dialogues();
  return Canal<ResultatDialogue>::attendre(annule(), [&](FinMessage fin) { service->message(demande, std::move(fin)); });
}

bool show_bool(const DemandeMessage& demande) {
  ResultatDialogue r = show_result(demande);
  using Role = ResultatDialogue::Role;
  if (r.role == Role::ok || r.role == Role::oui) return true;
  bool ok_perso = demande.boutons == Boutons::ok_perso || demande.boutons == Boutons::ok_annuler_perso;
  return r.role == Role::libelle && ok_perso && !demande.libelles.empty() && r.libelle == demande.libelles[0];
}

std::filesystem::path dossier_des_nouveaux() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  std::error_code ec;
  return documents && std::filesystem::is_directory(documents, ec) ? documents : g_get_home_dir();
}

std::optional<std::string> pick_file_str(const DemandeFichier& demande) {
  auto service = service_dialogues();
  const DemandeFichier placee = au_dossier(demande);
  return Canal<std::optional<std::string>>::attendre(
      std::nullopt, [&](FinFichier fin) { service->ouvrir_fichier(placee, std::move(fin)); });
}

std::optional<std::string> save_file_str(const DemandeFichier& demande) {
  auto service = service_dialogues();
  // A bare file name: a folder part in the proposed name ("../x", "~/.config/...") would
  // have the teacher's click save elsewhere than in the folder the dialog shows.
  DemandeFichier sure = au_dossier(demande);
  if (sure.nom) sure.nom = nom_propose_sur(*sure.nom);
  return Canal<std::optional<std::string>>::attendre(
      std::nullopt, [&](FinFichier fin) { service->enregistrer_fichier(sure, std::move(fin)); });
}

std::vector<std::string> pick_files_str(const DemandeFichier& demande) {
  auto service = service_dialogues();
  const DemandeFichier placee = au_dossier(demande);
  return Canal<std::vector<std::string>>::attendre(
      {}, [&](FinFichiers fin) { service->ouvrir_fichiers(placee, std::move(fin)); });
}

std::optional<std::string> pick_folder_str(const DemandeFichier& demande) {
  auto service = service_dialogues();
  const DemandeFichier placee = au_dossier(demande);
  return Canal<std::optional<std::string>>::attendre(
      std::nullopt, [&](FinFichier fin) { service->choisir_dossier(placee, std::move(fin)); });
}

}  // namespace vm::fichiers
