/*
 * Declares the string ids and functions through which other code gets localized text. Most
 * functions take a record, an id or an enum value, form a string id from the constants here and
 * return the finished text, while a few return just the id for a later lookup. CreateLangService
 * has to run before any function that looks up a text, and LoadStringData then adds the downloaded
 * tables. The functions keep no state of their own: the texts and the locale live in the Lang
 * service.
 */
#pragma once

#include "game/squads/records/Squad.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

// Only pointers to these types appear below, so the declarations are enough here. Code that reads
// a record has to include the header that defines it.
class BattleTypeVO;
class BuildingTypeVO;
class CampaignMissionVO;
class CampaignVO;
class CrateVO;
class EpisodeDataVO;
class EquipmentVO;
class IDeployableVO;
class ITroopDeployableVO;
class IUpgradeableVO;
class PlanetVO;
class SkinTypeVO;
class SpecialAttackTypeVO;
class SquadMember;
class SquadWarParticipantState;
class TournamentVO;
class TransmissionVO;
class TroopAbilityVO;
class TroopTypeVO;

// Sets the Lang service up and turns game objects into localized texts. Where a table has no entry
// for a value the result is the empty text.
namespace LangUtils {

// The id of the alert shown when the string tables cannot be loaded. It has to be among the texts
// that ship with the application, since the downloaded ones may be absent at that point.
inline constexpr const char* DESYNC_BATCH_MAX_RETRY = "DESYNC_BATCH_MAX_RETRY";
// The prefixes are joined directly to an id, so the trailing underscore is part of the key:
// "trp_title_" and a TroopID of "scout" give "trp_title_scout". Changing a prefix means renaming
// the matching entries in every string table.
inline constexpr const char* TITLE_PREFIX_TROOP = "trp_title_";
inline constexpr const char* DESC_PREFIX_TROOP = "trp_desc_";
inline constexpr const char* TITLE_PREFIX_SPECIAL_ATTACK = "shp_title_";
inline constexpr const char* DESC_PREFIX_SPECIAL_ATTACK = "shp_desc_";
// Serves ordinary buildings and clearable ones; the latter also append a dash and the abbreviation
// of a planet.
inline constexpr const char* NAME_PREFIX_BUILDING = "bld_title_";
inline constexpr const char* NAME_PREFIX_LEI = "lei_title_";
inline constexpr const char* TITLE_PREFIX_SKIN = "skn_title_";
inline constexpr const char* NAME_PREFIX_PLANET = "planet_name_";
inline constexpr const char* DESC_PREFIX_PLANET = "planet_desc_";
// Followed by the faction's enum name in upper case.
inline constexpr const char* FACTION_NAME_PREFIX = "FACTION_NAME_";
inline constexpr const char* CONTEXT_PREFIX = "context_";
// This format and the next one serve buildings, troops and starships alike, with the name as the
// first argument and the level as the second.
inline constexpr const char* BUILDING_INFO = "BUILDING_INFO";
inline constexpr const char* BUILDING_UPGRADE = "BUILDING_UPGRADE";
// Takes the level first and the name second, the reverse of the other formats in this group.
inline constexpr const char* BUILDING_REQUIREMENT = "BUILDING_REQUIREMENT";
inline constexpr const char* EQUIPMENT_REQUIRES_BUILDING = "EQUIPMENT_REQUIRES_BUILDING";
// Used for any item locked behind shards, not just equipment. Its argument is the number still
// missing, not the number required.
inline constexpr const char* EQUIPMENT_LOCKED = "EQUIPMENT_LOCKED";
// Stands in for the level number wherever a record or a headquarters level is prestige.
inline constexpr const char* PRESTIGE_LEVEL_LONG = "prestige_level_long";
inline constexpr const char* PRESTIGE_LEVEL_SHORT = "prestige_level_short";
// Appended to a format id, so each format that can meet a prestige record needs a second string,
// such as "BUILDING_UPGRADE_PRESTIGE_FORMAT".
inline constexpr const char* PRESTIGE_SUFFIX = "_PRESTIGE_FORMAT";

// The buttons of a selected building. The text of each is CONTEXT_PREFIX plus its id.
inline constexpr const char* CONTEXT_ID_INFO = "Info";
// The values are parts of string keys, so their spelling and case matter: "Swap" leads to the key
// "context_Swap".
inline constexpr const char* CONTEXT_ID_SWAP = "Swap";
inline constexpr const char* CONTEXT_ID_MOVE = "Move";
inline constexpr const char* CONTEXT_ID_WALL_SELECT_ROW = "SelectRow";
inline constexpr const char* CONTEXT_ID_WALL_ROTATE = "RotateWall";
inline constexpr const char* CONTEXT_ID_CANCEL = "Cancel";
inline constexpr const char* CONTEXT_ID_FINISH_NOW = "Finish_Now";
inline constexpr const char* CONTEXT_ID_GALAXY = "Galaxy";
inline constexpr const char* CONTEXT_ID_BUY_KOBIT = "Buy_Kobit";
inline constexpr const char* CONTEXT_ID_PRESTIGE = "Prestige";
// This value and several others below, such as "Build", "Commission" and "Hire", are also returned
// by GetBuildingVerbContextId as literals, so the two places must stay equal.
inline constexpr const char* CONTEXT_ID_TRAIN = "Train";
inline constexpr const char* CONTEXT_ID_BUILD = "Build";
inline constexpr const char* CONTEXT_ID_JOIN = "Join";
inline constexpr const char* CONTEXT_ID_STASH = "Stash";
inline constexpr const char* CONTEXT_ID_SQUAD = "Squad";
inline constexpr const char* CONTEXT_ID_NAVIGATE = "Navigate";
inline constexpr const char* CONTEXT_ID_RAID_DEFEND = "RaidDefend";
inline constexpr const char* CONTEXT_ID_RAID_INFO = "RaidBriefing";
inline constexpr const char* CONTEXT_ID_NEXT_RAID_INFO = "NextRaid";
inline constexpr const char* CONTEXT_ID_REQUEST_TROOPS = "RequestTroops";
inline constexpr const char* CONTEXT_ID_REQUEST_TROOPS_PAID = "RequestTroopsPaid";
inline constexpr const char* CONTEXT_ID_COMMISSION = "Commission";
inline constexpr const char* CONTEXT_ID_MOBILIZE = "Mobilize";
inline constexpr const char* CONTEXT_ID_REPAIR = "Repair";
inline constexpr const char* CONTEXT_ID_UPGRADE_BUILDING = "Upgrade";
inline constexpr const char* CONTEXT_ID_UPGRADE_TROOPS = "Upgrade_Troops";
inline constexpr const char* CONTEXT_ID_UPGRADE_DEFENSE = "Upgrade_Defense";
// The three collect buttons are told apart by the currency name alone; the word "collect" is not
// in the id.
inline constexpr const char* CONTEXT_ID_COLLECT_CREDITS = "Credits";
inline constexpr const char* CONTEXT_ID_COLLECT_MATERIALS = "Materials";
inline constexpr const char* CONTEXT_ID_COLLECT_CONTRABAND = "Contraband";
inline constexpr const char* CONTEXT_ID_CLEAR = "Clear";
inline constexpr const char* CONTEXT_ID_UPGRADE_HEALTH = "Upgrade_Health";
inline constexpr const char* CONTEXT_ID_UPGRADE_RANGE = "Upgrade_Range";
inline constexpr const char* CONTEXT_ID_INVENTORY = "Inventory";
inline constexpr const char* CONTEXT_ID_REARM_TRAP = "Trap_Rearm";
inline constexpr const char* CONTEXT_ID_REARM_ALL_TRAPS = "Trap_RearmAll";
inline constexpr const char* CONTEXT_ID_HIRE = "Hire";
inline constexpr const char* CONTEXT_ID_ARMORY = "Armory";
// Has the same value as CONTEXT_ID_PRESTIGE, so comparing strings cannot tell the two apart.
inline constexpr const char* CONTEXT_ID_PRESTIGE_SUFFIX = "Prestige";
// The value differs from the constant's name: the string key is "context_Champion".
inline constexpr const char* CONTEXT_ID_CREATURE = "Champion";
inline constexpr const char* CONTEXT_ID_CREATURE_TRAP_SWAP = "Creature_Trap_Swap";
inline constexpr const char* CONTEXT_ID_CREATURE_TRAP_CAPTURE = "Creature_Trap_Capture";
inline constexpr const char* CONTEXT_ID_CREATURE_TRAP_RECAPTURE = "Creature_Trap_Recapture";

// Creates the environment service, then Lang with the built-in texts of the best locale.
void CreateLangService();
// Empties json first, so a false result always leaves it empty and nothing from an earlier attempt
// remains. An empty locale, or one containing a slash or backslash, fails without reading a file.
bool TryLoadLocalStringsFile(const std::string& locale, std::string& json);
// Needs the Lang service to exist. Does nothing when no text ships for the locale.
void AddLocalStringsData(const std::string& locale);
// Downloads the tables of the current locale, or failing that the English ones, and reports once.
void LoadStringData(Delegate<void()> onComplete);

std::string GetTroopDisplayName(const ITroopDeployableVO* troop);
// For callers that hold just the id. It must be a TroopID, not the uid of a troop record.
std::string GetTroopDisplayNameFromTroopID(const std::string& troopId);
std::string GetTroopDescription(const TroopTypeVO* troop);
std::string GetStarshipDisplayName(const SpecialAttackTypeVO* starship);
std::string GetStarshipDisplayNameFromAttackID(const std::string& attackId);
std::string GetStarshipDescription(const SpecialAttackTypeVO* starship);
std::string GetBuildingDisplayName(const BuildingTypeVO* building);
std::string GetBuildingDescription(const BuildingTypeVO* building);
// Obstacles are named after the player's planet.
std::string GetClearableDisplayName(const BuildingTypeVO* building);
std::string GetLEIDisplayName(const std::string& uid);
std::string GetHeroAbilityDisplayName(const TroopAbilityVO* ability);
std::string GetHeroAbilityDescription(const TroopAbilityVO* ability);
std::string GetSkinDisplayName(const SkinTypeVO* skin);
std::string GetEquipmentDisplayName(const EquipmentVO* equipment);
// Resolves the id through ArmoryUtils to a current record and then names that.
std::string GetEquipmentDisplayNameById(const std::string& equipmentId);
std::string GetEquipmentDescription(const EquipmentVO* equipment);
std::string GetCrateDisplayName(const CrateVO* crate);
std::string GetCrateDisplayName(const std::string& crateUid);

std::string GetCampaignTitle(const CampaignVO* campaign);
std::string GetCampaignDescription(const CampaignVO* campaign);
std::string GetMissionTitle(const CampaignMissionVO* mission);
std::string GetMissionDescription(const CampaignMissionVO* mission);
// Empty when the mission defines no goal, as is the failure message when none is set.
std::string GetMissionGoal(const CampaignMissionVO* mission);
std::string GetMissionFailureMessage(const CampaignMissionVO* mission);
std::string GetMissionButtonDisplayText(MissionType type);
// By the number that ends the uid: "_1" is easy, "_3" is hard.
std::string GetMissionDifficultyLabel(const std::string& missionUid);
std::string GetTournamentTitle(const TournamentVO* tournament);
std::string GetBattleName(const BattleTypeVO* battle);
std::string GetBattleOnPlanetName(const BattleTypeVO* battle);

std::string GetPlanetDisplayName(const PlanetVO* planet);
std::string GetPlanetDisplayName(const std::string& planetUid);
std::string GetPlanetDescription(const PlanetVO* planet);
std::string GetFactionName(FactionType faction);
std::string GetEnemyFactionName(FactionType faction);
// Accepts null and then gives the default currency name.
std::string GetCurrentEpisodeCurrencyName(const EpisodeDataVO* episode);
std::string GetTelvaneBattleTransmissionDescText(const TransmissionVO* transmission);
// Empty when no character record matches the transmission.
std::string GetTelvaneTransmissionCharacterName(const TransmissionVO* transmission);

// Titles with a name and a level. A prestige record uses the id with PRESTIGE_SUFFIX.
std::string GetBuildingString(const std::string& format, const BuildingTypeVO* building, bool levelFirst);
// The name always comes before the level here; only the building version lets the caller choose.
std::string GetTroopString(const std::string& format, const TroopTypeVO* troop);
std::string GetStarshipString(const std::string& format, const SpecialAttackTypeVO* starship);
std::string GetBuildingInfoString(const BuildingTypeVO* building);
std::string GetBuildingUpgradeString(const BuildingTypeVO* building);
std::string GetBuildingRequirementString(const BuildingTypeVO* building);
std::string GetEquipmentRequirementString(const BuildingTypeVO* building);
std::string GetTroopInfoString(const TroopTypeVO* troop);
std::string GetTroopUpgradeString(const TroopTypeVO* troop);
std::string GetStarshipInfoString(const SpecialAttackTypeVO* starship);
std::string GetStarshipUpgradeString(const SpecialAttackTypeVO* starship);
// With a Roman numeral; empty for a prestige record.
std::string GetLevelText(const IUpgradeableVO* upgradeable);
// The level as digits, or the prestige wording if the catalog marks that level as prestige for the
// faction.
std::string GetHQLevelString(int32_t hqLevel, FactionType faction);

// The faction is not read from the member, so the caller has to supply the right one. The two war
// functions below work the same way and differ from each other in the string they use.
std::string GetSquadMemberNameWithHQ(const SquadMember* member, FactionType faction);
std::string GetWarParticipantDetailsNameWithHQ(const SquadWarParticipantState* participant, FactionType faction);
std::string GetWarBoardPlayerNameWithHQ(const SquadWarParticipantState* participant, FactionType faction);
std::string GetSquadRoleDisplayName(SquadRole role);

std::string GetShardQuality(ShardQuality quality);
// How many shards are missing; empty when the player has enough.
std::string GetShardLockedItemString(const std::string& shardId, int32_t requiredShards);
std::string GetShardLockedDeployableString(const IDeployableVO* deployable);
// Counts shards under the EquipmentID, whereas the deployable version reads a separate shard uid.
std::string GetShardLockedEquipmentString(const EquipmentVO* equipment);

std::string GetMultiplierText(int32_t count);
// Zero is written like a gain, through the same string as positive numbers.
std::string GetDeltaString(int32_t delta);
std::string GetContextButtonText(const std::string& contextId);
// The context button that a building's verb names ("Train" for a barracks), and the verb itself; empty for a
// building without one.
std::string GetBuildingVerbContextId(BuildingType buildingType);
std::string GetBuildingVerb(BuildingType buildingType);
// Takes a duration in seconds and shows it from its largest unit that is not zero down to the
// seconds.
std::string FormatTime(int64_t seconds);

// These three give string ids, not texts.
std::string GetPlanetDisplayNameKey(const std::string& planetUid);
// The enum name in upper case, without a prefix.
std::string GetCurrencyStringId(CurrencyType currency);
// Adds "_e" for an Empire player and "_r" for any other. Calling it twice adds the suffix twice.
std::string AppendPlayerFactionToKey(const std::string& key);

// Turns each backslash followed by "n" into a line feed.
std::string ProcessStringWithNewlines(const std::string& text);
bool ShouldPlayVOClips();

// Validators of text inputs: the added character, or 0 to reject it.
char32_t OnValidate(const std::string& text, int32_t charIndex, char32_t addedChar);
// Stricter than OnValidate: it refuses the space as well.
char32_t OnValidateWSpaces(const std::string& text, int32_t charIndex, char32_t addedChar);
// Refuses line breaks alone, not the symbols that OnValidate refuses.
char32_t OnValidateWNewLines(const std::string& text, int32_t charIndex, char32_t addedChar);

// The lines of a word list that ships with the application; "{0}" in the name is the language.
std::vector<std::string> GetWordsFromFileForLocale(const std::string& fileName, const std::string& langId);

}  // namespace LangUtils
}  // namespace kelvos
