#pragma once

namespace kelvos {

class CrateInfoTO;
class CrateSupplyVO;
class CrateVO;

// What a crate can hold for the current player, and whether the store shows and sells it.
// What it does hold is decided by the server when it is opened.
namespace CrateUtils {

CrateInfoTO* GetCrateInfo(CrateVO* crate);
void DetermineSupplyCategoryProperties(CrateSupplyVO* supply, const std::string& poolId, std::string& uid,
                                       std::string& categoryKey, std::string& iconName);
void DetermineFeaturedSupplyProperties(CrateSupplyVO* supply, const std::string& poolId, std::string& featuredUid,
                                       std::string& featuredName, std::string& featuredNameColorKey);

bool HasVisibleCrateStoreItems();
bool IsVisibleInStore(CrateVO* crate);
bool IsPurchasableInStore(CrateVO* crate);

bool AllConditionsMet(const std::vector<std::string>& conditions);
// Knows "ownsArmory", "hasAvailableEquipment" and "hq" followed by a level. Anything else is not met.
bool ConditionMet(const std::string& condition);
// Whether any equipment can still use shards.
bool PlayerHasEquipmentAvailable();
bool PlayerHasAtLeastHqLevel(int level);

}  // namespace CrateUtils

}  // namespace kelvos
