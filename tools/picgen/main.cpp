// Draws the program's pictures and icons and writes them into the directory named on the
// command line. The output is fully determined by this code, so running it again must
// reproduce the committed files byte for byte.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "bmp.h"
#include "palette.h"
#include "pictures.h"
#include "png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Output {
  std::string_view file;
  std::function<Bytes()> make;
};

using picgen::drawChick, picgen::drawEgg, picgen::drawIcon, picgen::encodeBmp;

// Opaque like the BMP files, whose pixels the sharper siblings share.
Bytes encodeRgbPng(const picgen::Canvas& canvas) {
  return picgen::encodePng(canvas, picgen::PngPixels::rgb);
}

// name@2x.png is name.bmp drawn from the same shapes at twice the resolution, for screens
// of twice the density. As BMPs their four times the pixels would take 1.6 MB of the
// program; deflated, the flat colours take a few kilobytes.
const Output kOutputs[] = {
    // pbkure and pbcerv are both the red chick; each holder carries its own copy.
    {"pbkure.bmp", [] { return encodeBmp(drawChick(picgen::kRed)); }},
    {"pbcerv.bmp", [] { return encodeBmp(drawChick(picgen::kRed)); }},
    {"pbmod.bmp", [] { return encodeBmp(drawChick(picgen::kBlue)); }},
    {"cb3.bmp", [] { return encodeBmp(drawEgg(picgen::kYolkGolden, true)); }},
    {"cb7.bmp", [] { return encodeBmp(drawEgg(picgen::kYolkOrange, false)); }},
    {"cb10.bmp", [] { return encodeBmp(drawEgg(picgen::kYellow, false)); }},
    {"icon-16.bmp", [] { return encodeBmp(drawIcon(16)); }},
    {"icon-32.bmp", [] { return encodeBmp(drawIcon(32)); }},
    {"icon-16.png", [] { return picgen::encodePng(picgen::drawIcon(16)); }},
    {"icon-32.png", [] { return picgen::encodePng(picgen::drawIcon(32)); }},
    {"icon-48.png", [] { return picgen::encodePng(picgen::drawIcon(48)); }},
    {"icon-256.png", [] { return picgen::encodePng(picgen::drawIcon(256)); }},
    {"pbkure@2x.png", [] { return encodeRgbPng(drawChick(picgen::kRed, 2)); }},
    {"pbcerv@2x.png", [] { return encodeRgbPng(drawChick(picgen::kRed, 2)); }},
    {"pbmod@2x.png", [] { return encodeRgbPng(drawChick(picgen::kBlue, 2)); }},
    {"cb3@2x.png", [] { return encodeRgbPng(drawEgg(picgen::kYolkGolden, true, 2)); }},
    {"cb7@2x.png", [] { return encodeRgbPng(drawEgg(picgen::kYolkOrange, false, 2)); }},
    {"cb10@2x.png", [] { return encodeRgbPng(drawEgg(picgen::kYellow, false, 2)); }},
    {"icon-32@2x.png", [] { return encodeRgbPng(drawIcon(32, 2)); }},
};

bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: minutka-picgen OUTPUT_DIRECTORY\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const Output& output : kOutputs) {
      if (!writeFile(dir / output.file, output.make())) {
        std::cerr << "minutka-picgen: cannot write " << (dir / output.file).string() << '\n';
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "minutka-picgen: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
