#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {
class Building;
class BuildingTypeVO;
class CampaignVO;
class Entity;
class SmartEntity;
}  // namespace kelvos

// Small rules and conversions of general use. The other headers of this folder add theirs by topic, and the
// interface, the views and the platform theirs in their own folders.
namespace kelvos::GameUtils {

// "key:number". False without a colon; a number that does not parse is 0.
bool ParseMapString(const std::string& item, std::string& key, int32_t& val);
OrderedMap<std::string, int32_t> ListToMap(const std::vector<std::string>& list);

// A random wait before a retry, whose bound doubles with each attempt.
double GetDelayJitter(double capValue, double baseValue, int32_t attempt);
// timeA - timeB; 0, with an error, if that does not fit.
int32_t GetTimeDifferenceSafe(uint32_t timeA, uint32_t timeB);
// time + modifier, but not below 0.
uint32_t GetModifiedTimeSafe(uint32_t time, int32_t modifier);
// Milliseconds since 1970.
int64_t GetJavaEpochTime(DateTime time);
int64_t GetNowJavaEpochTime();
// The two largest units, localized.
std::string GetTimeLabelFromSeconds(int32_t totalSeconds);
void EnsureTimerKilled(uint32_t& viewTimerId);

bool IsBuildingUpgradable(BuildingTypeVO* buildingType);
// 0 while it is under construction.
int32_t GetBuildingEffectiveLevel(SmartEntity* building);
bool IsBuildingMovable(SmartEntity* building);
// The uid that a building of the type takes once the player takes the faction, by the rule that the local server
// converts his base by (`Rules::TwinOf`); its own, with a warning, where the faction has no twin of it.
std::string GetEquivalentSlow(BuildingTypeVO* buildingType, FactionType faction);
// Answers negative when `a` comes first.
int32_t CompareBuildingsByPosition(Building* a, Building* b);

FactionType GetOppositeFaction(FactionType faction);
bool IsPlanetCurrentOne(const std::string& planetUid);
bool IsMissionSpecOps(const std::string& missionId);
bool IsMissionRaidDefense(const std::string& missionId);
bool IsMissionDefense(const std::string& missionId);
CampaignVO* GetHighestUnlockedCampaign();
void LogComponentsAsError(const std::string& message, Entity* entity);

}  // namespace kelvos::GameUtils
