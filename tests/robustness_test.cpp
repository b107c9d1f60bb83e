// Whole sessions in their own processes: bad data files, a long session,
// closing the window at any moment, and start-up failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "process_figures.h"

namespace {

// A status of -1 means that the command could not be started or that its shell did not exit
// normally; an exit status is never negative.
struct Result {
    int status = -1;
    std::string output;
};

// Runs `command` in `dir` through the shell, with a time limit.
Result run_in(const std::string& dir, const std::string& command) {
    // stderr is folded into the output, so tests see messages from both streams. On reaching the
    // limit timeout exits with 124, so a program that hangs shows up as a wrong status and does
    // not stall the tests.
    const std::string line = "cd '" + dir + "' && timeout 60 " + command + " 2>&1";
    Result r;
    std::FILE* p = popen(line.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p)) r.output += buffer;
    // Reached only when the pipe has been read to its end, so the output is complete. pclose
    // returns a wait status, which has to be unpacked to get the exit code.
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Sanitized builds spend a while checking for leaks on the way out.
#ifdef CHAOS_SANITIZED
constexpr double close_limit_ms = 1000;
#else
constexpr double close_limit_ms = 100;
#endif

// The number after `label` in the output, or -1.
double figure(const std::string& output, const std::string& label) {
    const auto at = output.find(label);
    return at == std::string::npos ? -1 : std::stod(output.substr(at + label.size()));
}

// Binary mode keeps line endings as given. The temporary stream closes at the end of the
// statement, so the file is complete on return.
void write(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

std::string noise(std::size_t n) {
    // A fixed seed: the same bytes on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::string s(n, 0);
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

// Writes count values, twenty to a line, with `value` in place of 1 at every 301st, starting from
// index 150. For 60501 values, 201 times 301, that makes 201 odd ones spread through the file.
std::string region_values(const char* value, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i % 301 == 150 ? std::string(value) : "1") + (i % 20 == 19 ? "\n" : " ");
    return s;
}

// Makes `name` in dir one kind of bad file.
void make_file(const std::string& dir, const std::string& name, const std::string& kind) {
    const std::string path = dir + "/" + name;
    if (kind == "none") return;
    if (kind == "empty") write(path, "");
    if (kind == "noise") write(path, noise(1 << 16));
    // The first letter of the name picks the content: "illuminatti.in" gets characters of a
    // drawing, "nebunie.in" gets numbers.
    if (kind == "crlf") write(path, name[0] == 'i' ? "#M#\r\n``#\r\n" : "1 0\r\n1\r\n0 1\r\n");
    if (kind == "long-lines") write(path, std::string(3 << 20, name[0] == 'i' ? '#' : '1') + "\n#\n");
    if (kind == "dev-zero") {
        // A file without an end: a reader that waits for end of file would never finish.
        ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
    }
    if (kind == "fifo") {
        // A pipe nobody writes to: a plain blocking open for reading would wait forever.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (kind == "100MB") {
        std::ofstream out(path, std::ios::binary);
        const std::string block = region_values("0", 60501);
        // Whole blocks of 121002 bytes are written until the total passes 100 MiB, so the last one
        // overshoots a little.
        for (std::size_t written = 0; written < (100u << 20); written += block.size()) out << block;
    }
    for (const char* v : {"2", "-1", "1.5", "abc"})
        if (kind == std::string("value ") + v) write(path, region_values(v, 60501));
}

TEST(Robustness, BadDataFilesNeitherStallNorCrash) {
    const struct {
        const char* art;
        const char* region;
    } pairs[] = {
        {"none", "none"},
        {"empty", "empty"},
        {"noise", "noise"},
        {"crlf", "crlf"},
        {"long-lines", "long-lines"},
        {"dev-zero", "dev-zero"},
        {"fifo", "fifo"},
        {"none", "100MB"},
        {"none", "value 2"},
        {"none", "value -1"},
        {"none", "value 1.5"},
        {"none", "value abc"},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.art) + " / " + p.region);
        const std::string dir = unique_dir("bad");
        make_file(dir, "illuminatti.in", p.art);
        make_file(dir, "nebunie.in", p.region);
        // The session runs with dir as its working directory, which is where the bad files were
        // put.
        const Result r = run_in(dir, SCRIPTED_SESSION " tour");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("session complete"), std::string::npos) << r.output;
        const double start_up = figure(r.output, "start-up ");
        // Catches the -1 of a missing figure, which would otherwise pass the upper limit below.
        EXPECT_GE(start_up, 0);
        EXPECT_LT(start_up, 500) << "start-up is not a blink";
    }
}

