/*
 * Declares the dialog for buying instant completion, either of a running contract or of something
 * else at a price the caller sets. The static Show methods build the dialog, set its callback and
 * add it to the screen stack. After that a contract's dialog is driven by OnViewClockTime, while
 * the others keep their price.
 */
#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

class Contract;
class EpisodeTaskVO;
class SmartEntity;

// Asks for the crystal price of finishing something at once; for a contract it
// re-prices each second.
//
// The result of paying is the building, else the perk id, else true.
class FinishNowScreen final : public AlertScreen, public virtual IViewClockTimeObserver {
public:
    // Passing a null contract has the same effect as noContract being true.
    FinishNowScreen(SmartEntity* buildingEntity, Contract* currentContract, bool noContract);
    explicit FinishNowScreen(std::string perkId = {});
    void OnCreated() override;

    // Shows nothing when the building has no contract.
    static void ShowModal(SmartEntity* selectedBuilding, OnScreenModalResult onModalResult,
                          const Cookie& modalResultCookie);
    static FinishNowScreen* ShowModalWithNoContract(SmartEntity* selectedBuilding, OnScreenModalResult onModalResult,
                                                    const Cookie& modalResultCookie, int crystalCost,
                                                    const std::string& title = {}, const std::string& message = {},
                                                    bool alwaysOnTop = false);
    static FinishNowScreen* ShowModalPerk(const std::string& perkId, OnScreenModalResult onModalResult,
                                          const Cookie& modalResultCookie, int crystalCost, const std::string& title,
                                          const std::string& message, bool alwaysOnTop);
    // The vo is not read; the result of paying is true, not the task.
    static FinishNowScreen* ShowModalEpisodeTask(EpisodeTaskVO* vo, OnScreenModalResult onModalResult,
                                                 const Cookie& modalResultCookie, int crystalCost,
                                                 const std::string& title, const std::string& message,
                                                 bool alwaysOnTop);
    // These two do not add the dialog to the stack.
    static FinishNowScreen* CreateFinishNowScreen(SmartEntity* buildingEntity, Contract* currentContract,
                                                  bool noContract, OnScreenModalResult onScreenModalResult,
                                                  const Cookie& modalResultCookie);
    static FinishNowScreen* CreateFinishNowPerkScreen(const std::string& perkId,
                                                      OnScreenModalResult onScreenModalResult,
                                                      const Cookie& modalResultCookie);

    void RefreshView() override;
    void OnViewClockTime(float dt) override;
    void Close(const Cookie& modalResult) override;
    void OnDestroyElement() override;

private:
    // Only for dialogs without a contract, as RefreshData would otherwise replace crystalCost on
    // the next tick.
    FinishNowScreen* ShowAtPrice(int crystalCost, const std::string& customTitle, const std::string& customMessage,
                                 bool alwaysOnTop);
    std::string FindDisplayName() const;
    std::string ComposeMessage() const;
    // Decides whether this dialog hides and restores the HUD's context buttons.
    bool IsBuildingSelected() const;
    // Can close the dialog when a contract's time has run out.
    void RefreshData();
    void SetupControls() override;

    std::string perkId;
    Ref<SmartEntity> buildingEntity;
    // May be null; read it only when noContract is false.
    Ref<Contract> currentContract;
    // True whenever currentContract is null, whatever the caller passed.
    bool noContract;
    // Looked up once, in the constructor; empty for perks.
    std::string displayName;
    // Stays 0 without a contract, where it has no meaning.
    int remainingTimeInSec = 0;
    // Recomputed by RefreshData for a contract, otherwise fixed by ShowAtPrice.
    int crystals = 0;
    // Empty means the default title for the mode.
    std::string titleOverride;
    std::string messageOverride;
};

}  // namespace kelvos
