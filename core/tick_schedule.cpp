#include "core/tick_schedule.h"

#include <algorithm>

#include "model/time_units.h"

namespace core {
namespace {

// A beat placed on a wall second comes this much after it, so that the wall wake, which
// also hears the clock being set, is the one that takes it.
constexpr std::int64_t kPastWallSecondMs = 1;
using model::kMsPerSecond;

void takeEarliest(std::optional<std::int64_t>& earliest, std::int64_t instant) {
  if (!earliest || instant < *earliest) earliest = instant;
}

}  // namespace

TickSchedule::TickSchedule(model::Form& form, const model::Clock& clock)
    : form_(form), clock_(clock), suspendedMs_(clock.suspendedMs()) {
  for (const auto& control : form.controls()) {
    if (auto* timer = dynamic_cast<model::Timer*>(control.get())) entries_.push_back({timer});
  }
  for (Entry& entry : entries_) schedule(entry);
  form_.addObserver(*this);
}

TickSchedule::~TickSchedule() {
  form_.removeObserver(*this);
}

void TickSchedule::schedule(Entry& entry) {
  const model::Timer& timer = *entry.timer;
  entry.ticking = timer.Enabled && timer.Interval > 0;
  entry.origin = clock_.steadyMs();
  entry.due = placed(entry, entry.origin + timer.Interval, entry.origin);
  entry.origin = entry.due - timer.Interval;  // the later beats count from the placed one
  entry.awaiting = false;
  entry.held = false;
  entry.owed = 0;
}

std::int64_t TickSchedule::placed(const Entry& entry, std::int64_t beat, std::int64_t after) const {
  if (!wallBeats_ || entry.timer->Interval % kMsPerSecond != 0) return beat;
  const std::int64_t wallAtBeat = clock_.wallMsOfDay() + (beat - clock_.steadyMs());
  const std::int64_t into = (wallAtBeat % kMsPerSecond + kMsPerSecond) % kMsPerSecond;
  std::int64_t nearest =
      (into < kMsPerSecond / 2 ? beat - into : beat + kMsPerSecond - into) + kPastWallSecondMs;
  // After the wall clock was set the nearest second may lie before the tick just done.
  while (nearest <= after) nearest += kMsPerSecond;
  return nearest;
}

void TickSchedule::propertyChanged(model::Control& control, model::PropertyId id) {
  if (id != model::PropertyId::Enabled && id != model::PropertyId::Interval) return;
  for (Entry& entry : entries_) {
    if (entry.timer == &control) schedule(entry);
  }
}

// The first beat after `instant`; never the origin itself.
std::int64_t TickSchedule::beatAfter(const Entry& entry, std::int64_t instant) const {
  const std::int64_t interval = entry.timer->Interval;
  const std::int64_t beats = instant < entry.origin ? 0 : (instant - entry.origin) / interval;
  return entry.origin + (beats + 1) * interval;
}

NextTick TickSchedule::planFor(const model::Timer& timer) const {
  return planner_ ? planner_(timer) : NextTick{};
}

TickSchedule::Wake TickSchedule::nextWake() {
  const std::int64_t steadyNow = clock_.steadyMs();
  const std::int64_t wallNow = clock_.wallMsOfDay();
  Wake wake;
  std::optional<std::int64_t> wallAsSteady;
  // Beats a wall wake may take early; only known once the wall wake is.
  std::vector<const Entry*> onBeat;
  for (Entry& entry : entries_) {
    if (!entry.ticking) continue;
    const std::int64_t first = entry.origin + entry.timer->Interval;
    const NextTick next = planFor(*entry.timer);
    if (next.kind == NextTick::Kind::Unseen) {
      entry.held = true;  // `due` stays: the beats from it on are owed
      continue;
    }
    if (entry.held) {
      // Seen again: what it owes is due now, before anything is drawn.
      takeEarliest(wake.steadyMs, steadyNow);
      continue;
    }
    entry.awaiting = next.kind != NextTick::Kind::Interval;
    switch (next.kind) {
      case NextTick::Kind::Unseen:
        break;
      case NextTick::Kind::Interval:
        // Beats that passed while nothing could change were skipped, and one at this very
        // instant came before the event that asks.
        if (entry.due <= steadyNow)
          entry.due = placed(entry, beatAfter(entry, steadyNow), steadyNow);
        onBeat.push_back(&entry);
        break;
      case NextTick::Kind::Steady:
        takeEarliest(wake.steadyMs, std::max(first, next.at));
        break;
      case NextTick::Kind::WallSecond: {
        const std::int64_t in = model::withinDay(next.at - wallNow);
        if (first > steadyNow + in) {
          takeEarliest(wake.steadyMs, first);  // then it asks again
        } else if (!wallAsSteady || steadyNow + in < *wallAsSteady) {
          wallAsSteady = steadyNow + in;
          wake.wallMsOfDay = next.at;
          wake.wallInMs = in;
        }
        break;
      }
    }
  }
  for (const Entry* entry : onBeat) {
    const bool takenByWall = wallAsSteady && entry->due > *wallAsSteady &&
                             entry->due - earliness(entry->timer->Interval) <= *wallAsSteady;
    if (!takenByWall) takeEarliest(wake.steadyMs, entry->due);
  }
  return wake;
}

int TickSchedule::tickDue(const std::function<void(model::Timer& timer)>& tick) {
  const std::int64_t now = clock_.steadyMs();
  int ticked = 0;
  // By index: a tick may enable, disable or re-time any timer, this one included.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.ticking) continue;
    const std::int64_t early = earliness(entry.timer->Interval);
    const NextTick::Kind kind = planFor(*entry.timer).kind;
    if (kind == NextTick::Kind::Unseen) {
      entry.held = true;  // `due` stays: the beats from it on are owed
      continue;
    }
    if (entry.held) {
      ticked += catchUp(entry, now, tick);
      continue;
    }
    if (now < entry.origin + entry.timer->Interval - early) continue;
    const bool onBeat = now >= entry.due - early;
    const bool matters = kind == NextTick::Kind::Interval;
    // An instant the plan waited for has come; or a beat, and a change is waiting.
    if (!(matters && (entry.awaiting || onBeat))) {
      if (onBeat) entry.due = placed(entry, beatAfter(entry, now + early), now + early);
      continue;
    }
    // Moved on before the tick, so a handler that disables or re-times its own timer wins.
    entry.due = placed(entry, beatAfter(entry, now + early), now + early);
    entry.awaiting = false;
    tick(*entry.timer);
    ++ticked;
  }
  const std::int64_t suspended = clock_.suspendedMs();
  if (suspended > suspendedMs_) slept(now - (suspended - suspendedMs_));
  suspendedMs_ = suspended;
  return ticked;
}

