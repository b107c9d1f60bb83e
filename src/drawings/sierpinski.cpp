// The plain chaos game on points the user places: three labelled points, or
// a typed number of points each colouring the pixels it attracts.
#include <cstdlib>
#include <string>

#include "drawings.h"
#include "explore/random.h"
#include "moves/chaos_run.h"
#include "moves/polygons.h"

Screen sierpinski_3() {
    screen_reset();
    setcolor(8);
    settextstyle(3, 0, 3);
    show_prompt(350, 800, "Select 3 random points");
    int point_count = 1;
    point V[4] = {{-100, -100}, {-100, -100}, {-100, -100}, {-100, -100}};
    clearmouse();  // presses recorded before the placing
    settextstyle(3, 0, 2);
    while (point_count != 4) {
        // Where the press was made, not the sample taken before it.
        if (mousedown()) V[point_count++] = pointer();
        mark_points(V + 1, 3, true);
    }
    settextstyle(3, 0, 3);
    blank_string(350, 800, 52);
    show_prompt(350, 800, "Select starting point");
    point starting_point = pick_starting_point();
    blank_string(350, 800, 51);
    pixel_marker(starting_point);
    note_drawing_start({{V + 1, V + 4}, starting_point, random_numbers_drawn()});
    run_moves(
        starting_point, V, 100001, {200, 800}, [](point) { return random_number() % 3 + 1; }, [](int) { return 8; }, 1);
    press_wait();
    return Screen::start;
}

namespace {

// Screen readers hear the prompt with the digits typed so far.
void say_typed(const char* number, int digits) {
    const std::string typed = digits < 0 ? "nothing" : std::string(number, static_cast<std::size_t>(digits) + 1);
    announce(("Enter number of points(4 -> 10), typed " + typed).c_str());
}

// The number entry: two digits at most, Backspace, Enter; 4 to 10 accepted.
int read_point_count() {
    for (;;) {
        int c = 0;
        int digits = -1;
        char number[3] = "__";
        for (;;) {
            outtextxy(480, 600, number);
            if (c == 13) break;
            delay(1);
            c = getch();
            if (c >= '0' && c <= '9' && digits <= 0) {
                number[++digits] = static_cast<char>(c);
                say_typed(number, digits);
            } else if (c == 8 && digits >= 0) {
                number[digits--] = '_';
                say_typed(number, digits);
            }
        }
        int nr = 0;
        for (int d = 0; d <= digits; ++d) nr = nr * 10 + (number[d] - '0');
        if (nr >= 4 && nr <= 10) return nr;
        show_prompt(520, 600, nr <= 3 ? "Too low!" : "Too large!");
        delay(1300);
        blank_string(520, 600, 41);
    }
}

}  // namespace

Screen sierpinski_N() {
    point V[11] = {};
    screen_reset();
    setcolor(8);
    settextstyle(3, 0, 3);
    show_prompt(320, 800, "Enter number of points(4 -> 10)");
    outtextxy(480, 600, "__");  // the empty field, which the entry draws again as it starts
    const int nr = read_point_count();

    blank_string(320, 800, 63);
    blank_string(480, 600, 38);
    show_prompt(350, 800, "Select your random points");
    for (int point_count = 1; point_count <= nr;) {
        // Where the press was made, not the sample taken before it.
        if (mousedown()) V[point_count++] = pointer();
        mark_points(V + 1, point_count - 1, false);
    }

    clearmouse();  // presses recorded before the pick
    blank_string(350, 800, 68);
    show_prompt(350, 800, "Select starting point");
    point starting_point = pick_starting_point();
    blank_string(350, 800, 68);
    mark_points(V + 1, nr, false);
    pixel_marker(starting_point);
    note_drawing_start({{V + 1, V + 1 + nr}, starting_point, random_numbers_drawn()});
    run_moves(
        starting_point, V, 100001, {200, 800}, [nr](point) { return random_number() % nr + 1; },
        [](int die) { return die + 3; }, 1);
    press_wait();
    return Screen::start;
}
