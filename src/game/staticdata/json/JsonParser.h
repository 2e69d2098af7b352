#pragma once

#include "game/staticdata/json/Json.h"

namespace kelvos {

// The client's one JSON reader. It is lenient in ways that its callers rely on:
// an empty or broken object reads as null, commas may be doubled or trailing,
// the first letter decides between true, false and null, and a repeated key
// keeps its first place and its last value.
//
// The text may come from another player, so nothing in it can make the reader
// throw, loop or recurse without bound: such text reads as null.
class JsonParser {
public:
    static constexpr int MAX_DEPTH = 256;

    // The text must outlive the parser.
    explicit JsonParser(std::string_view json, size_t startPosition = 0);

    // The value at the start position; text after it is ignored.
    Json Parse();

private:
    enum class Token : uint8_t {
        None,
        ObjectOpen,
        ObjectClose,
        ArrayOpen,
        ArrayClose,
        Colon,
        Comma,
        String,
        Number,
        True,
        False,
        Null,
    };

    static Token Classify(char character);

    Token PeekToken();
    Token ReadToken();
    void ConsumeToken() { lookAheadToken = Token::None; }

    Json ParseValue(Token token, int depth);
    Json ParseObject(int depth);
    Json ParseArray(int depth);
    Json ParseNumber();
    std::string ParseString();
    void AppendEscape(std::string& text);
    void AppendUnicodeEscape(std::string& text);
    char32_t ReadHexUnit();

    std::string_view json;
    size_t index;
    Token lookAheadToken = Token::None;
    bool failed = false;
};

}  // namespace kelvos
