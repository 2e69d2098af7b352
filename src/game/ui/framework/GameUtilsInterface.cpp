/*
 * Maps troop roles and types to interface tabs, and a faction on a planet to the holo id or image
 * of a transmission character. The tab conversions share one lookup by enum name, and the
 * character functions share one search of the static data. Each has its own answer for a miss: the
 * All tab, a holo chosen by faction, or an empty image name.
 */
#include "game/ui/framework/GameUtilsInterface.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"

namespace kelvos::GameUtils {
namespace {

// Faction and planet must both match, and the first such record wins. Null leaves the fallback to
// the caller.
const TransmissionCharacterVO* FindTransmissionCharacter(FactionType faction, const std::string& planetUid) {
    for (const TransmissionCharacterVO* character : Service::StaticDataController->GetAll<TransmissionCharacterVO>()) {
        if (character->Faction() == faction && character->PlanetId() == planetUid) {
            return character;
        }
    }
    return nullptr;
}

// A role or a type has the tab of its own name, if there is one.
template <class Kind>
TroopTab TroopTabNamedLike(Kind kind) {
    // The match is by spelling, so a value renamed in only one of the enums falls through to All
    // with a warning.
    const std::optional<TroopTab> tab = ParseEnum<TroopTab>(ToString(kind));
    if (!tab) {
        Service::Logger->WarnFormat("Cannot convert {0} {1} to TroopTab", TypeId::Of<Kind>(), kind);
    }
    return tab.value_or(TroopTab::All);
}

}  // namespace

TroopTab ConvertTroopRoleToTab(TroopRole role) {
    return TroopTabNamedLike(role);
}

TroopTab ConvertTroopTypeToTab(TroopType type) {
    return TroopTabNamedLike(type);
}

std::string GetTransmissionHoloId(FactionType faction, const std::string& planetUId) {
    if (const TransmissionCharacterVO* character = FindTransmissionCharacter(faction, planetUId)) {
        return character->CharacterId();
    }
    // Without a character for this planet the faction alone decides. Smuggler gets an empty id
    // and, unlike an unknown faction, logs no error.
    switch (faction) {
        case FactionType::Empire:
            return "vetch_1";
        case FactionType::Rovuz:
            return "orlamin_1";
        case FactionType::Smuggler:
            return {};
        default:
            Service::Logger->Error(Concat("Unknown Faction: ", faction, " GameUtils::GetBattleLogHoloId"));
            return {};
    }
}

std::string GetServerTransmissionMessageImage(FactionType faction, const std::string& planetUId) {
    const TransmissionCharacterVO* character = FindTransmissionCharacter(faction, planetUId);
    return character ? character->Image() : std::string();
}

}  // namespace kelvos::GameUtils
