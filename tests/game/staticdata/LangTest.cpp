/*
 * Checks how Lang finds, fills in and formats texts, and how LangUtils picks text ids for times,
 * missions and buildings. The Texts fixture supplies an English Lang and stored preferences, and
 * each test adds texts directly, as JSON or as a sheet file. A failed lookup shows up in the
 * returned text, sometimes with a log entry, so tests compare both. Where an id is added twice,
 * the first text stays.
 */
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/StaticDataFixture.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

class Texts : public StaticDataFixture {
protected:
    void SetUp() override {
        StaticDataFixture::SetUp();
        lang = New<Lang>("en_US");
        // "title" holds something that looks like a text id and "loop" holds the id of a text that
        // refers to itself; both are for the madlib cases.
        New<SharedPlayerPrefs>()->Populate(Json::Parse(R"({"pet":"Rex","title":"s_boss","loop":"loop"})"));
    }

    Ref<Lang> lang;
};

// Braces are processed only when arguments are given: "{{x}}" becomes "{x}" with "Ann" but stays
// as stored without. "{1}" asks for a second argument that is not there, which gives the bad
// format text. An unknown id starting with "s_" comes back as it is.
TEST_F(Texts, ALookupNeverFails) {
    lang->AddIdText("greeting", "Hi {0} {{x}}");
    lang->AddIdText("greeting", "a later text loses");
    lang->AddIdText("second", "{1}");
    EXPECT_EQ(lang->Get("greeting", "Ann"), "Hi Ann {x}");
    EXPECT_EQ(lang->Get("greeting"), "Hi {0} {{x}}");
    EXPECT_EQ(lang->Get("second", 1), "LANG: second bad format");
    EXPECT_EQ(lang->Get("s_label"), "s_label");
    EXPECT_EQ(lang->Get("other"), "LANG: other missing");
    EXPECT_EQ(lang->Get(""), "ID_NULL_OR_EMPTY");
    EXPECT_EQ(log.Take("passed null or empty"), 1);
}

TEST_F(Texts, MadlibsComeOnlyFromTheStoredText) {
    struct Case {
        const char* stored;
        const char* argument;
        const char* shown;
    };
    // Definitions follow the first "¢" of the stored text, and "@" with a name marks where the
    // value goes. "@1" is also replaced inside "@10", hence "Rex0". Incomplete definitions are
    // passed over. The last three cases put the same signs into the argument, where they must stay
    // plain text, and the invalid byte is shown as U+FFFD.
    const Case CASES[] = {
        {"{0}, @p!¢p:pref=pet", "Sit", "Sit, Rex!"},
        {"@t{0}¢t:locpref=title", "", "s_boss"},
        {"[@u]{0}¢u:pref=unset", "", "[]"},
        {"@1 @10{0}¢1:pref=pet¢10:pref=title", "", "Rex Rex0"},
        {"@x{0}¢x:locplanet=other", "", "locplanet=other:Undefined"},
        {"@p{0}¢broken¢p:pref¢p:pref=pet", "", "Rex"},
        {"{0} joined", "@p¢p:pref=pet", "@p¢p:pref=pet joined"},
        {"{0} and @p¢p:pref=pet", "5¢", "5¢ and Rex"},
        {"{0} joined @", "@p\xFFp:pref=pet", "@p\uFFFDp:pref=pet joined @"},
    };
    for (const Case& example : CASES) {
        lang->AddIdText(example.stored, example.stored);
        EXPECT_EQ(lang->Get(example.stored, example.argument), example.shown);
    }
    // The preference "loop" contains "loop", the id of this very text, so following it would never
    // end. The lookup stops and shows the reference as undefined.
    lang->AddIdText("loop", "@l¢l:locpref=loop");
    EXPECT_EQ(lang->Get("loop"), "locpref=loop:Undefined");
}

