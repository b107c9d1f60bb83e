// Renders for print: the moves the game makes, denser at larger sizes, the
// same on every run, and the PNG file they are written to; Ctrl+S saving
// the window's picture.
#include "explore/render.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/output_file.h"
#include "app/png_file.h"
#include "app/save_picture.h"
#include "explore/mover.h"
#include "explore/settings.h"
#include "gfx/graphics.h"
#include "gfx/layer.h"
#include "gfx/palette.h"
#include "harness.h"

using namespace explore;

namespace {

// Zeroed as a namespace-scope object, so no cell is marked; tests that aren't about the region
// pass this to render.
RegionGrid no_region;

// Counts pixels of a colour other than 3, the bare ground. Edges, outlines and target discs count
// as well as moves, so this is ink on the picture and not a number of moves.
int inked(const Picture& p) {
    int n = 0;
    for (const std::uint8_t c : p.pixels) n += c != 3;
    return n;
}

// Each pixel the moves reach is in the colour of the last move there, as the
// mover colours it step by step: by target, and by hits, on a small picture
// far past the count where the shade stops darkening; every other pixel is
// as the picture without moves has it.
TEST(Render, ItsPointsAreTheGamesMovesInTheirColours) {
    const struct {
        const char* settings;
        int size, moves;
        bool darkest;  // some pixels hit often enough for the darkest shade
    } cases[] = {
        {"v=3 colour=target seed=5 start=300,700", 1000, 10000, false},
        {"v=5 rule=not-neighbour colour=hits seed=3", 1000, 400000, true},
        {"v=4 mid=1 r=2/3 colour=hits", 9, 100000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const Game game = read_settings(c.settings).game;
        const Picture picture = render(game, c.size, c.moves, no_region);
        const Picture unmoved = render(game, c.size, 0, no_region);
        const std::size_t side = static_cast<std::size_t>(c.size);
        std::vector<int> expected(side * side, -1);
        Mover mover(game, nullptr, c.size);
        point p = mover.scaled(game.start);
        for (int i = 0; i < c.moves; ++i) {
            const int t = mover.step(p);
            expected[static_cast<std::size_t>(p.y) * side + static_cast<std::size_t>(p.x)] = mover.colour(t, p);
        }
        int moved = 0, darkest = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int wanted = expected[i] >= 0 ? expected[i] : unmoved.pixels[i];
            ASSERT_EQ(picture.pixels[i], wanted) << i % side << "," << i / side;
            moved += expected[i] >= 0;
            darkest += expected[i] == hits_colour(UINT32_MAX);
        }
        EXPECT_GT(moved, c.size * c.size / 200);
        EXPECT_EQ(darkest > 0, c.darkest);
    }
    // The targets are discs: white inside, under the moves that reach them.
    EXPECT_EQ(render(read_settings("v=3").game, 1000, 10000, no_region).pixels[100 * 1000 + 500], 15);
}

// Before any move: each target a white disc outlined, a polygon's edges a
// page pixel wide at any size, the region only where the rule avoids it.
TEST(Render, TheTargetsEdgesAndRegionScaleWithThePicture) {
    // The grid below is read from this data file, so it has to be opened before region_read_again
    // is called.
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    const RegionGrid& region = region_read_again();
    for (const int size : {1000, 3000}) {
        SCOPED_TRACE(size);
        const int k = size / 1000;
        // Takes page coordinates, 0 to 999, and reads the first pixel of the k by k block that
        // stands for that page pixel. At size 3000, (217, 217) is row 651, column 651. The cast
        // keeps the index product out of int.
        const auto at = [&](const Picture& p, int x, int y) {
            return p.pixels[static_cast<std::size_t>(y * k) * static_cast<std::size_t>(size) + x * k];
        };
        // Zero moves leaves just what is drawn beneath them, so the colours checked here cannot be
        // covered by a move.
        const Picture square = render(read_settings("v=4").game, size, 0, region);
        // The square's corners (217, 217) ... (783, 783): discs of radius 5.
        EXPECT_EQ(at(square, 217, 217), 15);
        EXPECT_EQ(at(square, 783, 783), 15);
        EXPECT_EQ(at(square, 222, 217), 8) << "the disc's outline";
        EXPECT_EQ(at(square, 210, 210), 3) << "beyond the disc, off the edges";
        // The disc: radius 5 page pixels, its outline one wide, whole round the corner.
        int white = 0, outline = 0;
        // The box reaches one page pixel past the disc on each side, so white spilling over the
        // outline would be counted too and break the equality below.
        for (int dy = -6 * k; dy <= 6 * k; ++dy)
            for (int dx = -6 * k; dx <= 6 * k; ++dx) {
                const std::uint8_t c = square.pixels[static_cast<std::size_t>(783 * k + dy) * size + 783 * k + dx];
                white += c == 15;
                // The square's edges have the outline's colour and run along the corner's own row
                // and column, so dx == 0 and dy == 0 are left out.
                outline += c == 8 && dx * dx + dy * dy <= 25 * k * k && dx != 0 && dy != 0;
            }
        // The outline takes the outermost k pixels of the radius: at size 1000 white reaches 4 and
        // the outline 5, at size 3000 white reaches 12 and the outline 15.
        const int r = 5 * k, inner = r - k;
        int white_expected = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) white_expected += dx * dx + dy * dy <= inner * inner;
        // At size 1000 this is the 49 pixels with dx * dx + dy * dy <= 16. An exact match also
        // shows that the edges meeting at the corner do not show through the disc.
        EXPECT_EQ(white, white_expected);
        EXPECT_EQ(at(square, 788, 783), 8) << "the disc's right edge, off the square's";
        // A loose floor. At size 1000 a full ring between radius 4 and 5 has 32 pixels, 28 of them
        // off the two centre lines, against the 12 asked for.
        EXPECT_GT(outline, 12 * k);
        // The middles of the square's four sides, far from the corner discs, so colour 8 there can
        // come only from an edge.
        for (const point mid : {point{500, 217}, point{217, 500}, point{500, 783}, point{783, 500}}) {
            EXPECT_EQ(at(square, mid.x, mid.y), 8) << mid.x << "," << mid.y << ": an edge";
            EXPECT_EQ(at(square, mid.x + 2, mid.y + 2), 3) << "off the edge";
            // The edge is k pixels wide, centred on it.
            int wide = 0;
            // Scans across the edge, 3k pixels to either side: down the rows for the two
            // horizontal sides, where mid.x is 500, and along the columns for the two vertical
            // ones.
            for (int d = -3 * k; d <= 3 * k; ++d)
                wide += (mid.x == 500 ? square.pixels[static_cast<std::size_t>(mid.y * k + d) * size + mid.x * k]
                                      : square.pixels[static_cast<std::size_t>(mid.y * k) * size + mid.x * k + d]) == 8;
            EXPECT_EQ(wide, k);
        }
        EXPECT_EQ(std::count(square.pixels.begin(), square.pixels.end(), 1), 0) << "no region without its rule";
        // Placed points have no edges; targets on the picture's edge are
        // drawn as far as it goes, and two in one place draw one.
        const Picture edge = render(read_settings("pts=0,0;999,0;500,999;500,999").game, size, 1, region);
        EXPECT_EQ(edge.pixels[0], 15);
        const Picture placed = render(read_settings("pts=100,100;900,100;500,900").game, size, 0, region);
        // Halfway between the first two placed points, where an edge would pass if placed points
        // had them.
        EXPECT_EQ(at(placed, 500, 100), 3);
        EXPECT_EQ(at(placed, 100, 100), 15);
        const Picture avoiding = render(read_settings("v=4 rule=avoid-region").game, size, 0, region);
        int shown = 0, regions = 0;
        for (int x = region_x0; x <= region_x1; ++x)
            for (int y = region_y0; y <= region_y1; ++y) {
                // Adds the cell's value itself, while shown adds 0 or 1, so the equality below
                // also relies on marked cells holding exactly 1.
                regions += region[x][y];
                shown += region[x][y] && at(avoiding, x, y) == 1;
            }
        // Without this, a grid that failed to load would have no marked cells and the equalities
        // below would hold for nothing.
        EXPECT_GT(regions, 1000);
        EXPECT_EQ(shown, regions);
        // Counted over the whole picture: k * k pixels for each marked cell, 9 at size 3000, and
        // therefore no region colour anywhere else.
        EXPECT_EQ(std::count(avoiding.pixels.begin(), avoiding.pixels.end(), 1), static_cast<long>(regions) * k * k);
    }
}

