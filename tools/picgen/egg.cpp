#include <vector>

#include "palette.h"
#include "pictures.h"
#include "shapes.h"

namespace picgen {
namespace {

constexpr Box kEgg{30, 36, 102, 143};
constexpr double kEggWaist = 98;  // below the middle: the narrow end is up
constexpr Box kYolk{53, 92, 87, 138};

// A chick sitting upright, in single black lines, sized to stay inside the yolk.
void drawYolkChick(Canvas& canvas, Rgba yolk) {
  const Box body{58, 110, 84, 132};
  const Box head{62, 97, 78, 113};
  outline(canvas, ellipse(body), 1.0, kBlack);
  fill(canvas, ellipse(head), yolk);  // the head sits in front of the body
  outline(canvas, ellipse(head), 1.0, kBlack);

  fill(canvas, ellipse({72, 102, 74, 104}), kBlack);                              // eye
  polyline(canvas, std::vector<Point>{{78, 104}, {82, 106}, {78, 108}}, kBlack);  // beak
  polyline(canvas, curve({63, 119}, {69, 130}, {77, 121}, 12), kBlack);           // wing
  line(canvas, {66, 132}, {65, 135}, kBlack);                                     // legs
  line(canvas, {75, 132}, {76, 135}, kBlack);
}

}  // namespace

Canvas drawEgg(Rgba yolk, bool chickInYolk, int scale) {
  Canvas canvas(123, 157, kNavy, scale);
  fill(canvas, egg(kEgg, kEggWaist), kWhite);
  outline(canvas, egg(kEgg, kEggWaist), 2.0, kBlack);
  fill(canvas, ellipse(kYolk), yolk);
  if (chickInYolk) drawYolkChick(canvas, yolk);
  return canvas;
}

}  // namespace picgen
