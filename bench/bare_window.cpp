// The bare twin of the window's build-up: a plain SDL window, no layer, the
// same moves and rand() calls as square_1 written straight into the window
// surface, and each row's changed span presented at the same pace (800 moves
// every 16 ms). What the program costs above this is its own.
//   bare_window run    CPU per build-up frame, in ms
//   bare_window hurry  a press 500 ms into the build-up: ms until the rest of
//                      the moves are done and the surface is filled and shown
//   bare_window explore [SETTINGS]  an explorer's game (by default as
//                      window_probe explore's) in 125 frames, as the explorer
//                      shows it: CPU per cent of the build-up's time, and per frame
//   bare_window canvas SIDE [SETTINGS]  a window of SIDE pixels a side given
//                      the game's moves (by default 10^6 of the pentagon's),
//                      scaled to it, in 125 frames, each frame the whole
//                      window presented: the main thread's CPU in a frame,
//                      the longest and the median, and frames a second
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bare_moves.h"
#include "explore/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpu_ms() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

constexpr int side = 1000, frames = 125, frame_ms = 16;
constexpr Uint32 cyan = 0x00AAAA, dark_grey = 0x555555;

struct Surface {
    SDL_Window* window;
    SDL_Surface* surface;
    Uint32* pixel(int x, int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + x;
    }
    void fill(Uint32 colour) const {
        for (int y = 0; y < side; ++y) std::fill_n(pixel(0, y), side, colour);
        SDL_UpdateWindowSurface(window);
    }
};

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The twin of a window of any size: its moves into the surface, the whole
// surface presented each frame.
int canvas_twin(int window_side, const explore::Game& game) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, window_side, window_side, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, cyan);
    SDL_UpdateWindowSurface(window);
    SDL_Delay(200);
    SDL_PumpEvents();
    BareGameMoves moves(game, window_side);
    const int per_frame = static_cast<int>(game.moves / frames);
    std::vector<double> work;
    const auto started = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const double began = thread_cpu_ms();
        SDL_PumpEvents();
        SDL_LockSurface(surface);
        for (int i = 0; i < per_frame; ++i) {
            int die = 0;
            const point p = moves.next(die);
            if (p.x < 0 || p.y < 0 || p.x >= window_side || p.y >= window_side) continue;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + p.y * surface->pitch)[p.x] =
                dark_grey + static_cast<Uint32>(die);
        }
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window);
        work.push_back(thread_cpu_ms() - began);
        const auto due = started + std::chrono::milliseconds((frame + 1) * frame_ms);
        if (Clock::now() < due) SDL_Delay(static_cast<Uint32>(std::max<long long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count())));
    }
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    std::sort(work.begin(), work.end());
    std::printf("longest_work %.2f median_work %.2f fps %.1f\n", work.back(), work[work.size() / 2], 1000 * frames / wall);
    SDL_Quit();
    return 0;
}

bool press_waiting() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "canvas") == 0)
        return canvas_twin(std::atoi(argv[2]), explore::read_settings(argc > 3 ? argv[3] : "preset=pentagon-phi").game);
    const bool hurry = argc > 1 && std::strcmp(argv[1], "hurry") == 0;
    std::optional<BareGameMoves> game_moves;
    int moves_per_frame = 800;
    if (argc > 1 && std::strcmp(argv[1], "explore") == 0) {
        const explore::Game game =
            explore::read_settings(argc > 2 ? argv[2] : "v=5 r=1/phi rule=not-neighbour colour=target moves=1e7").game;
        game_moves.emplace(game, side);
        moves_per_frame = game.moves / frames;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Surface s{SDL_CreateWindow("bare", 0, 0, side, side, SDL_WINDOW_SHOWN), nullptr};
    if (!s.window) return 1;
    s.surface = SDL_GetWindowSurface(s.window);
    s.fill(cyan);
    SDL_Delay(200);
    SDL_PumpEvents();

    BareSquareMoves moves;
    std::vector<int> row_x0(side), row_x1(side);
    const auto started = Clock::now();
    const double cpu_before = cpu_ms();
    Clock::time_point pressed_at{};
    bool hurried = false;
    int frame = 0;
    for (; frame < frames; ++frame) {
        std::fill(row_x0.begin(), row_x0.end(), side);
        std::fill(row_x1.begin(), row_x1.end(), -1);
        SDL_LockSurface(s.surface);
        const int count = hurried ? (frames - frame) * moves_per_frame : moves_per_frame;
        for (int i = 0; i < count; ++i) {
            int die = 0;
            const point p = game_moves ? game_moves->next(die) : moves.next();
            *s.pixel(p.x, p.y) = dark_grey + static_cast<Uint32>(die);
            row_x0[p.y] = std::min(row_x0[p.y], p.x);
            row_x1[p.y] = std::max(row_x1[p.y], p.x);
        }
        SDL_UnlockSurface(s.surface);
        if (hurried) break;
        int top = side, bottom = -1, left = side, right = -1;
        for (int y = 0; y < side; ++y)
            if (row_x0[y] <= row_x1[y]) {
                top = std::min(top, y), bottom = y;
                left = std::min(left, row_x0[y]), right = std::max(right, row_x1[y]);
            }
        // The bounding rectangle of the changed spans, as the program presents.
        if (bottom >= 0) {
            const SDL_Rect r{left, top, right - left + 1, bottom - top + 1};
            SDL_UpdateWindowSurfaceRects(s.window, &r, 1);
        }
        if (hurry && !hurried && Clock::now() - started >= std::chrono::milliseconds(500)) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&e);
            pressed_at = Clock::now();
        }
        const auto due = started + std::chrono::milliseconds((frame + 1) * frame_ms);
        // Waiting for a press looks every millisecond; else one sleep.
        while (Clock::now() < due) {
            if (hurry && press_waiting()) {
                hurried = true;
                break;
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
            SDL_Delay(hurry ? 1 : static_cast<Uint32>(std::max<long long>(1, wait)));
        }
    }
    if (hurry) {
        s.fill(cyan);  // the chooser's page, in its background
        std::printf("%.2f\n", std::chrono::duration<double, std::milli>(Clock::now() - pressed_at).count());
    } else {
        const double cpu = cpu_ms() - cpu_before;
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        std::printf("cpu %.2f cpu_per_frame %.3f\n", 100 * cpu / wall, cpu / frame);
    }
    SDL_Quit();
    return 0;
}
