// The real window of the platform the program is built for: an SDL window on
// a desktop (sdl/sdl_window.cpp), the page's canvas in a browser (web/web_window.cpp).
#pragma once

#include <memory>

#include "gfx/backend.h"

namespace gfx {

std::unique_ptr<Backend> make_window(const char* title);

}  // namespace gfx
