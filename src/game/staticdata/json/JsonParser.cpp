/*
 * Turns JSON text into a Json tree by recursive descent with one token of look-ahead. PeekToken
 * classifies a token by its first character and leaves `index` just behind that character; the
 * parse method for the value consumes the token and reads on from there. ParseValue picks the
 * method, and containers call it again, one level deeper, for what they hold. The sticky `failed`
 * flag ends the container loops and makes Parse drop the whole tree.
 */
#include "game/staticdata/json/JsonParser.h"

namespace kelvos {
namespace {

constexpr size_t HEX_UNIT_LENGTH = 4;

// Finds a repeated key without making a huge object quadratic: small objects
// are searched, large ones get an index.
class JsonMemberCollector {
public:
    JsonMemberCollector() { members.reserve(TYPICAL_SIZE); }

    // A repeated key overwrites the value in its old slot: {"a":1,"b":2,"a":3} gives a=3, then
    // b=2.
    void Store(std::string&& key, Json&& value) {
        const size_t position = FindOrClaim(key);
        if (position < members.size()) {
            members[position].second = std::move(value);
        } else {
            members.emplace_back(std::move(key), std::move(value));
        }
    }

    Json Finish() { return members.empty() ? Json() : Json(std::move(members)); }

private:
    static constexpr size_t TYPICAL_SIZE = 6;
    static constexpr size_t MAX_SEARCHED_SIZE = 32;

    // Gives the position of the key, or members.size() when it is new. Past the search limit a new
    // key is entered in the index at once, so Store must append the member directly afterwards or
    // the index would point at the wrong slot.
    size_t FindOrClaim(const std::string& key) {
        if (members.size() < MAX_SEARCHED_SIZE) {
            return std::ranges::find(members, key, &Json::Member::first) - members.begin();
        }
        // Catches the index up. The first call with 32 members enters all of them; later calls
        // find nothing to add, because try_emplace below has already entered each new key.
        for (size_t i = positions.size(); i < members.size(); ++i) {
            positions.emplace(members[i].first, i);
        }
        return positions.try_emplace(key, members.size()).first->second;
    }

