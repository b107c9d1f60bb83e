/*
 * Turns desktop settings, usable screen space and typed UTF-8 into a scale, a square window's side
 * and key events, with no state kept between calls.
 */
#include "desktop_rules.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gfx {

double desktop_scale(const char* x_resources, const char* gdk_scale) {
    double scale = 0;
    if (x_resources)
        if (const char* dpi = std::strstr(x_resources, "Xft.dpi:")) scale = std::atof(dpi + 8) / 96;
    if (scale <= 0 && gdk_scale) scale = std::atoi(gdk_scale);
    // A scale outside 1-8 becomes 1, not the nearest bound: 144 dpi gives 1.5, but 960 dpi gives
    // 10 and so 1.
    return scale >= 1 && scale <= 8 ? scale : 1;
}

int fitting_side(int wanted, int usable_width, int usable_height, const Borders& frame) {
    int side = wanted;
    if (usable_width > 0 && usable_height > 0)
        side = std::min({side, usable_width - frame.left - frame.right, usable_height - frame.top - frame.bottom});
    return std::max(side, 1);
}

void typed_keys(const char* utf8, std::vector<Event>& events) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    for (; *s; ++s) {
        int code = -1;
        if (*s < 0x80) {
            code = *s;
        } else if ((*s & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
            // Bytes C3 A9 give (3 << 6) | 0x29 = 233; longer sequences match neither branch, byte
            // by byte, and add no key.
            const int cp = ((*s & 0x1F) << 6) | (s[1] & 0x3F);
            ++s;
            // An overlong form (a character below 0x80 in two bytes) is not UTF-8.
            if (cp >= 0x80 && cp < 256) code = cp;
        }
        if (code >= 0) events.push_back({Event::Kind::key, 0, 0, Button::left, code});
    }
}

}  // namespace gfx
