/*
 * Describes the form that the model tests share and supplies a stand-alone picture loader for it.
 * Tests build a runtime from the form and find its controls by name, relying on the starting
 * values and the order given here.
 */
#pragma once

#include <array>

#include "model/description.h"
#include "model/headless/headless_runtime.h"

namespace model::testing {

// A small form with one control of each kind and two timers, for the model's own rules.
inline constexpr FontDescription kFont{.face = "Sans", .pointSize = 10, .weight = 400};

// Order matters: "fast" stands ahead of "slow", and timers due at the same instant fire in that
// order. The bar has its larger value as min, so its range runs downwards.
inline constexpr std::array kControls = {
    ControlDescription{.name = "label",
                       .kind = Kind::Label,
                       .width = 105,
                       .height = 300,
                       .font = &kFont,
                       .autoSize = true},
    ControlDescription{
        .name = "fixed", .kind = Kind::Label, .width = 500, .height = 300, .caption = u"fixed"},
    ControlDescription{.name = "button", .kind = Kind::CommandButton},
    ControlDescription{.name = "bar", .kind = Kind::VScrollBar, .min = 24, .max = 0},
    ControlDescription{.name = "fast", .kind = Kind::Timer, .enabled = false, .interval = 100},
    ControlDescription{.name = "slow", .kind = Kind::Timer, .enabled = false, .interval = 250},
    ControlDescription{.name = "box", .kind = Kind::PictureBox, .picture = "a"},
    ControlDescription{.name = "other", .kind = Kind::PictureBox, .picture = "b"},
};

inline constexpr FormDescription kForm{.name = "form", .controls = kControls};

inline PictureRef loadTestPicture(std::string_view) {
  static const std::uint8_t kBytes[54] = {'B', 'M'};
  return makePicture(kBytes);
}

}  // namespace model::testing
