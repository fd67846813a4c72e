/*
 * Gives tests a loaded form whose time moves only when they ask for it: they click, scroll and
 * wait through the runtime, then read the controls by name through short accessors.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/form1.h"
#include "core/form1_description.h"
#include "model/headless/headless_runtime.h"
#include "model/text.h"

namespace core_test {

// Milliseconds since midnight: hms(10, 0, 0, 950) is 36,000 s * 1000 + 950 = 36,000,950. The 60LL
// makes the whole sum 64-bit.
constexpr std::int64_t hms(int h, int m, int s, int ms = 0) {
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

// The timer window on the headless runtime, loaded, with the wall clock at a chosen time.
class Form1Fixture {
 public:
  explicit Form1Fixture(std::int64_t wallMsOfDay = hms(10, 0, 0))
      : runtime(core::form1Description(), core::loadPicture, wallMsOfDay),
        form1(runtime.form(), runtime.clock()) {
    runtime.load();
  }

  model::Label& label(std::string_view name) { return runtime.form().get<model::Label>(name); }
  model::CommandButton& button(std::string_view name) {
    return runtime.form().get<model::CommandButton>(name);
  }
  model::VScrollBar& bar(std::string_view name) {
    return runtime.form().get<model::VScrollBar>(name);
  }
  model::Timer& timer(std::string_view name) { return runtime.form().get<model::Timer>(name); }
  model::PictureBox& box(std::string_view name) {
    return runtime.form().get<model::PictureBox>(name);
  }

  std::string caption(std::string_view name) { return model::toUtf8(label(name).Caption.get()); }
  std::string countdown() { return caption("lbminut"); }
  // Not the opposite of done(): a freshly loaded or stopped form is neither.
  bool running() { return timer("Timer2").Enabled && button("cbstop").Visible; }
  bool done() {
    return !timer("Timer2").Enabled && label("lbhotovo").Visible && button("cbstart").Visible;
  }

  // Must stay declared before form1, whose constructor takes the form and clock from it; members
  // are built in this order.
  model::HeadlessRuntime runtime;
  core::Form1 form1;
};

}  // namespace core_test
