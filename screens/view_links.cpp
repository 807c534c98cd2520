#include "screens/view_links.h"

namespace parlor {
namespace {

std::shared_ptr<ViewLinks>& Installed() {
  static std::shared_ptr<ViewLinks> links;
  return links;
}

}  // namespace

ViewLinks& ViewLinks::Current() {
  static ViewLinks none;
  const std::shared_ptr<ViewLinks>& links = Installed();
  return links ? *links : none;
}

void ViewLinks::Install(std::shared_ptr<ViewLinks> links) { Installed() = std::move(links); }

}  // namespace parlor
