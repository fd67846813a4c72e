// The portal's request objects: a Response counts only from the portal that answered, on
// the path it answered with, whenever it comes; each request is closed once, where the
// portal said it lives.

#include "desktop/power/portal_requests.h"

#include <gtest/gtest.h>

#include <QString>
#include <optional>

namespace desktop_test {
namespace {

using desktop::PortalRequests;

const QString kPortal = QStringLiteral(":1.4");
const QString kOther = QStringLiteral(":1.9");
// The path a portal that takes the token makes, and one an older portal makes of its own.
const QString kTokenPath = QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/minutka1");
const QString kOwnPath = QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/t");
constexpr std::uint32_t kRefused = 2;

std::optional<std::uint64_t> refusal(PortalRequests& requests, const QString& sender,
                                     const QString& path) {
  const auto answer = requests.responded(sender, path, kRefused);
  if (!answer) return std::nullopt;
  EXPECT_EQ(answer->response, kRefused);
  return answer->hold;
}

void expectClosedOnce(PortalRequests& requests, std::uint64_t hold, const QString& path) {
  const auto request = requests.close(hold);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->portal, kPortal) << "sent to whoever owns the name now";
  EXPECT_EQ(request->path, path);
  EXPECT_FALSE(requests.close(hold).has_value()) << "closed twice";
}

TEST(PortalRequests, AResponseFromAnotherProgramCountsForNothing) {
  struct Case {
    const char* what;
    QString path;      // where the portal says the request is
    bool beforeReply;  // whether the forged Response comes before the portal's reply
  };
  const Case cases[] = {
      {"after the reply, on the token's path", kTokenPath, false},
      {"before the reply, on the token's path", kTokenPath, true},
      {"after the reply, on the portal's own path", kOwnPath, false},
      {"before the reply, on the portal's own path", kOwnPath, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PortalRequests requests;
    requests.asked(1);
    if (c.beforeReply) {
      EXPECT_EQ(refusal(requests, kOther, c.path), std::nullopt);
    }
    EXPECT_EQ(requests.answered(1, kPortal, c.path), std::nullopt);
    EXPECT_EQ(refusal(requests, kOther, c.path), std::nullopt);
    expectClosedOnce(requests, 1, c.path);
  }
}

TEST(PortalRequests, ThePortalsRefusalCountsBeforeOrAfterItsReply) {
  PortalRequests requests;
  requests.asked(1);
  EXPECT_EQ(refusal(requests, kOther, kTokenPath), std::nullopt);
  EXPECT_EQ(refusal(requests, kPortal, kTokenPath), std::nullopt) << "told with the reply";
  EXPECT_EQ(requests.answered(1, kPortal, kTokenPath), kRefused);
  EXPECT_FALSE(requests.close(1).has_value()) << "a refused request is gone";

  requests.asked(2);
  const QString second = QStringLiteral("/org/freedesktop/portal/desktop/request/1_7/minutka2");
  EXPECT_EQ(requests.answered(2, kPortal, second), std::nullopt);
  EXPECT_EQ(refusal(requests, kPortal, kTokenPath), std::nullopt) << "the first, gone already";
  EXPECT_EQ(refusal(requests, kPortal, second), 2U);
  EXPECT_FALSE(requests.close(2).has_value());
}

TEST(PortalRequests, APortalWithAPathOfItsOwnIsHeardAndClosedThereOnly) {
  PortalRequests requests;
  requests.asked(1);
  EXPECT_EQ(requests.answered(1, kPortal, kOwnPath), std::nullopt);
  EXPECT_EQ(refusal(requests, kPortal, kTokenPath), std::nullopt) << "no request of ours there";
  const auto held = requests.responded(kPortal, kOwnPath, 0);
  ASSERT_TRUE(held.has_value());
  EXPECT_EQ(held->hold, 1U);
  expectClosedOnce(requests, 1, kOwnPath);
}

TEST(PortalRequests, AFloodOfResponsesNeitherCountsNorStays) {
  PortalRequests requests;
  requests.asked(1);
  for (int sender = 0; sender < 10'000; ++sender) {
    EXPECT_EQ(refusal(requests, QStringLiteral(":2.%1").arg(sender), kTokenPath), std::nullopt);
  }
  EXPECT_EQ(requests.answered(1, kPortal, kTokenPath), std::nullopt);
  // Nothing kept once no reply is to come: a later request, even one answered by a sender
  // that flooded, hears none of what was sent before it.
  requests.asked(2);
  EXPECT_EQ(requests.answered(2, QStringLiteral(":2.1"), kTokenPath), std::nullopt);
  expectClosedOnce(requests, 1, kTokenPath);
}

}  // namespace
}  // namespace desktop_test
