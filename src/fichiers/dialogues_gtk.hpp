#pragma once
// The dialog service on GTK: every dialog is built on the event-loop thread, shown modal to the
// window it was asked from without a nested loop, and answers through its response signal.
#include "fichiers/dialogues.hpp"

namespace vm::fichiers {

class DialoguesGtk : public Dialogues {
 public:
  void message(const DemandeMessage& demande, FinMessage fin) override;
  void ouvrir_fichier(const DemandeFichier& demande, FinFichier fin) override;
  void enregistrer_fichier(const DemandeFichier& demande, FinFichier fin) override;
  void ouvrir_fichiers(const DemandeFichier& demande, FinFichiers fin) override;
  void choisir_dossier(const DemandeFichier& demande, FinFichier fin) override;
};

}  // namespace vm::fichiers
