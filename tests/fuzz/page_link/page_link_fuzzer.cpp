// Fuzz target for the web page's link: any address fragment is either refused with a Russian
// reason that changes nothing (the link, the undo history), or taken; a link taken is written
// back as one that a fresh page opens to the same link.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "web/page_session.h"

namespace tarvin::web {
namespace {

[[noreturn]] void Fail(const std::string& text, const std::string& what) {
  const std::string report = "fragment \"" + text + "\": " + what + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::abort();
}

void CheckFragment(const std::string& text) {
  PageSession page(2025, 2, 14);
  page.ApplyFragment("month=2025-05&phone=sony-ericsson-t610&marks=3.clRed.", false);
  const std::string before = page.Fragment();
  const PageSaid said = page.ApplyFragment(text, true);
  if (!said.Error.empty()) {
    if (!said.Error.starts_with("Ссылка не понята: ")) Fail(text, "refused as «" + said.Error + "»");
    if (page.Fragment() != before || page.CanUndo()) Fail(text, "refused, yet the page changed");
    return;
  }
  const std::string link = page.Fragment();
  PageSession other(2030, 1, 1);
  const PageSaid again = other.ApplyFragment(link, false);
  if (!again.Error.empty()) Fail(text, "its link \"" + link + "\" is refused: " + again.Error);
  if (other.Fragment() != link) Fail(text, "its link \"" + link + "\" opens as \"" + other.Fragment() + "\"");
}

}  // namespace
}  // namespace tarvin::web

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvin::web::CheckFragment(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
