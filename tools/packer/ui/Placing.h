#pragma once

namespace kelvos::packer {

struct Line;

// A length or a coordinate on a screen of any size: its value at the design size, and its share of
// whatever the screen has more.
struct Elastic {
    Elastic operator+(Elastic other) const { return {fixed + other.fixed, share + other.share}; }
    Elastic operator-(Elastic other) const { return {fixed - other.fixed, share - other.share}; }
    Elastic operator*(float factor) const { return {fixed * factor, share * factor}; }

    float fixed = 0.0f;
    float share = 0.0f;
};

// A rectangle about some object's origin. Index 0 is across and 1 is up.
struct LayoutBox {
    static LayoutBox Centered(Vec2 size);

    Vec2 Center() const { return {center[0].fixed, center[1].fixed}; }
    Vec2 Size() const { return {size[0].fixed, size[1].fixed}; }

    std::array<Elastic, 2> center;
    std::array<Elastic, 2> size;
};

// The boxes of a line's children within `inner`, the line's own box, in their order.
std::vector<LayoutBox> PlaceChildren(const Line& parent, const std::vector<const Line*>& children,
                                     const LayoutBox& inner);

// A size such as "*-20x50%", within a parent of that size.
Vec2 ResolveSize(const std::string& text, Vec2 parentSize, const Line& line);

// Whether a label has no box, and grows with its text.
bool IsFreeLabel(const Line& line, const Line& parent);

}  // namespace kelvos::packer
