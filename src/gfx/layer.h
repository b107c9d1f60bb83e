// What the program's start-up, tests and tools need from the layer beyond the
// drawing interface: choosing the backend, reading pages back, showing a
// run's progress.
#pragma once

#include <cstdint>
#include <memory>

#include "backend.h"
#include "page.h"

namespace gfx {

// Installs the backend that the next initgraph opens. Without one, initgraph
// ends the program with a message.
void install_backend(std::unique_ptr<Backend> backend);
Backend* backend();

// Ends the process with status 0 at once, printing nothing: the window and
// the data files are released by the process ending, not torn down first.
[[noreturn]] void end_program();

// Reads page 0 or 1 back as colour numbers.
const Page& page(int p);

// Off: every text is drawn the moment it is asked for (for comparisons).
void set_deferred_text(bool on);

// Drawings call this every few hundred moves of a run, which processes no
// events: the window shows the run's progress once a frame is due.
void run_progress();

}  // namespace gfx
