/*
 * Checks how CompletionSound picks a sound driver, keeps it, gives it up and logs its failures,
 * with no real sound system. TableDrivers plays the machine and puts the calls made on it into one
 * list, so the tests compare exact sequences as well as the driver name that play() returns.
 * play() is one stroke, silence() ends it, and retry() begins a new ring, in which drivers left
 * out earlier get another chance. A driver's behaviour can be changed between strokes, which is
 * how servers that vanish, freeze or come up are acted out.
 */
#include "desktop/sound/completion_sound.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace desktop_test {
namespace {

// What a driver does on this imaginary machine.
enum class Driver {
  Missing,       // does not open: no module, no server
  Opens,         // opens and plays every event
  OnlyComplete,  // opens; its sound theme has "complete" but no alarm clock
  OpensMute,     // opens, but nothing it starts plays (a card that is busy)
  NoDevice,      // opens, and finds no sound for any event (ALSA without a card)
  Frozen,        // its server accepts and never answers: neither opening nor playing returns
};

// Drivers as a table says, recording every call in order ("open pulse", "play alsa
// complete", "silence pulse").
class TableDrivers final : public desktop::SoundDrivers {
 public:
  explicit TableDrivers(std::map<std::string, Driver> drivers) : drivers_(std::move(drivers)) {}

  // The attempt is recorded before its outcome is known, so failed openings show up in the list
  // too. The flag in the result tells a driver that refused (true, with a reason) from one that
  // gave no answer in time (false, without one).
  desktop::OpenedDriver open(std::string_view driver) override {
    const std::string name(driver);
    calls.push_back("open " + name);
    switch (what(name)) {
      case Driver::Missing:
        return {nullptr, true, "Not available"};
      case Driver::Frozen:
        return {nullptr, false, {}};
      default:
        // The output gets a reference back to this table, so the table must outlive the outputs it
        // hands out.
        return {std::make_unique<Output>(*this, name), true, {}};
    }
  }

  // Changes what a driver does from now on, as a server going away does.
  void set(const std::string& driver, Driver what) { drivers_[driver] = what; }

  std::vector<std::string> calls;

 private:
  // A driver the table does not mention counts as Missing, so an empty table is a machine without
  // any driver module.
  Driver what(const std::string& name) const {
    const auto found = drivers_.find(name);
    return found == drivers_.end() ? Driver::Missing : found->second;
  }

  class Output final : public desktop::SoundOutput {
   public:
    Output(TableDrivers& drivers, std::string name) : drivers_(drivers), name_(std::move(name)) {}
    desktop::SoundStarted play(std::string_view event) override {
      drivers_.calls.push_back("play " + name_ + " " + std::string(event));
      // Looked up at each stroke and not fixed at opening, so set() also changes an output that is
      // already open. That lets a connected server fail or freeze in mid-ring.
      switch (drivers_.what(name_)) {
        case Driver::Opens:
          return desktop::SoundStart::Playing;
        case Driver::OnlyComplete:
          // NoSuchSound is the one result after which the tests expect the second event,
          // "complete", to be tried on the same driver.
          return event == "complete" ? desktop::SoundStart::Playing
                                     : desktop::SoundStart::NoSuchSound;
        case Driver::Frozen:
          return desktop::SoundStart::NoAnswer;
        case Driver::NoDevice:
          return desktop::SoundStart::NoSuchSound;
        default:
          // Reached by OpensMute. Unlike a missing sound, this failure is expected to end the
          // attempt on the driver without asking for "complete".
          return {desktop::SoundStart::Failed, "Device or resource busy"};
      }
    }
    // Recorded only when an output is really asked, so a silence() that finds no driver in use
    // leaves no trace in the list.
    void silence() override { drivers_.calls.push_back("silence " + name_); }

   private:
    TableDrivers& drivers_;
    std::string name_;
  };

