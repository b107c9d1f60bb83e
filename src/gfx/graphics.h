// The whole drawing, input and waiting interface of the program.
//
// Coordinates are pixels of the active page, origin top left; anything outside
// the page is clipped. Colours are numbers 0-15 (see palette.h). Window events
// are processed only inside delay, mousedown and getch; every other call draws
// or reads state and never consumes input.
#pragma once

// Plain C functions, callable from C and C++ alike.
#ifdef __cplusplus
extern "C" {
#endif

// Opens the window (width x height drawing area) and resets every state:
// drawing colour 15, background 0, solid fill 15, text style font 0 size 1,
// page 0 active and visible. driver, mode and path are accepted and ignored.
void initgraph(int* driver, int* mode, const char* path, int width, int height);

void setcolor(int color);
void setbkcolor(int color);

// Paints the whole active page in the background colour.
void cleardevice();

// font: 0, 2, 3 or 5 (others draw as font 3); direction is always horizontal;
// sizes above 10 count as 10.
void settextstyle(int font, int direction, int size);

// Opaque text: each character cell is painted in the background colour, then
// its glyph in the drawing colour. (x, y) is the top-left of the first cell.
void outtextxy(int x, int y, const char* text);
// outtextxy of prefix followed by n in decimal, for a counter redrawn after
// every move: kept as its number until it is shown.
void outcounterxy(int x, int y, const char* prefix, int n);
int textwidth(const char* text);
int textheight(const char* text);

void line(int x0, int y0, int x1, int y1);
void rectangle(int left, int top, int right, int bottom);
// Ellipse outlined in the drawing colour and filled in solid colour 15.
void fillellipse(int x, int y, int x_radius, int y_radius);
void putpixel(int x, int y, int color);

// Two pages, 0 and 1. A page made active for the first time starts filled with
// the background colour of that moment.
void setactivepage(int page);
void setvisualpage(int page);
int getactivepage();
int getvisualpage();

// Returns after at least ms milliseconds, processing window events meanwhile.
void delay(int ms);

// The pointer's last known position over the drawing area (from the last move
// or press). Reading it processes no events.
int mousecurrentx();
int mousecurrenty();

// Processes pending window events; reports and clears the one-press record of
// the left or right button.
bool mousedown();

// Forgets recorded presses; events still waiting to be processed are kept.
// The pointer's position is kept too: a pointer resting on a button stays on it.
void clearmouse();

// Waits, processing events, until a typed character is queued; returns 0-255.
int getch();

#ifdef __cplusplus
}
#endif
