#pragma once

namespace kelvos::widgets {

// The picture of one widget, in its own units: four vertices per quad, clockwise from the bottom left.
struct Quads {
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color = Color::White();
        // Whether the widget's colour multiplies this one. Its alpha always does.
        bool tinted = true;
    };

    void Add(const Rect& rect, const Rect& uv, const Color& color = Color::White(), bool tinted = true);

    std::vector<Vertex> vertices;
};

}  // namespace kelvos::widgets
