/*
 * Plays the opening of a crate from loading to clean-up. The constructor makes a tag for each
 * supply and starts a batch load, whose end puts up the screen, builds the rig and starts the
 * fall. After that ShowNextReward() sets a trigger on the rig, and two events drive the rest
 * through OnEvent(): one presents the reward, the other shows its name or its progress bar. The
 * shard counts serve as a running tally, raised after a shard reward so that the next of its kind
 * starts where it ended. CleanUp() must be called to give back what was loaded.
 */
#include "game/views/fx/scenes/InventoryCrateAnimation.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/rewards/RewardUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"
#include "game/views/fx/effects/AssetInstance.h"
#include "game/views/fx/scenes/CrateRig.h"
#include "game/views/fx/scenes/SupplyCrateTag.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr const char* CRATE_CONTROLLER_ASSET = "crate_controller";
// The crate's rig stands apart from the one in KobitMoment, which is placed at 2000 on the same
// axis, so the two don't share a spot.
constexpr Vec3 CRATE_RIG_OFFSET{3000.0f, 1000.0f, 0.0f};

// Shards that count towards a unit and are described by a ShardVO. SupplyType::Shard isn't one of
// them: HandleRewardItemShow() expects equipment for it.
bool IsUnitShard(SupplyType type) {
    return type == SupplyType::ShardTroop || type == SupplyType::ShardSpecialAttack;
}

// A missing key counts as zero. The map is const here, so asking for a key doesn't add it.
int32_t CountOrZero(const InventoryCrateAnimation::Counts& counts, const std::string& key) {
    return counts.contains(key) ? counts.at(key) : 0;
}

}  // namespace

InventoryCrateAnimation::InventoryCrateAnimation(const std::vector<CrateSupplyVO*>& supplies, CrateData* crateData,
                                                 Counts shardsOriginal, Counts equipmentOriginal,
                                                 Counts troopUpgradeOriginal, Counts specialAttackUpgradeOriginal)
    : hq(crateData->HQLevel),
      crateVO(Service::StaticDataController->Get<CrateVO>(crateData->CrateId)),
      shardsOriginal(std::move(shardsOriginal)),
      equipmentOriginal(std::move(equipmentOriginal)),
      troopUpgradeOriginal(std::move(troopUpgradeOriginal)),
      specialAttackUpgradeOriginal(std::move(specialAttackUpgradeOriginal)) {
    screen = New<InventoryCrateCollectionScreen>(this, crateData);

    // The icon models are in the batch only so that the crate waits for them.
    std::vector<std::string> assetNames;
    for (CrateSupplyVO* supply : supplies) {
        auto* tag = New<SupplyCrateTag>();
        tag->CrateSupply = supply;
        supplyCrateDataList.emplace_back(tag);
        if (std::string iconAssetName = PrepareReward(tag); !iconAssetName.empty()) {
            assetNames.push_back(std::move(iconAssetName));
        }
    }
    assetNames.push_back(crateVO->RewardAnimationAssetName());
    assetNames.emplace_back(CRATE_CONTROLLER_ASSET);
    // There is a handle for each name before the load begins, since MultiLoad() is given the
    // vector itself. Two rewards with icons and one of currency make 2 + 2 = 4 handles, because
    // currency adds no name.
    assetHandles.resize(assetNames.size(), AssetHandle::Invalid);
    // Each name is also sent along as the cookie of its own asset, which is how OnAssetLoaded()
    // tells the controller, the crate and the icons apart.
    Service::AssetManager->MultiLoad(assetHandles, assetNames, Bind(this, &InventoryCrateAnimation::OnAssetLoaded),
                                     nullptr, std::vector<Cookie>(assetNames.begin(), assetNames.end()),
                                     Bind(this, &InventoryCrateAnimation::OnAllAssetsLoaded));
}

