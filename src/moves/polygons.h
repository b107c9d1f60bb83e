// The fixed square and pentagon, with their labels and edges.
#pragma once

#include "kit/kit.h"

struct Polygon {
    int count;
    point vertices[5];
    point labels[5];
    int label_size;   // text size of the labels, font 3
    int edges[5][2];  // vertex pairs, in drawing order
};

inline constexpr Polygon square{
    4,
    {{150, 150}, {850, 150}, {850, 850}, {150, 850}},
    {{115, 115}, {870, 115}, {870, 860}, {120, 860}},
    4,
    {{0, 1}, {1, 2}, {2, 3}, {3, 0}},
};

inline constexpr Polygon pentagon{
    5,
    {{500, 100}, {120, 376}, {265, 824}, {735, 824}, {880, 376}},
    {{493, 61}, {87, 362}, {250, 835}, {740, 832}, {900, 365}},
    3,
    {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}},
};

// Labels "A", "B", ... in colour 8, then the edges, then a disc marker at
// every vertex. Labels use font `label_font` at the polygon's label size, or
// the current text style when label_font is 0.
void draw_polygon(const Polygon& polygon, int label_font);

// A 6 x 6 block marker at each of `count` placed points and, labelled, its
// letter ("A" for the first) in the current text style to its left.
void mark_points(const point* points, int count, bool labelled);