// "a" keeps its built-in text, while the entry "b" without a text and the stray 7 add nothing, so
// the download can still supply "b". The sheet's name does not matter, but its text column does.
TEST_F(Texts, BuiltInTextsBeatDownloadedOnes) {
    lang->AddStringData(
        R"({"content":{"objects":{"LocalizedStrings":[{"uid":"a","text":"built in"},{"uid":"b"},7]}}})");
    lang->AddStringData(New<RuzFile>(SheetFileOf({{"AnyName", "uid,text\na,downloaded\nb,downloaded"}})));
    EXPECT_EQ(lang->Get("a"), "built in");
    EXPECT_EQ(lang->Get("b"), "downloaded");

    lang->AddStringData(R"({"content":{"objects":{"other":1}}})");
    EXPECT_EQ(log.Take("Invalid lang json: no strings"), 1);
    lang->AddStringData(New<RuzFile>(SheetFileOf({{"LocalizedStrings", "uid,words\nc,x"}})));
    EXPECT_EQ(log.Take("no text column"), 1);
}

TEST_F(Texts, LocalesAreOfferedByTheirNames) {
    lang->SetupAvailableLocales("en_US|de_DE|fr_FR", "english|Deutsch|Français");
    // The order fits the display names compared without case; by plain character codes the
    // lower-case "english" would come last.
    EXPECT_EQ(lang->GetAvailableLocales(), (StringList{"de_DE", "en_US", "fr_FR"}));
    // Two locales with one name cannot be paired, so the locale code itself serves as the display
    // name.
    lang->SetupAvailableLocales("en_US|de_DE", "English");
    EXPECT_EQ(lang->GetDisplayLanguage("de_DE"), "de_DE");
    EXPECT_EQ(log.Take("Mismatched locale-language mapping"), 1);

    // -999 and -100000 check that no separator follows the minus sign directly. The smallest
    // 64-bit value has no positive counterpart in its type, so negating it first would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1,000"},
        {-100000, "-100,000"},
        {-1234567, "-1,234,567"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(lang->ThousandsSeparated(value), expected);
    }
    lang->SetLocale("de_DE");
    EXPECT_EQ(lang->ThousandsSeparated(1234567), "1.234.567");
    lang->SetLocale("fr_FR");
    // French groups are split by a no-break space, so that a number is not broken across lines.
    EXPECT_EQ(lang->ThousandsSeparated(-12345), "-12\u00A0345");
}

TEST_F(Texts, FormattersChooseTheirIdsAndArguments) {
    lang->AddStringData(
        New<RuzFile>(SheetFileOf({{"LocalizedStrings",
                                   "uid,text\ns_timespan_days,{0}d{1}h{2}m{3}s\ns_timespan_minutes,{0}m{1}s\n"
                                   "s_timespan_seconds,{0}s\nMISSION_DIFFICULTY_MEDIUM,medium\nbld_title_hut,Hut\n"
                                   "BUILDING_REQUIREMENT,{0} {1}\nBUILDING_UPGRADE_PRESTIGE_FORMAT,{0} to {1}\n"
                                   "prestige_level_long,Prestige"}})));
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. The largest unit needed picks the text, so
    // 60 uses minutes and shows a zero for seconds, and a negative time falls to the seconds text.
    EXPECT_EQ(LangUtils::FormatTime(90061), "1d1h1m1s");
    EXPECT_EQ(LangUtils::FormatTime(60), "1m0s");
    EXPECT_EQ(LangUtils::FormatTime(-5), "-5s");
    EXPECT_EQ(LangUtils::GetMissionDifficultyLabel("raid_2"), "medium");
    // The label depends on the number at the end of the id; without one the result is empty.
    EXPECT_EQ(LangUtils::GetMissionDifficultyLabel("raid_final"), "");

    BuildingTypeVO* hut = New<BuildingTypeVO>();
    hut->SetBuildingID("hut");
    hut->SetLvl(7);
    // The level fills the first place and the title the second. The title is looked up as
    // "bld_title_" plus the building id.
    EXPECT_EQ(LangUtils::GetBuildingRequirementString(hut), "7 Hut");
    // With prestige set, the upgrade text names the prestige level in place of the number 7.
    hut->SetPrestige(true);
    EXPECT_EQ(LangUtils::GetBuildingUpgradeString(hut), "Hut to Prestige");
}

}  // namespace
}  // namespace kelvos