  std::map<std::string, Driver> drivers_;
};

using Calls = std::vector<std::string>;

// Pulse is asked before ALSA, and ALSA is not opened at all once pulse plays. The call lists also
// fix what happens inside one driver: a missing alarm sound leads to "complete", while a failure
// or no answer leads straight to the next driver.
TEST(CompletionSoundTest, FirstStrokeTakesTheFirstDriverThatPlays) {
  struct Case {
    const char* machine;
    std::map<std::string, Driver> drivers;
    std::string_view playedOn;  // empty: silent
    Calls calls;
  };
  const Case cases[] = {
      {"PulseAudio or PipeWire desktop",
       {{"pulse", Driver::Opens}, {"alsa", Driver::Opens}},
       "pulse",
       {"open pulse", "play pulse alarm-clock-elapsed"}},
      {"a sound theme without the alarm clock",
       {{"pulse", Driver::OnlyComplete}},
       "pulse",
       {"open pulse", "play pulse alarm-clock-elapsed", "play pulse complete"}},
      {"ALSA only",
       {{"pulse", Driver::Missing}, {"alsa", Driver::Opens}},
       "alsa",
       {"open pulse", "open alsa", "play alsa alarm-clock-elapsed"}},
      {"pulse connects but cannot play",
       {{"pulse", Driver::OpensMute}, {"alsa", Driver::Opens}},
       "alsa",
       {"open pulse", "play pulse alarm-clock-elapsed", "open alsa",
        "play alsa alarm-clock-elapsed"}},
      {"frozen server, ALSA elsewhere",
       {{"pulse", Driver::Frozen}, {"alsa", Driver::Opens}},
       "alsa",
       {"open pulse", "open alsa", "play alsa alarm-clock-elapsed"}},
      {"no server, no card (ALSA reports the missing device as a missing sound)",
       {{"pulse", Driver::Missing}, {"alsa", Driver::OnlyComplete}},
       "alsa",
       {"open pulse", "open alsa", "play alsa alarm-clock-elapsed", "play alsa complete"}},
      {"no server, a card that plays nothing",
       {{"pulse", Driver::Missing}, {"alsa", Driver::OpensMute}},
       "",
       {"open pulse", "open alsa", "play alsa alarm-clock-elapsed"}},
      {"no driver module at all", {}, "", {"open pulse", "open alsa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    TableDrivers drivers(c.drivers);
    desktop::CompletionSound sound(drivers);
    // The result names the driver that is playing and is empty when none could.
    EXPECT_EQ(sound.play(), c.playedOn);
    EXPECT_EQ(drivers.calls, c.calls);
  }
}

// The first stroke finds pulse missing and settles on ALSA with "complete", because the alarm
// sound is not there. What was learned then must last: later strokes ask for "complete" at once,
// and a new ring does not open ALSA again.
TEST(CompletionSoundTest, LaterStrokesPlayOnTheKeptDriverWithTheEventItHas) {
  TableDrivers drivers({{"pulse", Driver::Missing}, {"alsa", Driver::OnlyComplete}});
  desktop::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "alsa");
  // Drops the calls of the first stroke, so the list below holds only what the later ones cost.
  drivers.calls.clear();
  EXPECT_EQ(sound.play(), "alsa");
  sound.silence();
  sound.retry();  // a new ring keeps the driver too, after one look for a server
  EXPECT_EQ(sound.play(), "alsa");
  EXPECT_EQ(drivers.calls,
            (Calls{"play alsa complete", "silence alsa", "open pulse", "play alsa complete"}))
      << "opened once, pulse tried once a ring, the missing alarm not asked for again";
}

TEST(CompletionSoundTest, KeptDriverThatStopsPlayingGivesWayToTheNext) {
  TableDrivers drivers({{"pulse", Driver::Opens}, {"alsa", Driver::Opens}});
  desktop::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "pulse");
  drivers.set("pulse", Driver::OpensMute);  // the server went away
  drivers.calls.clear();
  // One stroke covers both the failure and the change: pulse fails, ALSA is opened and plays, and
  // the caller gets a sound without calling again. Pulse is not reopened on the way.
  EXPECT_EQ(sound.play(), "alsa");
  EXPECT_EQ(drivers.calls, (Calls{"play pulse alarm-clock-elapsed", "open alsa",
                                  "play alsa alarm-clock-elapsed"}));
}

TEST(CompletionSoundTest, DriverThatFailsIsLeftOutUntilTheNextRing) {
  struct Case {
    const char* machine;
    std::map<std::string, Driver> drivers;
    Calls firstStroke;
  };
  const Case cases[] = {
      {"no driver module at all", {}, {"open pulse", "open alsa"}},
      {"no server, no card",
       {{"pulse", Driver::Missing}, {"alsa", Driver::NoDevice}},
       {"open pulse", "open alsa", "play alsa alarm-clock-elapsed", "play alsa complete"}},
      {"no server, a card that plays nothing",
       {{"pulse", Driver::Missing}, {"alsa", Driver::OpensMute}},
       {"open pulse", "open alsa", "play alsa alarm-clock-elapsed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    TableDrivers drivers(c.drivers);
    desktop::CompletionSound sound(drivers);
    // The second ring shows that the drivers left out in the first are tried again in full, with
    // the same calls as before.
    for (int ring = 0; ring < 2; ++ring) {
      sound.retry();
      drivers.calls.clear();
      EXPECT_EQ(sound.play(), "");
      EXPECT_EQ(drivers.calls, c.firstStroke) << "every ring tries every driver";
      drivers.calls.clear();
      // Strokes 1 to 19 follow the one above, which makes twenty in a ring. A failed driver must
      // cost nothing here, neither an opening nor a play nor a silence.
      for (int stroke = 1; stroke < 20; ++stroke) {
        EXPECT_EQ(sound.play(), "");
        sound.silence();
      }
      EXPECT_EQ(drivers.calls, Calls{}) << "the rest of the ring tries none";
    }
  }
}

TEST(CompletionSoundTest, SoundServerThatComesUpDuringARingPlaysFromTheNext) {
  TableDrivers drivers({{"pulse", Driver::Missing}, {"alsa", Driver::Opens}});
  desktop::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "alsa");
  drivers.set("pulse", Driver::Opens);  // the person logged in to a desktop with sound
  // The server is up by now, but the ring stays on the driver it began with; only retry() makes
  // the sound look for pulse again.
  EXPECT_EQ(sound.play(), "alsa");
  drivers.calls.clear();
  sound.retry();
  EXPECT_EQ(sound.play(), "pulse");
  // The second stroke reuses the output opened for the first, so the list has one "open pulse" and
  // two plays.
  EXPECT_EQ(sound.play(), "pulse");
  EXPECT_EQ(drivers.calls, (Calls{"open pulse", "play pulse alarm-clock-elapsed",
                                  "play pulse alarm-clock-elapsed"}));
}

TEST(CompletionSoundTest, DriverThatDoesNotAnswerIsLeftOutUntilTheNextRing) {
  TableDrivers drivers({{"pulse", Driver::Opens}, {"alsa", Driver::Frozen}});
  desktop::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "pulse");
  drivers.set("pulse", Driver::Frozen);  // the server stops answering while connected
  drivers.calls.clear();
  // Pulse gives no answer while playing and ALSA gives none while opening. Both ways of hanging
  // have to leave the driver out, and no second event is tried on a pulse that did not answer.
  EXPECT_EQ(sound.play(), "");
  EXPECT_EQ(drivers.calls, (Calls{"play pulse alarm-clock-elapsed", "open alsa"}));

  drivers.calls.clear();
  EXPECT_EQ(sound.play(), "");
  sound.silence();
  EXPECT_EQ(drivers.calls, Calls{}) << "the rest of the ring waits on neither";

  drivers.set("pulse", Driver::Opens);  // the server thawed
  sound.retry();
  EXPECT_EQ(sound.play(), "pulse");
  // Pulse is opened afresh, so the output that stopped answering was not kept. ALSA is not asked,
  // since pulse comes first and plays.
  EXPECT_EQ(drivers.calls, (Calls{"open pulse", "play pulse alarm-clock-elapsed"}));
}

TEST(CompletionSoundTest, NextRingGoesBackToAFrozenServerBeforeTheFallback) {
  TableDrivers drivers({{"pulse", Driver::Frozen}, {"alsa", Driver::Opens}});
  desktop::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "alsa");
  ASSERT_EQ(sound.play(), "alsa");
  drivers.calls.clear();
  sound.retry();  // the next completion, the server still frozen
  EXPECT_EQ(sound.play(), "alsa");
  // There is no "open alsa" here: the fallback stays open while pulse is tried, and is used again
  // when pulse gives no answer.
  EXPECT_EQ(drivers.calls, (Calls{"open pulse", "play alsa alarm-clock-elapsed"}))
      << "the fallback plays on while the server is asked again";

