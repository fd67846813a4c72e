/*
 * Draws shapes on a Canvas in two ways. Areas are Regions, predicates over picture coordinates
 * that fill and outline evaluate at the centre of each device pixel, so one shape serves every
 * scale. Rectangles and lines skip the predicates and work straight on the device grid. Pixels are
 * either painted or left alone, never blended, and later calls cover earlier ones.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace picgen {
namespace {

double square(double v) {
  return v * v;
}

int toPixel(double v) {
  return static_cast<int>(std::lround(v));
}

// Where a device pixel's centre lies, in picture pixels.
struct Sampler {
  int scale;
  // At scale 2, device pixels 0 and 1 sample at 0.25 and 0.75, both inside picture pixel 0.
  double operator()(int device) const { return (device + 0.5) / scale; }
};

}  // namespace

Region ellipse(Box box) {
  // Box edges are inclusive pixels, hence the + 1: left 67 and right 72 span 67 to 73, giving
  // centre 70 and radius 3.
  const double cx = (box.left + box.right + 1) / 2.0;
  const double cy = (box.top + box.bottom + 1) / 2.0;
  const double rx = (box.right - box.left + 1) / 2.0;
  const double ry = (box.bottom - box.top + 1) / 2.0;
  return [=](double x, double y) { return square((x - cx) / rx) + square((y - cy) / ry) <= 1.0; };
}

Region egg(Box box, double waist) {
  const double cx = (box.left + box.right + 1) / 2.0;
  const double rx = (box.right - box.left + 1) / 2.0;
  // Two half-ellipses share the width and meet at the waist. For top 36, bottom 143 and waist 98
  // the radii are 62 above and 46 below.
  const double rTop = waist - box.top;
  const double rBottom = box.bottom + 1 - waist;
  return [=](double x, double y) {
    const double ry = y < waist ? rTop : rBottom;
    return square((x - cx) / rx) + square((y - waist) / ry) <= 1.0;
  };
}

Region roundedRect(Box box, double radius) {
  const double left = box.left, top = box.top, right = box.right + 1.0, bottom = box.bottom + 1.0;
  return [=](double x, double y) {
    if (x < left || x > right || y < top || y > bottom) return false;
    // Distance past the straight part of the edge, in each axis; only corners have both.
    const double dx = std::max({left + radius - x, x - (right - radius), 0.0});
    const double dy = std::max({top + radius - y, y - (bottom - radius), 0.0});
    return square(dx) + square(dy) <= square(radius);
  };
}

Region polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point& a = corners[i];
      const Point& b = corners[j];
      // Even-odd rule: each edge crossed to the right of the point flips the answer. The first
      // test also skips horizontal edges, which would divide by zero, and counts a shared corner
      // consistently.
      if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) {
        inside = !inside;
      }
    }
    return inside;
  };
}

Region intersection(Region a, Region b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

void fill(Canvas& canvas, const Region& region, Rgba colour) {
  const Sampler at{canvas.scale()};
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (region(at(x), at(y))) canvas.set(x, y, colour);
    }
  }
}

// The line lies wholly inside the region, so it never widens the shape. Neighbours beyond the
// canvas are still tested, because a region is defined everywhere.
void outline(Canvas& canvas, const Region& region, double width, Rgba colour) {
  const Sampler at{canvas.scale()};
  const double deviceWidth = width * canvas.scale();
  // Rounded up so the search square holds the whole disc: width 1.6 at scale 2 is 3.2 device
  // pixels, so reach is 4.
  const int reach = static_cast<int>(std::ceil(deviceWidth));
  auto nearOutside = [&](int x, int y) {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (square(dx) + square(dy) <= square(deviceWidth) && !region(at(x + dx), at(y + dy))) {
          return true;
        }
      }
    }
    return false;
  };
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (region(at(x), at(y)) && nearOutside(x, y)) canvas.set(x, y, colour);
    }
  }
}

void fillRect(Canvas& canvas, Box box, Rgba colour) {
  const int s = canvas.scale();
  for (int y = box.top * s; y < (box.bottom + 1) * s; ++y) {
    for (int x = box.left * s; x < (box.right + 1) * s; ++x) canvas.set(x, y, colour);
  }
}

void line(Canvas& canvas, Point from, Point to, Rgba colour) {
  // Stepped on the device grid with a pen one picture pixel square, so that a finer grid
  // gives finer steps rather than larger ones.
  const int s = canvas.scale();
  int x = toPixel(from.x * s), y = toPixel(from.y * s);
  const int x1 = toPixel(to.x * s), y1 = toPixel(to.y * s);
  const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
  const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
  int error = dx + dy;
  while (true) {
    for (int py = y; py < y + s; ++py) {
      for (int px = x; px < x + s; ++px) canvas.set(px, py, colour);
    }
    if (x == x1 && y == y1) break;
    // Both tests use this one value, so a pass may step in x, y or both. From (66, 132) to (65,
    // 135) at scale 1 it paints x 66, 66, 65, 65.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void polyline(Canvas& canvas, std::span<const Point> points, Rgba colour) {
  for (std::size_t i = 1; i < points.size(); ++i) line(canvas, points[i - 1], points[i], colour);
}

std::vector<Point> curve(Point from, Point control, Point to, int segments) {
  std::vector<Point> points;
  // Yields segments + 1 points, both ends included; segments must be at least 1 because t divides
  // by it.
  for (int i = 0; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double u = 1.0 - t;
    points.push_back({u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                      u * u * from.y + 2 * u * t * control.y + t * t * to.y});
  }
  return points;
}

}  // namespace picgen
