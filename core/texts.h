#pragma once

#include <string_view>

#include "model/types.h"

namespace core {

// The completion messages; the caption armed at a start decides whether the chick shows.
inline constexpr std::u16string_view kEggText = u"Vajíčka jsou hotová!";
inline constexpr std::u16string_view kFoodText = u"Jídlo máme hotové!";

// The countdown text that means "done".
inline constexpr std::u16string_view kDoneText = u"00:00:00";

// The two phases of the completion blink.
inline constexpr model::Color kGreen = 0x00C000;
inline constexpr model::Color kRed = 0x0000C0;

}  // namespace core
