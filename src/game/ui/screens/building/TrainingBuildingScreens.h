/*
 * Declares the info and upgrade screens for buildings that train units. The info screen handles
 * events and refreshes its queue row, and the upgrade screen builds on it with a grid of unlocked
 * units. They share the slot numbers and the delivery type, which is set when a building is
 * selected and read when labels are made.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/economy/contracts/Contract.h"
#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class IDeployableVO;
class SmartEntity;
class TroopUpgradeTag;
class UXButton;
class UXGrid;

// A barracks, factory or cantina: how much of its queue is taken.
class TrainingInfoScreen : public BuildingInfoScreen {
public:
    explicit TrainingInfoScreen(SmartEntity* trainingBuilding);

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void RefreshView() override;

protected:
    static constexpr int TRAINING_SLIDER_HITPOINTS = 0;
    static constexpr int TRAINING_SLIDER_CAPACITY = 1;
    static constexpr int TRAINING_SLIDER_COUNT = 2;

    void SetSelectedBuilding(SmartEntity* building) override;
    void OnLoaded() override;

    // Stays Invalid until a building with info is selected, and label lookups then use the general
    // troop wording.
    DeliveryType deliveryType = DeliveryType::Invalid;

private:
    void UpdateHousingSpace();
};

// The next level of any building that makes units: its capacity and the units it unlocks.
class TrainingUpgradeScreen final : public TrainingInfoScreen {
public:
    explicit TrainingUpgradeScreen(SmartEntity* selectedBuilding);

    void OnDestroyElement() override;
    // Empty on purpose: this screen has no queue row, so the inherited refresh would write queue
    // numbers over the capacity comparison.
    void RefreshView() override {}

private:
    void InitGroups() override;
    void InitLabels() override;
    void OnLoaded() override;

    void UpdateCapacity(int slot);
    void InitUnlockItemGrid();
    void CreateUnlockCards(const std::vector<IDeployableVO*>& units);
    void OnUnlockCardClicked(UXButton* button);

    // Kept for as long as the cards can be clicked, since the click handler passes this list on.
    std::vector<Ref<TroopUpgradeTag>> troopListForInfoScreen;
    Ref<UXGrid> unlockGrid;
};

}  // namespace kelvos
