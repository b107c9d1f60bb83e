/*
 * Draws the job's game in memory, then writes it out as a PNG, and turns a failed write into exit
 * status 1.
 */
#include "render_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "data/run_data.h"
#include "explore/render.h"
#include "png_file.h"

int run_render(const RenderJob& job) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // On a terminal, a render that takes more than a second says how far it is.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    bool shown = false;
    // The value is a fraction, so 0.42 shows as 42 %, and the carriage return makes each report
    // overwrite the one before.
    const auto progress = [&](double done) {
        if (!terminal || Clock::now() - start < std::chrono::seconds(1)) return;
        std::fprintf(stderr, "\rchaos-game: rendering %d x %d, %3.0f %%", job.size, job.size, 100 * done);
        shown = true;
    };
    const explore::Picture picture = explore::render(job.game, job.size, job.moves, region_read_again(), progress);
    // Needed only after a progress report: the newline ends that line, so an error message starts
    // on a fresh one.
    if (shown)
        std::fprintf(stderr, "\rchaos-game: rendering %d x %d, writing %s\n", job.size, job.size, job.output.c_str());
    std::string error;
    if (!write_colour_numbers_png(job.output, picture.size, picture.size, picture.pixels.data(), error)) {
        std::fprintf(stderr, "chaos-game: cannot write %s: %s\n", job.output.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
