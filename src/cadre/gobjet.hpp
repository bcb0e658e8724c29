#pragma once
// Owning handle on a GObject-style reference: copy deleted, move transfers ownership.
#include <glib-object.h>

#include <utility>

namespace vm::cadre {

template <typename T, void (*Liberer)(gpointer) = g_object_unref>
class Ref {
 public:
  Ref() = default;
  // Takes over a reference the caller owns (a "transfer full" return value).
  static Ref prendre(T* p) { Ref r; r.p_ = p; return r; }
  // Adds a reference of our own to an object someone else owns.
  static Ref partager(T* p) {
    if (p) g_object_ref(p);
    return prendre(p);
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  ~Ref() { reset(); }
  void reset() {
    if (p_) Liberer(p_);
    p_ = nullptr;
  }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// Same for GLib-allocated strings.
class ChaineG {
 public:
  explicit ChaineG(gchar* s = nullptr) : s_(s) {}
  ChaineG(const ChaineG&) = delete;
  ChaineG& operator=(const ChaineG&) = delete;
  ChaineG(ChaineG&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  ~ChaineG() { g_free(s_); }
  const gchar* get() const { return s_; }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  gchar* s_;
};

}  // namespace vm::cadre
