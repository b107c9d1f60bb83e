// The two data readers and the stream that protects them.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>

#include "data/art_reader.h"
#include "data/input_file.h"
#include "data/region_reader.h"
#include "data/run_data.h"
#include "harness.h"

namespace {

// The folder is made once, on the first call, and shared by the tests here, so writing a name
// again replaces the earlier file.
std::string temp_path(const char* name) {
    static const std::string dir = unique_dir("readers");
    return dir + "/" + name;
}

// Binary mode keeps CR and LF as given, and the temporary stream closes at the end of its
// statement, so the bytes are in the file before the path is returned.
std::string write_file(const char* name, const std::string& content) {
    const std::string path = temp_path(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Filled with CRs first: a byte the reader should clear, or leave alone, shows.
constexpr char unread = '\r';
struct ArtGrid {
    char rows[art_size][art_size];
    ArtGrid() { std::memset(rows, unread, sizeof rows); }
};

// Row r as the reader must leave it: the line, zeros up to the capacity, and
// the bytes past the capacity untouched; rows past those read, all untouched.
void expect_row(const ArtGrid& grid, int r, const std::string& line, const char* name) {
    std::string expected = line;
    // The file's first 120 lines become rows, each cleared over its 300 bytes.
    expected.resize(r < 120 ? 300 : 0, 0);
    // For row 2 holding "ef" this makes 2 letters, 298 zeros and CRs up to art_size; for row 120
    // the string was cut to nothing, so it becomes CRs throughout.
    expected.resize(art_size, unread);
    EXPECT_EQ(std::string(grid.rows[r], art_size), expected) << name << ", row " << r;
}

// Reads at most 1 MiB of the file through InputFile into a grid full of CRs; `problem`, when
// given, receives what read_art returns, empty when it found nothing wrong.
ArtGrid read_art_file(const std::string& path, std::string* problem = nullptr) {
    InputFile in(path.c_str(), 1 << 20);
    ArtGrid grid;
    const std::string said = read_art(in, grid.rows);
    if (problem) *problem = said;
    return grid;
}

std::string lines(int count, char fill, int length) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::string(static_cast<std::size_t>(length), fill) + "\n";
    return s;
}

TEST(ArtReader, Table) {
    const std::string long_line(350, '#');
    const struct {
        const char* name;
        std::string content;
        int row;
        std::string expected;
        std::string problem;  // what the reader says was wrong
    } cases[] = {
        {"three lines, row 2", "ab\ncd\nef\n", 2, "ef", ""},
        {"three lines, row 3 empty", "ab\ncd\nef\n", 3, "", ""},
        {"CRLF line ends", "ab\r\ncd\r\n", 1, "cd", ""},
        {"a CR inside a line stays", "a\rb\n", 0, "a\rb", ""},
        {"last line without LF", "ab\ncd", 1, "cd", ""},
        {"299 characters kept", std::string(299, 'x') + "\n", 0, std::string(299, 'x'), ""},
        {"299 characters and CRLF", std::string(299, 'x') + "\r\n", 0, std::string(299, 'x'), ""},
        {"a long line keeps 299", lines(10, 'a', 5) + long_line + "\n" + lines(109, 'b', 3), 10, std::string(299, '#'), "line 11 is longer than 299 characters; the rest of it is left out"},
        {"lines after a long one still read", lines(10, 'a', 5) + long_line + "\n" + lines(109, 'b', 3), 11, "bbb", "line 11 is longer than 299 characters; the rest of it is left out"},
        {"line 119 still read", lines(10, 'a', 5) + long_line + "\n" + lines(109, 'b', 3), 119, "bbb", "line 11 is longer than 299 characters; the rest of it is left out"},
        {"only 120 lines used", lines(119, 'a', 2) + "last\nextra\n", 119, "last", ""},
        {"no row past the 120th", lines(119, 'a', 2) + "last\nextra\n", 120, "", ""},
        {"an empty line", "ab\n\ncd\n", 1, "", ""},
        {"a line of only a CR", "\r\ncd\n", 0, "", ""},
        {"300 characters", std::string(300, 'y') + "\n", 0, std::string(299, 'y'), "line 1 is longer than 299 characters; the rest of it is left out"},
        {"bytes that are not text", "ab\n\x01\x7f\n", 1, std::string("\x01\x7f"), "line 2 holds bytes that are not text"},
        {"a NUL byte", std::string("ab\ncd\n\0e\n", 9), 2, std::string("\0e", 2), "line 3 holds bytes that are not text"},
        {"a tab is text", "a\tb\n", 0, "a\tb", ""},
        {"a space is text", "a b\n", 0, "a b", ""},
        {"the last control character is not", "ab\n\x1f\n", 1, "\x1f", "line 2 holds bytes that are not text"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const ArtGrid grid = read_art_file(write_file("art.in", c.content), &problem);
        expect_row(grid, c.row, c.expected, c.name);
        EXPECT_EQ(problem, c.problem) << c.name;
        // The row before is left as its own line put it, past its capacity too.
        if (c.row > 0) {
            // Byte 300 is the first past the cleared ones, so a reader that wrote one zero too
            // many would show here.
            EXPECT_EQ(grid.rows[c.row - 1][300], unread) << c.name;
        }
    }
}

TEST(ArtReader, MissingFileGivesEmptyRows) {
    const ArtGrid grid = read_art_file(temp_path("no-such-art.in"));
    for (int r = 0; r < 120; ++r) expect_row(grid, r, "", "missing file");
}

// /dev/zero never ends and never has a line end, so only the byte limit stops it; the FIFO has no
// writer, so a plain blocking open of it would wait for one.
TEST(ArtReader, EndlessSourcesCannotStallStartUp) {
    const std::string link = temp_path("zero-art.in");
    unlink(link.c_str());
    ASSERT_EQ(symlink("/dev/zero", link.c_str()), 0);
    const std::string fifo = temp_path("fifo-art.in");
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {link, fifo}) {
        const auto begin = std::chrono::steady_clock::now();
        const ArtGrid grid = read_art_file(path);
        EXPECT_EQ(grid.rows[1][0], 0) << path;
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2)) << path;
    }
}

