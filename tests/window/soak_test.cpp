#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <fstream>
#include <random>

#include "tests/support/test_window.h"

namespace window_test {
namespace {

// Resident memory of this process, in bytes.
long residentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// ASan's quarantine holds freed memory back; ThreadSanitizer keeps each access's history.
constexpr bool kMemoryIsMeaningful = false;
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

// Ten thousand countdowns through the real widgets, each started, run to its end or
// stopped, with scroll moves in between; time is virtual. The window must not grow: what a
// cycle allocates, it frees.
TEST(SoakTest, TenThousandCyclesLeaveMemoryFlatAndRaiseNoError) {
  window_test::Form1Window window;
  std::mt19937 random(7);
  const char* eggs[] = {"cb3", "cb7", "cb10"};
  auto& vss = window.control<model::VScrollBar>("vss");
  auto& vsm = window.control<model::VScrollBar>("vsm");

  long afterWarmUp = 0;
  for (int cycle = 1; cycle <= 10'000; ++cycle) {
    switch (cycle % 4) {
      case 0:  // an egg, run to completion
        window.click(eggs[random() % 3]);
        window.advance(10'100);
        break;
      case 1:  // START with a few seconds, run to completion
        vss.moveTo(static_cast<std::int16_t>(1 + random() % 4));
        window.click("cbstart");
        window.advance(5'100);
        break;
      case 2:  // START, then STOP half-way
        vsm.moveTo(1);
        window.click("cbstart");
        window.advance(1'000 + random() % 3'000);
        window.click("cbstop");
        break;
      case 3:  // an egg while another countdown runs, then STOP
        window.click(eggs[random() % 3]);
        window.advance(500);
        window.click(eggs[random() % 3]);
        window.advance(500);
        window.click("cbstop");
        break;
    }
    QCoreApplication::processEvents();  // paints, deferred deletes
    ASSERT_TRUE(window.errors().empty()) << "cycle " << cycle << ": " << window.errors()[0].what();
    if (cycle == 100) afterWarmUp = residentBytes();
  }
  const long grown = residentBytes() - afterWarmUp;
  std::cout << "resident memory after 100 cycles " << afterWarmUp / 1024 << " KiB, grown by "
            << grown / 1024 << " KiB over the next 9900\n";
  if (kMemoryIsMeaningful) {
    EXPECT_LE(grown, 1024 * 1024);
  }
}

}  // namespace
}  // namespace window_test