// Fills in the tag and sets up the projector that draws its picture. Currency, or a supply for
// which no icon record is found, returns early, and its tag then holds nothing but the supply. The
// picture arrives through the delegate, so a null RenderTexture after this call doesn't mean that
// the reward has no picture.
std::string InventoryCrateAnimation::PrepareReward(SupplyCrateTag* tag) const {
    CrateSupplyVO* supply = tag->CrateSupply;
    IGeometryVO* icon =
        supply->Type() == SupplyType::Currency ? nullptr : GameUtils::GetIconVOFromCrateSupply(supply, hq);
    if (!icon) {
        return {};
    }
    const ProjectorConfig::RenderDelegate keepPicture =
        Bind(tag, [tag](engine::RenderTexture* picture, ProjectorConfig*) { tag->RenderTexture = picture; });
    // The type of the icon record decides here, not the type of the supply. HandleRewardItemShow()
    // later relies on Equipment or UnlockShard being set in these branches.
    if (auto* equipment = Cast<EquipmentVO>(icon)) {
        tag->Equipment = equipment;
        tag->ShardQuailty = equipment->Quality();
        tag->Config =
            ProjectorUtils::GenerateEquipmentConfig(equipment, keepPicture, RENDER_WIDTH_HEIGHT, RENDER_WIDTH_HEIGHT);
    } else {
        if (IsUnitShard(supply->Type())) {
            tag->UnlockShard = Service::StaticDataController->Get<ShardVO>(supply->RewardUid());
            tag->ShardQuailty = tag->UnlockShard->Quality();
        }
        tag->Config =
            ProjectorUtils::GenerateGeometryConfig(icon, keepPicture, RENDER_WIDTH_HEIGHT, RENDER_WIDTH_HEIGHT);
    }
    tag->Config->AnimPreference = AnimationPreference::AnimationPreferred;
    tag->Projector = ProjectorUtils::GenerateProjector(tag->Config);
    return icon->IconAssetName();
}

// Objects are switched off as they arrive, and the two that are kept wait like that for the rig.
// Only the first crate instance is kept: a second asset of the same name fails the test on
// crateObj and is destroyed, as the icon instances are.
void InventoryCrateAnimation::OnAssetLoaded(engine::EngineObject* asset, const Cookie& assetName) {
    const auto name = assetName.As<std::string>();
    engine::SceneObject* object = InstanceOfAsset(asset, name);
    if (!object) {
        return;
    }
    object->SetActive(false);
    if (name == CRATE_CONTROLLER_ASSET) {
        crateController = object;
        crateController->SetPosition(CRATE_RIG_OFFSET);
    } else if (name == crateVO->RewardAnimationAssetName() && !crateObj) {
        crateObj = object;
    } else {
        engine::Destroy(object);
    }
}

void InventoryCrateAnimation::OnAllAssetsLoaded() {
    ProcessingScreen::Hide();
    // Either can be null here, because OnAssetLoaded() stores nothing when no instance could be
    // made. The screen has existed since the constructor but hasn't been added yet.
    if (!crateController || !crateObj) {
        Service::Logger->ErrorFormat("Could not load the animation of crate {0}", crateVO->Uid());
        CleanUp();
        // Without its screen nothing else would end the opening, and the crate taps would wait for it for good.
        screen->EndUnshown();
        return;
    }
    // The observer is registered and the screen added before the rig gets its first trigger, so
    // that an event from its clips finds both ready.
    Service::EventManager->RegisterObserver(this, {EventId::PlayCrateAnimVfx, EventId::CrateRewardAnimDone});
    Service::UXController->HideAll();
    Service::ScreenController->AddScreen(screen, true, false);

    rig = New<CrateRig>(crateController, crateObj);
    rig->Trigger("DropCrate");
    // A timer with the crate record's own time decides when the crate has landed. Its id is kept
    // so that CleanUp() can stop it during the fall.
    crateLandTimer = Service::ViewTimerManager->CreateViewTimer(crateVO->CrateRewardAnimLandTime(), false,
                                                                Bind(this, &InventoryCrateAnimation::OnTouchDown));
    IsLoaded = true;
    SetState(InventoryCrateAnimationState::Falling);
}

bool InventoryCrateAnimation::AvailableToAnimate() const {
    return rig && rig->HasAnimator();
}

void InventoryCrateAnimation::SetState(InventoryCrateAnimationState state) {
    crateAnimState = state;
    Service::EventManager->SendEvent(EventId::InventoryCrateAnimationStateChange, state);
}

void InventoryCrateAnimation::OnTouchDown() {
    SetState(InventoryCrateAnimationState::Landed);
    screen->ShowOpenButton();
    // A reward that was asked for during the fall opens the crate 2.1 seconds after landing, and
    // the flag is cleared as it is read. The new timer takes over the id of the fall's timer,
    // which has just fired, so CleanUp() still has a single timer to stop.
    if (std::exchange(playOpenOnLanding, false)) {
        crateLandTimer = Service::ViewTimerManager->CreateViewTimer(
            LAND_TO_OPEN_DELAY, false, Bind(this, [this] { SetState(InventoryCrateAnimationState::Open); }));
    }
}

