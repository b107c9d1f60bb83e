#include "app/program.h"
#include "gfx/layer.h"
#include "platform/window.h"

int main() {
    gfx::install_backend(gfx::make_window("Chaos Game"));
    init();
    run_screens(Screen::menu);
    gfx::end_program();
}
