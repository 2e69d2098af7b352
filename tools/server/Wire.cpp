#include "server/Wire.h"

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

Document ParseBatchForm(std::string_view form) {
    constexpr std::string_view FIELD = "batch=";
    const auto limitDepth = [](int depth, Document::parse_event_t, Document&) {
        if (depth > DEEPEST_NESTING) {
            throw Refusal("the batch is nested too deeply");
        }
        return true;
    };
    for (const std::string& field : Text::Split(form, '&')) {
        if (field.starts_with(FIELD)) {
            const std::string text = EscapeControlCharacters(Text::UrlUnescape(field.substr(FIELD.size())));
            // Without exceptions, whose messages would quote the batch.
            Document batch = Document::parse(text, limitDepth, false);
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

}  // namespace kelvos::server
