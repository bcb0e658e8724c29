// Interposes g_object_unref and webkit_script_message_reply_unref in the test program: the
// libraries' own calls reach these first, then the real ones.
#include "sonde_liberations.hpp"

#include <dlfcn.h>
#include <unistd.h>
#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

std::atomic<bool> marque{false};
std::atomic<std::size_t> objets{0};
std::atomic<std::size_t> reponses{0};
std::mutex mutex_types;
std::map<std::string, std::size_t>& types() {
  // Kept past exit: read by the last words of a preloaded probe.
  static auto* t = std::make_unique<std::map<std::string, std::size_t>>().release();
  return *t;
}

// The process's first thread, which runs the event loop, has the process's own id.
bool hors_fil() { return marque.load() && gettid() != getpid(); }

template <typename F>
F reelle(const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

}  // namespace

extern "C" void g_object_unref(gpointer objet) {
  static auto suivante = reelle<void (*)(gpointer)>("g_object_unref");
  if (objet && hors_fil()) {
    const char* type = G_OBJECT_TYPE_NAME(objet);
    if (type && (std::strncmp(type, "JSC", 3) == 0 || std::strncmp(type, "WebKit", 6) == 0)) {
      ++objets;
      std::lock_guard verrou(mutex_types);
      ++types()[type];
    }
  }
  suivante(objet);
}

extern "C" void webkit_script_message_reply_unref(WebKitScriptMessageReply* reponse) {
  static auto suivante = reelle<void (*)(WebKitScriptMessageReply*)>("webkit_script_message_reply_unref");
  if (reponse && hors_fil()) ++reponses;
  suivante(reponse);
}

namespace vm::essai {

void sonde_marquer_fil_principal() { marque = true; }
std::size_t sonde_liberations_hors_fil() { return objets.load(); }
std::size_t sonde_reponses_hors_fil() { return reponses.load(); }
std::string sonde_types_hors_fil() {
  std::lock_guard verrou(mutex_types);
  std::string r;
  for (const auto& [type, n] : types()) r += (r.empty() ? "" : ", ") + type + " " + std::to_string(n);
  return r;
}

}  // namespace vm::essai
