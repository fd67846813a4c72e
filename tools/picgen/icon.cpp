#include <algorithm>
#include <stdexcept>
#include <string>

#include "palette.h"
#include "pictures.h"
#include "shapes.h"

namespace picgen {
namespace {

constexpr Rgba kTransparent{0, 0, 0, 0};
constexpr Rgba kFrame{32, 32, 32};
constexpr Rgba kFace{192, 192, 192};
constexpr Rgba kShadow{128, 128, 128};
constexpr Rgba kTitleBlue{0, 48, 192};

// Drawn per size rather than scaled, so that every line lands on whole pixels. All
// lengths are in pixels.
struct IconLayout {
  int size;
  int frame;    // dark outer edge
  int face;     // grey border around the title bar and the client area
  int title;    // height of the title bar
  int gap;      // grey between the title bar and the client area
  int button;   // side of a title-bar button
  int buttons;  // how many stand at the right end of the title bar
  int caption;  // height of the light stroke that stands for the title text; 0 for none
  int corner;   // radius of the rounded-off corners; 0 keeps the square fully opaque
};

constexpr IconLayout kLayouts[] = {
    {16, 1, 0, 4, 1, 2, 1, 0, 0},
    {32, 1, 1, 6, 1, 4, 3, 1, 0},
    {48, 2, 1, 10, 2, 6, 3, 2, 2},
    {256, 6, 6, 44, 8, 28, 3, 10, 12},
};

const IconLayout& layoutFor(int size) {
  for (const IconLayout& layout : kLayouts) {
    if (layout.size == size) return layout;
  }
  throw std::invalid_argument("no icon layout for size " + std::to_string(size));
}

void drawButton(Canvas& canvas, Box box) {
  fillRect(canvas, box, kFace);
  const int side = box.right - box.left + 1;
  if (side < 4) return;  // too small to show a raised edge
  const int shade = std::max(1, side / 8);
  fillRect(canvas, {box.left, box.bottom - shade + 1, box.right, box.bottom}, kShadow);
  fillRect(canvas, {box.right - shade + 1, box.top, box.right, box.bottom}, kShadow);
}

}  // namespace

Canvas drawIcon(int size, int scale) {
  const IconLayout& layout = layoutFor(size);
  Canvas canvas(size, size, kTransparent, scale);
  const int last = size - 1;
  fill(canvas, roundedRect({0, 0, last, last}, layout.corner), kFrame);
  const int in = layout.frame;
  fill(canvas, roundedRect({in, in, last - in, last - in}, std::max(0, layout.corner - in)), kFace);

  const int edge = layout.frame + layout.face;
  const Box title{edge, edge, last - edge, edge + layout.title - 1};
  fillRect(canvas, title, kTitleBlue);

  const int margin = (layout.title - layout.button) / 2;
  const int step = layout.button + std::max(1, margin);
  for (int i = 0; i < layout.buttons; ++i) {
    const int right = title.right - margin - i * step;
    drawButton(canvas, {right - layout.button + 1, title.top + margin, right,
                        title.top + margin + layout.button - 1});
  }

  if (layout.caption > 0) {
    const int top = title.top + (layout.title - layout.caption) / 2;
    fillRect(canvas,
             {title.left + margin + 1, top, title.left + (title.right - title.left) * 2 / 5,
              top + layout.caption - 1},
             kWhite);
  }

  fillRect(canvas, {edge, title.bottom + layout.gap + 1, last - edge, last - edge}, kWhite);
  return canvas;
}

}  // namespace picgen
