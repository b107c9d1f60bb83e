// Writes the credits art: an eye inside a pyramid under a fan of rays. Each
// character is one pixel across and every other screen line down, so the
// picture is designed on a 300 x 240 grid and sampled on its even lines.
// Usage: make_art OUTPUT
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int width = 299, lines = 120;
constexpr double pi = 3.14159265358979323846;

// Pyramid: apex, base, and the gap that lifts off the capstone.
constexpr double apex_x = 150, apex_y = 24, base_y = 236, half_base = 146;
constexpr double cap_y = 128;

// The eye, in the capstone.
constexpr double eye_x = 150, eye_y = 92, eye_half_width = 32, eye_half_height = 15;

double pyramid_half_width(double y) { return (y - apex_y) / (base_y - apex_y) * half_base; }

bool inside_pyramid(double x, double y) {
    return y >= apex_y && y <= base_y && std::fabs(x - apex_x) <= pyramid_half_width(y);
}

char cell(int x, int sy) {
    const double fx = x, fy = sy;
    const double dx = fx - eye_x, dy = fy - eye_y;
    const double r = std::hypot(dx, dy);

    if (inside_pyramid(fx, fy)) {
        const double edge = pyramid_half_width(fy) - std::fabs(fx - apex_x);
        if (fy > cap_y - 3 && fy < cap_y + 5) return ' ';  // the capstone floats
        if (edge < 3 || fy > base_y - 3) return '#';
        if (fy < cap_y) {
            // Almond-shaped eye: two arcs, the iris and its pupil.
            const double almond = std::fabs(dy) / eye_half_height + (dx * dx) / (eye_half_width * eye_half_width);
            if (std::fabs(dx) < eye_half_width && almond > 0.85 && almond < 1.15) return '@';
            if (r < 5) return '@';
            if (r > 9 && r < 12) return 'o';
            if (std::fabs(dx) < eye_half_width && almond < 1) return ' ';
            return (std::lround(fx) + std::lround(fy / 2)) % 9 == 0 ? '.' : ' ';
        }
        // Courses of stone: mortar lines every 18 lines, joints staggered.
        const int course = static_cast<int>((fy - cap_y - 5) / 18);
        const bool mortar = std::fmod(fy - cap_y - 5, 18) < 2;
        const bool joint = std::fmod(fx + course * 13, 26) < 1.5;
        return mortar || joint ? '=' : ' ';
    }
    // Rays fan out from the eye over the pyramid's shoulders.
    if (r > 62 && r < 150) {
        const double angle = std::atan2(-dy, dx) * 180 / pi;
        const double nearest = 10 + std::round((angle - 10) / 20) * 20;
        const double off = std::fabs(angle - nearest) * pi / 180 * r;
        if (nearest >= 10 && nearest <= 170 && off < 1.2) return '*';
    }
    return ' ';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    for (int line = 0; line < lines; ++line) {
        std::string row;
        for (int x = 0; x < width; ++x) row += cell(x, 2 * line);
        row.erase(row.find_last_not_of(' ') + 1);
        std::fprintf(out, "%s\n", row.c_str());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
