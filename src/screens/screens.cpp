/*
 * Shows the main menu, the chooser, the explanation and the credits. Each screen function draws
 * its page, announces it in words, waits, and returns the screen to go to next, so none of them
 * calls another. The menu and the chooser take that answer from poll_hover_buttons, while the
 * explanation and the credits end at a press and go back to the menu. The chooser's labels,
 * buttons and announcement all come from the rows of screen_table that have a chooser place, which
 * keeps the three in one order.
 */
#include "screens.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "data/run_data.h"
#include "explore/random.h"
#include "gfx/graphics.h"
#include "kit/kit.h"

namespace {

// A text in colour 8 with its top-left corner.
struct Label {
    int x, y;
    const char* text;
};

// A reset cyan page with a title in font 3 at `title_size` and lines below it
// in font 3 at `lines_size`, all in colour 8.
void text_page(int title_size, Label title, int lines_size, std::span<const Label> lines) {
    screen_reset();
    setcolor(8);
    settextstyle(3, 0, title_size);
    outtextxy(title.x, title.y, title.text);
    // The style holds for all text drawn after it, so the title must be out before the size
    // changes.
    settextstyle(3, 0, lines_size);
    for (const Label& line : lines) outtextxy(line.x, line.y, line.text);
}

// No two rows overlap: the first ends at y = 355 where the second begins, and the others are 10
// apart. Only the first row's two rectangles differ, in their bottoms, 355 and 345.
constexpr HoverButton menu_buttons[] = {
    {330, 280, 550, 355, 330, 280, 550, 345, Screen::start},
    {330, 355, 550, 420, 330, 355, 550, 420, Screen::what},
    {330, 430, 550, 495, 330, 430, 550, 495, Screen::credits},
    {330, 505, 550, 570, 330, 505, 550, 570, Screen::quit},
};

// Each label starts 20 pixels right of and below its button's corner, as 350, 300 does for 330,
// 280. Only the numbers tie the two tables together, so move both.
constexpr Label menu_entries[] = {
    {350, 300, "+ Start"},
    {350, 375, "+ What is this?!"},
    {350, 450, "+ Credits"},
    {350, 525, "+ Quit"},
};

// The chooser's buttons: one per drawing in the screen table, then "<- Back".
const std::vector<HoverButton>& chooser_buttons() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<HoverButton> buttons = [] {
        // Framed where it opens.
        const auto button = [](const ChooserPlace& c, Screen target) {
            return HoverButton{c.left, c.top, c.right, c.bottom, c.left, c.top, c.right, c.bottom, target};
        };
        std::vector<HoverButton> all;
        for (const ScreenRow& row : screen_table)
            if (row.chooser) all.push_back(button(*row.chooser, row.screen));
        all.push_back(button(chooser_back, Screen::menu));
        return all;
    }();
    return buttons;
}

}  // namespace

Screen menu() {
    text_page(5, {340, 200, "Chaos Game"}, 3, menu_entries);
    announce("Start, What is this?!, Credits, Quit");
    // Either case of the letter opens the explorer, which has no button among menu_buttons.
    static constexpr Shortcut explore_key[] = {{"eE", Screen::explorer}};
    return poll_hover_buttons(menu_buttons, ForgetPresses::after_last_zone, explore_key);
}

Screen start() {
    screen_reset();
    setcolor(8);
    settextstyle(chooser_back.font, 0, 2);
    outtextxy(chooser_back.label_x, chooser_back.label_y, "<- Back");
    for (const ScreenRow& row : screen_table)
        if (const auto& c = row.chooser) {
            // Set for each label, since every chooser place names its own font.
            settextstyle(c->font, 0, 2);
            outtextxy(c->label_x, c->label_y, row.title);
        }
    // The drawings start in the script face of the forbidden region's label,
    // whichever label was drawn last.
    settextstyle(5, 0, 2);
    static const std::string spoken = [] {
        std::string all;
        for (const ScreenRow& row : screen_table)
            if (row.chooser) all += std::string(row.title) + ", ";
        return all + "Back";
    }();
    announce(spoken.c_str());
    return poll_hover_buttons(chooser_buttons(), ForgetPresses::at_pass_start);
}

namespace {

// The body of the explanation page, in drawing order.
const Label explanation_lines[] = {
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

}  // namespace

Screen what() {
    text_page(3, {340, 170, "What is the Chaos Game?"}, 2, explanation_lines);
    // Put together once: the page is shown again and again.
    static const std::string text = [] {
        std::string all;
        // The space stands for the line break on the page; without it the last word of a line
        // would run into the first of the next.
        for (const Label& line : explanation_lines) all += std::string(line.text) + " ";
        return all + "Press anywhere to return to the main menu.";
    }();
    announce(text.c_str());
    press_wait();
    return Screen::menu;
}

namespace {

// A zero counts as blank, so zero cells after the end of a short art row draw nothing.
bool lit(char c) { return c != 'M' && c != ' ' && c != 0 && c != '`'; }

void credits_frame(int page) {
    setactivepage(page);
    delay(100);
    setcolor(2);
    outtextxy(390, 200, "Made By");
    outtextxy(320, 300, "Velmor Quastian");
    // One colour for the whole frame, from 1 to 15: a remainder of 0 gives 1, so the art never
    // takes the background's 0. Each frame uses up a random number, so the time spent here shifts
    // what later drawings get.
    const int color = random_number() % 15 + 1;
    for (int i = 0; i < art_rows_read; ++i)
        for (int j = 0; j < art_line_capacity; ++j)
            if (lit(ILLUMINATTI[i][j])) putpixel(340 + j, 400 + 2 * i, color);
    setvisualpage(page);
}

}  // namespace

Screen credits() {
    setbkcolor(0);
    setcolor(0);  // each frame sets the colour it draws in
    cleardevice();
    settextstyle(2, 0, 10);
    announce("Made By Velmor Quastian, over ASCII art in changing colours. Press anywhere to return to the main menu.");
    // Frames go to pages 0 and 1 in turn, each shown once complete. The mouse is looked at after
    // both, so a press ends the screen only at the end of a pair, at least 200 ms long.
    do {
        credits_frame(0);
        credits_frame(1);
    } while (!mousedown());
    return Screen::menu;
}