std::int64_t TickSchedule::beatsBetween(const Entry& entry, std::int64_t from,
                                        std::int64_t to) const {
  if (to < from) return 0;
  return (to - from) / entry.timer->Interval + 1;
}

int TickSchedule::catchUp(Entry& entry, std::int64_t now,
                          const std::function<void(model::Timer&)>& tick) {
  const std::int64_t early = earliness(entry.timer->Interval);
  std::int64_t owed = entry.owed + beatsBetween(entry, entry.due, now + early);
  if (owed > 3) owed = 2 + owed % 2;
  if (owed == 0 && entry.awaiting) owed = 1;
  entry.held = false;
  entry.owed = 0;
  entry.awaiting = false;
  entry.due = placed(entry, beatAfter(entry, now + early), now + early);
  model::Timer& timer = *entry.timer;
  const std::int64_t due = entry.due;
  int ticked = 0;
  // A tick that disables or re-times the timer counts its beats afresh: the owed ones end.
  for (; owed > 0 && entry.ticking && entry.due == due; --owed) {
    if (planFor(timer).kind != NextTick::Kind::Interval) break;
    tick(timer);
    ++ticked;
  }
  return ticked;
}

void TickSchedule::slept(std::int64_t sleptSince) {
  const std::int64_t now = clock_.steadyMs();
  for (Entry& entry : entries_) {
    if (!entry.ticking || beatAfter(entry, sleptSince) > now) continue;
    // A held timer owes the beats before the sleep and one for the waking.
    if (entry.held) entry.owed += beatsBetween(entry, entry.due, sleptSince) + 1;
    entry.origin = now;
    entry.due = now + entry.timer->Interval;
  }
}

}  // namespace core
