// The program as `main` runs it, with the scripted backend in place of the
// window, so that tests can run whole sessions in a working directory of their
// choice. Usage: scripted_session tour | long | close STATE
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "gfx/layer.h"
#include "process_figures.h"
#include "support/scripted_backend.h"

namespace {

// From the chooser: a drawing, its starting point, the press back.
void fixed_drawing(gfx::ScriptedBackend& s, int x, int y) {
    s.click(x, y);
    s.idle(2).press(500, 200).idle(2).press(1, 1);
}

void every_drawing(gfx::ScriptedBackend& s) {
    s.click(400, 310);  // menu: "+ Start"
    s.click(200, 210);  // three points
    s.press(500, 150).press(150, 850).press(850, 850).idle(1).press(480, 600).press(1, 1);
    s.click(200, 360);  // N points
    s.type("5\r").idle(12).press(500, 150).press(850, 400).press(700, 850).press(300, 850).press(150, 400);
    s.idle(1).press(500, 500).press(1, 1);
    for (auto [x, y] : {std::pair{200, 510}, {200, 660}, {700, 210}, {700, 360}, {700, 510}, {700, 660}})
        fixed_drawing(s, x, y);
    s.click(120, 885);  // back to the menu
    s.click(400, 460);  // credits
    s.idle(4).press(1, 1).idle(3);
    s.click(400, 390);  // explanation
    s.idle(1).press(1, 1);
}

void quit(gfx::ScriptedBackend& s) {
    s.then([] {
        std::printf("session complete\n");
        std::fflush(stdout);
    });
    s.click(540, 560);
}

// Scripts that reach STATE, then close the window.
bool reach(gfx::ScriptedBackend& s, const std::string& state) {
    if (state == "menu") return true;
    if (state == "explanation") return s.click(400, 390), true;
    if (state == "credits") return s.click(400, 460), s.idle(2), true;
    s.click(400, 310);
    if (state == "chooser") return true;
    if (state == "typing") return s.click(200, 360), s.type("1"), true;
    s.click(200, 210);
    if (state == "placing") return s.press(300, 300), true;
    s.press(500, 150).press(150, 850).press(850, 850);
    if (state == "picking") return true;
    s.idle(1).press(480, 600);
    if (state == "running") return true;
    if (state == "press-wait") return s.idle(3), true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    auto backend = std::make_unique<gfx::ScriptedBackend>();
    auto& s = *backend;
    s.exit_on_close = true;
    gfx::install_backend(std::move(backend));
    const double before = monotonic_ms();
    init();
    std::printf("start-up %.1f ms\n", monotonic_ms() - before);

    if (scenario == "tour") {
        every_drawing(s);
        quit(s);
    } else if (scenario == "long") {
        every_drawing(s);
        s.then([] { std::printf("resident after the first round %ld KiB\n", resident_kib()); });
        for (int i = 0; i < 10000; ++i) {
            s.click(400, 310);
            s.click(120, 885);
        }
        every_drawing(s);
        s.then([] { std::printf("resident at the end %ld KiB\n", resident_kib()); });
        quit(s);
    } else if (scenario == "close" && argc > 2 && reach(s, argv[2])) {
        s.then([] {
            std::printf("closing at %.3f\n", monotonic_ms());
            std::fflush(stdout);
        });
        s.close();
        s.idle(100).then([] { std::printf("still running after the close\n"); });
    } else {
        std::fprintf(stderr, "usage: scripted_session tour | long | close STATE\n");
        return 2;
    }
    std::fflush(stdout);
    run_screens(Screen::menu);
    return 0;
}
