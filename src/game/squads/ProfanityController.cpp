#include "game/squads/ProfanityController.h"

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/ShownText.h"
#include "game/staticdata/records/world/SettingRecords.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

ProfanityController::ProfanityController() {
    Service::ProfanityController = this;
    const std::string language = Service::Lang->ExtractLanguageFromLocale();
    for (const ProfanityVO* record : Service::StaticDataController->GetAll<ProfanityVO>()) {
        std::vector<std::string>& list = record->Uid() == META_RESERVED_UID ? reservedWords
                                         : record->Uid() == language || record->Uid() == META_EN_UID
                                             ? profaneWordsLoose
                                             : profaneWordsStrict;
        for (const std::string& word : record->Words()) {
            if (!word.empty()) {
                list.push_back(word);
            }
        }
    }
    // The texts are lower-cased before the test, so every list must be too, or a word with a capital never matches.
    for (std::vector<std::string>* list : {&profaneWordsLoose, &profaneWordsStrict, &reservedWords}) {
        for (std::string& word : *list) {
            word = Text::ToLower(word);
        }
    }
    Service::StaticDataController->Unload<ProfanityVO>();
}

bool ProfanityController::IsValid(const std::string& input, bool checkReservedWords) const {
    // Other players' games show what passes, and the server keeps it only by the same rule.
    if (!ShownText::MayBeShown(input)) {
        return false;
    }
    const std::string text = Text::ToLower(input);
    if (Contains(profaneWordsStrict, text)) {
        return false;
    }
    std::string compact;
    std::ranges::copy_if(text, std::back_inserter(compact),
                         [](char c) { return SPECIAL_CHARS.find(c) == std::string_view::npos; });
    const auto occursIn = [&](const std::vector<std::string>& words) {
        return std::ranges::any_of(words, [&](const std::string& word) {
            return text.find(word) != std::string::npos || compact.find(word) != std::string::npos;
        });
    };
    return !occursIn(profaneWordsLoose) && !(checkReservedWords && occursIn(reservedWords));
}

}  // namespace kelvos
