#include "harness.h"

#include "gfx/graphics.h"

gfx::ScriptedBackend& fresh_window() { return gfx::open_scripted_window(); }

int pixel_at(int x, int y, int page) { return gfx::page(page < 0 ? getvisualpage() : page).at(x, y); }

int count_colour(int c, int x0, int y0, int x1, int y1, int page) {
    const gfx::Page& p = gfx::page(page < 0 ? getvisualpage() : page);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += p.at(x, y) == c;
    return n;
}

std::string DrawRecorder::last_text_at(int x, int y) const {
    for (auto it = texts.rbegin(); it != texts.rend(); ++it)
        if (it->x == x && it->y == y) return it->text;
    return {};
}

std::string fixture(const std::string& name) { return std::string(CHAOS_SOURCE_DIR) + "/tests/fixtures/" + name; }

std::vector<int> recover_vertices(point start, const std::vector<DrawRecorder::Pixel>& pixels, const point* vertices,
                                  int first, int count) {
    std::vector<int> used;
    used.reserve(pixels.size());
    point current = start;
    for (const auto& p : pixels) {
        int found = -1;
        for (int v = first; v < first + count; ++v)
            if (halfway(current, vertices[v]) == point{p.x, p.y}) found = v;
        used.push_back(found);
        current = {p.x, p.y};
    }
    return used;
}
