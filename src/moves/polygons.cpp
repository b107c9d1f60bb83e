/*
 * Draws a polygon's labels, edges and vertex discs, and marks separate points, optionally
 * lettered.
 */
#include "polygons.h"

#include "gfx/graphics.h"

void draw_polygon(const Polygon& polygon, int label_font) {
    // Font 0 keeps the caller's text style, so label_size then goes unused.
    if (label_font != 0) settextstyle(label_font, 0, polygon.label_size);
    setcolor(8);
    for (int v = 0; v < polygon.count; ++v) {
        const char label[2] = {static_cast<char>('A' + v), 0};
        outtextxy(polygon.labels[v].x, polygon.labels[v].y, label);
    }
    for (int e = 0; e < polygon.count; ++e) {
        const point a = polygon.vertices[polygon.edges[e][0]], b = polygon.vertices[polygon.edges[e][1]];
        line(a.x, a.y, b.x, b.y);
    }
    // Drawn after the edges so the white fill covers the line ends meeting at each vertex.
    for (int v = 0; v < polygon.count; ++v) disc_marker(polygon.vertices[v]);
}

void mark_points(const point* points, int count, bool labelled) {
    for (int i = 0; i < count; ++i) {
        pixel_marker(points[i]);
        const char label[2] = {static_cast<char>('A' + i), 0};
        if (labelled) outtextxy(points[i].x - 30, points[i].y - 10, label);
    }
}
