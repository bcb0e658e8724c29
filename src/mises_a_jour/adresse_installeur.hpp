#pragma once
// Which installer addresses the updater accepts: files under the web site's download folder,
// named "….exe", with nothing in the address that could change what is fetched.
#include <string>
#include <string_view>

namespace vm::mises_a_jour {

// The download folder of a site given without its final slash: "<site>/velmora/telecharger/".
std::string dossier_telechargement(std::string_view site);

// Byte-for-byte check, letter case included; subfolders of the download folder pass.
bool adresse_installeur_acceptee(std::string_view adresse, std::string_view site);

}  // namespace vm::mises_a_jour
