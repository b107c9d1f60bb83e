// Writes the region file: a Mandelbrot-set silhouette, its real axis running
// down the 201 x 301 window, as 0/1 values column by column (one line per
// column). Usage: make_region OUTPUT
#include <complex>
#include <cstdio>

namespace {

constexpr int columns = 201, rows = 301;
constexpr double scale = 2.3 / (columns - 1);  // one pixel, in both directions
constexpr double centre_real = -0.75;
constexpr int max_iterations = 300;

bool in_set(double re, double im) {
    double zr = 0, zi = 0;
    for (int i = 0; i < max_iterations; ++i) {
        const double r2 = zr * zr, i2 = zi * zi;
        if (r2 + i2 > 4) return false;
        zi = 2 * zr * zi + im;
        zr = r2 - i2 + re;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_region OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // The needle at -2 points up; the imaginary axis runs across.
            const double re = centre_real + (y - (rows - 1) / 2.0) * scale;
            const double im = (x - (columns - 1) / 2.0) * scale;
            std::fprintf(out, y ? " %d" : "%d", in_set(re, im) ? 1 : 0);
        }
        std::fputc('\n', out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
