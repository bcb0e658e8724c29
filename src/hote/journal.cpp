#include "hote/journal.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace vm::hote {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 1 when it is not a valid one.
std::size_t longueur_sequence(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// A folder descriptor on a directory that is ours, reached without following a link.
int ouvrir_dossier_prive(const std::filesystem::path& dossier) {
  if (::mkdir(dossier.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void ecrire_tout(int fd, const std::string& ligne) {
  std::size_t fait = 0;
  while (fait < ligne.size()) {
    ssize_t n = ::write(fd, ligne.data() + fait, ligne.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    fait += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string nettoyer_journal(std::string_view texte) {
  std::string r;
  r.reserve(std::min(texte.size(), CARACTERES_MAX * 4));
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texte.size() && caracteres < CARACTERES_MAX; ++caracteres) {
    const std::size_t n = longueur_sequence(texte, i);
    const auto c = static_cast<unsigned char>(texte[i]);
    const bool controle_c0 = n == 1 && (c < 0x20 || c == 0x7F);
    // U+0080-U+009F are C2 80 to C2 9F in UTF-8.
    const bool controle_c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(texte[i + 1]) <= 0x9F;
    // The line and paragraph separators U+2028-U+2029 and the bidirectional controls
    // U+202A-U+202E (E2 80 A8 to AE) and U+2066-U+2069 (E2 81 A6 to A9) could make one line
    // read as two, or show its text in another order.
    const auto o1 = n == 3 ? static_cast<unsigned char>(texte[i + 1]) : 0;
    const auto o2 = n == 3 ? static_cast<unsigned char>(texte[i + 2]) : 0;
    const bool separateur = c == 0xE2 && ((o1 == 0x80 && o2 >= 0xA8 && o2 <= 0xAE) ||
                                          (o1 == 0x81 && o2 >= 0xA6 && o2 <= 0xA9));
    if (controle_c0 || controle_c1 || separateur)
      r += ' ';
    else
      r.append(texte.substr(i, n));
    i += n;
  }
  return r;
}

void journaliser_dans(const std::filesystem::path& temporaire, std::int64_t secondes,
                      std::string_view module, std::string_view message, std::string_view erreur) {
  std::error_code err;
  // Only the temporary folder's own parents are created the ordinary way; our folder is private.
  std::filesystem::create_directories(temporaire, err);
  const int dossier = ouvrir_dossier_prive(temporaire / DOSSIER_JOURNAL);
  if (dossier < 0) return;

  struct stat st {};
  if (::fstatat(dossier, FICHIER_JOURNAL, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::uintmax_t>(st.st_size) > SEUIL_ROTATION) {
    ::unlinkat(dossier, ANCIEN_JOURNAL, 0);
    ::renameat(dossier, FICHIER_JOURNAL, dossier, ANCIEN_JOURNAL);
  }

  const int fd = ::openat(dossier, FICHIER_JOURNAL,
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  ::close(dossier);
  if (fd < 0) return;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
    std::string ligne = "[" + std::to_string(secondes < 0 ? 0 : secondes) + "s] [page:" +
                        nettoyer_journal(module) + "] " + nettoyer_journal(message) + ": " +
                        nettoyer_journal(erreur) + "\n";
    ecrire_tout(fd, ligne);
  }
  ::close(fd);
}

void enregistrer_commandes_journal(Dispatcher& d) {
  d.enregistrer("log_erreur", [](Appel& appel) -> json {
    const std::string module = appel.args.texte("module");
    const std::string message = appel.args.texte("message");
    const std::string erreur = appel.args.texte("erreur");
    const auto maintenant = std::chrono::system_clock::now().time_since_epoch();
    const auto secondes = std::chrono::duration_cast<std::chrono::seconds>(maintenant).count();
    journaliser_dans(g_get_tmp_dir(), secondes, module, message, erreur);
    return nullptr;
  });
}

}  // namespace vm::hote
