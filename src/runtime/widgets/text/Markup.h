#pragma once

namespace kelvos::widgets {

// A text with its markup resolved into a style for each character.
//
// The tags are "[rrggbb]" and "[-]", which nest, "[s]" and "[/s]", and "[url=address]" and "[/url]".
// Anything else in brackets is text, since players write some of it.
struct StyledText {
    struct Character {
        char32_t code = 0;
        std::optional<Color> color;
        bool struck = false;
        // An index into `links`, or -1.
        int32_t link = -1;
    };

    static StyledText Parse(std::string_view markup);
    static StyledText Plain(std::string_view text);

    std::vector<Character> characters;
    std::vector<std::string> links;
};

}  // namespace kelvos::widgets
