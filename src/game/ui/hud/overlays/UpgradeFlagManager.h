#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class SceneObjectViewComponent;
class SmartEntity;

// Decides which buildings could be upgraded now and puts a flag over each of them in edit mode.
class UpgradeFlagManager final : public Object, public virtual IEventObserver, public virtual IViewFrameTimeObserver {
public:
    UpgradeFlagManager();

    void TurnOnFlags(bool checkReadiness);
    // False when they were not on.
    bool TurnOffFlags();
    void ToggleFlags();
    // Answers whether walls now get flags.
    bool ToggleWallFlags();
    bool ShowWallFlags() const { return showWallFlags; }
    void LoadUpgrades(bool checkReadiness);
    void CheckAndLoadUpgradeView(SmartEntity* entity);
    void CheckIfUpgradeReady(SmartEntity* building) const;
    // Works out every building's readiness anew, a few buildings a frame.
    void StartUpgradeCheck();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

private:
    static constexpr size_t MAX_SLICE_SIZE = 5;

    void UpgradeCheckSlice();
    static void ProcessUpgradeView(SmartEntity* entity);
    static bool CreateUpgradeView(SmartEntity* entity, SceneObjectViewComponent* viewToAttachTo, bool prestige);
    static void DestroyUpgradeView(SmartEntity* entity);

    std::vector<Ref<SmartEntity>> buildings;
    size_t upgradeCheckIndex = 0;
    bool upgradeCheckPending = false;
    bool showWallFlags = false;
};

}  // namespace kelvos
