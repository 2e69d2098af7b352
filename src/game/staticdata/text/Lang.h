#pragma once

#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/sheets/SheetFormat.h"

namespace kelvos::widgets {
class Font;
}  // namespace kelvos::widgets

namespace kelvos {

class RuzFile;

// Turns string ids into the texts of the current locale. The first text added for an id wins, so
// the built-in loading texts beat the downloaded tables.
//
// A text may end in madlibs, each after a cent sign: "Hail, @f!¢f:faction=player".
class Lang final : public Object {
public:
    static constexpr const char* DEFAULT_LOCALE = "en_US";
    // Layout labels with this prefix are looked up, and show themselves when they are missing.
    static constexpr const char* AUTO_LOCALIZE_ID_PREFIX = "s_";

    explicit Lang(const std::string& locale);

    const std::string& Locale() const { return locale; }
    // Also drops every text.
    void SetLocale(const std::string& newLocale);
    std::string CultureLocale() const { return ToCultureLocale(locale); }
    static std::string ToCultureLocale(std::string_view locale);
    std::string ExtractLanguageFromLocale() const;
    bool IsJapanese() const;
    bool IsKorean() const;

    // Never fails. Without arguments the text stays as stored, placeholders included.
    template <class... Args>
    std::string Get(std::string_view id, const Args&... args) const {
        const std::initializer_list<FormatArg> list = {FormatArg(args)...};
        return GetWithList(id, list);
    }
    std::string GetWithList(std::string_view id, std::span<const FormatArg> args) const;
    // Gives the id itself, and false, for a missing id.
    bool GetOptional(std::string_view id, std::string& text) const;
    std::string ThousandsSeparated(int64_t value) const;

    void ClearStringData();
    void AddIdText(const std::string& id, const std::string& text);
    void AddStringData(std::string_view json);
    void AddStringData(const RuzFile* ruz);

    void LoadAssets(const std::vector<std::string>& assetNames, AssetSuccessDelegate onSuccess,
                    AssetFailureDelegate onFailure, Delegate<void()> onComplete);
    // Also cancels a load that is under way, whose callbacks then never run.
    void UnloadAssets();

    // Two lists separated by "|".
    void SetupAvailableLocales(const std::string& locales, const std::string& displayLanguages);
    std::string GetDisplayLanguage(const std::string& localeCode) const;
    // Sorted by display name.
    std::vector<std::string> GetAvailableLocales() const;

    // Null when the application ships without the font.
    widgets::Font* CustomJapaneseFont();
    widgets::Font* CustomKoreanFont();
    void SetCustomKoreanFont(widgets::Font* font);

    // The downloaded tables are in.
    bool Initialized = false;

private:
    std::string ResolveMadlibs(std::string text, std::string_view definitions) const;
    std::string DetermineMadlibValue(const std::string& type, const std::string& argument) const;

    std::string locale;
    TextMap<std::string> strings;
    OrderedMap<std::string, std::string> localeToDisplayLanguage;
    std::vector<AssetHandle> assetHandles;
    // Tells the completion of a cancelled load from that of the current one.
    uint32_t currentLoad = 0;
    // A preference can name a text that names the preference.
    mutable int32_t madlibDepth = 0;
    Ref<widgets::Font> japanFont;
    Ref<widgets::Font> koreanFont;
};

}  // namespace kelvos
