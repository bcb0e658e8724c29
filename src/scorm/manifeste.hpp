#pragma once
// The SCORM manifests of a single-exercise package (1.2 and 2004 4th Edition), their
// identifier and the escaping of their texts. The page module scorm has the same functions
// and gives the same text.
#include <string>
#include <string_view>
#include <vector>

namespace vm::scorm {

enum class VersionScorm { v1_2, v2004 };

// "2004" exactly selects SCORM 2004; anything else SCORM 1.2.
VersionScorm version_de(std::string_view texte);

// "VELMORA-" and the CRC-32 of "a|b" as 8 upper-case hexadecimal digits.
std::string identifiant(std::string_view a, std::string_view b);

// The text for element content and attribute values: the five XML entities, and the
// characters XML 1.0 forbids dropped (invalid UTF-8 becomes U+FFFD first).
std::string echapper_xml(std::string_view texte);

// Lines 1 to 10 of a manifest, each ended by a line feed: declaration, manifest start tag
// with the version's namespaces and schema locations, metadata with the schema version.
std::string entete_manifeste(VersionScorm version, std::string_view identifiant);

// The whole manifest of one exercise page and the other entries of its package, in order.
std::string manifeste_scorm(VersionScorm version, std::string_view titre, std::string_view page,
                            const std::vector<std::string>& autres);
std::string manifeste_scorm_12(std::string_view titre, std::string_view page, const std::vector<std::string>& autres);
std::string manifeste_scorm_2004(std::string_view titre, std::string_view page, const std::vector<std::string>& autres);

}  // namespace vm::scorm
