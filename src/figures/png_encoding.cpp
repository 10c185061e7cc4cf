#include "figures/png_encoding.h"

#include <png.h>

#include <csetjmp>

namespace fractonix {

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

// libpng reports errors by longjmp, so the frame between setjmp and the jump holds nothing that
// needs a destructor; the bytes live in the caller's frame.
bool write_png(png_structp png, png_infop info, const RgbRows& rows, std::string* out)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, append_bytes, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width),
                 static_cast<png_uint_32>(rows.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(rows.dots_per_metre),
                 static_cast<png_uint_32>(rows.dots_per_metre), PNG_RESOLUTION_METER);
    // One filter for every row instead of libpng's trial of all five per row, which costs more
    // than the compression itself.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < rows.height; ++y)
        png_write_row(png, rows.first_row + y * rows.stride_bytes);
    png_write_end(png, info);
    return true;
}

} // namespace

std::optional<std::string> encode_rgb_png(const RgbRows& rows)
{
    if (rows.width <= 0 || rows.height <= 0 || !rows.first_row) return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    const bool written = info && write_png(png, info, rows, &bytes);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written) return std::nullopt;
    return bytes;
}

} // namespace fractonix
