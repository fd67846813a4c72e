/*
 * Supplies the form description and picture loader from which the model tests build their headless
 * runtimes.
 */
#pragma once

#include <array>

#include "model/description.h"
#include "model/headless/headless_runtime.h"

namespace model_test {

// A small form with one control of each kind and two timers, for the model's own rules.
inline constexpr model::FontDescription kFont{.face = "Sans", .pointSize = 10, .weight = 400};

// The order and numbers here are part of what the tests expect. "fast" stands before "slow", so it
// fires first when both are due, as at 500 ms with intervals of 100 and 250. The bar's min is
// larger than its max, and both timers start disabled, so nothing fires until a test enables one.
inline constexpr std::array kControls = {
    model::ControlDescription{.name = "label",
                              .kind = model::Kind::Label,
                              .width = 105,
                              .height = 300,
                              .font = &kFont,
                              .autoSize = true},
    model::ControlDescription{.name = "fixed",
                              .kind = model::Kind::Label,
                              .width = 500,
                              .height = 300,
                              .caption = u"fixed"},
    model::ControlDescription{.name = "button", .kind = model::Kind::CommandButton},
    model::ControlDescription{.name = "bar", .kind = model::Kind::VScrollBar, .min = 24, .max = 0},
    model::ControlDescription{
        .name = "fast", .kind = model::Kind::Timer, .enabled = false, .interval = 100},
    model::ControlDescription{
        .name = "slow", .kind = model::Kind::Timer, .enabled = false, .interval = 250},
    model::ControlDescription{.name = "box", .kind = model::Kind::PictureBox, .picture = "a"},
    model::ControlDescription{.name = "other", .kind = model::Kind::PictureBox, .picture = "b"},
};

inline constexpr model::FormDescription kForm{.name = "form", .controls = kControls};

// Ignores the name and uses the same bytes for every picture: "BM" followed by 52 zeros.
inline model::PictureRef loadTestPicture(std::string_view) {
  static const std::uint8_t kBytes[54] = {'B', 'M'};
  return model::makePicture(kBytes);
}

}  // namespace model_test
