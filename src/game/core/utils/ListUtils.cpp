#include "game/core/utils/ListUtils.h"

namespace kelvos {

bool ListUtils::ReadsBefore(std::string_view a, std::string_view b) {
    const std::string lowerA = Text::ToLower(a);
    const std::string lowerB = Text::ToLower(b);
    // Of two spellings of one word, the one in lower case comes first.
    return lowerA != lowerB ? lowerA < lowerB : a > b;
}

}  // namespace kelvos
