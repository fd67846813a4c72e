/*
 * Matches the portal's replies and Response signals to holds by sender and path, making no bus
 * calls itself. A hold waits in unanswered_ until answered() moves it to open_, and close() or a
 * refusal takes it out. asked() has to come before the reply can, since a Response that matches
 * nothing is kept only while unanswered_ has an entry.
 */
#include "desktop/power/portal_requests.h"

#include <algorithm>

namespace desktop {

void PortalRequests::asked(std::uint64_t hold) {
  unanswered_.push_back(hold);
}

std::optional<std::uint32_t> PortalRequests::answered(std::uint64_t hold, const QString& portal,
                                                      const QString& path) {
  std::erase(unanswered_, hold);
  std::optional<std::uint32_t> early;
  const auto found = std::find_if(early_.cbegin(), early_.cend(), [&](const Early& e) {
    return e.sender == portal && e.path == path;
  });
  if (found != early_.cend()) early = found->response;
  // Done only after the lookup above has copied its response. With holds 1 and 2 waiting, the
  // reply to 1 leaves early_ as it is, as an entry may be for 2; the reply to 2 empties it.
  if (unanswered_.empty()) early_.clear();
  if (early && *early != 0) return early;  // refused: nothing left to close
  open_[hold] = {portal, path};
  return early;
}

void PortalRequests::failed(std::uint64_t hold) {
  std::erase(unanswered_, hold);
  if (unanswered_.empty()) early_.clear();
}

std::optional<PortalRequests::Response> PortalRequests::responded(const QString& sender,
                                                                  const QString& path,
                                                                  std::uint32_t response) {
  for (auto request = open_.begin(); request != open_.end(); ++request) {
    if (request->second.portal != sender || request->second.path != path) continue;
    const std::uint64_t hold = request->first;
    if (response != 0) open_.erase(request);  // held ones stay open until closed
    return Response{hold, response};
  }
  // Perhaps one whose reply is still to come; the first word from each sender and path is
  // the one kept, as the portal sends only one.
  if (unanswered_.empty() || early_.size() >= kKeptLimit) return std::nullopt;
  const bool known = std::any_of(early_.cbegin(), early_.cend(), [&](const Early& e) {
    return e.sender == sender && e.path == path;
  });
  if (!known) early_.push_back({sender, path, response});
  return std::nullopt;
}

std::optional<PortalRequests::Request> PortalRequests::close(std::uint64_t hold) {
  const auto found = open_.find(hold);
  if (found == open_.end()) return std::nullopt;
  // Copied out first, as the erase destroys the entry found points to.
  Request request = found->second;
  open_.erase(found);
  return request;
}

}  // namespace desktop
