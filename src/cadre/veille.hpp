#pragma once
// Watches whether a web view's page still answers: a question its main thread must answer is
// sent twice a second, and a page that leaves one unanswered for the limit is reported once (a script in exercise
// content that loops forever holds its whole web process). Main thread only.
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vm::cadre {

// The watch's bookkeeping, apart from GLib so that it can be tested with a clock of its own.
class EtatVeille {
 public:
  using Horloge = std::chrono::steady_clock;
  explicit EtatVeille(std::chrono::milliseconds limite) : limite_(limite) {}

  // True when a question should be sent now (none is waiting for its answer).
  bool envoyer(Horloge::time_point t);
  void reponse_recue();
  // The question has waited past the limit, not counting the time the window spent waiting on
  // one of the program's dialogs.
  bool silencieuse(Horloge::time_point t) const;
  // True once per silence, when it begins; after patienter, again once its delay has run.
  bool a_signaler(Horloge::time_point t);
  // A window that waits on one of the program's own dialogs waits for the teacher, not
  // stuck: not counted.
  void suspendre(bool oui, Horloge::time_point t);
  void patienter(Horloge::time_point t, std::chrono::milliseconds delai);
  // Work the program itself started in the page (reading a large file, a unit build, a save)
  // may hold its thread past the limit: not counted while it lasts, up to OCCUPATION_MAX
  // (work that never ends is offered the reload all the same).
  static constexpr std::chrono::seconds OCCUPATION_MAX{600};
  void occuper(bool oui, Horloge::time_point t);
  // Each turn of the host's watch, every PERIODE. A turn that comes late tells that the host
  // itself was held (its own work, a machine too busy to run it): the page's answer may be
  // waiting in the host's queue all that time, so the delay is not the page's silence.
  static constexpr std::chrono::milliseconds PERIODE{500};
  void tour(Horloge::time_point t);
  bool active() const { return active_; }
  void activer(bool oui) {
    active_ = oui;
    attente_ = false;
    signale_ = false;
    // A page's boxes and work go with its process; a late close of one is clamped at zero.
    if (!oui) pauses_ = 0, occupations_ = 0;
  }

 private:
  std::chrono::milliseconds limite_;
  bool active_ = false;
  bool attente_ = false;  // a question is waiting for its answer
  bool signale_ = false;  // this silence has been reported
  int pauses_ = 0;
  int occupations_ = 0;
  Horloge::time_point occupee_depuis_{};
  Horloge::time_point depuis_{};   // the question's sending, or the end of the last pause
  Horloge::time_point prochain_{};  // no report before this
  std::optional<Horloge::time_point> dernier_tour_;
};

class Veille {
 public:
  static constexpr std::chrono::milliseconds LIMITE{5000};
  Veille(WebKitWebView* vue, std::function<void()> sans_reponse);
  ~Veille();
  Veille(const Veille&) = delete;
  Veille& operator=(const Veille&) = delete;

  // Starts watching (the page has loaded) or stops (the view is being reloaded).
  void activer(bool oui);
  void patienter(std::chrono::milliseconds delai);
  void occuper(bool oui);
  bool repond() const;

 private:
  struct Partage;
  std::shared_ptr<Partage> p_;
  guint minuterie_ = 0;
  bool dialogue_ = false;  // one of the program's dialogs is open over the window
  void tic();
};

}  // namespace vm::cadre
