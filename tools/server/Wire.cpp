#include "server/Wire.h"

#include "game/staticdata/cells/ShownText.h"

namespace kelvos::server {

namespace {

// Copying and writing a document recurse, so its depth has to be bounded.
constexpr int DEEPEST_NESTING = 64;

// The client leaves most control characters in its texts as they are, which is not JSON.
std::string EscapeControlCharacters(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    bool isInText = false;
    bool followsBackslash = false;
    for (const char character : text) {
        if (isInText && static_cast<unsigned char>(character) < ' ') {
            escaped += fmt::format("\\u{:04x}", static_cast<int>(character));
        } else {
            escaped += character;
        }
        if (character == '"' && !followsBackslash) {
            isInText = !isInText;
        }
        followsBackslash = character == '\\' && !followsBackslash;
    }
    return escaped;
}

}  // namespace

Document ParseOutsideJson(std::string_view text) {
    // One pass over the text, outside its strings. The parser's own depth callback would do, but it looks over the
    // enclosing array again after every value that ends in it, which costs the square of a long array.
    int depth = 0;
    bool isInText = false;
    bool followsBackslash = false;
    for (const char character : text) {
        if (isInText) {
            if (character == '"' && !followsBackslash) {
                isInText = false;
            }
            followsBackslash = character == '\\' && !followsBackslash;
        } else if (character == '"') {
            isInText = true;
        } else if (character == '[' || character == '{') {
            if (++depth > DEEPEST_NESTING) {
                throw Refusal("the document is nested too deeply");
            }
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    // Without exceptions, whose messages would quote the text.
    return Document::parse(text, nullptr, false);
}

Document ParseBatchForm(std::string_view form) {
    constexpr std::string_view FIELD = "batch=";
    for (const std::string& field : Text::Split(form, '&')) {
        if (field.starts_with(FIELD)) {
            Document batch = ParseOutsideJson(EscapeControlCharacters(Text::UrlUnescape(field.substr(FIELD.size()))));
            if (!batch.is_object()) {
                throw Refusal("the batch is no JSON object");
            }
            return batch;
        }
    }
    throw Refusal("the form has no batch");
}

const Document& MemberOf(const Document& object, const std::string& name) {
    static const Document NONE;
    const auto member = object.find(name);
    return member != object.end() ? *member : NONE;
}

int64_t NumberIn(const Document& object, const std::string& name) {
    const Document& member = MemberOf(object, name);
    std::optional<int64_t> number;
    if (member.is_number_integer()) {
        number = member.get<int64_t>();
    } else if (member.is_string()) {
        number = ParseInt64(member.get<std::string>());
    }
    // All that is counted or timed here has 32 bits, so no sum of such numbers can overflow.
    if (!number || !(std::in_range<int32_t>(*number) || std::in_range<uint32_t>(*number))) {
        throw Refusal(fmt::format("'{}' is no number", name));
    }
    return *number;
}

std::string TextIn(const Document& object, const std::string& name) {
    const Document& member = MemberOf(object, name);
    if (!member.is_string()) {
        throw Refusal(fmt::format("'{}' is no text", name));
    }
    return member.get<std::string>();
}

std::string OptionalTextIn(const Document& object, const std::string& name) {
    const Document& member = MemberOf(object, name);
    return member.is_string() ? member.get<std::string>() : std::string();
}

std::string NameIn(const Document& object, const std::string& name, size_t longest) {
    std::string text = OptionalTextIn(object, name);
    if (text.size() > longest) {
        throw Refusal(name + " is too long");
    }
    return text;
}

std::string TypedTextIn(const Document& object, const std::string& name, size_t longest) {
    std::string text = Text::UrlUnescape(OptionalTextIn(object, name));
    if (text.size() > longest) {
        throw Refusal(name + " is too long");
    }
    if (!IsUtf8(text)) {
        throw Refusal(name + " is no UTF-8");
    }
    // Other players' games show it.
    if (!ShownText::MayBeShown(text)) {
        throw Refusal(name + " holds characters that a game may not show");
    }
    return text;
}

// Shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto byte = [&](size_t offset) { return static_cast<unsigned char>(text[at + offset]); };
        const unsigned char lead = byte(0);
        size_t length = 1;
        unsigned char lowest = 0x80;
        unsigned char highest = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            lowest = lead == 0xE0 ? 0xA0 : 0x80;
            highest = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            lowest = lead == 0xF0 ? 0x90 : 0x80;
            highest = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (at + length > text.size() || byte(1) < lowest || byte(1) > highest) {
            return false;
        }
        for (size_t next = 2; next < length; ++next) {
            if (byte(next) < 0x80 || byte(next) > 0xBF) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

}  // namespace kelvos::server
