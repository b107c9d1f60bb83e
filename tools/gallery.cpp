// Renders the screens headless with the scripted backend and writes them as
// PNG images: the menu with "+ Start" lit, the chooser, the explanation, a
// credits frame, every drawing after its run, square_1 paused and stepped,
// and the explorer with a game of its own.
// Usage: gallery DATA_DIR OUTPUT_DIR
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/run_data.h"
#include "drawings/drawings.h"
#include "explore/link.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/picture.h"
#include "gfx/pixel_window.h"
#include "kit/kit.h"
#include "screens/screens.h"
#include "support/scripted_backend.h"

namespace {

std::string output_dir;
bool failed = false;

// Writes `picture` (0x00RRGGBB, width x height) as a w x h image named
// `name`; each output pixel averages the block of pixels it covers.
void write_rgb(const std::string& name, const std::vector<std::uint32_t>& picture, int width, int height, int w = 1000,
               int h = 1000) {
    std::vector<png_byte> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = x * width / w, x1 = std::max(x0 + 1, (x + 1) * width / w);
            const int y0 = y * height / h, y1 = std::max(y0 + 1, (y + 1) * height / h);
            int sum[3] = {0, 0, 0};
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px) {
                    const std::uint32_t c = picture[static_cast<std::size_t>(py) * width + px];
                    sum[0] += static_cast<int>(c >> 16 & 255);
                    sum[1] += static_cast<int>(c >> 8 & 255);
                    sum[2] += static_cast<int>(c & 255);
                }
            const int n = (x1 - x0) * (y1 - y0);
            for (int k = 0; k < 3; ++k)
                rgb[(static_cast<std::size_t>(y) * w + x) * 3 + k] = static_cast<png_byte>(sum[k] / n);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    const std::string path = output_dir + "/" + name;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "gallery: cannot write %s: %s\n", path.c_str(), image.message);
        failed = true;
    }
}

// The page as a window shows it (text edges blended).
void write_png(const std::string& name, const gfx::Page& page, int w = 1000, int h = 1000) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(page.width) * page.height);
    gfx::compose(page, {0, 0, page.width - 1, page.height - 1}, picture.data(), page.width);
    write_rgb(name, picture, page.width, page.height, w, h);
}

void save(gfx::ScriptedBackend& s, const std::string& name) {
    s.then([name] { write_png(name, gfx::page(getvisualpage())); });
}

// Every picture starts from the choices an unseeded program makes first.
gfx::ScriptedBackend& fresh_window() {
    std::srand(1);
    return gfx::open_scripted_window();
}

// What a drawing asks for before its starting point, placed for a good
// picture, and that starting point.
struct Setup {
    void (*before)(gfx::ScriptedBackend&) = nullptr;
    point start{500, 500};
};

Setup setup_of(std::string_view drawing) {
    if (drawing == "sierpinski_3")
        return {[](gfx::ScriptedBackend& s) { s.press(500, 120).press(110, 860).press(890, 860).idle(1); }, {500, 600}};
    if (drawing == "sierpinski_N")
        return {[](gfx::ScriptedBackend& s) {
                    s.type("7\r").idle(12);
                    // Seven points on a circle around the centre.
                    const int points[7][2] = {{500, 120}, {797, 263}, {870, 585}, {665, 842},
                                              {335, 842}, {130, 585}, {203, 263}};
                    for (const auto& p : points) s.press(p[0], p[1]);
                    s.idle(1);
                },
                {500, 500}};
    if (drawing == "nebunie") return {nullptr, {500, 200}};  // outside the region the point avoids
    return {};
}

void drawing(const ScreenRow& row) {
    const Setup setup = setup_of(row.name);
    auto& s = fresh_window();
    settextstyle(5, 0, 2);  // as the chooser leaves it
    if (setup.before) setup.before(s);
    s.press(setup.start.x, setup.start.y).idle(1);
    save(s, std::string(row.name) + ".png");
    s.press(1, 1).idle(3);
    row.run();
}

