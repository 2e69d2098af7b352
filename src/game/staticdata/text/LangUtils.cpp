/*
 * Builds string ids from prefixes, record ids and enum names, and looks them up in Service::Lang,
 * so nearly every text shown here depends on that service having been created first. The helpers
 * in the unnamed namespace do the lookup, skip it for empty ids, and choose between a level number
 * and the prestige wording. The public functions are thin layers over them: record overloads pass
 * an id to id overloads, and the titles of buildings, troops and starships all meet in one
 * formatter. No state is kept, but some results also depend on the current player, the static data
 * or the shard counts at the time of the call.
 */
#include "game/staticdata/text/LangUtils.h"

#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/shards/DeployableShardUnlockController.h"

namespace kelvos::LangUtils {
namespace {

// The one way to Lang::Get in these functions. The arguments go on in the order given, so that
// order must match the placeholders of the localized text.
template <class... Args>
std::string TextOf(std::string_view id, const Args&... args) {
    return Service::Lang->Get(id, args...);
}

// For ids that a record may leave blank: an empty id gives an empty text without asking Lang at
// all.
std::string TextOrNothing(std::string_view id) {
    return id.empty() ? std::string() : TextOf(id);
}

// Returns text even for a plain number, so callers can put either result into the same
// placeholder: level 7 gives "7", while a prestige level gives the localized wording and drops the
// number.
std::string LevelOrPrestige(int32_t level, bool prestige) {
    return prestige ? TextOf(PRESTIGE_LEVEL_LONG) : std::to_string(level);
}

// Prestige changes two things together: the string id and the level argument. With the format
// "BUILDING_INFO" a normal record at level 5 looks up "BUILDING_INFO" with "5", and a prestige
// record looks up "BUILDING_INFO_PRESTIGE_FORMAT" with the prestige wording.
std::string TitleWithLevel(const std::string& format, const std::string& name, const IUpgradeableVO* record,
                           bool levelFirst) {
    const std::string id = record->Prestige() ? format + PRESTIGE_SUFFIX : format;
    const std::string level = LevelOrPrestige(record->Lvl(), record->Prestige());
    // The flag swaps the arguments, not the words of the text. It has to agree with the
    // placeholders of the format, or the name and the level change places on screen.
    return levelFirst ? TextOf(id, level, name) : TextOf(id, name, level);
}

// A result of 0 means rejected, which is why the validators below can be chained: each passes on
// either the character or 0.
char32_t AcceptUnlessAmong(char32_t character, std::u32string_view rejected) {
    return rejected.find(character) == std::u32string_view::npos ? character : U'\0';
}

}  // namespace

std::string GetTroopDisplayName(const ITroopDeployableVO* troop) {
    return GetTroopDisplayNameFromTroopID(troop->TroopID());
}

std::string GetTroopDisplayNameFromTroopID(const std::string& troopId) {
    return TextOf(TITLE_PREFIX_TROOP + troopId);
}

// The key uses TroopID and not the uid of the record, so records with the same TroopID share one
// description. Starships and buildings follow the same pattern with their own ids.
std::string GetTroopDescription(const TroopTypeVO* troop) {
    return TextOf(DESC_PREFIX_TROOP + troop->TroopID());
}

std::string GetStarshipDisplayName(const SpecialAttackTypeVO* starship) {
    return GetStarshipDisplayNameFromAttackID(starship->SpecialAttackID());
}

std::string GetStarshipDisplayNameFromAttackID(const std::string& attackId) {
    return TextOf(TITLE_PREFIX_SPECIAL_ATTACK + attackId);
}

std::string GetStarshipDescription(const SpecialAttackTypeVO* starship) {
    return TextOf(DESC_PREFIX_SPECIAL_ATTACK + starship->SpecialAttackID());
}

std::string GetBuildingDisplayName(const BuildingTypeVO* building) {
    return TextOf(NAME_PREFIX_BUILDING + building->BuildingID());
}

std::string GetBuildingDescription(const BuildingTypeVO* building) {
    return TextOf("bld_desc_" + building->BuildingID());
}

std::string GetClearableDisplayName(const BuildingTypeVO* building) {
    // The planet is that of the current player, not one read from the building. A BuildingID of
    // "rock" and an abbreviation of "abc" give the key "bld_title_rock-abc", so each such pair
    // needs its own string.
    return TextOf(NAME_PREFIX_BUILDING + building->BuildingID() + "-" +
                  Service::CurrentPlayer->Planet()->Abbreviation());
}

std::string GetLEIDisplayName(const std::string& uid) {
    return TextOf(NAME_PREFIX_LEI + uid);
}

std::string GetHeroAbilityDisplayName(const TroopAbilityVO* ability) {
    return TextOf("ability_title_" + ability->Uid());
}

std::string GetHeroAbilityDescription(const TroopAbilityVO* ability) {
    return TextOf("ability_desc_" + ability->Uid());
}

std::string GetSkinDisplayName(const SkinTypeVO* skin) {
    return TextOf(TITLE_PREFIX_SKIN + skin->Uid());
}

std::string GetEquipmentDisplayName(const EquipmentVO* equipment) {
    // Equipment keys put the id first and the kind of text last, unlike the prefixed keys of the
    // other records.
    return TextOf(equipment->EquipmentID() + "_name");
}

std::string GetEquipmentDisplayNameById(const std::string& equipmentId) {
    // The record that ArmoryUtils returns is read at once, so the id must be one it can resolve.
    return GetEquipmentDisplayName(ArmoryUtils::GetCurrentEquipmentDataByID(equipmentId));
}

std::string GetEquipmentDescription(const EquipmentVO* equipment) {
    return TextOf(equipment->EquipmentID() + "_description");
}

std::string GetCrateDisplayName(const CrateVO* crate) {
    // The record itself holds the string id here, so renaming a crate's uid does not affect its
    // title. Tournaments and battles work the same way.
    return TextOf(crate->TitleString());
}

std::string GetCrateDisplayName(const std::string& crateUid) {
    return GetCrateDisplayName(Service::StaticDataController->Get<CrateVO>(crateUid));
}

std::string GetCampaignTitle(const CampaignVO* campaign) {
    return TextOf("cmp_title_" + campaign->Uid());
}

std::string GetCampaignDescription(const CampaignVO* campaign) {
    return TextOf("cmp_desc_" + campaign->Uid());
}

std::string GetMissionTitle(const CampaignMissionVO* mission) {
    return TextOf("mis_title_" + mission->Uid());
}

std::string GetMissionDescription(const CampaignMissionVO* mission) {
    return TextOf("mis_desc_" + mission->Uid());
}

std::string GetMissionGoal(const CampaignMissionVO* mission) {
    // A mission may have no goal text, and the empty result lets the caller tell that apart from a
    // text to show. The failure message is handled alike.
    return TextOrNothing(mission->GoalString());
}

std::string GetMissionFailureMessage(const CampaignMissionVO* mission) {
    return TextOrNothing(mission->GoalFailureString());
}

std::string GetTournamentTitle(const TournamentVO* tournament) {
    return TextOf(tournament->TitleString());
}

std::string GetBattleName(const BattleTypeVO* battle) {
    return TextOf(battle->BattleName());
}

std::string GetBattleOnPlanetName(const BattleTypeVO* battle) {
    // Both names are localized before they are put into the sentence, the battle as the first
    // argument and the planet as the second.
    return TextOf("LANG_BATTLE_ON_PLANET", GetBattleName(battle), GetPlanetDisplayName(battle->Planet()));
}

std::string GetPlanetDisplayName(const PlanetVO* planet) {
    return GetPlanetDisplayName(planet->Uid());
}

std::string GetPlanetDisplayName(const std::string& planetUid) {
    return TextOf(GetPlanetDisplayNameKey(planetUid));
}

std::string GetPlanetDisplayNameKey(const std::string& planetUid) {
    return NAME_PREFIX_PLANET + planetUid;
}

std::string GetPlanetDescription(const PlanetVO* planet) {
    return TextOf(DESC_PREFIX_PLANET + planet->Uid());
}

std::string GetFactionName(FactionType faction) {
    // The enum name is put in upper case to match the keys, so a new faction needs a string under
    // its upper-case name. The transmission descriptions below use lower case instead.
    return TextOf(FACTION_NAME_PREFIX + Text::ToUpper(ToString(faction)));
}

std::string GetTelvaneBattleTransmissionDescText(const TransmissionVO* transmission) {
    return TextOf("tq_battle_transmission_desc_" + Text::ToLower(ToString(transmission->Faction())));
}

std::string GetBuildingString(const std::string& format, const BuildingTypeVO* building, bool levelFirst) {
    return TitleWithLevel(format, GetBuildingDisplayName(building), building, levelFirst);
}

std::string GetTroopString(const std::string& format, const TroopTypeVO* troop) {
    return TitleWithLevel(format, GetTroopDisplayName(troop), troop, false);
}

std::string GetStarshipString(const std::string& format, const SpecialAttackTypeVO* starship) {
    return TitleWithLevel(format, GetStarshipDisplayName(starship), starship, false);
}

std::string GetBuildingInfoString(const BuildingTypeVO* building) {
    return GetBuildingString(BUILDING_INFO, building, false);
}

std::string GetBuildingUpgradeString(const BuildingTypeVO* building) {
    return GetBuildingString(BUILDING_UPGRADE, building, false);
}

std::string GetBuildingRequirementString(const BuildingTypeVO* building) {
    // The one caller in this group that puts the level before the name.
    return GetBuildingString(BUILDING_REQUIREMENT, building, true);
}

std::string GetEquipmentRequirementString(const BuildingTypeVO* building) {
    return GetBuildingString(EQUIPMENT_REQUIRES_BUILDING, building, false);
}

std::string GetTroopInfoString(const TroopTypeVO* troop) {
    // Troops and starships reuse the building formats, so a change to the wording or placeholders
    // of those strings shows up in all three kinds of title.
    return GetTroopString(BUILDING_INFO, troop);
}

std::string GetTroopUpgradeString(const TroopTypeVO* troop) {
    return GetTroopString(BUILDING_UPGRADE, troop);
}

std::string GetStarshipInfoString(const SpecialAttackTypeVO* starship) {
    return GetStarshipString(BUILDING_INFO, starship);
}

std::string GetStarshipUpgradeString(const SpecialAttackTypeVO* starship) {
    return GetStarshipString(BUILDING_UPGRADE, starship);
}

std::string GetLevelText(const IUpgradeableVO* upgradeable) {
    // The prestige check comes first, so no Roman numeral is made for such a record.
    return upgradeable->Prestige() ? std::string()
                                   : TextOf("TROOP_LVL", StringUtils::GetRomanNumeral(upgradeable->Lvl()));
}

std::string GetHQLevelString(int32_t hqLevel, FactionType faction) {
    // Whether a level counts as prestige is asked of the catalog for this faction, so the same
    // number may read differently for another one. Callers must pass the faction of the player
    // whose level it is.
    return LevelOrPrestige(hqLevel, Service::BuildingUpgradeCatalog->IsHQLevelPrestige(hqLevel, faction));
}

std::string GetSquadMemberNameWithHQ(const SquadMember* member, FactionType faction) {
    return TextOf("WAR_MEMBER_NAME", member->MemberName, GetHQLevelString(member->HQLevel, faction));
}

std::string GetWarParticipantDetailsNameWithHQ(const SquadWarParticipantState* participant, FactionType faction) {
    return TextOf("WAR_PLAYER_DETAILS_NAME", participant->SquadMemberName,
                  GetHQLevelString(participant->HQLevel, faction));
}

std::string GetWarBoardPlayerNameWithHQ(const SquadWarParticipantState* participant, FactionType faction) {
    return TextOf("WAR_BOARD_HQ_LABEL", participant->SquadMemberName, GetHQLevelString(participant->HQLevel, faction));
}

std::string GetShardLockedDeployableString(const IDeployableVO* deployable) {
    // A deployable names its shard through a separate uid, whereas equipment below uses its own
    // EquipmentID as the shard id.
    return GetShardLockedItemString(deployable->UpgradeShardUid(), deployable->UpgradeShardCount());
}

std::string GetShardLockedEquipmentString(const EquipmentVO* equipment) {
    return GetShardLockedItemString(equipment->EquipmentID(), equipment->UpgradeShards());
}

std::string GetMultiplierText(int32_t count) {
    return TextOf("TROOP_MULTIPLIER", count);
}

std::string GetDeltaString(int32_t delta) {
    // A negative number already carries its sign, so -5 gives "-5" without a lookup. Zero and
    // above go through the "PLUS" string, so 0 is formatted as a gain too.
    return delta < 0 ? std::to_string(delta) : TextOf("PLUS", delta);
}

std::string GetCurrencyStringId(CurrencyType currency) {
    return Text::ToUpper(ToString(currency));
}

std::string AppendPlayerFactionToKey(const std::string& key) {
    // Every faction other than Empire gets "_r", so a key "intro" becomes "intro_e" for Empire and
    // "intro_r" for the rest.
    return key + (Service::CurrentPlayer->Faction() == FactionType::Empire ? "_e" : "_r");
}

std::string ProcessStringWithNewlines(const std::string& text) {
    return Text::Replace(text, "\\n", "\n");
}

std::string GetEnemyFactionName(FactionType faction) {
    // The two opposing sides are swapped, and the other side's name then comes from
    // GetFactionName.
    switch (faction) {
        case FactionType::Rovuz:
            return GetFactionName(FactionType::Empire);
        case FactionType::Empire:
            return GetFactionName(FactionType::Rovuz);
        default:
            return ToString(FactionType::Neutral);
    }
}

std::string GetMissionButtonDisplayText(MissionType type) {
    switch (type) {
        case MissionType::Defend:
        // Raid defence shares the label of ordinary defence.
        case MissionType::RaidDefend:
            return TextOf("BUTTON_MISSION_DEFEND");
        case MissionType::Collect:
            return TextOf("BUTTON_MISSION_COLLECT");
        case MissionType::Own:
            return TextOf("BUTTON_MISSION_OWN");
        case MissionType::Event:
            return TextOf("BUTTON_MISSION_EVENT");
        // Attack is the fallback, so a mission type added later shows this label until it gets its
        // own case.
        default:
            return TextOf("BUTTON_MISSION_ATTACK");
    }
}

std::string GetMissionDifficultyLabel(const std::string& missionUid) {
    // Takes the part after the last underscore. "raid_a_2" gives 2 and so the medium label; a last
    // part that is not a number becomes 0, which, like 4 or more, ends in the empty default.
    switch (ParseInt(Text::Split(missionUid, '_').back()).value_or(0)) {
        case 1:
            return TextOf("MISSION_DIFFICULTY_EASY");
        case 2:
            return TextOf("MISSION_DIFFICULTY_MEDIUM");
        case 3:
            return TextOf("MISSION_DIFFICULTY_HARD");
        default:
            return {};
    }
}

std::string GetCurrentEpisodeCurrencyName(const EpisodeDataVO* episode) {
    // A missing episode and an episode without a panel are both normal input and get the default
    // currency name. The null check must stay first, as the second test reads the episode.
    if (episode == nullptr || episode->Panel().empty()) {
        return TextOf(EpisodePanelVO::DEFAULT_EPISODE_CURRENCY_NAME);
    }
    // A panel uid that is not empty must resolve to a record, as its currency name is read
    // directly.
    return TextOf(Service::StaticDataController->Get<EpisodePanelVO>(episode->Panel())->EpisodeCurrencyName());
}

std::string GetTelvaneTransmissionCharacterName(const TransmissionVO* transmission) {
    // A linear search in which the first character with a matching id wins.
    for (const TransmissionCharacterVO* character : Service::StaticDataController->GetAll<TransmissionCharacterVO>()) {
        if (character->CharacterId() == transmission->CharacterID()) {
            // Two lookups: the inner one turns the character's string id into a name, and the
            // outer one sets that name into the title format.
            return TextOf("tq_character_name_title", TextOf(character->CharacterName()));
        }
    }
    return {};
}

std::string GetSquadRoleDisplayName(SquadRole role) {
    switch (role) {
        case SquadRole::Member:
            return TextOf("SQUAD_MEMBER");
        case SquadRole::Officer:
            return TextOf("SQUAD_OFFICER");
        case SquadRole::Owner:
            return TextOf("SQUAD_OWNER");
        default:
            return {};
    }
}

std::string GetShardQuality(ShardQuality quality) {
    switch (quality) {
        case ShardQuality::Advanced:
            return TextOf("EQUIPMENT_QUALITY_ADVANCED");
        case ShardQuality::Elite:
            return TextOf("EQUIPMENT_QUALITY_ELITE");
        case ShardQuality::Unit:
            return TextOf("EQUIPMENT_QUALITY_UNIT");
        // Unlisted qualities read as basic, unlike squad roles above, where an unlisted value
        // gives an empty text.
        default:
            return TextOf("EQUIPMENT_QUALITY_BASIC");
    }
}

std::string GetShardLockedItemString(const std::string& shardId, int32_t requiredShards) {
    // With 10 shards required and 7 owned, 3 are missing and the locked text shows 3. With 10 or
    // more owned the difference is 0 or negative, and the result is empty.
    const int32_t missing = requiredShards - Service::DeployableShardUnlockController->GetShardAmount(shardId);
    return missing < 1 ? std::string() : TextOf(EQUIPMENT_LOCKED, missing);
}

std::string GetContextButtonText(const std::string& contextId) {
    std::string text;
    // Uses GetOptional in place of the Get behind TextOf. The text starts out empty and is
    // returned as that call leaves it.
    Service::Lang->GetOptional(CONTEXT_PREFIX + contextId, text);
    return text;
}

std::string GetBuildingVerbContextId(BuildingType buildingType) {
    // Each literal equals the value of one of the CONTEXT_ID_ constants in the header. Change both
    // together, or the verb and the button will no longer share a string.
    switch (buildingType) {
        case BuildingType::Barracks:
            return "Train";
        case BuildingType::Factory:
            return "Build";
        case BuildingType::FleetCommand:
            return "Commission";
        case BuildingType::HeroMobilizer:
            return "Mobilize";
        case BuildingType::ChampionPlatform:
            return "Repair";
        case BuildingType::Squad:
            return "Squad";
        case BuildingType::KobitHut:
            return "Buy_Kobit";
        case BuildingType::TroopResearch:
            return "Upgrade_Troops";
        case BuildingType::DefenseResearch:
            return "Upgrade_Defense";
        case BuildingType::Cantina:
            return "Hire";
        case BuildingType::Armory:
            return "Armory";
        default:
            return {};
    }
}

std::string GetBuildingVerb(BuildingType buildingType) {
    const std::string contextId = GetBuildingVerbContextId(buildingType);
    // Without this check a building that has no verb would look up the bare prefix "context_".
    return contextId.empty() ? std::string() : TextOf(CONTEXT_PREFIX + contextId);
}

std::string FormatTime(int64_t seconds) {
    // Each unit is the remainder of the next larger one: 93784 seconds split into 1 day, 2 hours,
    // 3 minutes and 4 seconds.
    const int64_t days = seconds / DateUtils::SECONDS_IN_DAY;
    const int64_t hours = seconds % DateUtils::SECONDS_IN_DAY / DateUtils::SECONDS_IN_HOUR;
    const int64_t minutes = seconds % DateUtils::SECONDS_IN_HOUR / DateUtils::SECONDS_IN_MINUTE;
    const int64_t rest = seconds % DateUtils::SECONDS_IN_MINUTE;
    // The largest unit that is not zero picks the format, and smaller units are passed even when
    // they are 0. Each format takes a different number of arguments: 3600 seconds uses the hours
    // format with 1, 0 and 0, and 59 seconds passes just 59.
    if (days >= 1) {
        return TextOf("s_timespan_days", days, hours, minutes, rest);
    }
    if (hours >= 1) {
        return TextOf("s_timespan_hours", hours, minutes, rest);
    }
    if (minutes >= 1) {
        return TextOf("s_timespan_minutes", minutes, rest);
    }
    return TextOf("s_timespan_seconds", rest);
}

bool ShouldPlayVOClips() {
    // Read from Lang on each call, so the answer can change when a failed download switches the
    // locale.
    return !Text::Contains(GameConstants::VO_BLACKLIST, Service::Lang->Locale());
}

char32_t OnValidate(const std::string&, int32_t, char32_t addedChar) {
    // Decides by the added character alone; the text so far and the position play no part, and
    // length is not checked here.
    return AcceptUnlessAmong(addedChar, U"!\"#$%&*/<>?@\\");
}

char32_t OnValidateWSpaces(const std::string& text, int32_t charIndex, char32_t addedChar) {
    // Rejects the space on top of everything OnValidate rejects. A character already turned into 0
    // stays 0.
    return AcceptUnlessAmong(OnValidate(text, charIndex, addedChar), U" ");
}

char32_t OnValidateWNewLines(const std::string&, int32_t, char32_t addedChar) {
    // Rejects line feed and carriage return and nothing else; the symbols that OnValidate refuses
    // are accepted here.
    return AcceptUnlessAmong(addedChar, U"\n\r");
}

}  // namespace kelvos::LangUtils