TEST(Render, ASmallPictureHasItsEdgesAndOneMoveIsOnePixel) {
    const Picture small = render(read_settings("v=4").game, 400, 0, no_region);
    EXPECT_EQ(small.pixels[static_cast<std::size_t>(500 * 400 / 1000) * 400 + 217 * 400 / 1000], 8) << "an edge";
    const Picture one = render(read_settings("v=3 colour=target").game, 1000, 1, no_region);
    int moved = 0;
    for (const std::uint8_t c : one.pixels) moved += c == target_colour(0) || c == target_colour(1) || c == target_colour(2);
    EXPECT_EQ(moved, 1);
}

// Edges are a page pixel wide, rounded to whole pixels: one up to 1499, two
// from 1500 to 2499, three from 2500.
TEST(Render, EdgesAreAPagePixelWideRoundedAtEverySize) {
    const std::pair<int, int> widths[] = {{400, 1}, {1499, 1}, {1500, 2}, {2499, 2}, {2500, 3}, {3499, 3}};
    for (const auto& [size, width] : widths) {
        const Picture square = render(read_settings("v=4").game, size, 0, no_region);
        // Across the left edge (page x 217) halfway down, off the discs.
        const std::size_t row = static_cast<std::size_t>(size / 2) * static_cast<std::size_t>(size);
        int across = 0;
        for (int x = 217 * size / 1000 - 6; x <= 217 * size / 1000 + 6; ++x) across += square.pixels[row + x] == 8;
        EXPECT_EQ(across, width) << size;
    }
}

