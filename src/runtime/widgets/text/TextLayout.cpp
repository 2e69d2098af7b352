/*
 * Breaks styled text into lines in one greedy pass, placing each character after the one before
 * it. On overflow the line is cut back to its latest break, and the characters after that are
 * measured again on the new line, overwriting their earlier offsets. Offsets and advances share
 * the text's indices.
 */
#include "runtime/widgets/text/TextLayout.h"

#include "runtime/widgets/text/Font.h"
#include "runtime/widgets/text/Markup.h"

namespace kelvos::widgets {

namespace {

// Scripts that are written without blanks may break before any character.
bool BreaksAnywhere(char32_t code) {
    constexpr char32_t FIRST_IDEOGRAPHIC = 0x2E80;
    constexpr char32_t LAST_IDEOGRAPHIC = 0x9FFF;
    return code >= FIRST_IDEOGRAPHIC && code <= LAST_IDEOGRAPHIC;
}

}  // namespace

TextLayout TextLayout::Build(const StyledText& text, const Font& font, float fontSize, float maxWidth) {
    const std::vector<StyledText::Character>& characters = text.characters;
    TextLayout layout;
    layout.fontSize = fontSize;
    layout.offsets.resize(characters.size());
    layout.advances.resize(characters.size());

    Line line;
    // The line as it would be if it ended at its latest blank, and where the next would begin.
    std::optional<Line> upToBreak;
    size_t afterBreak = 0;
    size_t i = 0;
    const auto finish = [&](const Line& finished, size_t next) {
        // The finished line may be the current one itself, so it is stored before that is reset.
        layout.lines.push_back(finished);
        line = {next, next, 0.0f};
        upToBreak.reset();
        i = next;
    };

    while (i < characters.size()) {
        const char32_t code = characters[i].code;
        if (code == U'\n') {
            finish(line, i + 1);
            continue;
        }
        const bool first = i == line.begin;
        if (!first && (code == U' ' || BreaksAnywhere(code))) {
            // With room for four characters, "ab cd" keeps "ab" at the blank; when "d" overflows,
            // that line is stored and reading resumes at "c". A blank at a break belongs to
            // neither line.
            upToBreak = line;
            afterBreak = code == U' ' ? i + 1 : i;
        }
        const float start = first ? 0.0f : line.width + font.Kerning(characters[i - 1].code, code) * fontSize;
        const float advance = code < U' ' ? 0.0f : font.Advance(code) * fontSize;
        // The first character of a line is accepted at any width; otherwise a narrow box would
        // never get past it.
        if (!first && start + advance > maxWidth) {
            // Must be read before finish clears the break.
            layout.splitsWords = layout.splitsWords || !upToBreak;
            finish(upToBreak.value_or(line), upToBreak ? afterBreak : i);
            continue;
        }
        layout.offsets[i] = start;
        layout.advances[i] = advance;
        line.width = start + advance;
        line.end = ++i;
    }
    // Also gives an empty text its one line, and a closing line feed an empty line after it.
    layout.lines.push_back(line);
    return layout;
}

Vec2 TextLayout::Size() const {
    float width = 0.0f;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
    }
    // Three lines at size 20 are 20 * (1 + 1.15 * 2) = 66 high. With no lines the unsigned count
    // would wrap.
    return {width, fontSize * (1.0f + LINE_PITCH * static_cast<float>(lines.size() - 1))};
}

size_t TextLayout::LinesThatFit(float height) const {
    // The first line needs the font size and each further one a pitch: a height of 70 at size 20
    // gives 50 / 23, so two more lines.
    return 1 + static_cast<size_t>(std::max(FloorToInt((height - fontSize) / (fontSize * LINE_PITCH)), 0));
}

}  // namespace kelvos::widgets
