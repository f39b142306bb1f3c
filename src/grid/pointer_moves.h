#pragma once
// The range moved by the pointer: the wheel zooms about the point under it,
// a drag pans by the distance dragged. Both keep the world point they start
// from at the pixel the pointer is at, on linear and logarithmic axes alike,
// and refuse a range that cannot be shown as the Zoom command does.

namespace curvessa {

// factor as for zoom: above 1 zooms in, below -1 zooms out by its size.
// (px, py) is a pixel of the graph area. Returns whether the range was kept.
bool zoomAbout(double factor, int px, int py);

// The world point under (fromX, fromY) moves to (toX, toY).
bool panByPixels(int fromX, int fromY, int toX, int toY);

}  // namespace curvessa
