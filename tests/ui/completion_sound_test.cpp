#include "desktop/sound/completion_sound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// What a driver does on this imaginary machine.
enum class Driver {
  Missing,    // does not open: no module, no server
  Opens,      // opens and plays
  OpensMute,  // opens, but nothing it starts plays (a card that is not there)
};

// Drivers as a table says, recording every call in order ("open pulse", "play alsa").
class TableDrivers final : public ui::SoundDrivers {
 public:
  explicit TableDrivers(std::map<std::string, Driver> drivers) : drivers_(std::move(drivers)) {}

  std::unique_ptr<ui::SoundOutput> open(std::string_view driver) override {
    const std::string name(driver);
    calls.push_back("open " + name);
    const auto found = drivers_.find(name);
    if (found == drivers_.end() || found->second == Driver::Missing) return nullptr;
    return std::make_unique<Output>(*this, name);
  }

  // Changes what a driver does from now on, as a server going away does.
  void set(const std::string& driver, Driver what) { drivers_[driver] = what; }

  std::vector<std::string> calls;

 private:
  class Output final : public ui::SoundOutput {
   public:
    Output(TableDrivers& drivers, std::string name) : drivers_(drivers), name_(std::move(name)) {}
    bool play() override {
      drivers_.calls.push_back("play " + name_);
      return drivers_.drivers_[name_] == Driver::Opens;
    }

   private:
    TableDrivers& drivers_;
    std::string name_;
  };

  std::map<std::string, Driver> drivers_;
};

using Calls = std::vector<std::string>;

TEST(CompletionSoundTest, FirstCompletionTakesTheFirstDriverThatPlays) {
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
       {"open pulse", "play pulse"}},
      {"ALSA only",
       {{"pulse", Driver::Missing}, {"alsa", Driver::Opens}},
       "alsa",
       {"open pulse", "open alsa", "play alsa"}},
      {"pulse connects but cannot play",
       {{"pulse", Driver::OpensMute}, {"alsa", Driver::Opens}},
       "alsa",
       {"open pulse", "play pulse", "open alsa", "play alsa"}},
      {"no server, no card",
       {{"pulse", Driver::Missing}, {"alsa", Driver::OpensMute}},
       "",
       {"open pulse", "open alsa", "play alsa"}},
      {"no driver module at all", {}, "", {"open pulse", "open alsa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    TableDrivers drivers(c.drivers);
    ui::CompletionSound sound(drivers);
    EXPECT_EQ(sound.play(), c.playedOn);
    EXPECT_EQ(drivers.calls, c.calls);
  }
}

TEST(CompletionSoundTest, LaterCompletionsPlayOnTheKeptDriver) {
  TableDrivers drivers({{"pulse", Driver::Missing}, {"alsa", Driver::Opens}});
  ui::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "alsa");
  drivers.calls.clear();
  EXPECT_EQ(sound.play(), "alsa");
  EXPECT_EQ(sound.play(), "alsa");
  EXPECT_EQ(drivers.calls, (Calls{"play alsa", "play alsa"})) << "opened once, pulse not retried";
}

TEST(CompletionSoundTest, KeptDriverThatStopsPlayingGivesWayToTheNext) {
  TableDrivers drivers({{"pulse", Driver::Opens}, {"alsa", Driver::Opens}});
  ui::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "pulse");
  drivers.set("pulse", Driver::OpensMute);  // the server went away
  drivers.calls.clear();
  EXPECT_EQ(sound.play(), "alsa");
  EXPECT_EQ(drivers.calls, (Calls{"play pulse", "open alsa", "play alsa"}));
}

TEST(CompletionSoundTest, SilentCompletionLeavesTheNextOneToTryAgainFromTheTop) {
  TableDrivers drivers({{"pulse", Driver::Missing}, {"alsa", Driver::Missing}});
  ui::CompletionSound sound(drivers);
  ASSERT_EQ(sound.play(), "");
  drivers.set("pulse", Driver::Opens);  // the person logged in to a desktop with sound
  drivers.calls.clear();
  EXPECT_EQ(sound.play(), "pulse");
  EXPECT_EQ(drivers.calls, (Calls{"open pulse", "play pulse"}));
}

}  // namespace