// A window that builds up at its pace on a clock of its own, its build-up
// paused and stepped by keys given in turn, that writes what it shows (the
// steps drawn over the page) once the last of them is taken.
class SteppedWindow final : public gfx::PixelWindow {
public:
    SteppedWindow(std::vector<int> keys, std::string picture) : keys_(std::move(keys)), picture_(std::move(picture)) {}
    bool open(int, int, std::string&) override { return true; }
    gfx::PixelSize pixel_size() override { return {1000, 1000}; }
    gfx::FramePixels frame_pixels(gfx::PixelSize size) override { return staged(size); }
    void show(const gfx::Rect&, std::uint32_t) override {}
    bool paced() override { return true; }
    void take_events(std::vector<gfx::Event>& events, int wait_ms) override {
        clock_ms_ += wait_ms > 0 ? static_cast<std::uint64_t>(wait_ms) : 20;
        // The starting point, then, once the keys are used, the press that leaves.
        if (presses_ < 2 && (presses_ == 0 || next_ > keys_.size())) {
            events.push_back({gfx::Event::Kind::press, 420, 640});
            ++presses_;
        }
    }
    std::uint64_t now_ms() override { return clock_ms_; }
    bool sleep_unless_pressed(std::uint64_t deadline_ms) override {
        clock_ms_ = std::max(clock_ms_, deadline_ms);
        return false;
    }
    int take_run_key() override {
        if (clock_ms_ < 400 + 150 * next_ || next_ > keys_.size()) return 0;
        if (next_ == keys_.size()) {
            // The frame as shown, before the last key goes on.
            write_rgb(picture_, staged_pixels(), 1000, 1000);
            ++next_;
            return ' ';
        }
        return keys_[next_++];
    }

private:
    std::vector<int> keys_;
    std::string picture_;
    std::size_t next_ = 0;
    int presses_ = 0;
    std::uint64_t clock_ms_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gallery DATA_DIR OUTPUT_DIR\n");
        return 2;
    }
    const std::string data = argv[1];
    output_dir = argv[2];
    fin.open((data + "/illuminatti.in").c_str());
    mandel.open((data + "/nebunie.in").c_str());
    read_art(fin, ILLUMINATTI);

    {
        auto& s = fresh_window();
        s.move(400, 310).idle(3);
        save(s, "menu.png");
        s.press(400, 310).idle(3);
        menu();
    }
    {
        auto& s = fresh_window();
        s.move(700, 660).idle(3);
        save(s, "chooser.png");
        s.press(700, 660).idle(3);
        start();
    }
    {
        auto& s = fresh_window();
        s.idle(1);
        save(s, "explanation.png");
        s.press(1, 1).idle(3);
        what();
    }
    {
        auto& s = fresh_window();
        s.idle(3);
        save(s, "credits.png");
        s.press(1, 1).idle(2);
        credits();
    }
    for (const ScreenRow& row : screen_table)
        if (row.chooser) drawing(row);
    {
        // Square 1 paused, seven steps made: each jump's line, its target ringed.
        std::srand(1);
        std::vector<int> keys = {' '};
        keys.insert(keys.end(), 7, gfx::key_right);
        gfx::install_backend(std::make_unique<SteppedWindow>(keys, "stepped.png"));
        int driver = 0, mode = 0;
        initgraph(&driver, &mode, "", 1000, 1000);
        settextstyle(5, 0, 2);
        play_preset("square_1");
    }
    {
        // A game of the explorer's own, drawn, and the explorer after it.
        auto& s = fresh_window();
        explore::offer_settings("preset=hexagon-centre");
        s.idle(2).key('g').idle(2);
        save(s, "explore-hexagon.png");
        s.press(1, 1).idle(3);
        save(s, "explorer.png");
        s.key(27).idle(2);
        explorer();
    }
    // Two games of affine maps, drawn by the explorer.
    for (const char* name : {"fern", "dragon"}) {
        auto& s = fresh_window();
        explore::offer_settings(std::string("preset=") + name);
        s.idle(2).key('g').idle(2);
        save(s, std::string("explore-") + name + ".png");
        s.press(1, 1).idle(3).key(27).idle(2);
        explorer();
    }
    return failed ? 1 : 0;
}
