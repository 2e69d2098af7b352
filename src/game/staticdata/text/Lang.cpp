/*
 * Looks up texts by id and fills in their arguments and madlibs. JSON and sheet data both end in
 * AddIdText; a lookup goes through GetWithList, InsertArguments and ResolveMadlibs to
 * DetermineMadlibValue, which asks the player, episode and preference services and may start
 * another lookup. SetLocale empties the store, so tables have to be added after it. The rest
 * handles asset loads, the list of locales and the fonts for Japanese and Korean.
 */
#include "game/staticdata/text/Lang.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/events/EpisodeController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/squads/records/Squad.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/sheets/Row.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/sheets/Sheet.h"
#include "game/staticdata/text/LangUtils.h"
#include "runtime/engine/Application.h"
#include "runtime/widgets/text/Font.h"

namespace kelvos {

namespace {

constexpr const char* JAPAN_LOCALE = "ja_JP";
constexpr const char* KOREAN_LOCALE = "ko_KR";
constexpr const char* KEY_LOCALIZEDSTRINGS = "LocalizedStrings";
constexpr const char* KEY_TEXT = "text";
constexpr std::string_view MADLIB_SEPARATOR = "\u00A2";
constexpr int32_t MAX_MADLIB_DEPTH = 8;

// A byte that UTF-8 never uses. It marks the stored text's own separators while the arguments go in,
// so that a cent sign in another player's name cannot start a definition.
constexpr std::string_view OWN_SEPARATOR = "\xFF";

// Gives no value when the text can't be formatted with these arguments. The result still contains
// the marker byte, which GetWithList has to split at or turn back.
std::optional<std::string> InsertArguments(const std::string& stored, std::span<const FormatArg> args) {
    const std::string text = Text::Replace(stored, MADLIB_SEPARATOR, OWN_SEPARATOR);
    if (args.empty()) {
        return text;
    }
    std::vector<FormatArg> safeArgs(args.begin(), args.end());
    for (FormatArg& arg : safeArgs) {
        if (const std::string shown = arg.Render(); Text::Contains(shown, OWN_SEPARATOR)) {
            // Only an argument that contains the marker is swapped for its rendered text; the
            // others keep their own type for formatting. Cent signs in arguments need no care, as
            // they no longer separate anything.
            arg = Text::Replace(shown, OWN_SEPARATOR, "\uFFFD");
        }
    }
    return TryFormatList(text, safeArgs);
}

// Takes the bare language, such as "de" and not "de_DE". Unlisted languages get a comma.
std::string_view GroupSeparatorOf(std::string_view language) {
    constexpr std::string_view NO_BREAK_SPACE = "\u00A0";

    if (language == "de" || language == "it" || language == "pt") {
        return ".";
    }
    return language == "fr" || language == "ru" ? NO_BREAK_SPACE : ",";
}

}  // namespace

Lang::Lang(const std::string& locale) {
    Service::Lang = this;
    SetLocale(locale);
}

void Lang::SetLocale(const std::string& newLocale) {
    locale = newLocale;
    Service::Logger->Debug("Locale: " + locale);
    ClearStringData();
}

std::string Lang::ToCultureLocale(std::string_view locale) {
    return Text::Replace(locale, "_", "-");
}

std::string Lang::ExtractLanguageFromLocale() const {
    // "en_US" gives "en". Without an underscore find returns npos, and the whole locale is the
    // language.
    return locale.substr(0, locale.find('_'));
}

bool Lang::IsJapanese() const {
    return locale == JAPAN_LOCALE;
}

bool Lang::IsKorean() const {
    return locale == KOREAN_LOCALE;
}

std::string Lang::GetWithList(std::string_view id, std::span<const FormatArg> args) const {
    if (id.empty()) {
        Service::Logger->Error("Lang.Get(id) passed null or empty parameter.");
        return "ID_NULL_OR_EMPTY";
    }
    const auto stored = strings.find(id);
    if (stored == strings.end()) {
        // A missing "s_" id comes back unchanged, while any other gives a visible "LANG: ...
        // missing".
        return id.starts_with(AUTO_LOCALIZE_ID_PREFIX) ? std::string(id) : Format("LANG: {0} missing", id);
    }
    const std::optional<std::string> text = InsertArguments(stored->second, args);
    if (!text) {
        return Format("LANG: {0} bad format", id);
    }
    const size_t separator = text->find(OWN_SEPARATOR);
    // The "@" is looked for in the stored text, so one typed into an argument can't switch madlibs
    // on. A text without "@" gets its cent signs back, and a price such as "5¢" shows as written.
    if (separator == std::string::npos || !Text::Contains(stored->second, "@")) {
        return Text::Replace(*text, OWN_SEPARATOR, MADLIB_SEPARATOR);
    }
    return ResolveMadlibs(text->substr(0, separator), std::string_view(*text).substr(separator + 1));
}

// Each definition reads "name:type=argument".
std::string Lang::ResolveMadlibs(std::string text, std::string_view definitions) const {
    // For "Hail, @f!¢f:faction=player" the one definition is "f:faction=player": name "f", type
    // "faction", argument "player". "@f" then gives way to the player's faction name.
    for (const std::string& definition : Text::Split(definitions, OWN_SEPARATOR)) {
        const size_t colon = definition.find(':');
        const size_t equals = definition.find('=', colon);
        // Covers a missing colon too: searching from npos finds nothing, so the malformed
        // definition is skipped.
        if (equals == std::string::npos) {
            continue;
        }
        const std::string type = definition.substr(colon + 1, equals - colon - 1);
        const std::string rest = definition.substr(equals + 1);
        // Stops at the next "=" or ":", so "a:b" gives "a".
        const std::string argument = rest.substr(0, rest.find_first_of("=:"));
        text = Text::Replace(text, "@" + definition.substr(0, colon), DetermineMadlibValue(type, argument));
    }
    return text;
}

// Pairs that match no case come out as text, such as "faction=other:Undefined", so a mistake in
// the data shows on screen.
std::string Lang::DetermineMadlibValue(const std::string& type, const std::string& argument) const {
    if (type == "ec" && argument == "current") {
        return LangUtils::GetCurrentEpisodeCurrencyName(Service::EpisodeController->CurrentEpisodeData);
    }
    if (type == "faction" && argument == "player") {
        return LangUtils::GetFactionName(Service::CurrentPlayer->Faction());
    }
    if (type == "faction" && argument == "enemy") {
        return LangUtils::GetEnemyFactionName(Service::CurrentPlayer->Faction());
    }
    if (type == "locplanet" && argument == "current") {
        return LangUtils::GetPlanetDisplayName(Service::CurrentPlayer->PlanetId());
    }
    if (type == "pref") {
        return Service::SharedPlayerPrefs->GetPref<std::string>(argument);
    }
    // Get can lead back here through the text it finds. At a depth of 8 the case no longer
    // applies, and the chain ends in the ":Undefined" text below.
    if (type == "locpref" && madlibDepth < MAX_MADLIB_DEPTH) {
        ++madlibDepth;
        // Lowers the depth on every way out, but only after the nested Get has built its result.
        const ScopeGuard leave([this] { --madlibDepth; });
        const std::string id = Service::SharedPlayerPrefs->GetPref<std::string>(argument);
        return id.empty() ? Format("(Pref {0} has not been set)", argument) : Get(id);
    }
    return Concat(type, "=", argument, ":Undefined");
}

bool Lang::GetOptional(std::string_view id, std::string& text) const {
    const bool known = strings.contains(id);
    text = known ? Get(id) : std::string(id);
    return known;
}

// The battle's loot counters call this for every hit, so the digits are grouped by hand.
std::string Lang::ThousandsSeparated(int64_t value) const {
    const std::string digits = std::to_string(value);
    const std::string_view separator = GroupSeparatorOf(ExtractLanguageFromLocale());
    // Steps over the minus sign. Otherwise -123 would have three digits following the sign and
    // become "-,123".
    const size_t first = value < 0 ? 1 : 0;
    std::string text = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        text += digits[i];
        // Counts the digits still to come: in 1234567 a separator follows the 1 (six left) and the
        // 4 (three left), giving 1,234,567.
        const size_t following = digits.size() - 1 - i;
        if (following > 0 && following % 3 == 0) {
            text += separator;
        }
    }
    return text;
}

