#pragma once
// The SCORM 2004 bridge put into the page of every 2004 package. Its one source is the
// engine file /moteur/scorm/pont-2004.js, which the page module scorm also reads.
#include <string>
#include <string_view>

namespace vm::scorm {

// The bridge script's text, the source file without its final line feed.
std::string_view texte_pont_2004();

// The page with "<script>", the bridge and "</script>" inserted before its last "</body>"
// (any letter case), or at its end when it has none.
std::string injecter_pont_2004(std::string_view page);

}  // namespace vm::scorm
