/*
 * Declares the battle log screen, which keeps the chosen tab, the grid of rows and the revenge
 * buttons of the rows now shown.
 */
#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class BattleEntry;
class BattleParticipant;
struct ExpendedUnit;
class TroopTooltipHelper;
class UXButton;
class UXCheckbox;
class UXGrid;

// The names matter beyond the code: SetTab appends them to "LabelTab" to find the captions, so
// renaming a value breaks that lookup.
KELVOS_ENUM(BattleLogTab, Defense, Attack);

// The player's recent battles against other players, newest first, with replay, revenge and sharing.
class BattleLogScreen final : public ClosableScreen {
public:
    BattleLogScreen();

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    bool IsFullScreen() const override { return true; }

    // May be called before the screen is loaded; the choice is kept and shown on loading.
    void SetTab(BattleLogTab tab);

private:
    // Both limits count rows in a tab and apply after sorting, so the newest battles stay.
    static constexpr size_t MAX_SHOWN_DEFENCES = 20;
    static constexpr size_t MAX_SHOWN_ATTACKS = 10;
    // Cards in one row, not units.
    static constexpr int MAX_TROOPS = 8;

    void OnScreenLoaded() override;
    void InitButtons() override;

    void SetupTab(const std::string& name, BattleLogTab tab);
    void OnTabCheckboxSelected(UXCheckbox* checkbox, bool selected);
    void SetupCurTabElements();
    void ClearRows();
    // The entries belong to the player's history; the list only points to them.
    std::vector<BattleEntry*> GetBattleLogEntries() const;
    static bool CompareBattleLogEntry(BattleEntry* a, BattleEntry* b);
    void AddBattleLogItem(BattleEntry* entry);
    void SetupOpponent(const ElementScope& row, BattleParticipant* opponent);
    void SetupOutcome(const ElementScope& row, BattleEntry* entry, BattleParticipant* player);
    void SetupLoot(const ElementScope& row, BattleEntry* entry);
    void SetupRowButtons(const ElementScope& row, BattleEntry* entry);
    void AddExpendedItems(const ElementScope& row, BattleEntry* entry);
    void AddExpendedItem(const ElementScope& row, UXGrid* grid, const ExpendedUnit& expended, BattleEntry* entry);

    void OnReplayButtonClicked(UXButton* button);
    void OnShareButtonClicked(UXButton* button);
    void OnRevengeButtonClicked(UXButton* button);
    void OnConfirmInvalidation(const Cookie& result, const Cookie& cookie);
    void StartRevenge(BattleEntry* entry);
    void EnableRevengeButtons(bool enabled);

    const ElementScope ui{this};
    BattleLogTab curTab = BattleLogTab::Defense;
    // Null until InitButtons and again after OnDestroyElement.
    Ref<UXGrid> itemGrid;
    std::vector<Ref<UXCheckbox>> tabs;
    // One per row, hidden ones included; emptied whenever the rows are rebuilt.
    std::vector<Ref<UXButton>> revengeButtons;
    Ref<TroopTooltipHelper> troopTooltipHelper;
};

}  // namespace kelvos