// Everything the stream delivers until it ends.
std::string read_all(std::istream& in) {
    std::string s;
    // The int keeps a byte of 0xff apart from the end of the stream. Reaching the end leaves the
    // stream's end and fail flags set, so more can be read only after clear() or a new open.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) s += static_cast<char>(c);
    return s;
}

// The count includes "." and ".." and the descriptor opendir itself uses, so only the difference
// between two calls means anything.
int open_descriptors() {
    int n = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir)) ++n;
    closedir(dir);
    return n;
}

// Bytes that differ from one position to the next, over several buffer fills.
std::string numbered_bytes(std::size_t n) {
    std::string s(n, 0);
    // The pattern repeats every 23 bytes, which divides no power of two, so a buffer of such a
    // size delivered twice or skipped shifts the letters and shows.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 23);
    return s;
}

// The limits lie above, at and below the 40,000 bytes of the file, down to 0, where the stream
// still opens well but delivers nothing.
TEST(InputFile, DeliversTheFileUpToItsLimit) {
    const std::string content = numbered_bytes(40000);
    const std::string path = write_file("bytes.in", content);
    const struct {
        std::size_t limit;
        std::size_t delivered;
    } cases[] = {{1 << 20, 40000}, {40000, 40000}, {16384, 16384}, {16385, 16385}, {10, 10}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        InputFile in(path.c_str(), c.limit);
        EXPECT_TRUE(in) << c.limit;
        EXPECT_EQ(read_all(in), content.substr(0, c.delivered)) << c.limit;
    }
    // A stale EINTR from before must not make a read be taken again.
    InputFile in(path.c_str(), 1 << 20);
    errno = EINTR;
    EXPECT_EQ(read_all(in), content);
    // Looking ahead when the buffer is spent sees the next fill's first byte.
    InputFile peeking(path.c_str(), 1 << 20);
    for (std::size_t at = 0; at < content.size(); ++at) {
        ASSERT_EQ(peeking.peek(), content[at]) << at;
        peeking.get();
    }
}

