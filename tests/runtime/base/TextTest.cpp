/*
 * Checks the runtime's helpers for text, numbers, time, cryptography and files, mostly by running
 * tables of inputs against fixed results. Parsers and decoders answer bad input with std::nullopt,
 * whereas formatting and URL unescaping leave what they cannot read as it stands, and number
 * conversions clamp to the range of their type. The tests do not build on each other, but the
 * random source is switched through static calls, so the test that seeds it ends by giving it back
 * to the system.
 */
#include <sys/stat.h>

#include "support/TestBasics.h"

namespace kelvos {
namespace {

TEST(Format, WritesEachStyle) {
    // Doubled braces stand for one brace, and a negative width aligns to the left. A float shows
    // up to 7 significant digits and a double up to 15. Fixed formats round halves away from zero,
    // so 2.25 gives 2.3, and a negative number that rounds to zero loses its sign, as -0.04 does.
    const std::tuple<const char*, FormatArg, const char*> cases[] = {
        {"{{{0}}}", true, "{True}"},      {"[{0,4}]", 7, "[   7]"},
        {"[{0,-4}]", "ab", "[ab  ]"},     {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0f / 3, "0.3333333"},   {"{0}", 1.0 / 3, "0.333333333333333"},
        {"{0}", 1e7f, "1E+07"},           {"{0}", -0.0f, "0"},
        {"{0:F1}", 2.25f, "2.3"},         {"{0:F1}", -0.04f, "0.0"},
        {"{0:F0}", 999.5, "1000"},        {"{0:F2}", 0.004, "0.00"},
        {"{0:F1}", 0.05f, "0.1"},         {"{0:D8}", -42, "-00000042"},
        {"{0:n0}", 1234567, "1,234,567"}, {"{0:n0}", 0, "0"},
        {"{0:X4}", 255, "00FF"},          {"{0:00}", 5, "05"},
        {"{0:0.##}", 1.5f, "1.5"},        {"{0:#,##0.0}", 1234.56, "1,234.6"},
        {"{0:P0}", 0.25f, "25 %"},        {"{0:yyyy-MM}", DateTime(2020, 2, 29), "2020-02"},
    };
    for (const auto& [format, argument, expected] : cases) {
        EXPECT_EQ(Format(format, argument), expected) << format;
    }
}

TEST(Format, AMalformedFormatIsShownAsItIs) {
    // In turn: an index without an argument, a missing end, a stray end, an index that is no
    // number, an absurd width, and no index. The width is refused rather than padded to a billion
    // characters.
    for (const char* format : {"{1}", "{0", "0}", "{a}", "{0,999999999}", "{}"}) {
        EXPECT_EQ(Format(format, 1), format);
    }
}

TEST(Numbers, ParsingIsStrict) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseFloat("-1.5e2"), -150.0f);
    // The spaces and plus sign above are accepted, but a fraction, trailing letters, a double sign
    // and hexadecimal are not. 2147483648 is one more than an int can hold.
    for (const char* text : {"", "1.0", "12a", "+-1", "2147483648", "0x10"}) {
        EXPECT_EQ(ParseInt(text), std::nullopt) << text;
    }
    EXPECT_EQ(ParseUInt("-1"), std::nullopt);
    EXPECT_EQ(ParseDouble("inf"), std::nullopt);
}

TEST(Numbers, ConversionsSaturateAndRoundHalvesToEven) {
    // A half goes to the even neighbour, so 2.5 falls to 2 and -3.5 goes to -4. The fixed formats
    // above round halves differently.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(FloorToInt(-0.1f), -1);
    // A plain cast of a value outside the target's range is undefined in C++, so these conversions
    // have to clamp first; NaN has no nearest bound and becomes 0.
    EXPECT_EQ(TruncateToInt(1e30f), INT32_MAX);
    EXPECT_EQ(TruncateToInt<int64_t>(-1e30), INT64_MIN);
    EXPECT_EQ(TruncateToInt<uint32_t>(-5.0), 0u);
    EXPECT_EQ(TruncateToInt(std::nanf("")), 0);
}

TEST(Text, KnowsUnicode) {
    // Empty parts are kept: three commas always give four parts.
    EXPECT_EQ(Text::Split(",a,,", ','), (std::vector<std::string>{"", "a", "", ""}));
    EXPECT_EQ(Text::ToUpper("überǆ"), "ÜBERǄ");
    EXPECT_EQ(Text::Trim("\u3000 a b\u00a0\n"), "a b");
    // The emoji takes two UTF-16 units, so the length is 1 + 1 + 2 = 4. Cutting at 3 would split
    // that pair, so the whole emoji is dropped.
    EXPECT_EQ(Text::Utf16Length("aé😀"), 4);
    EXPECT_EQ(Text::TruncateUtf16("aé😀", 3), "aé");
    EXPECT_EQ(Text::Decode("a\xff"), U"a\uFFFD");
}

