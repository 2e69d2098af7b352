/*
 * Builds cookies from text, compares them and reports a read of the wrong type.
 */
#include "runtime/base/Cookie.h"

#include <stdexcept>

namespace kelvos {
namespace {

std::string DescribeCookieType(TypeId type) {
    if (!type) {
        return "nothing";
    }
    if (type.Is<int64_t>()) {
        return "an integer";
    }
    return type.Is<std::string>() ? "a text" : type.Name();
}

}  // namespace

Cookie::Cookie(const char* value) {
    // A null pointer leaves the cookie holding nothing, while "" is stored as a text.
    if (value) {
        *this = Cookie(std::string(value));
    }
}

Cookie::Cookie(std::string value) : valueType(TypeId::Of<std::string>()), text(std::move(value)) {}

bool Cookie::operator==(const Cookie& other) const {
    // The type counts too, so the integer 1 differs from the real 1.0.
    return valueType == other.valueType && bytes == other.bytes && text == other.text &&
           object.Get() == other.object.Get();
}

void Cookie::ThrowMismatch(TypeId wanted) const {
    // An object leaves valueType empty, so its own class is named instead.
    const TypeId held = valueType ? valueType : TypeId::Of(object);
    throw std::logic_error("The cookie holds " + DescribeCookieType(held) + ", not " + DescribeCookieType(wanted));
}

}  // namespace kelvos
