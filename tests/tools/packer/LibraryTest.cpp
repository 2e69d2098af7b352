/*
 * Tests the notation of the packer's YAML, the arithmetic in it and its colours. The Library cases
 * take one path: the text is parsed, added to a library and expanded, and the result is flattened
 * to one line or replaced by the first mistake, so that each case is a pair of strings.
 */
#include "packer/Arithmetic.h"
#include "packer/Diagnostics.h"
#include "packer/Library.h"
#include "packer/YamlValue.h"

namespace kelvos::packer {

namespace {

// A value in one line, without the places.
std::string Flattened(const YamlValue& value) {
    std::vector<std::string> parts;
    if (value.IsList()) {
        std::ranges::transform(value.Items(), std::back_inserter(parts), Flattened);
        return "[" + Text::Join(parts, " ") + "]";
    }
    if (!value.IsMap()) {
        return value.Text("~");
    }
    for (const auto& [key, member] : value.Members()) {
        parts.push_back(key + "=" + Flattened(member));
    }
    return "{" + Text::Join(parts, " ") + "}";
}

// The expanded assets, or the first mistake.
std::string Expanded(const std::string& yaml) {
    Diagnostics diagnostics;
    Library library;
    diagnostics.Attempt([&] { library.Add(YamlValue::Parse(yaml, "a.yaml")); });
    const YamlValue assets = YamlValue::OfMembers(library.ExpandAssets(diagnostics), {});
    return diagnostics.Failed() ? diagnostics.Messages().front() : Flattened(assets);
}

TEST(Library, ResolvesTheNotation) {
    // In the second case w is 2+1 = 3 and d takes its default from w, which gives [3 3]. In the
    // third the style beats the template and the asset's own keys beat both: x=2, y=3, z=1. In the
    // sixth, two numbers by two letters make four names, and the condition drops the two with i =
    // 2.
    const std::pair<const char*, const char*> CASES[] = {
        {"constants: {c: [1, 2]}\na: {x: $c, y: $$5}", "{a={x=[1 2] y=$5}}"},
        {"templates: {t: {params: {w: 1, d: $w}, size: [$w, $d], id: $(name)_x}}\na: {use: t, w: 2+1, k: v}",
         "{a={size=[3 3] id=a_x k=v}}"},
        {"styles: {s: {x: 2, y: 2}}\ntemplates: {t: {x: 1, y: 1, z: 1}}\na: {use: t, style: s, y: 3}",
         "{a={x=2 y=3 z=1}}"},
        {"templates: {t: {l: [1], m: {p: 1}}}\na: {use: t, l+: [2], m: {q: 2}}", "{a={l=[1 2] m={p=1 q=2}}}"},
        {"templates: {base: {params: {n: 0}, v: $n}, t: {use: base, n: 1}}\na: {use: t}\nb: {use: t, n: 2}",
         "{a={v=1} b={v=2}}"},
        {"a$i$s: {each: {i: 1..2, s: [x, y]}, if: $i != 2, v: $i}", "{a1x={v=1} a1y={v=1}}"},
        {"templates: {t: {v: $c}}\na: {l: [{use: t, each: {row: [{c: r}, {c: g}]}}]}", "{a={l=[{v=r} {v=g}]}}"},
        {"constants: {l: [2, 3], m: {k: 1}}\na: {l: [1, {<<: $l}], <<: $m}", "{a={l=[1 2 3] k=1}}"},
    };
    for (const auto& [yaml, expected] : CASES) {
        EXPECT_EQ(Expanded(yaml), expected) << yaml;
    }
}

TEST(Library, ReportsAMistakeWithItsFileAndLine) {
    // The fifth case makes two assets called 'a', because the name doesn't use i. Messages are
    // compared by their beginning, and for the unclosed list only the file is fixed, not the line.
    const std::pair<const char*, const char*> CASES[] = {
        {"a:\n  use: nothing", "a.yaml:2: error: unknown template 'nothing'"},
        {"a:\n  x: 1\n  style: nothing", "a.yaml:3: error: unknown style 'nothing'"},
        {"a:\n  x: $nothing", "a.yaml:2: error: unknown parameter or constant '$nothing'"},
        {"a:\n  x: 1\n  x: 2", "a.yaml:3: error: duplicate name 'x'"},
        {"a: {each: {i: 1..2}}", "a.yaml:1: error: duplicate name 'a'"},
        {"templates:\n  t: {use: t}\na: {use: t}", "a.yaml:2: error: a template"},
        {"a:\n  x: [1, 2", "a.yaml:"},
    };
    for (const auto& [yaml, expected] : CASES) {
        EXPECT_TRUE(Expanded(yaml).starts_with(expected)) << Expanded(yaml);
    }
}

TEST(Arithmetic, WorksOutNumbersAndRefusesAllElse) {
    EXPECT_EQ(Calculate("2+3*4"), 14);
    EXPECT_EQ(Calculate("-(1 - -2)/2"), -1.5);
    // sin takes degrees: 0.5 times floor's 2 is 1.
    EXPECT_NEAR(*Calculate("sin(30)*floor(2.9)"), 1, 1e-9);
    // The whole text has to be used up and the result has to be finite, so 1/0, inf and 12px give
    // nothing rather than a value.
    for (const char* text : {"", "1+", "(1", "1/0", "sin 3", "inf", "12px"}) {
        EXPECT_FALSE(Calculate(text)) << text;
    }
}

TEST(YamlValue, AColourCanBeDarkenedAndMadeTransparent) {
    // The factor darkens red, green and blue, and leaves alpha to the term after the @.
    EXPECT_EQ(YamlValue::Scalar("ff00ff*0.5@0.25", {}).AsColor(), Color(0.5f, 0, 0.5f, 0.25f));
    EXPECT_THROW(YamlValue::Scalar("ff00f", {}).AsColor(), ContentError);
    // An alpha term ends at the next "*", so "@0.5-2*0.5" would set an alpha of -1.5.
    EXPECT_THROW(YamlValue::Scalar("ff00ff@0.5-2*0.5", {}).AsColor(), ContentError);
    EXPECT_THROW(YamlValue::Scalar("ff00ff@1.5", {}).AsColor(), ContentError);
}

}  // namespace

}  // namespace kelvos::packer
