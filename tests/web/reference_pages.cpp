// The pages the desktop program shows at the end of the drawings that the
// browser test runs, in the same order and so with the same random choices:
// square_1 from (500, 500), nebunie from (500, 200), then the N-point drawing
// after "12", Enter ("Too large!"), "5", Enter and five placed points. Each
// is written as raw RGB (1000 x 1000 x 3 bytes), composed as a window shows it;
// and a game of the explorer's (explorer.rgb) with its settings and its
// picture's fingerprint (explorer.txt, a line each), and the same of a view
// (explorer-view.txt) and of a game of maps (explorer-maps.txt).
// Usage, in the folder of the data files: reference_pages OUTPUT_DIR
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/program.h"
#include "explore/play.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/picture.h"
#include "kit/kit.h"
#include "support/scripted_backend.h"

namespace {

struct BrowserRun {
    Screen drawing;              // opened from the middle of its chooser button
    const char* keys;            // typed first
    std::vector<point> presses;  // the points placed, then the starting point
    int moves;
};

const BrowserRun browser_runs[] = {
    {screen_named("square_1"), "", {{500, 500}}, 100001},
    {screen_named("nebunie"), "", {{500, 200}}, 200001},
    {screen_named("sierpinski_N"), "12\r5\r", {{500, 150}, {850, 400}, {700, 850}, {300, 850}, {150, 400}, {500, 500}}, 100001},
};

std::string output_dir;

// Its settings, for the browser's link.
constexpr const char* explorer_view_link =
    "v=3 r=1/2 rule=none colour=one moves=1e5 seed=1 start=500,500 view=154.5,700.5,4";
constexpr const char* explorer_link = "v=5 r=1/phi rule=not-neighbour colour=target moves=1e5 seed=7 start=400,300";

void write_file(const char* name, const std::string& text) {
    const std::string path = output_dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::_Exit(1);
    }
}

void write_runs() {
    std::string json = "[\n";
    for (const BrowserRun& r : browser_runs) {
        const ScreenRow& row = row_of(r.drawing);
        const ChooserPlace& place = *row.chooser;
        json += std::string("  {\"name\": \"") + row.name + "\", \"title\": \"" + row.title + "\", \"button\": [" +
                std::to_string((place.left + place.right) / 2) + ", " + std::to_string((place.top + place.bottom) / 2) +
                "], \"keys\": \"";
        for (const char* k = r.keys; *k; ++k) json += *k == '\r' ? "\\r" : std::string(1, *k);
        json += "\", \"presses\": [";
        for (std::size_t i = 0; i < r.presses.size(); ++i)
            json += (i ? ", [" : "[") + std::to_string(r.presses[i].x) + ", " + std::to_string(r.presses[i].y) + "]";
        json += "], \"moves\": " + std::to_string(r.moves) + "}" +
                (&r == &browser_runs[std::size(browser_runs) - 1] ? "\n" : ",\n");
    }
    json += "]\n";
    write_file("runs.json", json);
}

void save(const char* name) {
    const gfx::Page& page = gfx::page(getvisualpage());
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(page.width) * page.height);
    gfx::compose(page, {0, 0, page.width - 1, page.height - 1}, picture.data(), page.width);
    std::string rgb;
    for (std::uint32_t c : picture)
        rgb.append({static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)});
    write_file((std::string(name) + ".rgb").c_str(), rgb);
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
        s.then([&run] { save(row_of(run.drawing).name); }).press(1, 1);
        settextstyle(5, 0, 2);  // as the chooser leaves it
        if (row_of(run.drawing).run() != Screen::start) return 1;
    }
    // A game of the explorer's, as a link opens it and Start draws it.
    explore::play_game(explore::read_settings(explorer_link).game, "");
    save("explorer");
    write_file("explorer.txt", std::string(explorer_link) + "\n" + explore::fingerprint() + "\n");
    // And a view of one, drawn from its copies.
    explore::play_game(explore::read_settings(explorer_view_link).game, "");
    write_file("explorer-view.txt", std::string(explorer_view_link) + "\n" + explore::fingerprint() + "\n");
    // A game of maps, its settings as written and its picture's fingerprint.
    const explore::Game fern = explore::read_settings("preset=fern moves=1e5 seed=3").game;
    explore::play_game(fern, "");
    write_file("explorer-maps.txt", explore::write_settings(fern) + "\n" + explore::fingerprint() + "\n");
    return 0;
}
