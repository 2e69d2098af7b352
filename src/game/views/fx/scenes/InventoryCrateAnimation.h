#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class CrateData;
class CrateRig;
class CrateSupplyVO;
class CrateVO;
class InventoryCrateCollectionScreen;
class SupplyCrateTag;

KELVOS_ENUM(InventoryCrateAnimationState, Falling, Landed, Open, ShowPBar, Hop);

// The opening of a crate: it drops, lands, and presents its rewards one at a time under the collection
// screen. The rig's clips set the pace, through animation events.
class InventoryCrateAnimation final : public Object, public virtual IEventObserver {
public:
    using Counts = OrderedMap<std::string, int32_t>;

    // The four maps hold the player's shards and levels as they were before this crate.
    InventoryCrateAnimation(const std::vector<CrateSupplyVO*>& supplies, CrateData* crateData, Counts shardsOriginal,
                            Counts equipmentOriginal, Counts troopUpgradeOriginal, Counts specialAttackUpgradeOriginal);

    void ShowNextReward();
    void SkipToEndOfCrateRewardAnim();
    void CleanUp();

    bool AvailableToAnimate() const;
    bool IsSkippingAllowed() const { return !isSkippingReward && rewardAnimStarted && rewardAnimEventReceived; }
    int32_t GetTotalRewardsCount() const { return CountOf(supplyCrateDataList); }
    int32_t GetCurrentRewardIndex() const { return rewardIndex; }
    int32_t GetCrateHQLevel() const { return hq; }
    const std::vector<Ref<SupplyCrateTag>>& GetRewardList() const { return supplyCrateDataList; }
    InventoryCrateCollectionScreen* InvCrateCollectionScreen() const { return screen; }

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool IsLoaded = false;

private:
    static constexpr float RENDER_WIDTH_HEIGHT = 256.0f;
    static constexpr float LAND_TO_OPEN_DELAY = 2.1f;

    // Gives the name of the icon asset, or nothing for a reward without a picture.
    std::string PrepareReward(SupplyCrateTag* tag) const;
    void OnAssetLoaded(engine::EngineObject* asset, const Cookie& assetName);
    void OnAllAssetsLoaded();
    void SetState(InventoryCrateAnimationState state);
    void OnTouchDown();
    void PresentReward();
    void HandleRewardItemShow();
    void ShowEquipmentProgress(SupplyCrateTag* item);
    void ShowUnitProgress(SupplyCrateTag* item);

    std::vector<Ref<SupplyCrateTag>> supplyCrateDataList;
    Ref<SupplyCrateTag> currentCrateItem;
    int32_t rewardIndex = 0;  // The next to present.
    int32_t hq = 0;
    Ref<InventoryCrateCollectionScreen> screen;
    Ref<CrateVO> crateVO;
    Counts shardsOriginal;
    Counts equipmentOriginal;
    Counts troopUpgradeOriginal;
    Counts specialAttackUpgradeOriginal;

    std::vector<AssetHandle> assetHandles;
    Ref<engine::SceneObject> crateController;
    Ref<engine::SceneObject> crateObj;
    Ref<CrateRig> rig;

    InventoryCrateAnimationState crateAnimState = InventoryCrateAnimationState::Falling;
    uint32_t crateLandTimer = 0;
    bool playOpenOnLanding = false;
    bool isSkippingReward = false;
    bool rewardAnimStarted = false;
    bool rewardAnimEventReceived = false;
};

}  // namespace kelvos
