/*
 * Encodes pictures as PNG by handing libpng a header callback and a row callback. Both public
 * functions differ only in those two callbacks and the row length; write_png runs the shared
 * sequence inside the callback of write_whole_file. One Sink serves as libpng's error pointer and
 * its output pointer, so the reason for a failed write and libpng's own messages end in the same
 * string. An error leaves libpng by longjmp to the setjmp in write_png, which then frees the
 * structures and returns false.
 */
#include "png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "output_file.h"

namespace {

struct Sink {
    std::FILE* file;
    std::string* error;
};

void on_error(png_structp png, png_const_charp message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    // The first reason wins: on_write stores the system's text before it calls png_error, so
    // "write error" does not replace it.
    if (sink->error->empty()) *sink->error = message;
    // libpng requires that its error handler never returns.
    std::longjmp(png_jmpbuf(png), 1);
}
// Without a handler of its own libpng would print warnings on standard error; they do not stop the
// writing.
void on_warning(png_structp, png_const_charp) {}
// Writes through the C library, so that a failure says its reason.
void on_write(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, size, sink->file) != size) {
        *sink->error = std::strerror(errno);
        png_error(png, "write error");
    }
}
void on_flush(png_structp png) { std::fflush(static_cast<Sink*>(png_get_io_ptr(png))->file); }

// Writes the header `header` sets and the rows `row` gives, each `bytes` long.
bool write_png(const std::string& path, int height, std::size_t bytes,
               const std::function<void(png_structp, png_infop)>& header,
               const std::function<void(int y, std::uint8_t* row)>& row, std::string& error) {
    return write_whole_file(
        path,
        [&](std::FILE* file, std::string& why) {
            // on_error only fills an empty string, so text left from before would hide the real
            // reason.
            why.clear();
            Sink sink{file, &why};
            png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
            png_infop info = png ? png_create_info_struct(png) : nullptr;
            // Made before setjmp, so that a jump back does not pass over its destructor.
            std::vector<std::uint8_t> buffer(bytes);
            bool written = false;
            // setjmp gives 0 at first and non-zero after an error, which skips to the clean-up.
            // `written` turns true only after the last call in the block, so it is still false
            // after a jump.
            if (png && info && !setjmp(png_jmpbuf(png))) {
                // The flush function is given too, because libpng's default would take the output
                // pointer for a FILE*, and here it is a Sink.
                png_set_write_fn(png, &sink, on_write, on_flush);
                // Quick to write at print sizes, the pictures being mostly flat.
                png_set_compression_level(png, 3);
                header(png, info);
                png_write_info(png, info);
                for (int y = 0; y < height; ++y) {
                    // One buffer serves every row: a byte `row` leaves unset keeps its value from
                    // the row before.
                    row(y, buffer.data());
                    png_write_row(png, buffer.data());
                }
                png_write_end(png, info);
                written = true;
            }
            if (!png || !info) why = "out of memory";
            png_destroy_write_struct(&png, &info);
            return written;
        },
        error);
}

}  // namespace

bool write_colour_numbers_png(const std::string& path, int width, int height, const std::uint8_t* pixels,
                              std::string& error) {
    const auto header = [&](png_structp png, png_infop info) {
        // Four bits a pixel allow at most 16 palette entries.
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color colours[gfx::colour_count];
        for (int c = 0; c < gfx::colour_count; ++c)
            colours[c] = {gfx::palette[static_cast<std::size_t>(c)].r, gfx::palette[static_cast<std::size_t>(c)].g,
                          gfx::palette[static_cast<std::size_t>(c)].b};
        png_set_PLTE(png, info, colours, gfx::colour_count);
    };
    // Two colour numbers a byte, the first in the high half.
    const auto row = [&](int y, std::uint8_t* out) {
        // `pixels` holds one byte a pixel, row after row without padding.
        const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // Colours 3 and 10 make the byte 0x3A. At width 5 the row takes (5 + 1) / 2 = 3 bytes, and
        // the low half of the last is 0.
        for (int x = 0; x < width; x += 2)
            out[x / 2] = static_cast<std::uint8_t>((in[x] & 15) << 4 | (x + 1 < width ? in[x + 1] & 15 : 0));
    };
    return write_png(path, height, (static_cast<std::size_t>(width) + 1) / 2, header, row, error);
}

bool write_rgb_png(const std::string& path, int width, int height,
                   const std::function<void(int y, std::uint8_t* rgb)>& row, std::string& error) {
    const auto header = [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    };
    return write_png(path, height, static_cast<std::size_t>(width) * 3, header, row, error);
}
