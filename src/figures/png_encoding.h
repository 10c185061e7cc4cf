#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace fractonix {

//! Rows of 8-bit RGB pixels, as a figure is drawn, with its resolution.
struct RgbRows {
    int width = 0, height = 0;
    std::ptrdiff_t stride_bytes = 0;    //!< from one row's start to the next
    const unsigned char* first_row = nullptr;
    int dots_per_metre = 0;             //!< recorded in the file's pHYs chunk
};

//! The PNG file of the pixels, written for speed: figures are large areas of one colour, which
//! the "up" filter and zlib's fastest level pack almost as tightly as its default effort, in a
//! fraction of the time. Lossless, so the file decodes to exactly these pixels. Nothing when
//! libpng reports an error. Touches no shared state: two images may encode at once.
std::optional<std::string> encode_rgb_png(const RgbRows& rows);

} // namespace fractonix
