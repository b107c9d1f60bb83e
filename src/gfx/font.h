// Faces behind the font numbers, rendered with FreeType into cached one-bit
// glyphs. Each (font, size) pair has a fixed cell height; every character has
// its own advance, digits share one advance so that counters never shrink.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

struct TextStyle {
    int font = 0;
    int size = 1;
    bool operator==(const TextStyle&) const = default;
    auto operator<=>(const TextStyle&) const = default;
};

struct CellSize {
    int width;   // average advance
    int height;  // exact cell height
};

// The cell a style is laid out for; sizes outside 1-10 count as 1 or 10.
CellSize cell_size(TextStyle style);
TextStyle normalised(TextStyle style);

struct Glyph {
    int advance = 0;
    int left = 0;  // ink offset from the cell's top-left corner
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;  // width * height, 1 where the glyph is drawn
};

class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Finds and opens the faces; on failure says which one is missing.
    bool load(std::string& error);

    const Glyph& glyph(TextStyle style, unsigned char code);
    int height(TextStyle style) { return cell_size(normalised(style)).height; }
    int width(TextStyle style, const char* text);

private:
    struct Face;
    struct Sized;
    Sized& sized(TextStyle style);

    std::unique_ptr<Face> faces_[3];  // sans, script, mono
    std::map<TextStyle, std::unique_ptr<Sized>> sized_;
    TextStyle last_style_{-1, -1};  // the style asked for last, found without a map lookup
    Sized* last_sized_ = nullptr;
    void* library_ = nullptr;
};

}  // namespace gfx