TEST(Render, LargerIsAsDenseAndTheSameOnEveryRun) {
    const Game game = read_settings("preset=square_1").game;
    EXPECT_EQ(moves_at_size(game, 1000), game.moves);
    // Moves grow with the area, so four times the side needs sixteen times the moves.
    EXPECT_EQ(moves_at_size(game, 4000), 16LL * game.moves);
    // 1e8 moves reach the cap at forty times the page's area, a side of about 6325. The cap is
    // beyond a 32-bit int, so move counts at size need a 64-bit type.
    EXPECT_EQ(moves_at_size(read_settings("moves=1e8").game, max_render_size), 4'000'000'000LL) << "capped";
    const Picture small = render(game, 1000, moves_at_size(game, 1000), no_region);
    const Picture large = render(game, 2000, moves_at_size(game, 2000), no_region);
    ASSERT_EQ(large.pixels.size(), 4'000'000u);
    // Four times the moves on four times the pixels: about four times the ink.
    const double ratio = static_cast<double>(inked(large)) / inked(small);
    // The bounds are loose because the share of moves landing on pixels already inked need not be
    // equal at both sizes.
    EXPECT_GT(ratio, 3.0);
    EXPECT_LT(ratio, 4.4);
    EXPECT_TRUE(render(game, 2000, moves_at_size(game, 2000), no_region).pixels == large.pixels);
    // Avoiding the region at a larger size: no move lands in it.
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    const Game avoiding = read_settings("preset=nebunie moves=20000").game;
    const RegionGrid& region = region_read_again();
    // 180000 is the game's 20000 moves times 9, for three times the side.
    const Picture r = render(avoiding, 3000, 180000, region);
    int in_region = 0;
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 3000; ++x)
            if (region[x / 3][y / 3]) in_region += r.pixels[static_cast<std::size_t>(y) * 3000 + x] == 8;
    EXPECT_EQ(in_region, 0);
    // Keeps the zero above from passing on a picture where hardly anything was drawn.
    EXPECT_GT(inked(r), 150000);
}

