#include <utility>
#include <vector>

#include "palette.h"
#include "pictures.h"
#include "shapes.h"

namespace picgen {
namespace {

constexpr Box kHead{55, 41, 100, 86};

// The broken top of the shell, left to right. The tall shards stand clear of the head's
// sides, and the low notch under the chin keeps the head's outline whole at its lowest
// point, so the head reads as round. The corners are tuned so that the shell covers
// exactly 7264 pixels; the asset tests hold that count.
const std::vector<Point> kRim{
    {20, 96},    {27, 74},    {33, 84},  {40.5, 58}, {41.5, 58}, {48, 86}, {55, 72},
    {62, 91},    {69, 80},    {75, 91},  {82, 82},   {89, 93},   {96, 78}, {103, 92},
    {109.5, 58}, {110.5, 58}, {117, 84}, {122, 73},  {128, 82},
};

// Widest low down, like the bottom of an egg, and cut off by the rim.
Region shell() {
  std::vector<Point> below = kRim;
  below.push_back({130, 170});
  below.push_back({15, 170});
  return intersection(egg({26, 30, 123, 165}, 115), polygon(std::move(below)));
}

void drawEye(Canvas& canvas, Box eye) {
  fill(canvas, ellipse(eye), kBlack);
  // The glint that makes it look alive.
  fillRect(canvas, {eye.left + 1, eye.top + 1, eye.left + 1, eye.top + 1}, kWhite);
}

void drawStrand(Canvas& canvas, Point root, Point bend, Point tip) {
  polyline(canvas, curve(root, bend, tip, 24), kBlack);
}

}  // namespace

Canvas drawChick(Rgba shellColour, int scale) {
  Canvas canvas(145, 182, kWhite, scale);

  drawStrand(canvas, {76, 42}, {77, 27}, {67, 18});
  drawStrand(canvas, {80, 42}, {83, 30}, {91, 22});

  fill(canvas, ellipse(kHead), kYellow);
  outline(canvas, ellipse(kHead), 1.6, kBlack);
  drawEye(canvas, {67, 50, 72, 56});
  drawEye(canvas, {85, 50, 90, 56});
  fill(canvas, polygon({{75, 60}, {89, 60}, {82, 72}}), kOrange);

  // Last, so the shell's front rim hides the chick's neck.
  fill(canvas, shell(), shellColour);
  return canvas;
}

}  // namespace picgen