TEST(InputFile, ReopeningStartsTheNewFileAndKeepsNoDescriptor) {
    const std::string first = write_file("first.in", "first file"), second = write_file("second.in", "second");
    // The baseline for the counts below: one open stream adds exactly 1, however often it is
    // reopened.
    const int before = open_descriptors();
    {
        InputFile in(first.c_str(), 100);
        EXPECT_EQ(in.get(), 'f');
        in.open(second.c_str());  // part of the first is still buffered
        EXPECT_EQ(read_all(in), "second");
        for (int i = 0; i < 20; ++i) in.open(first.c_str());
        EXPECT_EQ(open_descriptors(), before + 1);
        EXPECT_EQ(read_all(in), "first file");
        EXPECT_EQ(open_descriptors(), before);  // closed at the end of the data
        in.open(first.c_str());
    }
    EXPECT_EQ(open_descriptors(), before);
}

TEST(InputFile, WorksWithTheStandardInputClosedAndLeavesItAlone) {
    const std::string path = write_file("stdin-closed.in", "abc");
    // Run with it closed already: something else takes descriptor 0 first.
    if (fcntl(0, F_GETFD) == -1) {
        // open gives the lowest free number, which is 0 here.
        ASSERT_EQ(::open("/dev/null", O_RDONLY), 0);
    }
    const int saved = dup(0);
    ::close(0);
    {
        InputFile in(path.c_str(), 100);  // takes descriptor 0
        // Descriptor 0 is a valid file here: a stream that took 0 for "not open" would fail this
        // or leave it open at the end.
        EXPECT_TRUE(in);
        EXPECT_EQ(read_all(in), "abc");
    }
    EXPECT_EQ(fcntl(0, F_GETFD), -1) << "descriptor 0 left open";
    ASSERT_EQ(dup2(saved, 0), 0);
    ::close(saved);
    {
        // With the standard input back at 0, the stream reads to its end, which closes its file,
        // then opens again and is destroyed; none of these steps may close descriptor 0.
        InputFile in(path.c_str(), 100);
        EXPECT_EQ(read_all(in), "abc");
        in.open(path.c_str());
    }
    EXPECT_NE(fcntl(0, F_GETFD), -1) << "the standard input was closed";
}

TEST(InputFile, AFifoWithoutDataEndsForGood) {
    const std::string fifo = temp_path("quiet.fifo");
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader comes first: opening a FIFO for writing with O_NONBLOCK fails while nobody has it
    // open for reading, so the check on `writer` also shows that the stream holds its end.
    InputFile in(fifo.c_str(), 100);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(read_all(in), "");  // a writer with nothing to say: the end
    // With the reading end closed, as it should be, the write fails instead.
    const auto old_handler = signal(SIGPIPE, SIG_IGN);
    // Writing to a FIFO with no reader raises SIGPIPE, which would kill the test program, so the
    // signal is ignored around the call. The result is not checked; what counts is the empty
    // reading after it.
    [[maybe_unused]] const ssize_t written = write(writer, "late", 4);
    signal(SIGPIPE, old_handler);
    // Without this the end flag from the first reading would stop the second one before it asked
    // for a byte.
    in.clear();
    EXPECT_EQ(read_all(in), "");  // what comes later is not read
    ::close(writer);
}

// The braces start every cell as false, which is what cells the reader never reaches have to stay.
struct Region {
    RegionGrid cells{};
};

// Counts over the whole grid, not just the window of the file, so a cell set outside it is noticed
// too.
int forbidden_count(const Region& r) {
    int n = 0;
    for (int x = 0; x < region_grid_size; ++x)
        for (int y = 0; y < region_grid_size; ++y) n += r.cells[x][y];
    return n;
}

