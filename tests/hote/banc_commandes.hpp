#pragma once
// A module's commands behind a real dispatcher, with the scripted dialog service installed;
// task commands run on a thread of their own, as on the runtime.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "dialogues_scriptes.hpp"
#include "hote/dispatcher.hpp"

namespace vm::essais {

struct Reponse {
  bool ok;
  std::string texte;
  hote::json valeur() const { return hote::json::parse(texte); }
};

class BancCommandes : public ::testing::Test {
 protected:
  // `app`: the application the commands reach (its stores, never its windows), if any.
  explicit BancCommandes(const std::function<void(hote::Dispatcher&)>& enregistrer, cadre::Application* app = nullptr)
      : dispatcher_(etat, app, [](std::function<void()> t) { std::thread(std::move(t)).detach(); }) {
    enregistrer(dispatcher_);
    fichiers::installer_service_dialogues(dialogues);
  }
  ~BancCommandes() override { fichiers::installer_service_dialogues(nullptr); }

  // Runs one command to its answer (JSON text, or the rejection text); `langue`: the asking
  // page's interface language.
  Reponse appeler(const std::string& nom, hote::json args, const std::string& fenetre = "vm-0",
                  const std::string& langue = "") {
    auto promesse = std::make_shared<std::promise<Reponse>>();
    auto futur = promesse->get_future();
    EXPECT_TRUE(dispatcher_.traiter(hote::Requete{nom, std::move(args), fenetre, [promesse](bool ok, std::string t) {
                                                    promesse->set_value({ok, std::move(t)});
                                                  }, langue}));
    return futur.get();
  }

  hote::Etat etat;
  std::shared_ptr<DialoguesScriptes> dialogues = std::make_shared<DialoguesScriptes>();

 private:
  hote::Dispatcher dispatcher_;
};

}  // namespace vm::essais
