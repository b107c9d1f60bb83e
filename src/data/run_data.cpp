/*
 * Finds the two data files, keeps a stream open on each for the whole run and fills the global
 * grids from them. The streams are opened during static initialisation, before main; later calls
 * report what is missing and read the contents. What the readers find wrong comes back as text and
 * is printed here.
 */
#include "run_data.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Far above any real file: 120 lines of 300 characters, 60,501 short values.
constexpr std::size_t art_file_limit = 1 << 20;
constexpr std::size_t region_file_limit = 8 << 20;

constexpr const char* art_name = "illuminatti.in";
constexpr const char* region_name = "nebunie.in";

// share/chaos-game beside the folder the program is in, or "" when unknown.
std::string folder_beside_program() {
    char exe[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    std::string path(exe, static_cast<std::size_t>(n));
    // Drops the program's name, then its folder: /opt/x/bin/game becomes /opt/x, which gives
    // /opt/x/share/chaos-game.
    for (int up = 0; up < 2; ++up) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) return "";
        path.resize(slash);
    }
    return path + "/share/chaos-game";
}

std::string path_in(const std::string& folder, const char* name) {
    return folder == "." ? name : folder + "/" + name;
}

// Only existence is tested, so an unreadable file in an earlier folder still wins and is reported
// as such. When no folder has the file, the bare name is returned; opening it then fails with
// ENOENT, which say_if_missing words as not found.
std::string located(const char* name) {
    for (const std::string& folder : data_folders()) {
        const std::string path = path_in(folder, name);
        if (access(path.c_str(), F_OK) == 0) return path;
    }
    return name;
}

void say(const std::string& line) { std::fprintf(stderr, "chaos-game: %s\n", line.c_str()); }

// Says why `stream` could not be opened, if it could not.
void say_if_missing(const InputFile& stream, const char* name, const char* without) {
    if (stream) return;
    if (stream.open_error() != ENOENT) {
        say(stream.path() + " cannot be read (" + std::strerror(stream.open_error()) + "); " + without);
        return;
    }
    std::string where;
    for (const std::string& folder : data_folders())
        where += (where.empty() ? "" : ", ") + (folder == "." ? std::string("the working folder") : folder);
    say(std::string(name) + " not found (looked in " + where + "); " + without);
}

}  // namespace

std::vector<std::string> data_folders() {
    std::vector<std::string> folders{"."};
#ifdef CHAOS_DATA_DIR
    folders.emplace_back(CHAOS_DATA_DIR);
#endif
    const std::string beside = folder_beside_program();
    // The installed folder and the one beside the program can be the same, and it is listed just
    // once.
    if (!beside.empty() && std::find(folders.begin(), folders.end(), beside) == folders.end())
        folders.push_back(beside);
    return folders;
}

InputFile fin(located(art_name).c_str(), art_file_limit);
InputFile mandel(located(region_name).c_str(), region_file_limit);
char ILLUMINATTI[art_size][art_size];
RegionGrid M;

void say_missing_data_files() {
    say_if_missing(fin, art_name, "the credits show no art");
    say_if_missing(mandel, region_name, "the region game runs without its region");
}

// A file that could not be opened gives empty rows and no message here, since
// say_missing_data_files covers that case.
void load_art() {
    const std::string problem = read_art(fin, ILLUMINATTI);
    if (!problem.empty()) say(fin.path() + ": " + problem);
}

// Reading leaves the stream at its end or failed, so a further call finds nothing to read and M
// keeps its cells.
void load_region() {
    const std::string problem = read_region(mandel, M);
    if (!problem.empty()) say(mandel.path() + ": " + problem);
}

// The grid is kept between calls and read afresh only when mandel has been opened on another path.
// It is zeroed first, so cells after an early stop are false rather than left from the previous
// file.
const RegionGrid& region_read_again() {
    static RegionGrid grid;
    static std::string read_from;
    if (read_from.empty() || read_from != mandel.path()) {
        read_from = mandel.path();
        std::memset(grid, 0, sizeof grid);
        InputFile again(mandel.path().c_str(), region_file_limit);
        const std::string problem = read_region(again, grid);
        if (!problem.empty()) say(again.path() + ": " + problem);
    }
    return grid;
}
