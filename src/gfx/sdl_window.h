// The real window: SDL2, presenting through the window surface.
#pragma once

#include <memory>

#include "backend.h"

namespace gfx {

std::unique_ptr<Backend> make_sdl_window(const char* title);

}  // namespace gfx
