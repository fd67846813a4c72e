/*
 * Holds the window as constant data and turns a picture name into a picture. Fonts come first
 * because the control table stores their addresses; the form description then ties the table to
 * the window's own caption, size and font. Nothing here creates a control: a caller takes the
 * description by reference and asks separately for the pictures that the table names. The control
 * names are also keys, since other code fetches controls by name and type, as WakePlan does with
 * "lbcas" and "Timer1", so a rename here has to be matched there.
 */
#include "core/form1_description.h"

#include <array>
#include <string>

#include "assets/embedded.h"
#include "core/texts.h"

namespace core {
namespace {

using model::ControlDescription;
using model::FontDescription;
using model::Kind;

// START and STOP share this bold face. At 20 twips to the point, 8.25 points is 165 twips, well
// inside their height of 495. It has static storage, which lets the constexpr table keep its
// address.
constexpr FontDescription kF1{.face = "MS Sans Serif", .pointSize = 8.25, .weight = 700};
// Used for the clock, the countdown and the three scroll bar values, so a change of size reaches
// all five labels. 13.5 points is 270 twips, which fits the height of 360 that the smallest of
// them start with.
constexpr FontDescription kF2{.face = "MS Sans Serif", .pointSize = 13.5, .weight = 700};
// Only the completion message uses this one. 18 points is 360 twips, within that label's starting
// height of 525.
constexpr FontDescription kF3{.face = "Comic Sans MS", .pointSize = 18, .weight = 700};
// The form's own font: the same face and size as the bold button font, at normal weight. Table
// entries such as "hodin" or "lb3" name no font of their own.
constexpr FontDescription kDefaultFont{.face = "MS Sans Serif", .pointSize = 8.25, .weight = 400};

// Twips. Listed in creation order, which is also the tie order of the three timers.
constexpr std::array kControls = {
    ControlDescription{.name = "lbcas", .kind = Kind::Label, .left = 480, .top = 360,
                       .width = 2895, .height = 495, .font = &kF2, .tabIndex = 0},
    ControlDescription{.name = "lbminut", .kind = Kind::Label, .left = 480, .top = 1320,
                       .width = 105, .height = 360, .font = &kF2, .autoSize = true,
                       .tabIndex = 1},
    ControlDescription{.name = "pbkure", .kind = Kind::PictureBox, .left = 240, .top = 0,
                       .width = 2175, .height = 2655, .visible = false, .tabIndex = 20,
                       .picture = "pbkure"},
    ControlDescription{.name = "lbhotovo", .kind = Kind::Label, .left = 3600, .top = 1080,
                       .width = 3495, .height = 525, .font = &kF3, .caption = kEggText,
                       .visible = false, .autoSize = true, .foreColor = kGreen,
                       .tabIndex = 8},
    ControlDescription{.name = "cbstart", .kind = Kind::CommandButton, .left = 6120,
                       .top = 360, .width = 2655, .height = 495, .font = &kF1,
                       .caption = u"START", .tabIndex = 18},
    ControlDescription{.name = "cbstop", .kind = Kind::CommandButton, .left = 6120,
                       .top = 1080, .width = 2655, .height = 495, .font = &kF1,
                       .caption = u"STOP", .visible = false, .tabIndex = 19},
    ControlDescription{.name = "lb3", .kind = Kind::Label, .left = 480, .top = 2760,
                       .width = 1455, .height = 255, .caption = u"naměkko", .tabIndex = 5},
    ControlDescription{.name = "lb7", .kind = Kind::Label, .left = 2160, .top = 2760,
                       .width = 1455, .height = 375, .caption = u"na hniličku", .tabIndex = 6},
    ControlDescription{.name = "lb10", .kind = Kind::Label, .left = 3840, .top = 2760,
                       .width = 1455, .height = 375, .caption = u"natvrdo", .tabIndex = 7},
    ControlDescription{.name = "cb3", .kind = Kind::CommandButton, .left = 480, .top = 3120,
                       .width = 1455, .height = 2295, .tabIndex = 2, .style = 1,
                       .picture = "cb3"},
    ControlDescription{.name = "cb7", .kind = Kind::CommandButton, .left = 2160, .top = 3120,
                       .width = 1455, .height = 2295, .tabIndex = 3, .style = 1,
                       .picture = "cb7"},
    ControlDescription{.name = "cb10", .kind = Kind::CommandButton, .left = 3840,
                       .top = 3120, .width = 1455, .height = 2295, .tabIndex = 4,
                       .style = 1, .picture = "cb10"},
    ControlDescription{.name = "pbmod", .kind = Kind::PictureBox, .left = 5760, .top = 2040,
                       .width = 615, .height = 615, .visible = false, .tabIndex = 21,
                       .picture = "pbmod"},
    ControlDescription{.name = "pbcerv", .kind = Kind::PictureBox, .left = 5760,
                       .top = 3120, .width = 855, .height = 735, .visible = false,
                       .tabIndex = 22, .picture = "pbcerv"},
    ControlDescription{.name = "vsh", .kind = Kind::VScrollBar, .left = 6720, .top = 2400,
                       .width = 495, .height = 855, .min = 24, .max = 0, .tabIndex = 9},
    ControlDescription{.name = "vsm", .kind = Kind::VScrollBar, .left = 6720, .top = 3480,
                       .width = 495, .height = 855, .min = 59, .max = 0, .tabIndex = 10},
    ControlDescription{.name = "vss", .kind = Kind::VScrollBar, .left = 6720, .top = 4560,
                       .width = 495, .height = 855, .min = 59, .max = 0, .tabIndex = 11},
    ControlDescription{.name = "hodin", .kind = Kind::Label, .left = 7320, .top = 2400,
                       .width = 1095, .height = 255, .caption = u"Hodin:", .tabIndex = 15},
    ControlDescription{.name = "minuty", .kind = Kind::Label, .left = 7320, .top = 3480,
                       .width = 1095, .height = 255, .caption = u"Minut:", .tabIndex = 16},
    ControlDescription{.name = "sekund", .kind = Kind::Label, .left = 7320, .top = 4560,
                       .width = 975, .height = 255, .caption = u"Sekund:", .tabIndex = 17},
    ControlDescription{.name = "lbh", .kind = Kind::Label, .left = 7320, .top = 2760,
                       .width = 105, .height = 360, .font = &kF2, .autoSize = true,
                       .tabIndex = 12},
    ControlDescription{.name = "lbm", .kind = Kind::Label, .left = 7320, .top = 3840,
                       .width = 105, .height = 360, .font = &kF2, .autoSize = true,
                       .tabIndex = 13},
    ControlDescription{.name = "lbs", .kind = Kind::Label, .left = 7320, .top = 4800,
                       .width = 105, .height = 360, .font = &kF2, .autoSize = true,
                       .tabIndex = 14},
    ControlDescription{.name = "Timer1", .kind = Kind::Timer, .enabled = true,
                       .interval = 100},
    ControlDescription{.name = "Timer2", .kind = Kind::Timer, .enabled = false,
                       .interval = 100},
    ControlDescription{.name = "Timer3", .kind = Kind::Timer, .enabled = false,
                       .interval = 1000},
};

// The client size is in twips, like the controls: at 1440 to the inch, 9075 by 5805 comes to 605
// by 387 pixels at 96 dpi. The controls have fixed places inside it. START reaches furthest right,
// to 6120 + 2655 = 8775, and the egg buttons and the seconds bar reach lowest, to 3120 + 2295 =
// 4560 + 855 = 5415, so a control moved or enlarged beyond the client size needs a larger form.
constexpr model::FormDescription kForm1{
    .name = "form1",
    .caption = u"minutka pro vaření vajíček i jiných pokrmů",
    .clientWidth = 9075,
    .clientHeight = 5805,
    .startUpPosition = 3,
    .linkTopic = "Form1",
    .font = &kDefaultFont,
    .controls = kControls,
};

}  // namespace

// The reference is to a compile-time constant, so it stays valid for the whole run, is ready even
// during static initialisation, and names the same object on each call.
const model::FormDescription& form1Description() { return kForm1; }

// The asset name is the holder's name plus ".bmp", so "pbkure" looks up "pbkure.bmp"; a renamed
// holder needs its asset renamed too. The view is copied into a string first because the suffix
// has to be appended. Nothing is cached here: each call looks the bytes up again.
model::PictureRef loadPicture(std::string_view holder) {
  const auto bytes = assets::file(std::string(holder) + ".bmp");
  // Empty bytes give a null picture and never reach makePicture, so a caller has to allow for
  // null.
  return bytes.empty() ? nullptr : model::makePicture(bytes);
}

}  // namespace core
