/*
 * Checks that the output can be written, renders the game in memory, then writes the picture as a
 * palette PNG. Messages go to standard error, and either failure to write, or a lack of memory
 * while rendering, gives status 1.
 */
#include "render_command.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <new>

#include "data/run_data.h"
#include "explore/play.h"
#include "explore/render.h"
#include "explore/zoom.h"
#include "output_file.h"
#include "png_file.h"

int run_render(const RenderJob& job) {
    // Said before the work, which can take minutes.
    if (const auto why = cannot_write(job.output)) {
        std::fprintf(stderr, "chaos-game: cannot write %s: %s\n", job.output.c_str(), why->c_str());
        return 1;
    }
    if (const char* note = explore::view_note(job.game)) std::fprintf(stderr, "chaos-game: %s\n", note);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // On a terminal, a render that takes more than a second says how far it is.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    bool shown = false;
    const auto progress = [&](double done) {
        if (!terminal || Clock::now() - start < std::chrono::seconds(1)) return;
        // `done` is a fraction: 0.42 shows as " 42 %". The carriage return rewrites the same line.
        std::fprintf(stderr, "\rchaos-game: rendering %d x %d, %3.0f %%", job.size, job.size, 100 * done);
        shown = true;
    };
    explore::Picture picture;
    try {
        picture = explore::render(job.game, job.size, job.moves, region_read_again(), progress);
    } catch (const std::bad_alloc&) {
        // A quarter of a GiB at most, at the largest size.
        const double mib = static_cast<double>(explore::render_memory(job.size)) / (1 << 20);
        // Rounded up, so that the need is not understated: 2.3 MiB is said as 3.
        std::fprintf(stderr, "chaos-game: not enough memory to render %d x %d: it needs %.0f MiB\n", job.size, job.size,
                     std::ceil(mib));
        return 1;
    }
    // Ends the progress line, so that later messages start on their own.
    if (shown)
        std::fprintf(stderr, "\rchaos-game: rendering %d x %d, writing %s\n", job.size, job.size, job.output.c_str());
    // Only a remark: the picture is still written and the status can still be 0.
    if (const std::string refused = explore::refused_share(picture.refused, job.moves); !refused.empty())
        std::fprintf(stderr, "chaos-game: %s\n", refused.c_str());
    std::string error;
    // Can fail although the first check passed, for example when the disc fills up meanwhile.
    if (!write_colour_numbers_png(job.output, picture.size, picture.size, picture.pixels.data(), error)) {
        std::fprintf(stderr, "chaos-game: cannot write %s: %s\n", job.output.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
