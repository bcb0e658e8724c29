#pragma once
// Shared ownership of an object that holds WebKit or JSC references (a page's reply, a scheme
// request) which a worker may carry: whichever thread lets the last copy go, the object itself
// is destroyed on the event loop, where WebKit and JSC may be touched.
#include <memory>
#include <utility>

#include "cadre/fil_principal.hpp"

namespace vm::cadre {

template <typename T>
struct LiberationPrincipale {
  void operator()(T* p) const {
    std::unique_ptr<T> objet(p);
    if (sur_le_fil_principal()) return;
    // Shared so the posted function stays copyable; it is destroyed on the loop.
    poster([objet = std::shared_ptr<T>(std::move(objet))]() mutable { objet.reset(); });
  }
};

template <typename T>
std::shared_ptr<T> garde_principale(T objet) {
  return std::shared_ptr<T>(
      std::unique_ptr<T, LiberationPrincipale<T>>(std::make_unique<T>(std::move(objet)).release()));
}

}  // namespace vm::cadre
