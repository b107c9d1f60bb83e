// What the program's start-up, tests and tools need from the layer beyond the
// drawing interface: choosing the backend, reading pages back, counters.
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

// Reads page 0 or 1 back as colour numbers.
const Page& page(int p);

// Off: every text is drawn the moment it is asked for (for comparisons).
void set_deferred_text(bool on);

// Sees every pixel and text the program draws, at the moment it asks.
class DrawObserver {
public:
    virtual ~DrawObserver() = default;
    virtual void on_pixel(int x, int y, int colour) = 0;
    virtual void on_text(int x, int y, const char* text) = 0;
};
void set_observer(DrawObserver* observer);

struct Counters {
    std::uint64_t event_calls = 0;  // calls that processed window events
};
const Counters& counters();

}  // namespace gfx
