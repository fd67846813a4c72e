#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace desktop {

// The portal's request objects, one for each Inhibit, kept apart from the bus so that every
// order of replies and signals can be tried. A request lives where the portal's reply says,
// on the connection that sent the reply: the portal's own unique name, which only the
// portal can answer from. Its Response counts only from there, on that path. Older portals
// make a path of their own in place of the token's; only the path in the reply is ever
// heeded or closed.
//
// A Response may come before the reply names its request: one from any sender is kept
// until the replies it could belong to have come, at most kKeptLimit at a time, so that a
// flood of Responses costs nothing lasting.
class PortalRequests {
 public:
  static constexpr std::size_t kKeptLimit = 16;

  struct Request {
    QString portal;  // the unique name that answered
    QString path;
  };
  struct Response {
    std::uint64_t hold;
    std::uint32_t response;
  };

  // The Inhibit for `hold` goes out.
  void asked(std::uint64_t hold);
  // The portal `portal` answered `hold`'s Inhibit with the request at `path`. Returns that
  // request's Response where it came first.
  std::optional<std::uint32_t> answered(std::uint64_t hold, const QString& portal,
                                        const QString& path);
  // `hold`'s Inhibit failed: there is no request to hear or close.
  void failed(std::uint64_t hold);
  // A Response signal as the bus delivered it. Returns the hold it answers, where it is the
  // portal's for one of ours; a refusal ends the request, which is then never closed.
  std::optional<Response> responded(const QString& sender, const QString& path,
                                    std::uint32_t response);
  // The request to close for `hold`, once: it is forgotten.
  std::optional<Request> close(std::uint64_t hold);

 private:
  struct Early {
    QString sender;
    QString path;
    std::uint32_t response;
  };

  std::vector<std::uint64_t> unanswered_;
  std::map<std::uint64_t, Request> open_;
  std::vector<Early> early_;  // only while some reply is still to come
};

}  // namespace desktop