// Each case checks the returned message, the number of cells set and one probed cell. Messages
// count values from 1: "value 304" is k = 303, so x = 370 + 1 and y = 360 + 2. The window is 201
// columns of 301, 60,501 values; one more would land at x 571, which the second case probes.
TEST(RegionReader, Table) {
    // Value k belongs to x = 370 + k / 301, y = 360 + k % 301.
    const struct {
        const char* name;
        std::string content;
        int forbidden;
        int probe_x, probe_y;
        bool probe;
        std::string problem;  // what the reader says stopped it
    } cases[] = {
        {"all zeros", lines(60501, '0', 1), 0, 370, 360, false, ""},
        {"nothing past the window is read", lines(60501, '0', 1) + "1\n1\n", 0, 571, 360, false, ""},
        {"ones in order", "1 0 1", 2, 370, 362, true, "it ends after 3 of 60,501 values; the rest of the region is left out"},
        {"fewer values than the window", "1 1 1", 3, 370, 363, false,
         "it ends after 3 of 60,501 values; the rest of the region is left out"},
        {"a 2 makes its cell true and stops", "0 2 1 1", 1, 370, 361, true,
         "value 2 (x 370, y 361) is a number other than 0 or 1; the rest of the region is left out"},
        {"a -1 is true too", "-1 1", 1, 370, 360, true,
         "value 1 (x 370, y 360) is a number other than 0 or 1; the rest of the region is left out"},
        {"1.5 reads 1 then stops at .5", "1.5 1", 1, 370, 360, true,
         "value 2 (x 370, y 361) is not a number; the rest of the region is left out"},
        {"text is false and stops", "1 abc 1", 1, 370, 361, false,
         "value 2 (x 370, y 361) is not a number; the rest of the region is left out"},
        {"tabs and line ends mixed", "1\t0\n1\r\n\t 1", 3, 370, 363, true,
         "it ends after 4 of 60,501 values; the rest of the region is left out"},
        {"text in the second column", lines(301, '0', 1) + "0 0 x", 0, 371, 362, false,
         "value 304 (x 371, y 362) is not a number; the rest of the region is left out"},
        {"one value short", lines(60500, '0', 1), 0, 570, 660, false,
         "it ends after 60,500 of 60,501 values; the rest of the region is left out"},
        {"empty", "", 0, 370, 360, false, "it holds no values"},
        {"999 values", lines(999, '0', 1), 0, 373, 0, false,
         "it ends after 999 of 60,501 values; the rest of the region is left out"},
        {"1,000 values", lines(1000, '0', 1), 0, 373, 0, false,
         "it ends after 1,000 of 60,501 values; the rest of the region is left out"},
        {"1,998 values", lines(1998, '0', 1), 0, 376, 0, false,
         "it ends after 1,998 of 60,501 values; the rest of the region is left out"},
    };
    for (const auto& c : cases) {
        InputFile in(write_file("region.in", c.content).c_str(), 8 << 20);
        Region r;
        EXPECT_EQ(read_region(in, r.cells), c.problem) << c.name;
        EXPECT_EQ(forbidden_count(r), c.forbidden) << c.name;
        EXPECT_EQ(r.cells[c.probe_x][c.probe_y], c.probe) << c.name;
    }
}

TEST(RegionReader, ColumnOrderAndASecondReadChangesNothing) {
    std::string values;
    // k = 301 is the first value of the second column, (371, 360), and k = 60500 the last of the
    // window, (570, 660); a reader going row by row would put the first of them elsewhere.
    for (int k = 0; k < 60501; ++k) values += (k == 301 || k == 60500) ? "1 " : "0 ";
    InputFile in(write_file("region-order.in", values).c_str(), 8 << 20);
    Region r;
    read_region(in, r.cells);
    EXPECT_TRUE(r.cells[371][360]);
    EXPECT_TRUE(r.cells[570][660]);
    EXPECT_EQ(forbidden_count(r), 2);
    // Both cells now hold the opposite of what the file says, so a second reading of the values
    // would turn them back.
    r.cells[371][360] = false;
    r.cells[370][360] = true;
    // The stream is exhausted: nothing is read again, no cell changes and
    // nothing is said.
    EXPECT_EQ(read_region(in, r.cells), "");
    EXPECT_FALSE(r.cells[371][360]);
    EXPECT_TRUE(r.cells[370][360]);
}

