#pragma once

#include "packer/YamlValue.h"

namespace kelvos::packer {

// A picture being painted: straight-alpha colours, row 0 at the top.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Color& At(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    const Color& At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    // Paints a list of shapes (docs/content.md, "Drawings"), anti-aliased. Their coordinates run
    // from (0, 0) at the top left to `view` at the bottom right.
    void Draw(const YamlValue& shapes, Vec2 view);

    // Paints one pixel over what is there. One outside the canvas is ignored.
    void Blend(int x, int y, const Color& color, float coverage);

    // Clear pixels take the colour of a neighbour, so that filtering leaves no
    // dark fringe.
    std::vector<Color32> ToPixels(bool bottomRowFirst) const;

private:
    void DrawShape(const YamlValue& shape, Vec2 view);
    Color Unfringed(int x, int y) const;

    int width;
    int height;
    std::vector<Color> pixels;
};

// Smooth noise in 0..1 with `period` bumps per unit; it repeats after one unit.
float TilingNoise(Vec2 point, int period, int octaves, uint32_t seed);

}  // namespace kelvos::packer
