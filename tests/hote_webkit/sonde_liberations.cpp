// Interposes g_object_unref and webkit_script_message_reply_unref in the test program: the
// libraries' own calls reach these first, then the real ones.
#include "sonde_liberations.hpp"

#include <dlfcn.h>
#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

std::atomic<bool> marque{false};
std::thread::id fil_principal;
std::atomic<std::size_t> objets{0};
std::atomic<std::size_t> reponses{0};

bool hors_fil() { return marque.load() && std::this_thread::get_id() != fil_principal; }

template <typename F>
F reelle(const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

}  // namespace

extern "C" void g_object_unref(gpointer objet) {
  static auto suivante = reelle<void (*)(gpointer)>("g_object_unref");
  if (objet && hors_fil()) {
    const char* type = G_OBJECT_TYPE_NAME(objet);
    if (type && (std::strncmp(type, "JSC", 3) == 0 || std::strncmp(type, "WebKit", 6) == 0)) ++objets;
  }
  suivante(objet);
}

extern "C" void webkit_script_message_reply_unref(WebKitScriptMessageReply* reponse) {
  static auto suivante = reelle<void (*)(WebKitScriptMessageReply*)>("webkit_script_message_reply_unref");
  if (reponse && hors_fil()) ++reponses;
  suivante(reponse);
}

namespace vm::essai {

void sonde_marquer_fil_principal() {
  fil_principal = std::this_thread::get_id();
  marque = true;
}
std::size_t sonde_liberations_hors_fil() { return objets.load(); }
std::size_t sonde_reponses_hors_fil() { return reponses.load(); }

}  // namespace vm::essai
