/*
 * Decodes a text into code points and refuses it if one of them is hidden or a control character;
 * an empty text passes.
 */
#include "game/staticdata/cells/ShownText.h"

namespace kelvos::ShownText {

namespace {

// The characters from 0x200C to 0x200F fall between the tested values and so pass. Widening a
// range over them would refuse the joiners and direction marks that MayBeShown accepts.
bool IsHiddenOrControl(char32_t character) {
    constexpr char32_t LAST_C0 = 0x1F;
    constexpr char32_t DELETE = 0x7F;
    constexpr char32_t LAST_C1 = 0x9F;
    constexpr char32_t ZERO_WIDTH_SPACE = 0x200B;
    constexpr char32_t LINE_SEPARATOR = 0x2028;
    constexpr char32_t PARAGRAPH_SEPARATOR = 0x2029;
    constexpr char32_t FIRST_EMBEDDING = 0x202A;
    constexpr char32_t LAST_OVERRIDE = 0x202E;
    constexpr char32_t WORD_JOINER = 0x2060;
    constexpr char32_t FIRST_ISOLATE = 0x2066;
    constexpr char32_t LAST_ISOLATE = 0x2069;
    constexpr char32_t BYTE_ORDER_MARK = 0xFEFF;
    return character <= LAST_C0 || (character >= DELETE && character <= LAST_C1) || character == ZERO_WIDTH_SPACE ||
           character == LINE_SEPARATOR || character == PARAGRAPH_SEPARATOR ||
           (character >= FIRST_EMBEDDING && character <= LAST_OVERRIDE) || character == WORD_JOINER ||
           (character >= FIRST_ISOLATE && character <= LAST_ISOLATE) || character == BYTE_ORDER_MARK;
}

}  // namespace

bool MayBeShown(std::string_view text) {
    // Decoding comes first because UTF-8 continuation bytes from 0x80 to 0x9F would otherwise look
    // like C1 controls.
    return std::ranges::none_of(Text::Decode(text), IsHiddenOrControl);
}

}  // namespace kelvos::ShownText
