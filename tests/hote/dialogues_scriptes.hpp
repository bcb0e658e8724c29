#pragma once
// Test double of the dialog service: records every request and answers from a script, from
// another thread as the real service does. An empty script entry drops the callback, like a
// dialog that ends without answering.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "fichiers/dialogues.hpp"

namespace vm::essais {

class DialoguesScriptes : public fichiers::Dialogues {
 public:
  ~DialoguesScriptes() override {
    for (auto& f : fils_) f.join();
  }

  std::deque<std::optional<fichiers::ResultatDialogue>> reponses_message;
  std::deque<std::optional<std::string>> reponses_fichier;
  std::deque<std::vector<std::string>> reponses_fichiers;  // several-file dialog
  std::deque<std::optional<std::string>> reponses_dossier;
  // What the user does while a file dialog is open, run before it answers.
  std::function<void()> pendant_fichier;

  void message(const fichiers::DemandeMessage& demande, fichiers::FinMessage fin) override {
    std::lock_guard v(verrou_);
    messages.push_back(demande);
    auto r = prendre(reponses_message);
    lancer([fin = std::move(fin), r]() mutable {
      if (r) fin(*r);
    });
  }
  void ouvrir_fichier(const fichiers::DemandeFichier& demande, fichiers::FinFichier fin) override {
    fichier(demande, std::move(fin), false);
  }
  void enregistrer_fichier(const fichiers::DemandeFichier& demande, fichiers::FinFichier fin) override {
    fichier(demande, std::move(fin), true);
  }

  void ouvrir_fichiers(const fichiers::DemandeFichier& demande, fichiers::FinFichiers fin) override {
    std::lock_guard v(verrou_);
    multiples.push_back(demande);
    auto r = prendre(reponses_fichiers);
    lancer([fin = std::move(fin), r]() mutable { fin(r); });
  }
  void choisir_dossier(const fichiers::DemandeFichier& demande, fichiers::FinFichier fin) override {
    std::lock_guard v(verrou_);
    dossiers.push_back(demande);
    auto r = prendre(reponses_dossier);
    lancer([fin = std::move(fin), r]() mutable { fin(r); });
  }

  std::vector<fichiers::DemandeMessage> messages;
  std::vector<fichiers::DemandeFichier> multiples;
  std::vector<fichiers::DemandeFichier> dossiers;
  std::vector<std::pair<bool, fichiers::DemandeFichier>> fichiers;  // (save dialog?, request)

 private:
  template <typename T>
  static T prendre(std::deque<T>& file) {
    if (file.empty()) return T{};
    T r = std::move(file.front());
    file.pop_front();
    return r;
  }
  void fichier(const fichiers::DemandeFichier& demande, fichiers::FinFichier fin, bool enregistrer) {
    std::lock_guard v(verrou_);
    fichiers.emplace_back(enregistrer, demande);
    auto r = prendre(reponses_fichier);
    lancer([fin = std::move(fin), r, pendant = pendant_fichier]() mutable {
      if (pendant) pendant();
      fin(r);
    });
  }
  void lancer(std::function<void()> f) { fils_.emplace_back(std::move(f)); }

  std::mutex verrou_;
  std::vector<std::thread> fils_;
};

}  // namespace vm::essais