// A view is drawn afresh: the same triangle in its corner at every
// magnification, as dense at a larger size, the same on every run.
TEST(Render, AViewIsDrawnAfreshAsDenseAtAnySize) {
    const Game corner = read_settings("preset=triangle view=154.5,700.5,64").game;
    const Picture at_64 = render(corner, 1000, moves_at_size(corner, 1000), no_region);
    const Picture at_8 = render(read_settings("preset=triangle view=154.5,700.5,8").game, 1000, 100000, no_region);
    EXPECT_NEAR(inked(at_64), inked(at_8), 0.03 * inked(at_8));
    EXPECT_GT(inked(at_64), 25000);
    // The vertex's disc at the view's centre, its edges going right and up.
    EXPECT_EQ(at_64.pixels[497 * 1000 + 500], 15);
    EXPECT_EQ(at_64.pixels[500 * 1000 + 900], 8);
    EXPECT_EQ(at_64.pixels[700 * 1000 + 300], 3) << "nothing outside the triangle";
    const Picture large = render(corner, 2000, moves_at_size(corner, 2000), no_region);
    const double ratio = static_cast<double>(inked(large)) / inked(at_64);
    EXPECT_GT(ratio, 3.0);
    EXPECT_LT(ratio, 4.4);
    EXPECT_TRUE(render(corner, 2000, moves_at_size(corner, 2000), no_region).pixels == large.pixels);
    // With no moves, both edges from the corner: to the right, and up to the top.
    const Picture marks = render(corner, 1000, 0, no_region);
    EXPECT_EQ(marks.pixels[500 * 1000 + 900], 8);
    int up = 0;
    for (int dx = -2; dx <= 2; ++dx) up += marks.pixels[300 * 1000 + 615 + dx] == 8;
    EXPECT_GT(up, 0) << "the edge to the top";
    EXPECT_EQ(marks.pixels[300 * 1000 + 700], 3);
    // A target's disc just below the view shows its top row.
    const Picture edge = render(read_settings("preset=triangle view=500.5,50.05,10").game, 1000, 0, no_region);
    EXPECT_EQ(edge.pixels[999 * 1000 + 500], 8);
    EXPECT_EQ(edge.pixels[998 * 1000 + 500], 3);
    // And one just above it, its bottom row (placed targets have no edges).
    const Picture above = render(read_settings("pts=500,100;200,800;800,800 view=500.5,151,10").game, 1000, 0, no_region);
    EXPECT_EQ(above.pixels[500], 8);
    EXPECT_EQ(above.pixels[1000 + 500], 3);
    // The region rule's view is a plain run's points in it, never in the region.
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    const RegionGrid& region = region_read_again();
    const Game avoiding = read_settings("preset=nebunie moves=20000 view=470,400,4").game;
    const Picture r = render(avoiding, 1000, moves_at_size(avoiding, 1000), region);
    int in_region = 0, region_shown = 0;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) {
            const bool inside = region[345 + x / 4][275 + y / 4];
            in_region += inside && r.pixels[static_cast<std::size_t>(y) * 1000 + x] == 8;
            region_shown += inside && r.pixels[static_cast<std::size_t>(y) * 1000 + x] == 1;
        }
    EXPECT_EQ(in_region, 0);
    EXPECT_GT(region_shown, 10000);
    EXPECT_GT(inked(r) - region_shown, 20000);
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Render, ThePngHoldsThePictureInThePalettesColours) {
    const Game game = read_settings("preset=carpet moves=30000").game;
    const Picture picture = render(game, 301, 30000, no_region);  // an odd width: two pixels a byte
    const std::string path = unique_dir("render") + "/carpet.png";
    std::string error;
    ASSERT_TRUE(write_colour_numbers_png(path, picture.size, picture.size, picture.pixels.data(), error)) << error;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(image.width, 301u);
    ASSERT_EQ(image.height, 301u);
    // Whole: it ends with the image's end chunk.
    const std::string bytes = contents(path);
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const gfx::Rgb c = gfx::palette[picture.pixels[i]];
        ASSERT_EQ(rgb[3 * i], c.r) << i;
        ASSERT_EQ(rgb[3 * i + 1], c.g) << i;
        ASSERT_EQ(rgb[3 * i + 2], c.b) << i;
    }
    // A folder that is not there: said, and no file left behind.
    EXPECT_FALSE(write_colour_numbers_png(path + ".missing/x.png", 2, 2, picture.pixels.data(), error));
    EXPECT_EQ(error, "No such file or directory");
}

