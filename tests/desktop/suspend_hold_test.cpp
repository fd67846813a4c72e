// Which service holds the machine awake, with the bus calls recorded and the services'
// answers given by hand, in the orders a bus can deliver them.

#include "desktop/power/suspend_hold.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace desktop_test {
namespace {

// Turns each request into a word and its hold number, so a whole run reads as one string such as
// `portal1 pm1 unpm1`, and one comparison checks the order, the numbers and that nothing else was
// asked.
class RecordingCalls final : public desktop::InhibitCalls {
 public:
  void askPortal(std::uint64_t hold) override { add("portal", hold); }
  void closePortal(std::uint64_t hold) override { add("close", hold); }
  void askPowerManagement(std::uint64_t hold) override { add("pm", hold); }
  void releasePowerManagement(std::uint64_t hold) override { add("unpm", hold); }
  std::string calls;

 private:
  void add(const char* call, std::uint64_t hold) {
    // Appended piece by piece: GCC 12 at -O3 takes a string built by prepending for an
    // overlapping copy (-Wrestrict).
    if (!calls.empty()) calls += ' ';
    calls.append(call).append(std::to_string(hold));
  }
};

struct Case {
  const char* name;
  std::function<void(desktop::SuspendHold&)> events;
  const char* calls;  // what the services were asked, in order
};

// Any response but 0 is a refusal; one row below uses 1.
constexpr std::uint32_t kRefused = 2;

TEST(SuspendHold, AsksThePortalAndThePowerManagerOnlyWhereThePortalCannotHold) {
  const Case cases[] = {
      {"the portal holds: closed at the end",
       [](auto& h) {
         // inhibit() asks the portal at once and numbers the holds from 1, so the answers that
         // follow name hold 1.
         h.inhibit();
         h.portalAnswered(1);
         h.release();
       },
       "portal1 close1"},
      {"the portal holds and says so: still closed at the end, never the power manager",
       [](auto& h) {
         h.inhibit();
         h.portalAnswered(1);
         h.portalResponded(1, 0);
         h.release();
       },
       "portal1 close1"},
      {"refused: the power manager holds, the refused request is never closed",
       [](auto& h) {
         h.inhibit();
         h.portalAnswered(1);
         // The refusal ends the portal's request and asks the power manager, so release() has only
         // the latter to give back.
         h.portalResponded(1, kRefused);
         h.powerManagementAnswered(1);
         h.release();
       },
       "portal1 pm1 unpm1"},
      {"any refusal counts",
       [](auto& h) {
         h.inhibit();
         h.portalAnswered(1);
         h.portalResponded(1, 1);
         h.powerManagementAnswered(1);
         h.release();
       },
       "portal1 pm1 unpm1"},
      {"refused before the portal's reply came: still never closed",
       [](auto& h) {
         h.inhibit();
         h.portalResponded(1, kRefused);
         // The late reply must not make the refused request one to close.
         h.portalAnswered(1);
         h.powerManagementAnswered(1);
         h.release();
       },
       "portal1 pm1 unpm1"},
      {"no portal on the bus: the power manager",
       [](auto& h) {
         h.inhibit();
         h.portalFailed(1);
         h.powerManagementAnswered(1);
         h.release();
       },
       "portal1 pm1 unpm1"},
      {"neither service: nothing to give back",
       [](auto& h) {
         h.inhibit();
         h.portalFailed(1);
         // The power manager was asked but has not answered, so there is no hold of its to
         // release.
         h.release();
       },
       "portal1 pm1"},
      {"STOP before the portal's reply: closed once it comes",
       [](auto& h) {
         h.inhibit();
         // No request is known to close yet; the stop is remembered and close1 goes out with the
         // reply.
         h.release();
         h.portalAnswered(1);
       },
       "portal1 close1"},
      {"STOP before the refusal: the power manager is not asked",
       [](auto& h) {
         h.inhibit();
         h.portalAnswered(1);
         h.release();
         // The countdown is over, so a refusal now must not start another hold with the power
         // manager.
         h.portalResponded(1, kRefused);
       },
       "portal1 close1"},
      {"STOP between the refusal and the portal's reply: the reply closes nothing",
       [](auto& h) {
         h.inhibit();
         h.portalResponded(1, kRefused);
         // pm1 is already out but unanswered, so unpm1 waits for its answer; the portal's reply in
         // between changes nothing.
         h.release();
         h.portalAnswered(1);
         h.powerManagementAnswered(1);
       },
       "portal1 pm1 unpm1"},
      {"STOP before the cookie: given back once it comes",
       [](auto& h) {
         h.inhibit();
         h.portalFailed(1);
         h.release();
         h.powerManagementAnswered(1);
       },
       "portal1 pm1 unpm1"},
      {"a new countdown before the first's answers: only the latest is kept",
       [](auto& h) {
         h.inhibit();
         h.release();
         h.inhibit();
         // Hold 1 was given up before its portal call failed, so no pm1 follows. Hold 2 is still
         // wanted and goes on to pm2.
         h.portalFailed(1);
         h.portalFailed(2);
         h.powerManagementAnswered(2);
         h.release();
       },
       "portal1 portal2 pm2 unpm2"},
      {"the first's cookie comes during the second countdown: given back at once",
       [](auto& h) {
         h.inhibit();
         h.portalFailed(1);
         h.release();
         h.inhibit();
         // The answer belongs to hold 1, already given up, so it is released at once while hold 2
         // stays with the portal until its own release.
         h.powerManagementAnswered(1);
         h.portalAnswered(2);
         h.release();
       },
       "portal1 pm1 portal2 unpm1 close2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCalls calls;
    desktop::SuspendHold hold(calls);
    c.events(hold);
    EXPECT_EQ(calls.calls, c.calls);
  }
}

}  // namespace
}  // namespace desktop_test
