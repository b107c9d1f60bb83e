// The two data readers and the stream that protects them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

#include "data/art_reader.h"
#include "data/input_file.h"
#include "data/region_reader.h"
#include "harness.h"

namespace {

std::string temp_path(const char* name) {
    static const std::string dir = unique_dir("readers");
    return dir + "/" + name;
}

std::string write_file(const char* name, const std::string& content) {
    const std::string path = temp_path(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

struct ArtGrid {
    char rows[art_size][art_size];
    ArtGrid() { std::memset(rows, 0, sizeof rows); }
};

ArtGrid read_art_file(const std::string& path) {
    InputFile in(path.c_str(), 1 << 20);
    ArtGrid grid;
    read_art(in, grid.rows);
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
    } cases[] = {
        {"three lines, row 2", "ab\ncd\nef\n", 2, "ef"},
        {"three lines, row 3 empty", "ab\ncd\nef\n", 3, ""},
        {"CRLF line ends", "ab\r\ncd\r\n", 1, "cd"},
        {"a CR inside a line stays", "a\rb\n", 0, "a\rb"},
        {"last line without LF", "ab\ncd", 1, "cd"},
        {"299 characters kept", std::string(299, 'x') + "\n", 0, std::string(299, 'x')},
        {"299 characters and CRLF", std::string(299, 'x') + "\r\n", 0, std::string(299, 'x')},
        {"a long line keeps 299", lines(10, 'a', 5) + long_line + "\n" + lines(109, 'b', 3), 10, std::string(299, '#')},
        {"lines after a long one still read", lines(10, 'a', 5) + long_line + "\n" + lines(109, 'b', 3), 11, "bbb"},
        {"line 119 still read", lines(10, 'a', 5) + long_line + "\n" + lines(109, 'b', 3), 119, "bbb"},
        {"only 120 lines used", lines(119, 'a', 2) + "last\nextra\n", 119, "last"},
    };
    for (const auto& c : cases) {
        const ArtGrid grid = read_art_file(write_file("art.in", c.content));
        EXPECT_EQ(std::string(grid.rows[c.row]), c.expected) << c.name;
    }
}

TEST(ArtReader, MissingFileGivesEmptyRows) {
    const ArtGrid grid = read_art_file(temp_path("no-such-art.in"));
    for (int r = 0; r < art_size; ++r) ASSERT_EQ(grid.rows[r][0], 0);
}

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

struct Region {
    RegionGrid cells{};
};

int forbidden_count(const Region& r) {
    int n = 0;
    for (int x = 0; x < region_grid_size; ++x)
        for (int y = 0; y < region_grid_size; ++y) n += r.cells[x][y];
    return n;
}

TEST(RegionReader, Table) {
    // Value k belongs to x = 370 + k / 301, y = 360 + k % 301.
    const struct {
        const char* name;
        std::string content;
        int forbidden;
        int probe_x, probe_y;
        bool probe;
    } cases[] = {
        {"all zeros", lines(60501, '0', 1), 0, 370, 360, false},
        {"ones in order", "1 0 1", 2, 370, 362, true},
        {"fewer values than the window", "1 1 1", 3, 370, 363, false},
        {"a 2 makes its cell true and stops", "0 2 1 1", 1, 370, 361, true},
        {"a -1 is true too", "-1 1", 1, 370, 360, true},
        {"1.5 reads 1 then stops at .5", "1.5 1", 1, 370, 360, true},
        {"text is false and stops", "1 abc 1", 1, 370, 361, false},
        {"tabs and line ends mixed", "1\t0\n1\r\n\t 1", 3, 370, 363, true},
    };
    for (const auto& c : cases) {
        InputFile in(write_file("region.in", c.content).c_str(), 8 << 20);
        Region r;
        read_region(in, r.cells);
        EXPECT_EQ(forbidden_count(r), c.forbidden) << c.name;
        EXPECT_EQ(r.cells[c.probe_x][c.probe_y], c.probe) << c.name;
    }
}

TEST(RegionReader, ColumnOrderAndASecondReadChangesNothing) {
    std::string values;
    for (int k = 0; k < 60501; ++k) values += (k == 301 || k == 60500) ? "1 " : "0 ";
    InputFile in(write_file("region-order.in", values).c_str(), 8 << 20);
    Region r;
    read_region(in, r.cells);
    EXPECT_TRUE(r.cells[371][360]);
    EXPECT_TRUE(r.cells[570][660]);
    EXPECT_EQ(forbidden_count(r), 2);
    r.cells[371][360] = false;
    read_region(in, r.cells);  // the stream is exhausted: nothing is read again
    EXPECT_FALSE(r.cells[371][360]);
}

TEST(RegionReader, MissingFileLeavesTheRegionEmpty) {
    InputFile in(temp_path("no-such-region.in").c_str(), 8 << 20);
    EXPECT_FALSE(in);
    Region r;
    read_region(in, r.cells);
    EXPECT_EQ(forbidden_count(r), 0);
}

}  // namespace