// A write that fails or is ended by a signal halfway leaves the file it was
// to replace as it was, and the signals a program can catch leave nothing
// else behind.
TEST(Render, AFileIsReplacedWholeOrNotAtAll) {
    const std::string dir = unique_dir("whole");
    const std::string path = dir + "/picture.png";
    std::ofstream(path) << "the old picture";
    const auto half_then = [](int signal) {
        return [signal](std::FILE* file, std::string&) {
            std::fputs("half a picture", file);
            std::fflush(file);
            if (signal) raise(signal);
            return true;
        };
    };
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signal);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            write_whole_file(path, half_then(signal), error);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(contents(path), "the old picture");
        if (signal == SIGKILL) {
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.path() != path) std::filesystem::remove(entry.path());
        } else {
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "a temporary file is left";
        }
    }
    std::string error;
    EXPECT_FALSE(write_whole_file(
        path,
        [](std::FILE* file, std::string& why) {
            std::fputs("half", file);
            why = "the disc caught fire";
            return false;
        },
        error));
    EXPECT_EQ(error, "the disc caught fire");
    EXPECT_EQ(contents(path), "the old picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    // After a write, the signals end the program as before.
    ASSERT_TRUE(write_whole_file(path, half_then(0), error)) << error;
    EXPECT_EQ(contents(path), "half a picture");
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace

namespace {

// Sets an environment variable for as long as the object lives, so a test that stops early at a
// failed ASSERT still puts the old value back.
struct Environment {
    explicit Environment(const char* name, const std::string& value) : name_(name) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* was = std::getenv(name)) was_ = was;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set is removed again, not left empty; the optional tells the two
    // apart.
    ~Environment() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> was_;
};

// The PNG at `path`, as 0x00RRGGBB.
std::vector<std::uint32_t> read_png(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // A failed read returns an empty vector and leaves width and height untouched, so callers
    // start them at 0.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        out.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    return out;
}

TEST(Save, CtrlSWritesTheWindowsPictureIntoThePicturesFolder) {
    const std::string home = unique_dir("home");
    // The home folder is new, so every file found in it comes from this test. Moving
    // XDG_CONFIG_HOME as well keeps the settings of whoever runs the tests out of it.
    const Environment at_home("HOME", home), no_config("XDG_CONFIG_HOME", home + "/config");
    // Neither square nor the page's size, so a file holding the 1000 by 1000 page instead of the
    // window would fail the size checks.
    auto& window = dummy_window({1500, 1200});
    gfx::set_save_handler(save_shown_picture);
    screen_reset();
    setcolor(8);
    settextstyle(3, 0, 3);
    outtextxy(100, 100, "A picture to keep");
    line(0, 999, 999, 0);
    window.queue(key_event(gfx::key_save));
    delay(1);
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(home))
        if (entry.path().extension() == ".png") saved.push_back(entry.path().string());
    ASSERT_EQ(saved.size(), 1u);
    // chaos-game-SCREEN-YYYYMMDD-HHMMSS.png: after the screen's name, the date and the time.
    const std::string name = std::filesystem::path(saved[0]).filename().string();
    // The last 20 characters are "-YYYYMMDD-HHMMSS.png": 1 + 8 + 1 + 6 + 4. A shorter name gives
    // an empty stamp, and the size test below comes first so that stamp[0] is not relied on.
    const std::string stamp = name.size() > 20 ? name.substr(name.size() - 20) : "";
    EXPECT_EQ(name.rfind("chaos-game-", 0), 0u) << name;
    EXPECT_TRUE(stamp.size() == 20 && stamp[0] == '-' && stamp[9] == '-' && stamp.substr(16) == ".png" &&
                std::all_of(stamp.begin() + 1, stamp.begin() + 9, ::isdigit) &&
                std::all_of(stamp.begin() + 10, stamp.begin() + 16, ::isdigit))
        << "named after the screen and the time: " << name;
    ASSERT_EQ(window.notes.size(), 1u);
    EXPECT_EQ(window.notes[0], "Chaos Game: saved " + saved[0]);
    int width = 0, height = 0;
    const std::vector<std::uint32_t> file = read_png(saved[0], width, height);
    EXPECT_EQ(width, 1500);
    EXPECT_EQ(height, 1200);
    // The window's own pixels, as shown.
    std::vector<std::uint32_t> shown(window.staged_pixels());
    // read_png leaves the top byte zero, so the window's is cleared before comparing.
    for (std::uint32_t& p : shown) p &= 0xFFFFFF;
    EXPECT_TRUE(file == shown) << "the file is not what the window shows";

    // A second save in the same second does not overwrite the first.
    window.queue(key_event(gfx::key_save));
    delay(1);
    // Counts every entry in the folder, not just pictures, so a leftover temporary file would fail
    // here too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), std::filesystem::directory_iterator{}), 2);
    // The handler is shared by the whole process; cleared so that later tests do not save
    // pictures.
    gfx::set_save_handler(nullptr);
}