TEST(Robustness, ALongSessionHoldsItsMemory) {
#ifdef CHAOS_SANITIZED
    GTEST_SKIP() << "the sanitizers keep freed memory a while: resident memory says nothing of the program's";
#endif
    const Result r = run_in(CHAOS_SOURCE_DIR "/data", SCRIPTED_SESSION " long");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_NE(r.output.find("session complete"), std::string::npos) << r.output;
    // Measured after one full round, so what the program allocates once and keeps is not counted
    // as growth.
    const double first = figure(r.output, "resident after the first round ");
    const double last = figure(r.output, "resident at the end ");
    ASSERT_GT(first, 0);
    EXPECT_LE(last - first, 1024) << "KiB grown over 10,000 round trips and a second round";
}

TEST(Robustness, ClosingTheWindowAtAnyMomentEndsTheProgram) {
    for (const char* state :
         {"menu", "chooser", "typing", "placing", "picking", "running", "press-wait", "explanation", "credits"}) {
        SCOPED_TRACE(state);
        const Result r = run_in(CHAOS_SOURCE_DIR "/data", std::string(SCRIPTED_SESSION " close ") + state);
        // Read straight after the session ends. It is compared with a time printed by the other
        // process, so monotonic_ms must count from the same zero in both.
        const double ended = monotonic_ms();
        EXPECT_EQ(r.status, 0) << r.output;
        // The session prints this only if its script goes on after the close.
        EXPECT_EQ(r.output.find("still running"), std::string::npos);
        const double closing = figure(r.output, "closing at ");
        ASSERT_GT(closing, 0) << r.output;
        // The time covers the whole way out: the program's exit, the shell's and the reading of
        // its last output.
        EXPECT_LT(ended - closing, close_limit_ms);
    }
}

