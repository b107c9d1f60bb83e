// What the program's start-up, tests and tools need from the layer beyond the
// drawing interface: choosing the backend, reading pages back, showing a
// run's progress.
#pragma once

#include <cstdint>
#include <memory>

#include "backend.h"
#include "page.h"
#include "text_styles.h"

namespace gfx {

// Installs the backend that the next initgraph opens. Without one, initgraph
// ends the program with a message.
void install_backend(std::unique_ptr<Backend> backend);
Backend* backend();

// Ends the process with status 0 at once, printing nothing: the window and
// the data files are released by the process ending, not torn down first.
[[noreturn]] void end_program();

// Tells the backend, for screen readers, what the screen shows and what can
// be done there.
void describe_screen(const char* text);

// Whether the window shows a screen's picture without the controls beside
// it (Backend::picture_alone).
bool picture_alone();

// A window shows a page pixel as `factor` (2 or 3) device pixels across, or
// scaled from that: texts are also drawn at that factor from now on.
void keep_fine_text(int factor);

// The keyboard. On, as on every screen but the button screens: an arrow
// moves the pointer and shows a cursor there, and Enter or Space presses
// where it points (but while getch waits). Off, those keys queue for
// take_navigation_key (NavigationKey, Tab, Enter, Escape, Space), taken out
// of the characters getch reads; move_pointer puts the pointer where they
// lead.
void set_keys_move_pointer(bool on);
int take_navigation_key();
// The oldest queued character that is one of `keys` (a screen's shortcut),
// or 0; the other characters stay queued for getch.
int take_shortcut(const char* keys);
// The oldest queued key of any kind (a character 0-255 or a NavigationKey),
// or 0: what a field being typed into reads.
int take_any_key();
// Whether `key` was queued (a NavigationKey, say); the oldest such is taken.
bool take_key(int key);
// The text a paste brings, from the desktop's clipboard.
std::string clipboard_text();
void move_pointer(int x, int y);
// A turn of the mouse wheel or a pinch, taken from the queue: magnifying by
// `thousandths` / 1000 (2000 a notch in, 500 out) around (x, y); false if
// none came.
bool take_zoom(int& x, int& y, int& thousandths);
// Where the pointer was and how far it moved with the button (or a finger)
// held since last asked, in page pixels; false if it did not.
bool take_drag(int& from_x, int& from_y, int& dx, int& dy);

// Ctrl+S, wherever the program looks at the window, calls the handler set
// here (the desktop writes a PNG, the page downloads one); save_picture
// calls it at once.
using SaveHandler = void (*)();
void set_save_handler(SaveHandler handler);
void save_picture();

// Ctrl+C, wherever the program looks at the window, calls the handler set
// here (the settings text of what is shown); copy_shown calls it at once.
// copy_text puts a text on the desktop's clipboard, saying so (nullptr:
// says there is nothing to copy).
using CopyHandler = void (*)();
void set_copy_handler(CopyHandler handler);
void copy_shown();
void copy_text(const char* text);

// The screen has work of its own to go on with between its polls (the
// explorer filling in its picture): the next poll takes what has come and
// does not wait for more, however quiet the window, unless the frame has had
// its share of work (frame_spent): then it waits, taking events as they
// come, until the next frame is due. With next_frame, it waits so whatever
// the share spent (work too large to share a frame with more).
void work_waiting(bool next_frame = false);
// Milliseconds on the backend's clock (a headless one's is virtual).
std::uint64_t clock_ms();

// The drawing colour, background colour and text style, read and set again:
// a text drawn later in them looks as if it had been drawn when they were read.
struct Pen {
    int colour = 15, background = 0;
    TextStyle style;
};
Pen pen();
void set_pen(const Pen& pen);

// Reads page 0 or 1 back as colour numbers.
const Page& page(int p);
// Page `to` becomes a copy of page `from`, its finer text too.
void copy_page(int from, int to);

// Off: every text is drawn the moment it is asked for (for comparisons).
void set_deferred_text(bool on);

// A paced backend (a window) is shown at most one frame every paced_frame_ms.
inline constexpr int paced_frame_ms = 16;

// A run's moves process no events. In a window they are shown building up at
// this pace, one frame per call of run_progress; a button press waiting in the
// queue makes the rest of the run go at once. Headless runs are not paced and
// show nothing until the run has ended.
inline constexpr int paced_moves_per_second = 50000;
void run_begin();
void run_progress(int moves_done);
// A frame of a paced run, or of a screen's own work, holds at most this
// much of its moves' time: past it the frame is shown and the moves go on in
// the next, so a build-up too large for its pace takes longer and no frame
// is ever held up.
inline constexpr int frame_moves_ms = 6;
// Whether the work since the frame began (the last frame shown or due, or a
// run's start or last sleep) has used it; never for a backend not paced.
bool frame_spent();
void run_end();
// Milliseconds since the run began, on the backend's clock (a headless run
// takes none).
std::uint64_t run_ms();

// Pausing, stepping and slowing a run in a window (a headless run has none
// of it): the key typed for it (Backend::take_run_key, or an S or P typed
// before it began); a wait of up to ms
// with the changes shown first, true when a press is waiting (the rest of
// the run then goes at once, as ever); the pace counted on from now, as if
// run_progress(moves_done) were due now; the marks of the steps shown over
// the page from the next frame on.
int run_key();
bool run_wait(int ms);
// Whether a press came: the rest of the run goes at once.
bool run_hurried();
void run_repace(int moves_done);
void show_steps(const StepMarks& marks);

}  // namespace gfx
