#pragma once

#include "game/core/time/TimerManager.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos::engine {
class Animator;
class CameraShake;
class EngineObject;
class GameObject;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class BattleEntry;
class CameraShake;
class IDeployableVO;
class TroopTooltipHelper;
class UXButton;
class UXGrid;

// What all battle results share: the victory stars, the expended units, Continue and Replay.
//
// The stars are a second asset. The screen stays hidden until both it and the layout are there,
// and then runs InitElements, InitButtons, InitLabels and SetupView once.
class AbstractBattleEndScreen : public ScreenBase {
public:
    void OnCreated() override;
    void OnDestroyElement() override;
    void RefreshView() override;
    bool AllowGarbageCollection() const override { return false; }
    bool WantTransitions() const override;

protected:
    static constexpr int MAX_STARS = 3;
    static constexpr int STAR_DAMAGE = 50;

    AbstractBattleEndScreen(const std::string& assetName, bool isReplay);

    // The opening transition waits for the stars; see Init.
    void SetupRootCollider() override {}
    void OnScreenLoaded() override;

    virtual std::string StarsPlaceHolderName() const = 0;
    virtual std::string ReplayPrefix() const = 0;
    virtual std::string TroopCardName() const = 0;
    virtual std::string TroopCardDefaultName() const = 0;
    virtual std::string TroopCardQualityName() const = 0;
    virtual std::string TroopCardIconName() const = 0;
    virtual std::string TroopCardAmountName() const = 0;
    virtual std::string TroopCardLevelName() const = 0;
    // The plate under the level, which goes with it where a prestige unit has no level to show.
    virtual std::string TroopCardLevelPlateName() const = 0;
    virtual std::string TroopHeroDecalName() const = 0;
    virtual std::string TroopPrestigeGroupName() const = 0;

    virtual void InitElements() = 0;
    virtual void SetupView() = 0;
    virtual void InitButtons();
    virtual void InitLabels();
    virtual void OnAllStarsComplete(uint32_t /*id*/, const Cookie& /*cookie*/) {}

    void InitStars();
    void AnimateStars(int stars);
    void InitTroopGrid(const std::string& troopGridName, const std::string& troopTemplateName,
                       BattleEntry* battleEntry);

    const ElementScope ui{this};
    Ref<UXButton> primaryActionButton;
    Ref<UXButton> replayBattleButton;
    Ref<UXGrid> troopGrid;
    bool isReplay;
    // A replay watched by the defender, or by somebody with whom it was shared.
    bool isNonAttackerReplayView = false;

private:
    static constexpr float STAR_ANIM_DELAY = 1.0f;
    static constexpr float STAR_ANIM_DURATION = 0.35f;

    void OnStarsLoadSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void OnAssetLoadFail();
    void TryInit();
    void Init();
    void AttachStars();
    std::string StarName(int star, FactionType style) const;
    void StartTimer(float delay, TimerDelegate callback);
    void PlayStar(int star, engine::Animator* starAnimator);
    void CreateDeployableUXElement(IDeployableVO* unit, int count, BattleEntry* battle);
    void EnableButtons(bool enabled);
    void OnPrimaryActionButtonClicked();
    void OnReplayBattleButtonClicked();

    FactionType faction;
    Ref<CameraShake> cameraShake;
    Ref<TroopTooltipHelper> troopTooltipHelper;
    std::vector<uint32_t> viewTimers;
    std::vector<Ref<engine::Animator>> viewAnimators;
    AssetHandle starsHandle{};
    // The asset as it arrived, and its copy under the placeholder.
    Ref<engine::SceneObject> starsAsset;
    Ref<engine::SceneObject> starsObject;
    int numAssetsPendingLoad = 0;
    bool setup = false;
    bool destroyed = false;
};

}  // namespace kelvos
