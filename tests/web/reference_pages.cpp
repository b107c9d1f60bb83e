// The pages the desktop program shows at the end of the drawings that the
// browser test runs, in the same order and so with the same random choices:
// square_1 from (500, 500), nebunie from (500, 200), then the N-point drawing
// after "12", Enter ("Too large!"), "5", Enter and five placed points. Each
// is written as raw RGB (1000 x 1000 x 3 bytes), composed as a window shows it.
// Usage, in the folder of the data files: reference_pages OUTPUT_DIR
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/program.h"
#include "drawings/drawings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/picture.h"
#include "kit/kit.h"
#include "support/scripted_backend.h"

namespace {

struct BrowserRun {
    const char* name;
    const char* title;  // as screen readers hear it
    Screen (*play)();
    point button;                // on the chooser
    const char* keys;            // typed first
    std::vector<point> presses;  // the points placed, then the starting point
    int moves;
};

const BrowserRun browser_runs[] = {
    {"square_1", "Restricted Chaos Game Square 1", square_1, {200, 510}, "", {{500, 500}}, 100001},
    {"nebunie", "Yo, I heard you like fractals", nebunie, {700, 660}, "", {{500, 200}}, 200001},
    {"sierpinski_N",
     "Sierpinski's Triangle (N points)",
     sierpinski_N,
     {200, 360},
     "12\r5\r",
     {{500, 150}, {850, 400}, {700, 850}, {300, 850}, {150, 400}, {500, 500}},
     100001},
};

std::string output_dir;

void write_runs() {
    std::string json = "[\n";
    for (const BrowserRun& r : browser_runs) {
        json += std::string("  {\"name\": \"") + r.name + "\", \"title\": \"" + r.title + "\", \"button\": [" + std::to_string(r.button.x) + ", " +
                std::to_string(r.button.y) + "], \"keys\": \"";
        for (const char* k = r.keys; *k; ++k) json += *k == '\r' ? "\\r" : std::string(1, *k);
        json += "\", \"presses\": [";
        for (std::size_t i = 0; i < r.presses.size(); ++i)
            json += (i ? ", [" : "[") + std::to_string(r.presses[i].x) + ", " + std::to_string(r.presses[i].y) + "]";
        json += "], \"moves\": " + std::to_string(r.moves) + "}" +
                (&r == &browser_runs[std::size(browser_runs) - 1] ? "\n" : ",\n");
    }
    json += "]\n";
    const std::string path = output_dir + "/runs.json";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f || std::fputs(json.c_str(), f) < 0 || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::_Exit(1);
    }
}

void save(const char* name) {
    const gfx::Page& page = gfx::page(getvisualpage());
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(page.width) * page.height);
    gfx::compose(page, {0, 0, page.width - 1, page.height - 1}, picture.data(), page.width);
    std::vector<unsigned char> rgb;
    for (std::uint32_t c : picture)
        rgb.insert(rgb.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                               static_cast<unsigned char>(c)});
    const std::string path = output_dir + "/" + name + ".rgb";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(rgb.data(), 1, rgb.size(), f) != rgb.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::_Exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage, in the folder of the data files: reference_pages OUTPUT_DIR\n");
        return 2;
    }
    output_dir = argv[1];
    auto backend = std::make_unique<gfx::ScriptedBackend>();
    gfx::ScriptedBackend& s = *backend;
    gfx::install_backend(std::move(backend));
    init();
    write_runs();
    for (const BrowserRun& run : browser_runs) {
        for (const char* k = run.keys; *k; ++k) s.key(*k).idle(3);
        for (const point& p : run.presses) s.press(p.x, p.y);
        s.then([&run] { save(run.name); }).press(1, 1);
        settextstyle(5, 0, 2);  // as the chooser leaves it
        if (run.play() != Screen::start) return 1;
    }
    return 0;
}
