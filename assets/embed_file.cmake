# Writes a C++ source that carries one file's bytes and a function returning them.
# Run with -DINPUT=<file> -DOUTPUT=<source> -DFUNCTION=<identifier>.
file(READ "${INPUT}" hex HEX)
file(SIZE "${INPUT}" size)
# 32 hex digits are 16 bytes: one line of the array.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
       "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Generated from ${name}; edit the file, not this.
#include <cstdint>
#include <span>

namespace assets::data {

std::span<const std::uint8_t> ${FUNCTION}();

namespace {
const std::uint8_t kBytes[${size}] = {
${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${FUNCTION}() { return kBytes; }

}  // namespace assets::data
")