void Lang::ClearStringData() {
    strings.clear();
    // The display names go too, so a change of locale calls for SetupAvailableLocales again.
    localeToDisplayLanguage.clear();
    Initialized = false;
}

void Lang::AddIdText(const std::string& id, const std::string& text) {
    strings.try_emplace(id, text);
}

void Lang::AddStringData(std::string_view json) {
    if (json.empty()) {
        return;
    }
    const Json root = Json::Parse(json);
    const Json& objects = root["content"]["objects"];
    // These checks only choose the most fitting warning, from the outermost level inwards; the
    // loop below is reached either way.
    if (!root.Has("content")) {
        Service::Logger->Warn("Invalid lang json: no content");
    } else if (!root["content"].Has("objects")) {
        Service::Logger->Warn("Invalid lang json: no objects");
    } else if (!objects.Has(KEY_LOCALIZEDSTRINGS)) {
        Service::Logger->Warn("Invalid lang json: no strings");
    } else if (!objects[KEY_LOCALIZEDSTRINGS].IsArray()) {
        Service::Logger->Warn("Invalid lang json: no entries");
    }
    for (const Json& entry : objects[KEY_LOCALIZEDSTRINGS].Items()) {
        if (entry["uid"].IsString() && entry.Has(KEY_TEXT)) {
            AddIdText(entry["uid"].AsString(), entry[KEY_TEXT].AsString());
        }
    }
}