TEST(Text, EncodingsRoundTripAndRefuseDamage) {
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once.
    const std::string bytes("\0a +&%\xff", 7);
    // A space becomes a plus sign, so a real plus has to be escaped for the way back to be exact.
    EXPECT_EQ(Text::UrlEscape(bytes), "%00a+%2b%26%25%ff");
    EXPECT_EQ(Text::UrlUnescape(Text::UrlEscape(bytes)), bytes);
    EXPECT_EQ(Text::UrlUnescape("100%z%4"), "100%z%4");
    EXPECT_EQ(Text::ToBase64("AB"), "QUI=");
    EXPECT_EQ(Text::FromBase64(Text::ToBase64(bytes)), bytes);
    // Padding missing, too long, in the middle, standing alone, and a character outside the
    // alphabet.
    for (const char* text : {"QUI", "Q===", "Q=I=", "====", "QU!="}) {
        EXPECT_EQ(Text::FromBase64(text), std::nullopt) << text;
    }
    EXPECT_EQ(Text::FromHex("4A4b"), "JK");
    EXPECT_EQ(Text::FromHex("4A4"), std::nullopt);
}

TEST(DateTime, ParsesExactly) {
    constexpr const char* PATTERN = "HH:mm,dd-MM-yyyy";
    EXPECT_EQ(DateTime::ParseExact("14:30,25-12-2017", PATTERN)->UnixSeconds(), 1514212200);
    EXPECT_EQ(DateTime::ParseExact("00:00,01-01-0001", PATTERN), DateTime::MinValue());
    EXPECT_EQ(DateTime(2017, 12, 25).DayOfWeek(), 1);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "12/31/9999 23:59:59");
    // In turn: a short year, hour 24, 29 February outside a leap year, an hour of one digit, and a
    // trailing space.
    for (const char* text :
         {"14:30,25-12-17", "24:00,25-12-2017", "14:30,29-02-2017", "4:30,25-12-2017", "14:30,25-12-2017 "}) {
        EXPECT_EQ(DateTime::ParseExact(text, PATTERN), std::nullopt) << text;
    }
}

TEST(TimeSpan, ReadsIsoDurations) {
    EXPECT_EQ(TimeSpan::ParseIso8601("P1DT2H30M"), TimeSpan::FromHours(26.5));
    EXPECT_EQ(TimeSpan::ParseIso8601("-PT1.5S"), TimeSpan::FromSeconds(-1.5));
    // A month has no fixed length, so it counts as 30 days.
    EXPECT_EQ(TimeSpan::ParseIso8601("P1M"), TimeSpan::FromDays(30));
    // Among these, an hour without the T before it and units in the wrong order are refused, as
    // are markers with no number behind them.
    for (const char* text : {"", "P", "PT", "P1DT", "1D", "P1H", "PT1M1H"}) {
        EXPECT_EQ(TimeSpan::ParseIso8601(text), std::nullopt) << text;
    }
}

TEST(Crypto, MatchesThePublishedVectors) {
    EXPECT_EQ(Text::ToHex(Crypto::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(Text::ToHex(Crypto::Sha256("abc")).starts_with("ba7816bf8f01cfea"));
    EXPECT_TRUE(
        Text::ToHex(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")).starts_with("5bdcc146bf60754e"));

    const std::string key = *Text::FromHex("000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(Text::ToHex(*Crypto::EncryptAesEcb(key, *Text::FromHex("00112233445566778899aabbccddeeff"))),
              "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(Crypto::DecryptAesCbc(key, key, *Crypto::EncryptAesCbc(key, key, "hello")), "hello");
    // These are 17 bytes, one more than an AES block. Below, the data is a whole block and only
    // the key has a wrong length.
    EXPECT_EQ(Crypto::DecryptAesCbc(key, key, "not whole blocks!"), std::nullopt);
    EXPECT_EQ(Crypto::EncryptAesEcb("short key", key), std::nullopt);
}

TEST(Crypto, ARepeatableSeedGivesTheSameBytesAndTheSystemTakesOverAgain) {
    Crypto::UseRepeatableRandom(7);
    const std::string first = Crypto::RandomBytes(16) + Crypto::NewGuid();
    Crypto::UseRepeatableRandom(7);
    EXPECT_EQ(Crypto::RandomBytes(16) + Crypto::NewGuid(), first);
    Crypto::UseRepeatableRandom(8);
    EXPECT_NE(Crypto::RandomBytes(16) + Crypto::NewGuid(), first);

    Crypto::UseRepeatableRandom(7);
    Crypto::UseSystemRandom();
    // The seed was set to 7 again just before, so equal bytes would mean that the seeded generator
    // was still in use.
    EXPECT_NE(Crypto::RandomBytes(16), first.substr(0, 16));
}

TEST(Files, AnOwnerOnlyFileIsReplacedWhole) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/deeper/secret";
    ASSERT_TRUE(Files::WriteAtomically(path, "a longer first text"));
    // Shorter than the first text, so leftovers of it would show. The file already exists with
    // ordinary access, so replacing it must also narrow the permissions.
    ASSERT_TRUE(Files::WriteAtomically(path, "second", Files::Access::OwnerOnly));

    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask picks out the rights of the group and of everyone else.
    EXPECT_EQ(status.st_mode & 0077, 0u);
    EXPECT_EQ(Files::Read(path), "second");
    EXPECT_EQ(Files::Read(folder.Path()), std::nullopt);
}

}  // namespace
}  // namespace kelvos
