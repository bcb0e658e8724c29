#pragma once
// Runs a program of the machine on files a test made, and answers its status and output.
// The arguments are quoted for the shell one by one.
#include <cstdio>
#include <string>
#include <vector>

namespace vm::essais {

struct Sortie {
  int statut;
  std::string texte;  // standard output and error together
};

// Debian's own interpreter: the one every machine of the project has, without wrappers.
inline constexpr const char* PYTHON = "/usr/bin/python3";

inline std::string entre_quotes(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

inline Sortie executer(const std::vector<std::string>& arguments) {
  std::string ligne;
  for (const auto& a : arguments) ligne += entre_quotes(a) + " ";
  ligne += "2>&1";
  Sortie s{-1, {}};
  FILE* f = ::popen(ligne.c_str(), "r");
  if (!f) return s;
  char tampon[4096];
  std::size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) s.texte.append(tampon, n);
  const int brut = ::pclose(f);
  s.statut = WIFEXITED(brut) ? WEXITSTATUS(brut) : -1;
  return s;
}

// Python's own reader of the archive: "mimetype" or any first entry stored, names, sizes,
// CRCs checked; prints one line "nom<TAB>taille<TAB>methode" per entry.
inline Sortie lister_python(const std::string& archive) {
  return executer({essais::PYTHON, "-c",
                   "import sys, zipfile\n"
                   "z = zipfile.ZipFile(sys.argv[1])\n"
                   "bad = z.testzip()\n"
                   "if bad: sys.exit('corrompu: ' + bad)\n"
                   "for i in z.infolist(): print('%s\\t%d\\t%d\\t%s' % (i.filename, i.file_size, i.compress_type, i.date_time))\n",
                   archive});
}

}  // namespace vm::essais
