/*
 * Parses each input as JSON and tries the conversions on each value in it, down through items and
 * members. A conversion may refuse with JsonReadError, but an exception out of the parser itself
 * would escape as a finding.
 */
#include "fuzz/Fuzzing.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/JsonParser.h"

namespace kelvos::fuzzing {
namespace {

template <class Conversion>
void Attempt(Conversion conversion) {
    try {
        conversion();
    } catch (const JsonReadError&) {
        // The one way in which a conversion may fail.
    }
}

void ConvertEveryWay(const Json& value) {
    Attempt([&] { value.ToInt(); });
    Attempt([&] { value.ToUInt(); });
    Attempt([&] { value.ToFloat(); });
    Attempt([&] { value.ToText(); });
    Attempt([&] { value.ToStrings(); });
    Attempt([&] { value.ToIntMap(); });
    // Items and Members are asked of scalars too, outside Attempt, so they must not throw.
    for (const Json& item : value.Items()) {
        ConvertEveryWay(item);
    }
    for (const auto& [key, member] : value.Members()) {
        ConvertEveryWay(member);
    }
}

}  // namespace

std::vector<std::string> Prepare() {
    return {R"({"a":[1,-2.5e3,true,false,null,{}],"b":{"c":"\u00e9\ud83d\ude00\n\"","d":"12"},"e":[]})"};
}

void Read(std::string_view input) {
    ConvertEveryWay(JsonParser(input).Parse());
}

}  // namespace kelvos::fuzzing
