#pragma once
// Small path texts shared by the page writer and the media copier.
#include <string>
#include <string_view>

namespace vm::moteur {

// A mobile system's document address: it gets no media beside it and is never opened.
inline bool est_adresse_document(std::string_view chemin) {
  return chemin.size() >= 10 && chemin.substr(0, 10) == "content://";
}

}  // namespace vm::moteur
