#include "fichiers/fenetre_dialogues.hpp"

#include <utility>

namespace vm::fichiers {

namespace {
thread_local std::string courante;
}  // namespace

const std::string& fenetre_des_dialogues() { return courante; }

DialoguesDeFenetre::DialoguesDeFenetre(std::string etiquette) : precedente_(std::exchange(courante, std::move(etiquette))) {}

DialoguesDeFenetre::~DialoguesDeFenetre() { courante = std::move(precedente_); }

}  // namespace vm::fichiers
