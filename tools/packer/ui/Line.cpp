/*
 * Sorts the words of a line into keys and values, and reads them back by key. Flag and Value mark
 * the words they match, and the numeric readers all go through Value. Because the marks stay in
 * the words, RequireAllUnderstood has to run after the line's last read. Mistakes leave as a
 * ContentError thrown by Fail, so callers get no error result to check.
 */
#include "packer/ui/Line.h"

#include "runtime/widgets/Pivot.h"

namespace kelvos::packer {

Line::Word Line::ParseWord(const std::string& token) {
    // The first equals sign splits and takes precedence over the shapes below: `text=a=b` has the
    // value `a=b`.
    if (const size_t equals = token.find('='); equals != std::string::npos) {
        return {token.substr(0, equals), token.substr(equals + 1)};
    }
    if (token == "fill") {
        return {"size", "*x*"};
    }
    if (ParseEnum<widgets::Pivot>(ToMemberName(token))) {
        return {"side", token};
    }
    // `20x30` and `*x20` are sizes and `-4,8` is an offset. Only the first character counts, so
    // `h1` remains a bare word.
    if (token.find_first_of("0123456789*-") == 0) {
        return {Text::Contains(token, "x") ? "size" : "at", token};
    }
    return {token, std::nullopt};
}

std::string Line::ToMemberName(std::string_view text) {
    std::string name;
    for (const std::string& part : Text::SplitNonEmpty(text, "-")) {
        name += Text::ToUpper(part.substr(0, 1)) + part.substr(1);
    }
    return name;
}

bool Line::Flag(std::string_view key) const {
    bool found = false;
    for (const Word& word : words) {
        if (word.key == key && !word.value) {
            word.understood = true;
            found = true;
        }
    }
    return found;
}

std::optional<std::string> Line::Value(std::string_view key) const {
    std::optional<std::string> found;
    for (const Word& word : words) {
        if (word.key == key && word.value) {
            word.understood = true;
            // An empty value is marked but leaves the earlier one in force: `time=3 time=` still
            // gives 3.
            found = word.value->empty() ? found : word.value;
        }
    }
    return found;
}

std::string Line::Required(std::string_view key) const {
    const std::optional<std::string> value = Value(key);
    if (!value) {
        Fail(fmt::format("{}= is missing", key));
    }
    return *value;
}

std::vector<float> Line::ParseNumbers(const std::string& text) const {
    std::vector<float> numbers;
    for (const std::string& item : Text::SplitNonEmpty(text, ",;")) {
        const std::optional<float> number = ParseFloat(item);
        if (!number) {
            Fail(fmt::format("'{}' is not a number", item));
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::vector<float> Line::Numbers(std::string_view key) const {
    return ParseNumbers(Value(key).value_or(""));
}

float Line::Number(std::string_view key, float fallback) const {
    const std::vector<float> numbers = Numbers(key);
    return numbers.empty() ? fallback : numbers.front();
}

Vec2 Line::Pair(std::string_view key, Vec2 fallback) const {
    const std::vector<float> numbers = Numbers(key);
    // With a single number, front and back are the same element: `5` gives (5, 5).
    return numbers.empty() ? fallback : Vec2(numbers.front(), numbers.back());
}

Vec4 Line::Four(std::string_view key) const {
    std::vector<float> numbers = Numbers(key);
    if (numbers.size() > 1 && numbers.size() != 4) {
        Fail(fmt::format("{} takes one number or four", key));
    }
    // A lone `6` is padded to 6, 6, 6, 6 and an absent key to four zeros; four given numbers stay
    // as they are.
    numbers.resize(4, Number(key, 0.0f));
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void Line::RequireAllUnderstood() const {
    for (const Word& word : words) {
        if (!word.understood) {
            Fail(word.value ? fmt::format("a {} has no {}=", kind, word.key)
                            : fmt::format("'{}' is neither a style nor a word for a {}", word.key, kind));
        }
    }
}

void Line::Fail(const std::string& message) const {
    throw ContentError(where, name.empty() ? message : Concat(name, ": ", message));
}

}  // namespace kelvos::packer
