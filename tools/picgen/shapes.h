#pragma once

#include <functional>
#include <span>
#include <vector>

#include "canvas.h"

namespace picgen {

// Coordinates are in picture pixels with y growing downwards. Pixel (x, y) covers the unit
// square from (x, y) to (x + 1, y + 1). Regions are sampled at the centre of each device
// pixel, so a canvas of scale 2 shows every curve and slant on a grid twice as fine.
struct Point {
  double x = 0, y = 0;
};

// Inclusive pixel bounds: the first and last column and row a shape covers.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A set of points; a device pixel belongs to it when its centre does.
using Region = std::function<bool(double x, double y)>;

// The ellipse inscribed in the box. Its first and last rows and columns are always hit,
// so the box is also the exact bounding box of the painted pixels.
Region ellipse(Box box);
// An upright egg inscribed in the box: two half ellipses meeting at their widest row,
// `waist` (a y between top and bottom). A waist below the middle gives a narrower top.
Region egg(Box box, double waist);
// Even-odd rule, so the outline may be given in either direction.
// The box with its corners rounded off by quarter circles of the given radius.
Region roundedRect(Box box, double radius);
Region polygon(std::vector<Point> corners);
Region intersection(Region a, Region b);

void fill(Canvas& canvas, const Region& region, Rgba colour);
// Paints the region's pixels that lie within `width` picture pixels of its outside, giving
// an edge of even thickness whatever the shape.
void outline(Canvas& canvas, const Region& region, double width, Rgba colour);
void fillRect(Canvas& canvas, Box box, Rgba colour);

// One picture pixel wide, from pixel to pixel; both ends are painted. Fractional ends are
// rounded to the device grid.
void line(Canvas& canvas, Point from, Point to, Rgba colour);
void polyline(Canvas& canvas, std::span<const Point> points, Rgba colour);
// Points along the quadratic Bézier curve from `from` to `to` pulled towards `control`,
// ready for polyline.
std::vector<Point> curve(Point from, Point control, Point to, int segments);

}  // namespace picgen