// The pictures folder the desktop names (here a stand-in for xdg-user-dir
// on the PATH), where it is a folder; else the home folder.
TEST(Save, ThePicturesFolderIsTheOneTheDesktopNames) {
    const std::string home = unique_dir("home"), bin = unique_dir("bin");
    std::filesystem::create_directory(home + "/Bilder");
    const std::pair<std::string, std::string> cases[] = {
        {home + "/Bilder\n", home + "/Bilder"},
        {home + "/Bilder/\n", home + "/Bilder"},
        {home + "/Missing\n", home},
        {"", home},
    };
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    const Environment at_home("HOME", home), first_on_path("PATH", bin + ":" + path);
    for (const auto& [answer, folder] : cases) {
        std::ofstream(bin + "/xdg-user-dir") << "#!/bin/sh\n[ \"$1\" = PICTURES ] && printf '%s' '" << answer << "'\n";
        std::filesystem::permissions(bin + "/xdg-user-dir", std::filesystem::perms::owner_all);
        EXPECT_EQ(pictures_folder(), folder) << answer;
    }
}

TEST(Save, AFolderThatCannotBeWrittenIsSaidAndTheProgramGoesOn) {
    // Files cannot be created in /proc, even by root, so the save fails whoever runs the tests.
    const Environment at_home("HOME", "/proc"), no_config("XDG_CONFIG_HOME", "/proc/none");
    auto& window = dummy_window({1000, 1000});
    gfx::set_save_handler(save_shown_picture);
    screen_reset();
    window.queue(key_event(gfx::key_save));
    // The queued key is handled inside delay, so the capture has to start before it.
    testing::internal::CaptureStderr();
    delay(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("chaos-game: cannot save the picture as /proc/chaos-game-", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    ASSERT_EQ(window.notes.size(), 1u);
    EXPECT_EQ(window.notes[0].rfind("Chaos Game: the picture could not be saved: ", 0), 0u) << window.notes[0];
    outtextxy(10, 10, "still drawing");
    delay(1);
    gfx::set_save_handler(nullptr);
}

}  // namespace
