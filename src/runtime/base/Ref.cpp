#include "runtime/base/Ref.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvos {

void detail::ThrowEmptyHandle(const char* signature) {
    // The compiler's own signature is the only way to name a type that may be incomplete.
    std::string_view type = signature;
    if (const size_t start = type.find("T = "); start != std::string_view::npos) {
        type.remove_prefix(start + 4);
        type = type.substr(0, type.find_first_of(";,]"));
    }
    throw std::logic_error("Use of an empty reference to " + std::string(type));
}

}  // namespace kelvos