// Starts the next reward according to where the crate is: in the air, the opening is put off until
// it lands; on the ground, it opens now; already open, it hops. The rig gets its trigger in all
// three cases. Which reward it will be is settled later, in PresentReward().
void InventoryCrateAnimation::ShowNextReward() {
    isSkippingReward = false;
    if (crateAnimState == InventoryCrateAnimationState::Falling) {
        playOpenOnLanding = true;
    } else if (crateAnimState == InventoryCrateAnimationState::Landed) {
        SetState(InventoryCrateAnimationState::Open);
    } else {
        // The hop is announced but not stored, so crateAnimState stays at Open and the next call
        // takes this branch again.
        Service::EventManager->SendEvent(EventId::InventoryCrateAnimationStateChange,
                                         InventoryCrateAnimationState::Hop);
    }
    // Skipping needs both of these flags to be true. The second is set by PresentReward(), so a
    // reward can't be skipped before it has been presented.
    rewardAnimStarted = true;
    rewardAnimEventReceived = false;
    if (rig) {
        rig->Trigger("ShowReward");
    }
}

// Sends the rig straight to the end of the current reward. Clearing the flags makes a second call
// do nothing, and isSkippingReward stays set until ShowNextReward() starts another reward.
void InventoryCrateAnimation::SkipToEndOfCrateRewardAnim() {
    if (IsSkippingAllowed() && rig) {
        isSkippingReward = true;
        rewardAnimStarted = false;
        rewardAnimEventReceived = false;
        rig->Trigger("ShowRewardEnd");
    }
}

// With three rewards, the calls that find rewardIndex at 0, 1 and 2 present those items, and the
// last of them also changes the button, since 2 >= 3 - 1. A fourth call finds 3, takes no new
// item, raises the index to 4 and hides the rewards. From then on OnEvent() ignores
// CrateRewardAnimDone, because 4 is past the count.
void InventoryCrateAnimation::PresentReward() {
    const int32_t count = GetTotalRewardsCount();
    if (rewardIndex < count) {
        currentCrateItem = supplyCrateDataList[rewardIndex];
    }
    // The skipped reward was counted when it was presented. Raising the index again here would
    // pass over the one after it.
    if (isSkippingReward) {
        return;
    }
    if (rewardIndex >= count - 1) {
        screen->ChangePrimaryButtonToClose();
    }
    if (++rewardIndex > count) {
        rig->HideRewards();
        return;
    }
    rig->SetupReward(*currentCrateItem);
    rig->PlayRewardBurst();
    Service::EventManager->SendEvent(EventId::InventoryCrateAnimVFXTriggered,
                                     currentCrateItem->CrateSupply->RewardAnimationTierSfx());
    rewardAnimEventReceived = true;
}

// Chooses the display for the current reward. The supply is tested as well as the tag, because
// SupplyCrateTag::CleanUp() clears it while the tag itself may still be held. A shard whose record
// PrepareReward() didn't store gets no display, only an error in the log.
void InventoryCrateAnimation::HandleRewardItemShow() {
    SupplyCrateTag* item = currentCrateItem;
    if (!item || !item->CrateSupply) {
        Service::Logger->ErrorFormat("Reward data for crate {0} not found or has been cleaned up while using it",
                                     crateVO->Uid());
        return;
    }
    const SupplyType type = item->CrateSupply->Type();
    if (type != SupplyType::Shard && !IsUnitShard(type)) {
        screen->ShowNameAndAmountUI(item);
    } else if (type == SupplyType::Shard && item->Equipment) {
        ShowEquipmentProgress(item);
    } else if (item->UnlockShard) {
        ShowUnitProgress(item);
    } else {
        Service::Logger->Error("Inventory Crate Animation: HandleRewardItemShow Unknown Shard RewardType");
    }
}

