/*
 * Chooses the writer and the file extension from the same format name. A new format must be added
 * to both functions, or its file falls back to "html".
 */
#include "export_print/rendu.hpp"

#include "export_print/render_html.hpp"
#include "export_print/render_md.hpp"
#include "export_print/render_odf.hpp"
#include "export_print/render_txt.hpp"

namespace vm::export_print {

std::string rendu_papier_octets(const PrintModel& m, const PrintOptions& o, bool cle_seule) {
  if (o.format == "odt") return render_odt(m, o, cle_seule);
  if (o.format == "odp") return contenu_odp(m, o, cle_seule);
  if (o.format == "txt") return render_txt::render(m, o, cle_seule);
  if (o.format == "markdown") return render_md::render(m, o, cle_seule);
  return render_html::render(m, o, cle_seule);
}

std::string_view extension_papier(std::string_view format) {
  // The view returned here points into the caller's string, which must outlive it.
  if (format == "txt" || format == "odt" || format == "odp") return format;
  if (format == "markdown") return "md";
  return "html";
}

}  // namespace vm::export_print
