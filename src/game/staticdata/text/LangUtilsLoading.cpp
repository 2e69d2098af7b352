/*
 * Brings up the Lang service and fills it in two stages: first with texts shipped beside the
 * application, then with downloaded tables. The shipped texts come first so that there is
 * something to show, even an error, before or without a download. If a download fails for another
 * locale, the code switches to the default one and starts again; a failure there ends in an alert.
 * The word lists at the end are read from shipped files and do not go through Lang.
 */
#include "game/staticdata/text/Lang.h"

#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/IEnvironmentManager.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/squads/records/Squad.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos::LangUtils {
namespace {

constexpr const char* LANG_PATH = "strings";
constexpr const char* LANG_FILE = "strings_{0}.json.ruz";
constexpr const char* TQ_LANG_FILE = "strings-tq_{0}.json.ruz";
constexpr const char* LOCAL_STRINGS_FILE = "strings_local_{0}.local.json";

std::optional<std::string> ReadShippedText(const std::string& name) {
    return Files::Read(engine::Application::ShippedFolder() + "/" + name);
}

void ShowStringsUnavailable() {
    // The message comes from Lang itself, so it relies on the shipped texts having been added
    // already.
    AlertScreen::ShowModal(true, std::nullopt, Service::Lang->Get(DESYNC_BATCH_MAX_RETRY));
}

void OnLangComplete(engine::EngineObject* asset, const Cookie&) {
    const std::string* bytes = AssetManager::GetBinaryContents(asset);
    // A finished load may still have no contents; this is reported like a failed one, but without
    // trying another locale.
    if (bytes == nullptr) {
        ShowStringsUnavailable();
        return;
    }
    Service::Lang->AddStringData(New<RuzFile>(*bytes));
}

void OnLangFailure(const Delegate<void()>& onComplete) {
    Lang* lang = Service::Lang;
    // This test limits the fallback to one retry, because the second attempt already runs with the
    // default locale.
    if (lang->Locale() == Lang::DEFAULT_LOCALE) {
        ShowStringsUnavailable();
        return;
    }
    // Must come before LoadStringData, which takes the locale for its file names from Lang.
    lang->SetLocale(Lang::DEFAULT_LOCALE);
    Service::SharedPlayerPrefs->SetPref("locale", Lang::DEFAULT_LOCALE, SharedPrefDispatchTypes::DISPATCH_TYPE_NONE);
    AddLocalStringsData(Lang::DEFAULT_LOCALE);
    // That cancels the first load with its completion, which the second load takes over.
    lang->UnloadAssets();
    LoadStringData(onComplete);
}

}  // namespace

void CreateLangService() {
    const EnvironmentController* environment = New<EnvironmentController>();
    std::string json;
    std::string locale = PlayerSettings::GetLocaleCopy();
    if (!TryLoadLocalStringsFile(locale, json)) {
        locale = environment->GetLocale();
    }
    // json is empty exactly when the saved locale failed, so a successful first load skips this
    // step and keeps its locale. Otherwise the environment's locale is tried, and after that the
    // default.
    if (json.empty() && !TryLoadLocalStringsFile(locale, json)) {
        locale = Lang::DEFAULT_LOCALE;
        TryLoadLocalStringsFile(locale, json);
    }
    New<Lang>(locale)->AddStringData(json);
}

bool TryLoadLocalStringsFile(const std::string& locale, std::string& json) {
    json.clear();
    // The locale can come from the server, and must not lead out of the application's folder.
    if (!locale.empty() && locale.find_first_of("/\\") == std::string::npos) {
        json = ReadShippedText(Format(LOCAL_STRINGS_FILE, Lang::ToCultureLocale(locale))).value_or("");
    }
    return !json.empty();
}

void AddLocalStringsData(const std::string& locale) {
    if (std::string json; TryLoadLocalStringsFile(locale, json)) {
        Service::Lang->AddStringData(json);
    }
}

void LoadStringData(Delegate<void()> onComplete) {
    Lang* lang = Service::Lang;
    const std::vector<std::string> files = {Format(LANG_FILE, lang->CultureLocale()),
                                            Format(TQ_LANG_FILE, lang->CultureLocale())};
    for (const std::string& file : files) {
        // Both files must be in the manifest before LoadAssets asks for them by name.
        Service::AssetManager->AddRuzFileToManifest(file, LANG_PATH);
        Service::AssetManager->RegisterPreloadableAsset(file);
    }
    lang->LoadAssets(files, &OnLangComplete, Bind(lang, [onComplete] { OnLangFailure(onComplete); }), onComplete);
}

std::vector<std::string> GetWordsFromFileForLocale(const std::string& fileName, const std::string& langId) {
    // The match is exact, so "en" is accepted while "EN" or a longer locale name gives a warning
    // and an empty list.
    constexpr std::array LANGUAGES = {"zh", "de", "en", "fr", "es", "ru", "pt", "ja", "it", "ko"};

    if (langId.empty()) {
        Service::Logger->WarnFormat("Failed to get words from file:{0}, langId:NULL!", fileName);
        return {};
    }
    if (!Contains(LANGUAGES, langId)) {
        Service::Logger->WarnFormat(
            "User's lang:'{0}' doesn't have words for file:'{1}'. Add the file in the Resources folder.", langId,
            fileName);
        return {};
    }
    const std::string name = Format(fileName, langId);
    const std::optional<std::string> words = ReadShippedText(name);
    if (!words) {
        Service::Logger->WarnFormat("Could not find file:{0} for words. Is it added in the Resources folder?", name);
        return {};
    }
    return Text::Split(*words, '\n');
}

}  // namespace kelvos::LangUtils
