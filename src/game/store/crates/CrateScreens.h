#pragma once

#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

class CrateData;
class CrateVO;
class ObjectiveProgress;
class InventoryCrateAnimation;
class RewardVO;
class SupplyCrateTag;
class TargetedBundleVO;

// What a crate may hold, and the button that buys or opens it.
class CrateInfoModalScreen final : public UnbuiltScreen {
public:
    static CrateInfoModalScreen* CreateForInfo(const std::string& crateUid, const std::string& planetId);
    static CrateInfoModalScreen* CreateForStore(const std::string& crateUid, const std::string& planetId);
    static CrateInfoModalScreen* CreateForInventory(CrateData* crateData);
    static CrateInfoModalScreen* CreateForTargetedOffer(TargetedBundleVO* offer, CrateVO* crate);
    // The crate that an objective pays, with how far the objective is.
    static CrateInfoModalScreen* CreateForObjectiveProgressInfo(const std::string& crateUid,
                                                                ObjectiveProgress* progress);
};

// Announces a crate that the player has won.
class CrateRewardModalScreen final : public UnbuiltScreen {
public:
    explicit CrateRewardModalScreen(CrateVO* crate);
};

// The prizes and crates that wait in the headquarters.
class PrizeInventoryScreen final : public UnbuiltScreen {
public:
};

// The controls over the animation of an opening crate.
class InventoryCrateCollectionScreen final : public UnbuiltScreen {
public:
    InventoryCrateCollectionScreen(InventoryCrateAnimation* animation, CrateData* crateData);

    void ShowOpenButton();
    void ChangePrimaryButtonToClose();
    void ShowNameAndAmountUI(SupplyCrateTag* reward);
    void ShowEquipmentPBarUI(SupplyCrateTag* reward, int32_t shardsBefore, int32_t shardsAfter, int32_t shardsNeeded,
                             bool showLevel);
    void ShowUnlockShardPBarUI(SupplyCrateTag* reward, int32_t shardsBefore, int32_t shardsAfter, int32_t shardsNeeded,
                               bool showLevel);
};

}  // namespace kelvos