    Json::MemberList members;
    std::unordered_map<std::string, size_t> positions;
};

// Accepts characters without checking their order, so 1-2 is taken as one number text.
bool ContinuesJsonNumber(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

JsonParser::JsonParser(std::string_view json, size_t startPosition) : json(json), index(startPosition) {}

Json JsonParser::Parse() {
    Json value = ParseValue(PeekToken(), 0);
    // A failure deep inside discards everything built so far; no partial tree gets out.
    return failed ? Json() : std::move(value);
}

JsonParser::Token JsonParser::Classify(char character) {
    switch (character) {
        case '{':
            return Token::ObjectOpen;
        case '}':
            return Token::ObjectClose;
        case '[':
            return Token::ArrayOpen;
        case ']':
            return Token::ArrayClose;
        case ':':
            return Token::Colon;
        case ',':
            return Token::Comma;
        case '"':
            return Token::String;
        case 't':
            return Token::True;
        case 'f':
            return Token::False;
        case 'n':
            return Token::Null;
        case '-':
        case '+':
        case '.':
            return Token::Number;
        default:
            // None also means that no token is held, so an unknown character is not kept: the next
            // PeekToken moves on to the character after it.
            return character >= '0' && character <= '9' ? Token::Number : Token::None;
    }
}

JsonParser::Token JsonParser::PeekToken() {
    if (lookAheadToken == Token::None) {
        lookAheadToken = ReadToken();
    }
    return lookAheadToken;
}

JsonParser::Token JsonParser::ReadToken() {
    // The cast keeps bytes from 0x80 up, which are negative where char is signed, from counting as
    // blanks.
    while (index < json.size() && static_cast<unsigned char>(json[index]) <= ' ') {
        ++index;
    }
    if (index >= json.size()) {
        failed = true;
        return Token::None;
    }
    const Token token = Classify(json[index++]);
    // The first letter has decided the token, and the lowercase letters after it are skipped
    // unchecked. A lone letter at the very end of the text fails as cut off.
    if (token == Token::True || token == Token::False || token == Token::Null) {
        failed = failed || index == json.size();
        while (index < json.size() && json[index] >= 'a' && json[index] <= 'z') {
            ++index;
        }
    }
    return token;
}

Json JsonParser::ParseValue(Token token, int depth) {
    // The outermost value has depth 0 and a container passes on its own depth plus one. A value
    // inside 256 containers therefore fails, even a plain number, while 256 nested empty-ended
    // arrays still parse.
    if (depth >= MAX_DEPTH) {
        failed = true;
        return {};
    }
    switch (token) {
        case Token::ObjectOpen:
            return ParseObject(depth + 1);
        case Token::ArrayOpen:
            return ParseArray(depth + 1);
        case Token::String:
            return Json(ParseString());
        case Token::Number:
            return ParseNumber();
        case Token::True:
        case Token::False:
            // Without this the enclosing array would see the same token again and append the value
            // forever.
            ConsumeToken();
            return Json(token == Token::True);
        case Token::Null:
            ConsumeToken();
            return {};
        default:
            // Punctuation stays for the enclosing container, so {"a":} gives "a" a null
            // value.
            return {};
    }
}

Json JsonParser::ParseObject(int depth) {
    ConsumeToken();
    JsonMemberCollector members;
    while (!failed) {
        const Token token = PeekToken();
        // Commas are skipped wherever a key may start and are not required between members.
        if (token == Token::Comma) {
            ConsumeToken();
            continue;
        }
        if (token == Token::ObjectClose) {
            ConsumeToken();
            return members.Finish();
        }
        std::string key = ParseString();
        const bool hasColon = PeekToken() == Token::Colon;
        ConsumeToken();
        // Gives up this object without setting `failed`, so the container around it carries on:
        // [{"a"},1] reads as [null,1].
        if (!hasColon) {
            return {};
        }
        members.Store(std::move(key), ParseValue(PeekToken(), depth));
    }
    return {};
}

Json JsonParser::ParseArray(int depth) {
    ConsumeToken();
    Json::Array items;
    while (!failed) {
        const Token token = PeekToken();
        if (token == Token::Comma) {
            ConsumeToken();
        } else if (token == Token::ArrayClose) {
            ConsumeToken();
            return Json(std::move(items));
        } else if (token == Token::ObjectClose || token == Token::Colon) {
            // No value would consume it.
            failed = true;
        } else {
            // An unknown character arrives here as None and adds a null, so [@1] reads as
            // [null,1]. The loop still advances, since each such token has used up one character.
            items.push_back(ParseValue(token, depth));
        }
    }
    return {};
}

Json JsonParser::ParseNumber() {
    ConsumeToken();
    // ReadToken has already stepped past the first character of the number, so the text starts one
    // back.
    const size_t start = index - 1;
    while (index < json.size() && ContinuesJsonNumber(json[index])) {
        ++index;
    }
    // "12" on its own therefore reads as null and "12 " as 12. Inside a container the next
    // PeekToken finds the end of the text and sets `failed`.
    if (index == json.size()) {
        // It may have been cut off.
        return {};
    }
    return Json::Number(std::string(json.substr(start, index - start)));
}

// Expects `index` just behind the opening quote, where PeekToken leaves it. Plain runs are copied
// in one piece, and the loop stops only at a quote, a backslash or the end of the text.
std::string JsonParser::ParseString() {
    ConsumeToken();
    std::string text;
    while (index < json.size()) {
        const size_t runStart = index;
        while (index < json.size() && json[index] != '"' && json[index] != '\\') {
            ++index;
        }
        if (index == json.size()) {
            break;
        }
        text.append(json.data() + runStart, index - runStart);
        // Steps over the quote or the backslash, so that AppendEscape starts at the letter.
        if (json[index++] == '"') {
            return text;
        }
        AppendEscape(text);
    }
    failed = true;
    return {};
}

void JsonParser::AppendEscape(std::string& text) {
    // The text ends in a backslash; the loop in ParseString then ends too and sets `failed`.
    if (index == json.size()) {
        return;
    }
    switch (const char letter = json[index++]) {
        case '"':
        case '\\':
        case '/':
            text += letter;
            break;
        case 'b':
            text += '\b';
            break;
        case 'f':
            text += '\f';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 'u':
            AppendUnicodeEscape(text);
            break;
        default:
            // An unknown escape vanishes together with its letter: a\qb gives ab.
            break;
    }
}

void JsonParser::AppendUnicodeEscape(std::string& text) {
    constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
    constexpr std::string_view ESCAPE = "\\u";

    // ReadHexUnit moves four characters on unconditionally. Past the end, the substr below would
    // throw, so a short escape adds nothing and its remaining characters are read as ordinary
    // text.
    if (json.size() - index < HEX_UNIT_LENGTH) {
        return;
    }
    char32_t character = ReadHexUnit();
    const std::string_view rest = json.substr(index);
    // The length check covers the second ReadHexUnit in the same way.
    if (IsHighSurrogate(character) && rest.starts_with(ESCAPE) && rest.size() >= ESCAPE.size() + HEX_UNIT_LENGTH) {
        const size_t secondEscape = index;
        index += ESCAPE.size();
        const char32_t low = ReadHexUnit();
        if (IsLowSurrogate(low)) {
            character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
        } else {
            index = secondEscape;
        }
    }
    // A combined pair is at least 0x10000 and passes; a half without its partner is no character
    // and cannot be encoded.
    if (IsHighSurrogate(character) || IsLowSurrogate(character)) {
        character = REPLACEMENT_CHARACTER;
    }
    text += Text::Encode(character);
}

// Needs four characters from `index` on, which the caller checks. One that is not a hex digit
// counts as 0.
char32_t JsonParser::ReadHexUnit() {
    char32_t unit = 0;
    for (const char digit : json.substr(index, HEX_UNIT_LENGTH)) {
        // Setting bit 0x20 folds A-F onto a-f.
        const char lower = static_cast<char>(digit | 0x20);
        unit <<= 4;
        if (digit >= '0' && digit <= '9') {
            unit += digit - '0';
        } else if (lower >= 'a' && lower <= 'f') {
            unit += lower - 'a' + 10;
        }
    }
    index += HEX_UNIT_LENGTH;
    return unit;
}

}  // namespace kelvos
