/*
 * Writes the manifest as text, line by line, from one table of names for each SCORM version. Both
 * versions share the same structure: one organization with one item, which points to one resource
 * holding the page and the other files. Titles and file names are escaped before they enter the
 * text, while the identifier is computed from the raw title and page name.
 */
#include "scorm/manifeste.hpp"

#include <glib.h>

#include <cstdio>

#include "zip_store/zip.hpp"

namespace vm::scorm {

namespace {

// What differs between the versions in the header and the resource. Both tables fill the fields in
// this order.
struct Espaces {
  const char* cp;
  const char* adlcp;
  const char* xsd_cp;
  const char* xsd_adlcp;
  const char* schemaversion;
  // The two versions spell this attribute with a different letter case, and XML names are
  // case-sensitive.
  const char* attribut_type;
};

constexpr Espaces ESPACES_12{"http://www.imsproject.org/xsd/imscp_rootv1p1p2", "http://www.adlnet.org/xsd/adlcp_rootv1p2",
                             "imscp_rootv1p1p2.xsd", "adlcp_rootv1p2.xsd", "1.2", "adlcp:scormtype"};
constexpr Espaces ESPACES_2004{"http://www.imsglobal.org/xsd/imscp_v1p1", "http://www.adlnet.org/xsd/adlcp_v1p3",
                               "imscp_v1p1.xsd", "adlcp_v1p3.xsd", "2004 4th Edition", "adlcp:scormType"};

const Espaces& espaces(VersionScorm v) { return v == VersionScorm::v2004 ? ESPACES_2004 : ESPACES_12; }

bool interdit_xml(gunichar c) {
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

}  // namespace

VersionScorm version_de(std::string_view texte) { return texte == "2004" ? VersionScorm::v2004 : VersionScorm::v1_2; }

std::string identifiant(std::string_view a, std::string_view b) {
  std::string texte(a);
  // The separator keeps pairs apart that would otherwise join to the same text: "ab" and "c" give
  // "ab|c", "a" and "bc" give "a|bc".
  texte += '|';
  texte += b;
  // Eight digits and the final zero byte. Short values are padded, so 0x1A2B gives
  // "VELMORA-00001A2B".
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", zip_store::crc32(texte));
  return std::string("VELMORA-") + hex;
}

std::string echapper_xml(std::string_view texte) {
  std::string r;
  r.reserve(texte.size());
  const char* p = texte.data();
  const char* const fin = p + texte.size();
  while (p < fin) {
    if (*p == '\0') {  // forbidden in XML, and GLib's reader would take it for invalid UTF-8
      ++p;
      continue;
    }
    const gunichar c = g_utf8_get_char_validated(p, fin - p);
    // GLib answers -1 for an invalid sequence and -2 for one cut off by the end. Advancing a
    // single byte lets reading resume at the next valid character; a three-byte character cut
    // after two bytes gives two replacements.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      r += "\xEF\xBF\xBD";  // U+FFFD for each byte that is not UTF-8
      ++p;
      continue;
    }
    // Steps by the length the first byte announces, which is right only because the character was
    // validated above.
    const char* suivant = g_utf8_next_char(p);
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      case '\'': r += "&apos;"; break;
      default:
        if (!interdit_xml(c)) r.append(p, suivant);
    }
    p = suivant;
  }
  return r;
}

std::string entete_manifeste(VersionScorm version, std::string_view id) {
  const Espaces& e = espaces(version);
  std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  r += "<manifest identifier=\"" + std::string(id) + "\" version=\"1.0\"\n";
  r += "  xmlns=\"" + std::string(e.cp) + "\"\n";
  r += "  xmlns:adlcp=\"" + std::string(e.adlcp) + "\"\n";
  r += "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n";
  // The schema locations are pairs, each namespace followed by its schema file.
  r += "  xsi:schemaLocation=\"" + std::string(e.cp) + " " + e.xsd_cp + " " + e.adlcp + " " + e.xsd_adlcp + "\">\n";
  r += "  <metadata>\n";
  r += "    <schema>ADL SCORM</schema>\n";
  r += "    <schemaversion>" + std::string(e.schemaversion) + "</schemaversion>\n";
  r += "  </metadata>\n";
  return r;
}

std::string manifeste_scorm(VersionScorm version, std::string_view titre, std::string_view page,
                            const std::vector<std::string>& autres) {
  std::string t = echapper_xml(titre);
  // Tested after escaping, so a title made only of dropped characters also gets the default.
  if (t.empty()) t = "Exercice";
  const std::string p = echapper_xml(page);
  // The same title and page give the same identifier, whatever the version or the other files.
  std::string r = entete_manifeste(version, identifiant(titre, page));
  r += "  <organizations default=\"ORG-1\">\n";
  r += "    <organization identifier=\"ORG-1\">\n";
  r += "      <title>" + t + "</title>\n";
  r += "      <item identifier=\"ITEM-1\" identifierref=\"RES-1\" isvisible=\"true\">\n";
  r += "        <title>" + t + "</title>\n";
  // SCORM 2004 has no mastery score: its passing score is the platform's.
  if (version == VersionScorm::v1_2) r += "        <adlcp:masteryscore>80</adlcp:masteryscore>\n";
  r += "      </item>\n";
  r += "    </organization>\n";
  r += "  </organizations>\n";
  r += "  <resources>\n";
  // RES-1 is the target of the item's identifierref above, so the two must change together; the
  // href is the page that gets launched.
  r += "    <resource identifier=\"RES-1\" type=\"webcontent\" " + std::string(espaces(version).attribut_type) +
       "=\"sco\" href=\"" + p + "\">\n";
  r += "      <file href=\"" + p + "\"/>\n";
  for (const auto& nom : autres) r += "      <file href=\"" + echapper_xml(nom) + "\"/>\n";
  r += "    </resource>\n";
  r += "  </resources>\n";
  r += "</manifest>\n";
  return r;
}

std::string manifeste_scorm_12(std::string_view titre, std::string_view page, const std::vector<std::string>& autres) {
  return manifeste_scorm(VersionScorm::v1_2, titre, page, autres);
}

std::string manifeste_scorm_2004(std::string_view titre, std::string_view page, const std::vector<std::string>& autres) {
  return manifeste_scorm(VersionScorm::v2004, titre, page, autres);
}

}  // namespace vm::scorm