void Lang::AddStringData(const RuzFile* ruz) {
    if (ruz == nullptr) {
        return;
    }
    const Sheet* sheet = nullptr;
    // Stops at the sheet with the expected name. If none has it, the last sheet of the file is
    // used.
    for (const Sheet* candidate : ruz->GetAllSheets()) {
        sheet = candidate;
        if (sheet->SheetName() == KEY_LOCALIZEDSTRINGS) {
            break;
        }
    }
    if (sheet == nullptr) {
        Service::Logger->Warn("Invalid lang ruz file: no strings");
        return;
    }
    if (sheet->GetColumnIndex(KEY_TEXT) < 0) {
        Service::Logger->Warn("Invalid lang ruz file: no text column");
        return;
    }
    // GetAllRows gives null for an invalidated sheet, but such a sheet has no column index left
    // and was turned away by the check above.
    for (const Row& row : *sheet->GetAllRows()) {
        // An empty text isn't stored, which leaves the id open for a later source.
        if (const std::string text = row.TryGetString(KEY_TEXT); !text.empty()) {
            AddIdText(row.Uid(), text);
        }
    }
}

void Lang::LoadAssets(const std::vector<std::string>& assetNames, AssetSuccessDelegate onSuccess,
                      AssetFailureDelegate onFailure, Delegate<void()> onComplete) {
    assetHandles.resize(assetHandles.size() + assetNames.size(), AssetHandle::Invalid);
    // Remembers the load number at the start. If UnloadAssets has raised it since, say from 0 to
    // 1, the completion is dropped.
    const auto reportIfCurrent = [this, load = currentLoad, onComplete] {
        if (load == currentLoad) {
            onComplete();
        }
    };
    Service::AssetManager->MultiLoad(assetHandles, assetNames, std::move(onSuccess), std::move(onFailure),
                                     std::vector<Cookie>(assetNames.size()), Bind(this, reportIfCurrent));
}

void Lang::UnloadAssets() {
    // Raised before the handles are released, so a completion that arrives from here on already
    // counts as out of date.
    ++currentLoad;
    for (AssetHandle& handle : assetHandles) {
        Service::AssetManager->Release(handle);
    }
    assetHandles.clear();
}

void Lang::SetupAvailableLocales(const std::string& locales, const std::string& displayLanguages) {
    localeToDisplayLanguage.clear();
    if (locales.empty() || displayLanguages.empty()) {
        Service::Logger->Warn("Invalid locale-language mapping");
    }
    if (locales.empty()) {
        return;
    }
    const std::vector<std::string> codes = Text::Split(locales, '|');
    // Locale codes stand in for the display names when there are none, or when the two lists
    // differ in length, as with "en_US|de_DE" and "English". Pairing by position would then put
    // names on the wrong locales.
    std::vector<std::string> names = displayLanguages.empty() ? codes : Text::Split(displayLanguages, '|');
    if (names.size() != codes.size()) {
        Service::Logger->Warn("Mismatched locale-language mapping");
        names = codes;
    }
    for (size_t i = 0; i < codes.size(); ++i) {
        // The first name given for a locale stays.
        if (!localeToDisplayLanguage.try_emplace(codes[i], names[i]).second) {
            Service::Logger->Warn("Duplicate locale in locale-language mapping");
        }
    }
}

std::string Lang::GetDisplayLanguage(const std::string& localeCode) const {
    return GetOr(localeToDisplayLanguage, localeCode);
}

std::vector<std::string> Lang::GetAvailableLocales() const {
    std::vector<std::string> codes = KeysOf(localeToDisplayLanguage);
    // Compares in lower case, so capitals don't sort ahead of small letters. Equal names keep the
    // order they had in the map's key list.
    std::stable_sort(codes.begin(), codes.end(), [this](const std::string& a, const std::string& b) {
        return Text::ToLower(GetDisplayLanguage(a)) < Text::ToLower(GetDisplayLanguage(b));
    });
    return codes;
}

widgets::Font* Lang::CustomJapaneseFont() {
    // Loaded on first use and then kept. After a failed load the field is still null, so the next
    // call tries again.
    if (!japanFont) {
        japanFont = widgets::Font::FromFile(engine::Application::ShippedFolder() + "/japanese_font.android");
    }
    return japanFont;
}

widgets::Font* Lang::CustomKoreanFont() {
    if (!koreanFont) {
        koreanFont = widgets::Font::FromFile(engine::Application::ShippedFolder() + "/korean_font.standalonewindows");
    }
    return koreanFont;
}

void Lang::SetCustomKoreanFont(widgets::Font* font) {
    // Replaces the font that CustomKoreanFont returns. Passing null makes its next call load the
    // shipped one.
    koreanFont = font;
}

}  // namespace kelvos
