#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class HoldRepeater;
class IDeployableVO;
class UXButton;
class UXTable;

// Discards trained units. Taps and holds only mark them; nothing is removed until the player confirms.
class EditArmyScreen final : public ClosableScreen {
public:
    EditArmyScreen();

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    bool WantTransitions() const override { return false; }

private:
    static constexpr int STARSHIP_START_ORDER = 1001;
    static constexpr int HERO_START_ORDER = 2001;

    struct HeldUnit {
        Ref<IDeployableVO> unit;
        int count = 0;
    };

    void OnScreenLoaded() override;
    void InitButtons() override;
    void InitLabels();
    void InitArmyTable();

    void Refresh();
    void UpdateArmyCards();
    void TrackUnits(const std::vector<InventoryItemAmountTO>& counts, bool starships, int order);
    void CreateEditArmyCard(IDeployableVO* unit, int order);
    void SetupEditArmyCard(const HeldUnit& held);
    void ClampMarksToInventory();
    int MarkedCount(const std::string& uid) const;
    int UnmarkedCount(IDeployableVO* unit) const;
    void UpdateCapacityLabels();

    void OnRemoveTroopButtonPressed(UXButton* button);
    void OnRemoveTroop(UXButton* button);
    void StopHolding();
    void OnResetEditArmyClicked();
    void OnConfirmEditArmyClicked();

    const ElementScope ui{this};
    Ref<UXTable> editArmyTable;
    Ref<HoldRepeater> holdRepeater;
    // Every unit that has a card, by uid, as of the last refresh.
    OrderedMap<std::string, HeldUnit> deployableUnitCounts;
    // The marks, by uid. Negative, as the server expects them: -3 removes three units.
    OrderedMap<std::string, int> deployablesToRemove;
};

}  // namespace kelvos