// The bar runs from the tally before this reward to the tally after it. With 12 shards counted and
// 5 in the reward it goes from 12 to 17, and 17 is stored, so another reward for the same
// equipment starts at 17. If no reward could be generated, it adds 0 and the bar stays where it
// is.
void InventoryCrateAnimation::ShowEquipmentProgress(SupplyCrateTag* item) {
    const std::string group = item->Equipment->EquipmentID();
    RewardVO* reward = Service::InventoryCrateRewardController->GenerateEquipmentShardRewardFromSupply(
        item->CrateSupply, hq, &shardsOriginal, &equipmentOriginal);
    const int32_t from = CountOrZero(shardsOriginal, group);
    const int32_t to = from + (reward ? RewardUtils::GetShardsRewarded(reward) : 0);

    const EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
    const bool owned = equipmentOriginal.contains(group);
    const EquipmentVO* goal = catalog->GetMinLevel(group);
    // Equipment that the player lacks is measured against its lowest level. Otherwise the goal is
    // the next level, held to the highest: if that is 10, level 4 aims at 5, and level 10 at
    // min(11, 10) = 10.
    if (owned) {
        goal = catalog->GetByLevel(group, std::min(equipmentOriginal[group] + 1, catalog->GetMaxLevel(group)->Lvl()));
    }
    screen->ShowEquipmentPBarUI(item, from, to, goal->UpgradeShards(), owned);
    shardsOriginal[group] = to;
}

// Levels are looked up by the shard's group, but shard counts by the uid of the shard itself, so
// the two keys mustn't be swapped. A unit without an entry has level 0: the bar then measures the
// way from level 0 to 1, and its last argument is false.
void InventoryCrateAnimation::ShowUnitProgress(SupplyCrateTag* item) {
    const ShardVO* shard = item->UnlockShard;
    const std::string& group = shard->TargetGroupId();
    int32_t level = 0;
    Counts levels;
    if (shard->TargetType() == "specialAttack") {
        level = CountOrZero(specialAttackUpgradeOriginal, group);
    } else if ((shard->TargetType() == "hero" || shard->TargetType() == "troop") &&
               troopUpgradeOriginal.contains(group)) {
        level = troopUpgradeOriginal[group];
        levels = troopUpgradeOriginal;
    }

    DeployableShardUnlockController* unlocks = Service::DeployableShardUnlockController;
    // At the crate's headquarters level, as the grant and the reward's title count it.
    const int32_t amount = Service::InventoryCrateRewardController->GetRewardAmount(item->CrateSupply, hq);
    const int32_t from = CountOrZero(shardsOriginal, shard->Uid());
    // The bar may grow by less than the amount. The cap is worked out from the tally as it stands
    // now, which includes what earlier rewards of this crate added.
    const int32_t to = from + unlocks->GetCappedShards(shard->Uid(), amount, false, &shardsOriginal, &levels);
    const int32_t needed =
        item->CrateSupply->Type() == SupplyType::ShardTroop
            ? unlocks->GetNumShardsForDeployableToReachLevelInGroup<TroopTypeVO>(level, level + 1, group)
            : unlocks->GetNumShardsForDeployableToReachLevelInGroup<SpecialAttackTypeVO>(level, level + 1, group);
    screen->ShowUnlockShardPBarUI(item, from, to, needed, level > 0);
    shardsOriginal[shard->Uid()] = to;
}

EatResponse InventoryCrateAnimation::OnEvent(EventId id, const Cookie& cookie) {
    // With `true`, the event is only the first half of the end of a skipped reward.
    if (id == EventId::PlayCrateAnimVfx && cookie != Cookie(true)) {
        PresentReward();
    } else if (id == EventId::CrateRewardAnimDone && rewardIndex <= GetTotalRewardsCount()) {
        HandleRewardItemShow();
    }
    // Both events are left for other observers too.
    return EatResponse::NotEaten;
}

// Lists, objects and handles are emptied as they are released, so a second call has none of them
// to release again.
void InventoryCrateAnimation::CleanUp() {
    Service::EventManager->UnregisterObserver(this, EventId::PlayCrateAnimVfx);
    Service::EventManager->UnregisterObserver(this, EventId::CrateRewardAnimDone);
    Service::ViewTimerManager->EnsureTimerKilled(crateLandTimer);
    for (SupplyCrateTag* tag : std::exchange(supplyCrateDataList, {})) {
        tag->CleanUp();
    }
    engine::Destroy(std::exchange(crateObj, nullptr));
    engine::Destroy(std::exchange(crateController, nullptr));
    for (AssetHandle& handle : std::exchange(assetHandles, {})) {
        Service::AssetManager->Release(handle);
    }
    // Nothing was hidden unless the scene was assembled.
    if (std::exchange(rig, nullptr)) {
        Service::UXController->RestoreVisibilityToAll();
    }
}

}  // namespace kelvos
