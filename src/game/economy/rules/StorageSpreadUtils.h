#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {
class SmartEntity;
class TroopTypeVO;
}  // namespace kelvos

// Spreads what the player owns over the storage buildings, for display only.
namespace kelvos::StorageSpreadUtils {

// The smallest storages fill first, and storages of equal capacity hold equal shares.
int32_t CalculateAssumedCurrencyInStorage(CurrencyType currencyType, SmartEntity* storageEntity);

// Deals the stored troops out in turn, largest first, and sets every starport's meter.
void UpdateAllStarportFullnessMeters();
SmartEntity* FindLeastFullStarport();
void AddTroopToStarportReserve(SmartEntity* starport, TroopTypeVO* troop);
void AddTroopToStarportVisually(SmartEntity* starport, TroopTypeVO* troop);

// A starport without a meter reads 0 and ignores what is set.
float GetStarportFullnessPercent(SmartEntity* starport);
void SetStarportFullnessPercent(SmartEntity* starport, float percent);
int32_t GetStarportFillSize(SmartEntity* starport);
void SetStarportFillSize(SmartEntity* starport, int32_t fillSize);

}  // namespace kelvos::StorageSpreadUtils
