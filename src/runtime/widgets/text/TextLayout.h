#pragma once

namespace kelvos::widgets {

class Font;
struct StyledText;

// A text broken into lines at one font size. All lengths are in units.
struct TextLayout {
    // From one baseline to the next, in ems.
    static constexpr float LINE_PITCH = 1.15f;
    static constexpr float UNLIMITED = std::numeric_limits<float>::max();

    struct Line {
        // The characters [begin, end) of the text.
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
    };

    // Breaks at line feeds, at blanks, and inside a word only when it alone is too wide.
    static TextLayout Build(const StyledText& text, const Font& font, float fontSize, float maxWidth);

    Vec2 Size() const;
    // How many lines of this size a box of that height holds; at least one.
    size_t LinesThatFit(float height) const;

    float fontSize = 0.0f;
    // Never empty.
    std::vector<Line> lines;
    // Each character's place from the start of its line, and its width.
    std::vector<float> offsets;
    std::vector<float> advances;
    bool splitsWords = false;
};

}  // namespace kelvos::widgets