  drivers.set("pulse", Driver::Opens);
  drivers.calls.clear();
  sound.retry();
  EXPECT_EQ(sound.play(), "pulse");
  EXPECT_EQ(drivers.calls, (Calls{"open pulse", "play pulse alarm-clock-elapsed"}))
      << "the thawed server takes its place back";
}

// What the sound's category logged while it lives, with the category switched on.
class SoundLog {
 public:
  SoundLog() {
    QLoggingCategory::setFilterRules(QStringLiteral("minutka.sound=true"));
    // Set before the handler is installed, because the handler writes through this pointer.
    lines_ = &lines;
    previous_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& where, const QString& text) {
          if (qstrcmp(where.category, "minutka.sound") == 0) *lines_ << text;
        });
  }
  ~SoundLog() {
    // The old handler goes back first; only then may the pointer be cleared, since a message
    // arriving in between would be written through it.
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
    lines_ = nullptr;
  }
  // Not copyable, because the static pointer refers to this object's own list and the destructor
  // undoes a process-wide setting. For the same reason only one log may live at a time.
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  QStringList lines;

 private:
  static inline QStringList* lines_ = nullptr;
  QtMessageHandler previous_;
};

// Two rings of ten strokes each, then, where `then` changes the drivers, a third ring.
std::vector<std::string> logOfRings(std::map<std::string, Driver> machine,
                                    const std::function<void(TableDrivers&)>& then) {
  // Created before the sound and the drivers, so it catches what they log from their construction
  // on.
  SoundLog log;
  TableDrivers drivers(std::move(machine));
  desktop::CompletionSound sound(drivers);
  for (int ring = 0; ring < 3; ++ring) {
    // Runs after two full rings and before retry(), so the third ring is the first to meet the
    // changed machine.
    if (ring == 2) then(drivers);
    sound.retry();
    for (int stroke = 0; stroke < 10; ++stroke) {
      sound.play();
      sound.silence();
    }
  }
  std::vector<std::string> lines;
  for (const QString& line : log.lines) lines.push_back(line.toStdString());
  return lines;
}

