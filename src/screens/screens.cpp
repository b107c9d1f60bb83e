#include "screens.h"

#include <cstdlib>

#include "app/common.h"
#include "gfx/graphics.h"

namespace {

// Inside when left < x < right and top < y < bottom; the frame is lit in
// colour 8 and put out in colour 3 over the cyan page.
struct HoverButton {
    int left, top, right, bottom;
    int frame_left, frame_top, frame_right, frame_bottom;
    Screen target;

    bool inside(point p) const { return left < p.x && p.x < right && top < p.y && p.y < bottom; }
    void draw_frame(int colour) const {
        setcolor(colour);
        rectangle(frame_left, frame_top, frame_right, frame_bottom);
    }
};

// Keeps the frame lit while the pointer stays in the zone; true on a press.
// `sample` is updated to the pointer's latest position.
bool hover(const HoverButton& button, point& sample) {
    while (button.inside(sample)) {
        delay(1);
        button.draw_frame(8);
        sample = pointer();
        if (mousedown()) return true;
    }
    return false;
}

struct Label {
    int x, y;
    const char* text;
};

constexpr HoverButton menu_buttons[] = {
    {330, 280, 550, 355, 330, 280, 550, 345, Screen::start},
    {330, 355, 550, 420, 330, 355, 550, 420, Screen::what},
    {330, 430, 550, 495, 330, 430, 550, 495, Screen::credits},
    {330, 505, 550, 570, 330, 505, 550, 570, Screen::quit},
};

constexpr Label menu_entries[] = {
    {350, 300, "+ Start"},
    {350, 375, "+ What is this?!"},
    {350, 450, "+ Credits"},
    {350, 525, "+ Quit"},
};

constexpr HoverButton chooser_buttons[] = {
    {80, 180, 440, 250, 80, 180, 440, 250, Screen::sierpinski_3},
    {80, 330, 440, 400, 80, 330, 440, 400, Screen::sierpinski_N},
    {80, 480, 440, 550, 80, 480, 440, 550, Screen::square_1},
    {80, 630, 440, 700, 80, 630, 440, 700, Screen::square_2},
    {580, 180, 940, 250, 580, 180, 940, 250, Screen::square_3},
    {580, 330, 940, 400, 580, 330, 940, 400, Screen::pentagon_1},
    {580, 480, 940, 550, 580, 480, 940, 550, Screen::pentagon_2},
    {580, 630, 940, 700, 580, 630, 940, 700, Screen::nebunie},
    {85, 860, 180, 910, 85, 860, 180, 910, Screen::menu},
};

constexpr Label chooser_entries[] = {
    {100, 200, "Sierpinski's Triangle (3 points)"}, {100, 350, "Sierpinski's Triangle (N points)"},
    {100, 500, "Restricted Chaos Game Square 1"},   {100, 650, "Restricted Chaos Game Square 2"},
    {600, 200, "Restricted Chaos Game Square 3"},   {600, 350, "Restricted Chaos Game Pentagon 1"},
    {600, 500, "Restricted Chaos Game Pentagon 2"}, {100, 870, "<- Back"},
};

}  // namespace

Screen menu() {
    screen_reset();
    setcolor(8);
    settextstyle(3, 0, 5);
    outtextxy(340, 200, "Chaos Game");
    settextstyle(3, 0, 3);
    for (const Label& entry : menu_entries) outtextxy(entry.x, entry.y, entry.text);
    for (;;) {
        delay(1);
        point sample = pointer();
        for (const HoverButton& button : menu_buttons) {
            if (hover(button, sample)) return button.target;
            if (&button == &menu_buttons[std::size(menu_buttons) - 1]) clearmouse();
            button.draw_frame(3);
        }
    }
}

Screen start() {
    screen_reset();
    setcolor(8);
    settextstyle(3, 0, 2);
    for (const Label& entry : chooser_entries) outtextxy(entry.x, entry.y, entry.text);
    settextstyle(5, 0, 2);
    outtextxy(600, 650, "Yo, I heard you like fractals");
    for (;;) {
        delay(1);
        point sample = pointer();
        clearmouse();
        for (const HoverButton& button : chooser_buttons) {
            if (hover(button, sample)) return button.target;
            button.draw_frame(3);
        }
    }
}

const ExplanationLine explanation_lines[11] = {
    {100, 300, "Chaos game is the name of a way to draw a fractal with nothing but a polygon and one point"},
    {50, 350, "picked at random somewhere inside it. From that point the game builds a long sequence of points,"},
    {50, 400, "one after another: every new point lies a fixed fraction of the way from the point before it to"},
    {50, 450, "a corner of the polygon, and which corner it heads for is left to chance at every single step."},
    {50, 500, "Play this many thousands of times, put a dot wherever the point lands and leave out the first"},
    {50, 550, "handful of dots, which are still on their way in from the start, and what remains on the page"},
    {50, 600, "is very often, though not always, a fractal."},
    {100, 650, "On a square, with any corner allowed at every step, the dots just fill the square evenly."},
    {50, 700, "Forbid some corners, for instance the corner that was used last, and fractals appear at once;"},
    {50, 750, "forbid the moving point a whole region of the square instead, and the shape of that region comes"},
    {50, 800, "back again and again, smaller and smaller, as a fractal spread all over the square."},
};

Screen what() {
    screen_reset();
    setcolor(8);
    settextstyle(3, 0, 3);
    outtextxy(340, 170, "What is the Chaos Game?");
    settextstyle(3, 0, 2);
    for (const ExplanationLine& l : explanation_lines) outtextxy(l.x, l.y, l.text);
    press_wait();
    return Screen::menu;
}

namespace {

bool lit(char c) { return c != 'M' && c != ' ' && c != 0 && c != '`'; }

void credits_frame(int page) {
    setactivepage(page);
    delay(100);
    setcolor(2);
    outtextxy(390, 200, "Made By");
    outtextxy(320, 300, "Velmor Quastian");
    const int color = rand() % 15 + 1;
    for (int i = 0; i < art_rows_read; ++i)
        for (int j = 0; j < art_line_capacity; ++j)
            if (lit(ILLUMINATTI[i][j])) putpixel(340 + j, 400 + 2 * i, color);
    setvisualpage(page);
}

}  // namespace

Screen credits() {
    setbkcolor(0);
    setcolor(0);
    cleardevice();
    settextstyle(2, 0, 10);
    do {
        credits_frame(0);
        credits_frame(1);
    } while (!mousedown());
    return Screen::menu;
}