// No display to open a window on, or only SDL's invisible stand-ins for one:
// one line and status 1, never a window nobody sees.
TEST(Robustness, NoDisplayGivesOneLineAndStatusOne) {
    // A display number no X server here has.
    int unused = 60000 + static_cast<int>(getpid() % 5000);
    while (access(("/tmp/.X11-unix/X" + std::to_string(unused)).c_str(), F_OK) == 0) ++unused;
    // The trailing space lets it be joined into the arguments of env, just before the program's
    // name.
    const std::string no_server = "DISPLAY=:" + std::to_string(unused) + " ";
    const struct {
        const char* what;
        std::string env;
    } cases[] = {
        {"no display set", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "},
        {"a display with no server", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + no_server},
        {"SDL's off-screen driver", "-u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " + no_server},
        {"SDL's dummy driver", "-u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy " + no_server},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bounded: a program that went on with no window would never end.
        const Result r = run_in(unique_dir("display"), "timeout 20 env " + c.env + CHAOS_GAME);
        // Also tells a refusal from a hang, for which timeout would give 124.
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("chaos-game: cannot open a window: no display"), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

// A render needs no display; one that cannot write its file says so.
TEST(Robustness, RenderingNeedsNoDisplayAndSaysWhatItCannotWrite) {
    const std::string dir = unique_dir("render");
    const Result r =
        run_in(dir, "env -u DISPLAY -u WAYLAND_DISPLAY " CHAOS_GAME " render square_1 --size 1500 -o a.png");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "") << "nothing said off a terminal";
    EXPECT_EQ(access((dir + "/a.png").c_str(), R_OK), 0);
    const Result bad = run_in(dir, CHAOS_GAME " render square_1 --size 10 -o missing/a.png");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.output, "chaos-game: cannot write missing/a.png: No such file or directory\n");
    // A misspelt name, strict or not, writes nothing and lists the names.
    const Result wrong = run_in(dir, CHAOS_GAME " render nothing_such --size 10 -o b.png");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.output.find("'nothing_such' is not a drawing, a preset or key=value"), std::string::npos)
        << wrong.output;
    EXPECT_NE(wrong.output.find("presets: sierpinski_3 "), std::string::npos) << wrong.output;
    EXPECT_NE(access((dir + "/b.png").c_str(), F_OK), 0);
    // A view of the region's game is a plain run's, and says so.
    const Result region = run_in(dir, CHAOS_GAME " render preset=nebunie view=470,400,4 --size 50 -o c.png");
    EXPECT_EQ(region.status, 0);
    EXPECT_EQ(region.output,
              "chaos-game: The region is kept off by where the point is, not by its address: this view is a plain "
              "run's points in it.\n");
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// What cannot be written is said at once: drawing 16384 x 16384 first would
// take minutes, past the time limit.
TEST(Robustness, ARenderRefusesWhatItCannotWriteBeforeDrawing) {
    const std::string dir = unique_dir("render-refused");
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink("loop", (dir + "/loop").c_str()), 0);
    ASSERT_EQ(symlink("fifo", (dir + "/to-fifo").c_str()), 0);
    write(dir + "/file", "kept");
    const std::pair<const char*, const char*> cases[] = {
        {"missing/a.png", "No such file or directory"},
        {"fifo", "not a regular file"},  // opened, it would wait for a reader for ever
        {"to-fifo", "not a regular file"},
        {"folder", "Is a directory"},
        {"loop", "Too many levels of symbolic links"},
        {"file/a.png", "Not a directory"},
    };
    for (const auto& [path, why] : cases) {
        const Result r = run_in(dir, CHAOS_GAME " render preset=carpet --size 16384 --moves 4000000000 -o " +
                                         std::string(path));
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_EQ(r.output, "chaos-game: cannot write " + std::string(path) + ": " + why + "\n");
    }
    EXPECT_EQ(read_file(dir + "/file"), "kept");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"fifo", "file", "folder", "loop", "to-fifo"}));
}