// A missing file gives no message here, unlike an empty one, which "holds no values";
// say_missing_data_files reports it instead.
TEST(RegionReader, MissingFileLeavesTheRegionEmpty) {
    InputFile in(temp_path("no-such-region.in").c_str(), 8 << 20);
    EXPECT_FALSE(in);
    Region r;
    EXPECT_EQ(read_region(in, r.cells), "");
    EXPECT_EQ(forbidden_count(r), 0);
}

// What the program says about its data files, one line each, as it loads them.
TEST(DataFiles, AMissingUnreadableOrDamagedFileIsSaidInOneLine) {
    const std::string unreadable = write_file("unreadable.in", "1\n");
    chmod(unreadable.c_str(), 0);
    // Root may read a file whatever its mode, so the unreadable case then runs with a good file
    // and expects no message.
    const bool root_reads_anything = access(unreadable.c_str(), R_OK) == 0;
    const std::string good_art = write_file("good-art.in", "#\n"), long_art = write_file("long-art.in", std::string(300, '#'));
    const std::string good_region = write_file("good-region.in", lines(60501, '0', 1));
    const std::string bad_region = write_file("bad-region.in", "0 0 7");
    const std::string missing = temp_path("no-such-file.in");
    const struct {
        const char* name;
        std::string art, region;
        std::string said;  // {looked} stands for where the files are looked for
    } cases[] = {
        {"both good", good_art, good_region, ""},
        {"both missing", missing, missing,
         "chaos-game: illuminatti.in not found (looked in {looked}); the credits show no art\n"
         "chaos-game: nebunie.in not found (looked in {looked}); the region game runs without its region\n"},
        {"damaged", long_art, bad_region,
         "chaos-game: " + long_art + ": line 1 is longer than 299 characters; the rest of it is left out\n"
         "chaos-game: " + bad_region + ": value 3 (x 370, y 362) is a number other than 0 or 1; "
         "the rest of the region is left out\n"},
        {"unreadable", root_reads_anything ? good_art : unreadable, good_region,
         root_reads_anything ? "" : "chaos-game: " + unreadable + " cannot be read (Permission denied); the credits show no art\n"},
    };
    std::string looked = "the working folder";
    for (const std::string& folder : data_folders())
        if (folder != ".") looked += ", " + folder;
    for (const auto& c : cases) {
        fin.open(c.art.c_str());
        mandel.open(c.region.c_str());
        // A stream that opened, after one that did not, has no error to say.
        if (fin) {
            // The damaged case follows the one with missing files, so an error kept from that
            // opening would show here.
            EXPECT_EQ(fin.open_error(), 0) << c.name;
        }
        testing::internal::CaptureStderr();
        say_missing_data_files();
        load_art();
        load_region();
        load_region();  // a second visit reads nothing more and says nothing
        std::string expected = c.said;
        // 8 is the length of "{looked}"; the loop is needed because the text with both files
        // missing has it twice.
        for (std::size_t at; (at = expected.find("{looked}")) != std::string::npos;) expected.replace(at, 8, looked);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.name;
    }
    // The streams and arrays outlive this test, so the real files are opened again and the arrays
    // zeroed for the tests that run after it.
    mandel.open(CHAOS_SOURCE_DIR "/data/nebunie.in");
    fin.open(CHAOS_SOURCE_DIR "/data/illuminatti.in");
    std::memset(M, 0, sizeof M);
    std::memset(ILLUMINATTI, 0, sizeof ILLUMINATTI);
}

}  // namespace
