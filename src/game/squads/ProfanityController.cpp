#include "game/squads/ProfanityController.h"

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/SettingRecords.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

ProfanityController::ProfanityController() {
    Service::ProfanityController = this;
    const std::string language = Service::Lang->ExtractLanguageFromLocale();
    for (const ProfanityVO* record : Service::StaticDataController->GetAll<ProfanityVO>()) {
        words.Add(record->Uid(), language, record->Words());
    }
    Service::StaticDataController->Unload<ProfanityVO>();
}

// Other players' games show what passes, and the server keeps it only by the same rule.
bool ProfanityController::IsValid(const std::string& input, bool checkReservedWords) const {
    return Rules::MayBeShown(words, input, checkReservedWords).Ok();
}

}  // namespace kelvos