// With thirty strokes in three rings, a driver that stays broken must give one line, not one per
// stroke or ring. A driver that plays after a failure gives one more line, and one that worked
// from the start gives none.
TEST(CompletionSoundTest, AFailureIsLoggedOnceAsItStartsAndAgainWhenItEnds) {
  struct Case {
    const char* machine;
    std::map<std::string, Driver> drivers;
    std::function<void(TableDrivers&)> then;
    std::vector<std::string> logged;
  };
  // Leaves the machine as it is, so the third ring repeats the same failure and must add no line.
  const auto nothing = [](TableDrivers&) {};
  const Case cases[] = {
      {"no sound server, no card",
       {{"pulse", Driver::Missing}, {"alsa", Driver::OnlyComplete}},
       nothing,
       {"the pulse driver did not open: Not available",
        "the alsa driver has no sound for alarm-clock-elapsed"}},
      {"no sound server, a card that plays nothing",
       {{"pulse", Driver::Missing}, {"alsa", Driver::OpensMute}},
       nothing,
       {"the pulse driver did not open: Not available",
        "the alsa driver could not play: Device or resource busy, and is let go"}},
      {"the sound server starts before the third ring",
       {{"pulse", Driver::Missing}, {"alsa", Driver::Missing}},
       [](TableDrivers& d) { d.set("pulse", Driver::Opens); },
       {"the pulse driver did not open: Not available",
        "the alsa driver did not open: Not available", "the pulse driver plays again"}},
      {"a frozen server, thawed before the third ring",
       {{"pulse", Driver::Frozen}, {"alsa", Driver::Opens}},
       [](TableDrivers& d) { d.set("pulse", Driver::Opens); },
       {"the pulse driver did not answer in time and is left out until the next ring",
        "the pulse driver plays again"}},
      {"a server that freezes after the second ring",
       {{"pulse", Driver::Opens}},
       [](TableDrivers& d) { d.set("pulse", Driver::Frozen); },
       {"the pulse driver did not answer in time and is left out until the next ring",
        "the alsa driver did not open: Not available"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    // The whole list is compared, so an extra or repeated line fails as surely as a missing one.
    // In the last case the two good rings log nothing, and ALSA, absent from the table, is first
    // tried when pulse freezes.
    EXPECT_EQ(logOfRings(c.drivers, c.then), c.logged);
  }
}

}  // namespace
}  // namespace desktop_test
