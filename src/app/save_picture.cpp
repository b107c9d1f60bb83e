/*
 * Saves the pixels the window shows as a PNG. Folder, screen name and local time make up the file
 * name, a callback unpacks the pixels row by row, and the outcome goes back to the window as a
 * note.
 */
#include "save_picture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "gfx/layer.h"
#include "png_file.h"
#include "program.h"

namespace {

bool is_folder(const std::string& path) {
    struct stat s {};
    return !path.empty() && stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

}  // namespace

std::string pictures_folder() {
    std::string folder;
    // Without the tool there is no output, folder stays empty and is_folder turns it down, so
    // $HOME is tried next.
    if (std::FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char line[4096];
        if (std::fgets(line, sizeof line, p)) folder = line;
        pclose(p);
    }
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '/')) folder.pop_back();
    if (is_folder(folder)) return folder;
    const char* home = std::getenv("HOME");
    return home && is_folder(home) ? home : ".";
}

void save_shown_picture() {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    gfx::Backend* window = gfx::backend();
    if (!window || !window->shown_picture(width, height, pixels)) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string stem = pictures_folder() + "/chaos-game-" + shown_screen_name() + "-" + stamp;
    std::string path = stem + ".png";
    // A second picture of the same screen within one second gets -2 before .png, a third -3, so
    // the earlier ones are kept.
    for (int n = 2; access(path.c_str(), F_OK) == 0; ++n) path = stem + "-" + std::to_string(n) + ".png";
    std::string error;
    const bool written = write_rgb_png(
        path, width, height,
        [&](int y, std::uint8_t* rgb) {
            // Red sits in bits 16-23, green in 8-15 and blue in 0-7: 0x336699 becomes the bytes
            // 0x33, 0x66, 0x99.
            const std::uint32_t* row = &pixels[static_cast<std::size_t>(y) * width];
            for (int x = 0; x < width; ++x) {
                rgb[3 * x] = static_cast<std::uint8_t>(row[x] >> 16);
                rgb[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
                rgb[3 * x + 2] = static_cast<std::uint8_t>(row[x]);
            }
        },
        error);
    if (written) {
        window->show_note(("Chaos Game: saved " + path).c_str());
        return;
    }
    std::fprintf(stderr, "chaos-game: cannot save the picture as %s: %s\n", path.c_str(), error.c_str());
    window->show_note(("Chaos Game: the picture could not be saved: " + error).c_str());
}
