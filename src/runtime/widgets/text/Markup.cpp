/*
 * Turns marked-up text into a flat list of characters, each with its own color, strike and link.
 * Parse walks the decoded characters and offers each bracketed piece to the open tags; a piece
 * they accept changes their state and is dropped, and one they refuse stays as text. Each
 * character then copies the state of that moment.
 */
#include "runtime/widgets/text/Markup.h"

namespace kelvos::widgets {

namespace {

// The tags that are open at one place in a text.
struct OpenTags {
    // False for what is no tag.
    bool Apply(const std::string& tag, std::vector<std::string>& links) {
        constexpr std::string_view LINK_PREFIX = "url=";
        constexpr size_t COLOR_DIGITS = 6;
        if (tag == "-") {
            // A closing tag with no color open is still a tag and vanishes from the text.
            if (!colors.empty()) {
                colors.pop_back();
            }
        } else if (tag == "s" || tag == "/s") {
            struck = tag == "s";
        } else if (tag == "/url") {
            link = -1;
        } else if (tag.starts_with(LINK_PREFIX)) {
            // The count before the push is the index of the new link. Links do not nest: a new one
            // replaces the one before.
            link = CountOf(links);
            links.push_back(tag.substr(LINK_PREFIX.size()));
        } else if (const auto color = tag.size() == COLOR_DIGITS ? Color::FromHex(tag) : std::nullopt) {
            colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }

    std::vector<Color> colors;
    bool struck = false;
    int32_t link = -1;
};

}  // namespace

StyledText StyledText::Parse(std::string_view markup) {
    const std::u32string codes = Text::Decode(markup);
    StyledText text;
    OpenTags open;
    for (size_t i = 0; i < codes.size(); ++i) {
        // The search stops at either bracket, so in "[[s]" the first bracket is text and "[s]" is
        // still a tag.
        const size_t close = codes[i] == U'[' ? codes.find_first_of(U"[]", i + 1) : std::u32string::npos;
        // Apply changes the state and must come last, once a closing bracket is certain.
        if (close != std::u32string::npos && codes[close] == U']' &&
            open.Apply(Text::Encode(codes.substr(i + 1, close - i - 1)), text.links)) {
            // The loop's own increment then steps past the closing bracket.
            i = close;
            continue;
        }
        Character character{.code = codes[i], .struck = open.struck, .link = open.link};
        // String tables write a line break as a backslash and an n.
        if (codes[i] == U'\\' && i + 1 < codes.size() && codes[i + 1] == U'n') {
            character.code = U'\n';
            ++i;
        }
        if (!open.colors.empty()) {
            character.color = open.colors.back();
        }
        text.characters.push_back(character);
    }
    return text;
}

// Neither tags nor a written backslash and n are resolved here.
StyledText StyledText::Plain(std::string_view plain) {
    StyledText text;
    for (const char32_t code : Text::Decode(plain)) {
        text.characters.push_back({.code = code});
    }
    return text;
}

}  // namespace kelvos::widgets
