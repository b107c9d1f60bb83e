/*
 * Turns the command line into one of three outcomes: an immediate exit, a render without the
 * window set up below, or the screens run in a window from the one the command names.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#ifndef __EMSCRIPTEN__
#include "app/render_command.h"
#include "app/save_picture.h"
#endif
#include "explore/link.h"
#include "gfx/layer.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    const Command command = read_command_line(std::vector<std::string>(argv + 1, argv + argc));
    std::fputs(command.out.c_str(), stdout);
    std::fputs(command.err.c_str(), stderr);
    // A negative status means carry on; 0 or more ends here, once both texts are written.
    if (command.exit_status >= 0) return command.exit_status;
    if (command.render) {
#ifdef __EMSCRIPTEN__
        return 2;  // the page has no files to write
#else
        return run_render(*command.render);
#endif
    }
    if (command.explore) explore::offer_game(*command.explore);
#ifndef __EMSCRIPTEN__
    gfx::set_save_handler(save_shown_picture);
#endif
    gfx::set_copy_handler(copy_shown_settings);
    gfx::install_backend(gfx::make_window("Chaos Game"));
    init();
    run_screens(command.first);
    gfx::end_program();
}
