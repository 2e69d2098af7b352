/*
 * Checks the JSON reader, the conversions of its values and the writer. The reader forgives
 * certain slips in the text and turns what it cannot use into null, whereas conversions of a
 * parsed value throw when the value does not fit. The writer's output is compared character by
 * character, and in the last test it is read back both by the game's reader and by nlohmann::json
 * as an independent judge.
 */
#include <nlohmann/json.hpp>

#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/JsonParser.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {
namespace {

TEST(JsonReader, IsLenientInTheWaysThatCallersRelyOn) {
    // Number text is kept as written, so 1.50 does not become 1.5. A repeated key takes the last
    // value but the first place, empty items are skipped, and words are known by their first
    // letter. An empty object reads as null. In strings, an unknown escape is dropped, a surrogate
    // pair is joined, and a lone half becomes U+FFFD.
    const std::pair<std::string, std::string> CASES[] = {
        {R"({"b":1.50,"a":[true,false,null],"c":"x"})", R"({"b":1.50,"a":[true,false,null],"c":"x"})"},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {"[1,,2,]", "[1,2]"},
        {"[tx,fy,nil]", "[true,false,null]"},
        {"{}", "null"},
        {R"([{},{"a":}])", R"([null,{"a":null}])"},
        {R"({"a" 1})", "null"},
        {"42", "null"},
        {"42 ", "42"},
        {"[1] trailing", "[1]"},
        {R"("\u00e9\q\/\ud83d\ude00\ud83d")", "\"\u00e9/\U0001F600\uFFFD\""},
    };
    for (const auto& [text, expected] : CASES) {
        EXPECT_EQ(Json::Parse(text).Dump(), expected) << text;
    }
}

// Text that breaks off or closes with the wrong bracket gives null for the whole, not the part
// read so far.
TEST(JsonReader, HostileTextReadsAsNull) {
    for (const std::string text : {"", "[}", "[:]", "[1,", R"({"a":1)", R"({"a":"b)", "{a:1}", R"(["\)", R"(["\u12)"}) {
        EXPECT_TRUE(Json::Parse(text).IsNull()) << text;
    }
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit is inclusive: MAX_DEPTH levels parse and one more does not. A million open
    // brackets must be given up early, before nesting uses up the stack.
    EXPECT_TRUE(Json::Parse(nested(JsonParser::MAX_DEPTH)).IsArray());
    EXPECT_TRUE(Json::Parse(nested(JsonParser::MAX_DEPTH + 1)).IsNull());
    EXPECT_TRUE(Json::Parse(std::string(1'000'000, '[')).IsNull());
}

// A hundred keys, then two repeated. The size stays 100, and k3 and k77 keep positions 3 and 77
// with their new values.
TEST(JsonReader, ALargeObjectKeepsTheFirstPlaceOfARepeatedKey) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i) {
        text += Concat("\"k", i, "\":", i, ",");
    }
    const Json object = Json::Parse(text + R"("k3":-3,"k77":-77})");
    ASSERT_EQ(object.Size(), 100u);
    EXPECT_EQ(object.Members()[3].second.ToInt(), -3);
    EXPECT_EQ(object.Members()[77].second.ToInt(), -77);
}

// A null member exists and converts to 0, while an absent one throws. 3000000000 is above the
// signed 32-bit maximum of 2147483647 but fits the unsigned one, and 1.5 is refused as an integer,
// not cut to 1.
TEST(JsonValue, TellsNullFromAbsentAndConvertsStrictly) {
    const Json object = Json::Parse(R"({"none":null,"digits":"12","big":3000000000,"real":1.5,"flag":true})");
    EXPECT_TRUE(object.Has("none"));
    EXPECT_FALSE(object.Has("absent"));
    EXPECT_EQ(object.At("none").ToInt(), 0);
    EXPECT_EQ(object["digits"].ToInt(), 12);
    EXPECT_EQ(object["big"].ToUInt(), 3'000'000'000u);
    EXPECT_EQ(object["real"].AsString(), "1.5");
    EXPECT_THROW(object.At("absent"), JsonReadError);
    EXPECT_THROW(object["big"].ToInt(), JsonReadError);
    EXPECT_THROW(object["real"].ToInt(), JsonReadError);
    EXPECT_THROW(object["digits"].AsBool(), JsonReadError);
}

struct WrittenPoint {
    void ToJson(Serializer& serializer) const { serializer.AddInt("x", x); }
    int32_t x = 0;
};

struct WrittenNothing {
    void ToJson(Serializer&) const {}
};

// A null pointer and an empty optional are both written as null. The ordered map keeps "b" before
// "a", floats are written in their short form, and Add inserts its text as it stands, without
// quotes.
TEST(JsonWriter, WritesMembersInCallOrderWithoutBlanks) {
    const WrittenPoint point{-7};
    const std::vector<const WrittenPoint*> points = {&point, nullptr};
    const std::string text = Serializer::Start()
                                 .AddObject("empty", WrittenNothing())
                                 .AddString("text", "\t\"\\\x01/\u00e9")
                                 .AddArrayOfObjects("points", points)
                                 .AddArrayOfInts("none", std::optional<std::vector<int32_t>>())
                                 .AddDictionaryOfInts("counts", OrderedMap<std::string, int32_t>{{"b", 2}, {"a", 1}})
                                 .AddLong("long", std::numeric_limits<int64_t>::min())
                                 .AddFloat("small", 0.1f)
                                 .AddFloat("large", 1e7f)
                                 .Add("raw", "[1]")
                                 .End()
                                 .ToString();
    EXPECT_EQ(text,
              "{\"empty\":{},\"text\":\"\\t\\\"\\\\\\u0001/\u00e9\",\"points\":[{\"x\":-7},null],\"none\":null,"
              "\"counts\":{\"b\":2,\"a\":1},\"long\":-9223372036854775808,\"small\":0.1,\"large\":1E+07,\"raw\":[1]}");
}

// Every control character is escaped, so that any text makes valid JSON that reads back as it was.
TEST(JsonWriter, EscapesEveryControlCharacter) {
    std::string controls;
    // Starts at zero, so the text holds a null character in the middle; code that treated it as a
    // C string would lose the rest.
    for (char character = 0; character < 0x20; ++character) {
        controls += character;
    }
    // The blank ends the hex escape: without it the "e" of "end" would be read as another hex
    // digit.
    controls += "\x7f end";
    const std::string text = Serializer::Start().AddString("line", controls).End().ToString();
    // Where char is signed, bytes above 0x7F are negative, and the first condition keeps them from
    // counting as control characters.
    EXPECT_TRUE(std::ranges::none_of(text, [](char c) { return c >= 0 && c < 0x20; })) << text;
    EXPECT_NE(text.find("\\u001f"), std::string::npos) << text;
    EXPECT_EQ(nlohmann::json::parse(text).at("line").get<std::string>(), controls);
    EXPECT_EQ(Json::Parse(text)["line"].AsString(), controls);
}

}  // namespace
}  // namespace kelvos
