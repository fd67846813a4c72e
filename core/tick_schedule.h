#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/wake_plan.h"
#include "model/clock.h"
#include "model/form.h"

namespace core {

// The form's timers ticked only when a tick could change something. Each enabled timer
// keeps the beat of its interval, counted from when it was enabled (or re-timed): its
// first tick is a full Interval later, and a tick that changes what is already there is
// skipped. A planner names the instant at which a tick could next matter (a clock's
// second); the timer then ticks at that very instant, off its beat. A change that comes
// from an event (a moved scroll bar) waits for the next beat, as it would with a tick on
// every beat. A timer with no planner ticks on every beat.
//
// The runtime asks nextWake() after every wake and every event, sleeps until the instant
// it names, then calls tickDue(). Time comes from the clock only; the runtime keeps the
// alarms.
class TickSchedule final : public model::FormObserver {
 public:
  using Planner = std::function<NextTick(const model::Timer& timer)>;

  TickSchedule(model::Form& form, const model::Clock& clock);
  ~TickSchedule();
  TickSchedule(const TickSchedule&) = delete;
  TickSchedule& operator=(const TickSchedule&) = delete;

  // An empty planner lets every timer tick on every beat.
  void plan(Planner planner) { planner_ = std::move(planner); }

  // From now on the beats of a timer of whole seconds fall just after the wall clock's
  // seconds, so that the blink shares the clock's wake: each beat moves to the nearest
  // one, by less than half a second. A runtime on virtual time keeps the plain beats.
  void beatOnWallSeconds() { wallBeats_ = true; }

  struct Wake {
    std::optional<std::int64_t> steadyMs;     // when the steady clock reads this
    std::optional<std::int64_t> wallMsOfDay;  // when the wall clock reads this
    std::int64_t wallInMs = 0;                // how far off the wall instant is, read now
    bool operator==(const Wake&) const = default;
  };
  // The earliest instants on each clock at which some timer may tick; none while no timer
  // is enabled. Wall instants stay on the wall clock, so that a runtime can follow the
  // wall clock when it is set.
  Wake nextWake();

  // Ticks, in the form's order, each timer whose tick is due now and could change
  // something now. `tick` runs one timer's tick (under the runtime's guard). Returns how
  // many ticked. The first wake after the machine slept (the clock's suspended count grew)
  // ticks what fell due meanwhile, then each of those timers beats on from now, as a
  // message-driven timer does on waking.
  // A timer whose plan said Unseen owes the beats that passed meanwhile: once its plan
  // names anything else, it ticks for each of them at once, for as long as a tick could
  // change something, and at least once if its plan had named an instant before. A timer
  // whose every beat matters is the blink, which swings between two looks: of a long run
  // of owed beats only their count's parity shows, so more than three run as two or three.
  int tickDue(const std::function<void(model::Timer& timer)>& tick);

  void propertyChanged(model::Control& control, model::PropertyId id) override;

  // A blink's tick within 5% of its interval before its beat rides on an earlier wake, so
  // that it shares the clock's second. The 100 ms timers never tick early: an early tick
  // could show a state that an event a moment later replaces.
  static std::int64_t earliness(int interval) { return interval >= 1000 ? interval / 20 : 0; }

 private:
  struct Entry {
    model::Timer* timer;
    bool ticking = false;
    std::int64_t origin = 0;  // steady ms the beat is counted from
    std::int64_t due = 0;     // the next beat, steady ms
    bool awaiting = false;    // the last plan named an instant, and nothing has happened since
    bool held = false;        // the last plan said Unseen: the beats from `due` on are owed
    std::int64_t owed = 0;    // beats owed from before the clock's beat was counted afresh
  };
  // Ticks a held timer for the beats it owes, as long as a tick could change something.
  int catchUp(Entry& entry, std::int64_t now, const std::function<void(model::Timer&)>& tick);
  // How many beats of the entry lie in [from, to].
  std::int64_t beatsBetween(const Entry& entry, std::int64_t from, std::int64_t to) const;
  void schedule(Entry& entry);
  // The machine slept from the steady instant `sleptSince` until now.
  void slept(std::int64_t sleptSince);
  std::int64_t beatAfter(const Entry& entry, std::int64_t instant) const;
  // The beat itself, or with beatOnWallSeconds() the steady instant just after the wall
  // second nearest to it, and later than `after`.
  std::int64_t placed(const Entry& entry, std::int64_t beat, std::int64_t after) const;
  NextTick planFor(const model::Timer& timer) const;

  model::Form& form_;
  const model::Clock& clock_;
  Planner planner_;
  bool wallBeats_ = false;
  std::vector<Entry> entries_;  // in the form's order
  std::int64_t suspendedMs_;    // the clock's suspended count at the last wake
};

}  // namespace core