// A render replaces its file whole or not at all; a symbolic link keeps
// pointing where it did; "-" is standard output.
TEST(Robustness, ARenderReplacesItsFileWholeOrNotAtAll) {
    const std::string dir = unique_dir("render-replaced");
    const std::string render = CHAOS_GAME " render square_1 --size 300 -o ";
    // A new file (with standard input closed, so that the temporary file may
    // be descriptor 0) is readable as the umask leaves it.
    ASSERT_EQ(run_in(dir, "sh -c \"umask 022 && exec " + render + "first.png 0<&-\"").status, 0);
    const std::string picture = read_file(dir + "/first.png");
    ASSERT_GT(picture.size(), 2048u);
    ASSERT_EQ(picture.substr(1, 3), "PNG");
    struct stat made {};
    ASSERT_EQ(stat((dir + "/first.png").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0644u);

    // A write that fails (here the file size limit, as a full disc would)
    // leaves the old file and nothing else, and says why.
    write(dir + "/old.png", "old");
    ASSERT_EQ(chmod((dir + "/old.png").c_str(), 0640), 0);
    const Result full = run_in(dir, "sh -c \"ulimit -f 2 && trap '' XFSZ && exec " + render + "old.png\"");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.output, "chaos-game: cannot write old.png: File too large\n");
    EXPECT_EQ(read_file(dir + "/old.png"), "old");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"first.png", "old.png"}));
    // Written, it is the whole picture, with the permissions it had.
    ASSERT_EQ(run_in(dir, render + "old.png").status, 0);
    EXPECT_TRUE(read_file(dir + "/old.png") == picture);
    struct stat s {};
    ASSERT_EQ(stat((dir + "/old.png").c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);

    // Through links, to a file that is there and to one that is not yet.
    ASSERT_EQ(mkdir((dir + "/pictures").c_str(), 0700), 0);
    write(dir + "/pictures/kept.png", "old");
    ASSERT_EQ(symlink("pictures/kept.png", (dir + "/link.png").c_str()), 0);
    ASSERT_EQ(symlink("pictures/new.png", (dir + "/dangling.png").c_str()), 0);
    for (const char* link : {"link.png", "dangling.png"}) {
        SCOPED_TRACE(link);
        ASSERT_EQ(run_in(dir, render + link).status, 0);
        struct stat l {};
        ASSERT_EQ(lstat((dir + "/" + link).c_str(), &l), 0);
        EXPECT_TRUE(S_ISLNK(l.st_mode));
        EXPECT_TRUE(read_file(dir + "/" + link) == picture);
    }
    EXPECT_EQ(names_in(dir + "/pictures"), (std::vector<std::string>{"kept.png", "new.png"}));

    // "-": the PNG on standard output, no file named "-".
    const Result piped = run_in(dir, render + "- > piped");
    EXPECT_EQ(piped.status, 0) << piped.output;
    EXPECT_TRUE(read_file(dir + "/piped") == picture);
    EXPECT_NE(access((dir + "/-").c_str(), F_OK), 0);
    // Not onto a terminal, though.
    const Result terminal = run_in(dir, "script -qec '" + render + "-' /dev/null");
    EXPECT_NE(terminal.output.find("chaos-game: cannot write -: standard output is a terminal"), std::string::npos)
        << terminal.output;
    EXPECT_EQ(terminal.output.find("PNG"), std::string::npos);
}

// A render whose point the region hems in says how much it refused, and is
// drawn all the same.
TEST(Robustness, AHemmedInRenderSaysWhatTheRegionRefused) {
    const std::string out = unique_dir("render-refused") + "/a.png";
    const Result r = run_in(CHAOS_SOURCE_DIR "/data",
                            CHAOS_GAME " render v=4 rule=avoid-region r=0.05 start=466,550 --size 100 -o " + out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.rfind("chaos-game: The region refused 100.0 % of the moves: ", 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_EQ(access(out.c_str(), R_OK), 0);
}

// A render the memory cannot hold says how much it needed, before any move.
// (The sanitizers reserve more address space than the limit.)
#ifndef CHAOS_SANITIZED
TEST(Robustness, ARenderWithoutTheMemoryItNeedsSaysHowMuch) {
    const std::string dir = unique_dir("render-memory");
    for (const char* colouring : {"one", "hits"}) {
        const Result r = run_in(dir, "sh -c \"ulimit -v 200000 && exec " CHAOS_GAME " render v=3 colour=" +
                                         std::string(colouring) + " --size 16384 --moves 4000000000 -o a.png\"");
        EXPECT_EQ(r.status, 1) << colouring;
        EXPECT_EQ(r.output, "chaos-game: not enough memory to render 16384 x 16384: it needs 256 MiB\n");
    }
    EXPECT_TRUE(names_in(dir).empty());
}
#endif

// The glyphs are linked in: the installed fonts cannot change what is drawn.
TEST(Robustness, TheProgramNeedsNoFontLibraries) {
    // ldd lists indirect libraries too, so a font library brought in through another one would
    // also be found.
    const Result r = run_in(".", "ldd " CHAOS_GAME);
    ASSERT_EQ(r.status, 0) << r.output;
    // Shows that ldd really listed the libraries; without it the two absences below could hold for
    // an empty list.
    EXPECT_NE(r.output.find("libSDL2"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("freetype"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("fontconfig"), std::string::npos) << r.output;
}

}  // namespace
