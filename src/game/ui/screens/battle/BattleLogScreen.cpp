/*
 * Lists the player's battles against other players in two tabs, defenses and attacks, and starts
 * replays, sharing and revenge from their rows. SetTab leads to SetupCurTabElements, which throws
 * away the old rows and builds new ones from the filtered, sorted and shortened history. Each
 * row's buttons carry their BattleEntry as Tag, and the click handlers read it back from there.
 * Revenge runs over several calls: the click disables the revenge buttons, a confirmation may
 * follow if the player is protected, and StartRevenge then listens for the event that no opponent
 * was found. The grid must exist before rows are built, so InitButtons comes before the first full
 * SetTab.
 */
#include "game/ui/screens/battle/BattleLogScreen.h"

#include "game/battle/pvp/PvpManager.h"
#include "game/board/BuildingController.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/platform/BILoggingController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleParticipant.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/FactionDecal.h"
#include "game/ui/framework/controls/TroopTooltipHelper.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/battle/BattleEndScreen.h"
#include "game/ui/screens/battle/BattleReplayShareScreen.h"
#include "game/ui/screens/battle/DefenceScreens.h"
#include "game/ui/screens/battle/ExpendedUnits.h"
#include "game/views/world/GameUtilsViews.h"

namespace kelvos {

namespace {

// Whatever the player did not attack counts as a defense throughout this screen.
bool PlayerAttacked(BattleEntry* entry) {
    return entry->AttackerID() == Service::CurrentPlayer->PlayerId;
}

// One unit in any of the four storages is enough.
bool PlayerHasAnyUnits() {
    const Inventory& inventory = *Service::CurrentPlayer->Inventory;
    return std::ranges::any_of(std::array{inventory.Troop, inventory.SpecialAttack, inventory.Hero, inventory.Champion},
                               [](InventoryStorage* storage) { return storage->GetTotalStorageAmount() > 0; });
}

// Squad troops wear no skins of the attacker, and champions have no quality at all.
int LoggedUnitQuality(const ExpendedUnit& expended, BattleEntry* entry) {
    // The two sources ask different things: army units are rated with the attacker's equipment
    // from the entry, squad units by their shard upgrade alone.
    switch (expended.source) {
        case ExpendedUnit::Source::Army:
            return UXUtils::GetItemQuality(expended.unit, entry->AttackerEquipment,
                                           Service::DeployableShardUnlockController);
        case ExpendedUnit::Source::Squad:
            return Service::DeployableShardUnlockController->GetUpgradeQualityForDeployable(expended.unit);
        default:
            return 0;
    }
}

}  // namespace

BattleLogScreen::BattleLogScreen() : ClosableScreen("gui_battle_log"), troopTooltipHelper(New<TroopTooltipHelper>()) {}

// InitButtons has to come first, as SetTab builds no rows without the grid. curTab may already
// hold a tab chosen before loading, and this call is what brings it to the screen.
void BattleLogScreen::OnScreenLoaded() {
    Service::BuildingController->CancelEditModeTimer();
    InitButtons();
    SetTab(curTab);
}

void BattleLogScreen::InitButtons() {
    ClosableScreen::InitButtons();
    SetupTab("TabDefense", BattleLogTab::Defense);
    SetupTab("TabAttack", BattleLogTab::Attack);
    itemGrid = ui.Grid("BattleLogGrid", "BattleLogItem");
    ui.SetText("LabelTabDefense", lang->Get("s_Defense"));
    ui.SetText("LabelTabAttack", lang->Get("BUTTON_BATTLE_LOG_ATTACK"));
    ui.SetText("DialogTrainingTitle", lang->Get("s_BattleLog"));
}

void BattleLogScreen::SetupTab(const std::string& name, BattleLogTab tab) {
    UXCheckbox* checkbox = ui.Checkbox(name);
    checkbox->OnSelected = Bind(this, &BattleLogScreen::OnTabCheckboxSelected);
    // The tab travels in the Tag, from which both the click handler and SetTab read it back.
    checkbox->Tag = tab;
    tabs.emplace_back(checkbox);
}

void BattleLogScreen::OnTabCheckboxSelected(UXCheckbox* checkbox, bool selected) {
    const auto tab = checkbox->Tag.As<BattleLogTab>();
    // The checkbox that loses its selection reports here too and is ignored. SetTab changes curTab
    // before it touches the checkboxes, so a report caused by SetTab itself finds tab equal to
    // curTab and goes no further. The event is therefore sent for a switch made by hand, not for a
    // call to SetTab from elsewhere.
    if (selected && tab != curTab) {
        SetTab(tab);
        Service::EventManager->SendEvent(EventId::BattleLogScreenTabSelected, tab);
    }
}

// Before the screen is loaded, and again after it is destroyed, there is no grid and the tab is
// only remembered.
void BattleLogScreen::SetTab(BattleLogTab tab) {
    curTab = tab;
    if (!itemGrid) {
        return;
    }
    for (UXCheckbox* checkbox : tabs) {
        const auto own = checkbox->Tag.As<BattleLogTab>();
        checkbox->Selected(own == tab);
        // The tab's value completes the label's name, giving the LabelTabDefense and
        // LabelTabAttack that InitButtons fills.
        ui.Label(Concat("LabelTab", own))
            ->SetTextColor(own == tab ? UXUtils::COLOR_NAV_TAB_ENABLED : UXUtils::COLOR_NAV_TAB_DISABLED);
    }
    SetupCurTabElements();
}

void BattleLogScreen::SetupCurTabElements() {
    // Has to come first: AddBattleLogItem numbers and names each row by the grid's count, which
    // must start again from 0.
    ClearRows();
    const std::vector<BattleEntry*> entries = GetBattleLogEntries();
    for (BattleEntry* entry : entries) {
        AddBattleLogItem(entry);
    }
    itemGrid->RepositionItems();
    // An empty tab says so, rather than showing a bare panel.
    ui.ShowText("LabelNoBattles",
                lang->Get(curTab == BattleLogTab::Attack ? "BATTLE_LOG_NO_ATTACKS" : "BATTLE_LOG_NO_DEFENSES"),
                entries.empty());
}

void BattleLogScreen::ClearRows() {
    // These buttons belong to the rows about to go, so the references are dropped along with them.
    revengeButtons.clear();
    ScreenHelpers::ClearList(itemGrid);
}

// Sorts before cutting, so that the oldest battles are the ones left out: of 25 defenses the
// newest 20 remain. The std::min keeps resize from growing a short list and padding it with null
// entries; 4 attacks stay 4.
std::vector<BattleEntry*> BattleLogScreen::GetBattleLogEntries() const {
    const bool attacks = curTab == BattleLogTab::Attack;
    std::vector<BattleEntry*> entries;
    for (BattleEntry* entry : Service::CurrentPlayer->BattleHistory->GetBattleHistory()) {
        if (entry->IsPvP() && PlayerAttacked(entry) == attacks) {
            entries.push_back(entry);
        }
    }
    // Stable, so battles that ended in the same second keep their order from the history.
    std::ranges::stable_sort(entries, CompareBattleLogEntry);
    entries.resize(std::min(entries.size(), attacks ? MAX_SHOWN_ATTACKS : MAX_SHOWN_DEFENCES));
    return entries;
}

bool BattleLogScreen::CompareBattleLogEntry(BattleEntry* a, BattleEntry* b) {
    // Must stay a strict comparison, since sorting needs two equal times to count as neither
    // before the other.
    return a->EndBattleServerTime > b->EndBattleServerTime;
}

// The count before adding gives both the row's name and its place: the first entry becomes
// BattleLogItem0, the next BattleLogItem1. As the entries arrive newest first, the rows stand that
// way too.
void BattleLogScreen::AddBattleLogItem(BattleEntry* entry) {
    const int index = itemGrid->Count();
    const ElementScope row = ui.Item(Concat("BattleLogItem", index));
    UXElement* item = itemGrid->CloneTemplateItem(row.Uid());

    const bool attacked = PlayerAttacked(entry);
    // The name and faction are the other side's, but the medals in the outcome are the player's
    // own, so the two calls take opposite participants.
    SetupOpponent(row, attacked ? entry->Defender : entry->Attacker);
    SetupOutcome(row, entry, attacked ? entry->Attacker : entry->Defender);
    SetupLoot(row, entry);
    SetupRowButtons(row, entry);
    // A planet that the static data does not know leaves the template's background in place.
    if (const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(entry->PlanetId)) {
        row.Texture("TexturePlanetBg")->LoadTexture(planet->LeaderboardTileTexture());
    }
    itemGrid->AddItem(item, index);
    AddExpendedItems(row, entry);
}

void BattleLogScreen::SetupOpponent(const ElementScope& row, BattleParticipant* opponent) {
    FactionType faction = opponent->PlayerFaction;
    // An entry without a valid faction is shown with the one opposed to the player's, so that the
    // sprite name below can be built.
    if (faction == FactionType::Invalid) {
        faction = GameUtils::GetOppositeFaction(Service::CurrentPlayer->Faction());
    }
    row.SetText("LabelPlayerName", opponent->PlayerName);
    row.SetText("LabelFactionName", opponent->GuildName);
    row.Sprite("SpriteFaction")->SetSpriteName(Concat("Faction", faction));
}

// The player argument has to be the player's own side of the entry, because both the medals and
// the conflict rating are read from it. Its medals come from the same calculation as on the end
// screen.
void BattleLogScreen::SetupOutcome(const ElementScope& row, BattleEntry* entry, BattleParticipant* player) {
    const Color color = UXUtils::GetWinResultColor(entry->Won);
    row.SetText("LabelResult", lang->Get(entry->Won ? "YOU_WON" : "YOU_LOST"))->SetTextColor(color);
    row.SetText("LabelBasePoints", lang->ThousandsSeparated(BattleEndScreen::CalculateMedalsGained(player)))
        ->SetTextColor(color);
    row.SetText("LabelDamage", lang->Get("DAMAGE_PERCENT", entry->DamagePercent));
    // In the words of the chat and the war log ("15 minutes ago"): a countdown's "15:02" reads as a time of day.
    // A battle that the server's clock has not reached yet is taken as just over.
    const uint32_t ended = std::min(entry->EndBattleServerTime, ChatTimeConversionUtils::GetUnixTimestamp());
    row.SetText("LabelTimeStamp", lang->Get("TIME_AGO", ChatTimeConversionUtils::GetFormattedAge(ended, lang)));

    const std::string conflictIcon = BattleEndScreen::ConflictMedalIcon(entry);
    // Needs both a change in rating and a known icon. If either is missing, the whole group is
    // hidden rather than showing a number without its medal.
    const bool showsConflict = player->TournamentRatingDelta != 0 && !conflictIcon.empty();
    row.Show("TournamentRating", showsConflict);
    if (showsConflict) {
        row.Sprite("SpriteTournamentRating")->SetSpriteName(conflictIcon);
        row.SetText("LabelTournamentRating", Concat(player->TournamentRatingDelta))->SetTextColor(color);
    }
}

// An attack shows what the player gained, a defense what was taken, written without a minus sign.
// The contraband amount is filled in even when its group is hidden.
void BattleLogScreen::SetupLoot(const ElementScope& row, BattleEntry* entry) {
    const bool attacked = PlayerAttacked(entry);
    row.SetText("LabelCredits",
                lang->ThousandsSeparated(attacked ? entry->LootCreditsEarned : entry->LootCreditsDeducted));
    row.SetText("LabelMaterials",
                lang->ThousandsSeparated(attacked ? entry->LootMaterialsEarned : entry->LootMaterialsDeducted));
    row.SetText("LabelContraband",
                lang->ThousandsSeparated(attacked ? entry->LootContrabandEarned : entry->LootContrabandDeducted));
    row.Show("Contraband", Service::CurrentPlayer->IsContrabandUnlocked);
}

void BattleLogScreen::SetupRowButtons(const ElementScope& row, BattleEntry* entry) {
    // Fills the caption named after the button, as LabelBtnReplay for BtnReplay, and stores the
    // entry as the Tag that the handlers rely on. Hidden buttons are wired in the same way.
    const auto setup = [&](const std::string& name, const char* captionId, void (BattleLogScreen::*handler)(UXButton*),
                           bool visible) {
        row.SetText("Label" + name, lang->Get(captionId));
        UXButton* button = row.OnClick(name, Bind(this, handler), entry);
        button->SetVisible(visible);
        return button;
    };
    // With other rules or other static data the record would play out differently.
    const bool replayable = GameUtils::IsBattleVersionSupported(entry->CmsVersion, entry->BattleVersion);
    const bool inSquad = Service::SquadController->StateManager->GetCurrentSquad() != nullptr;
    // Revenge is offered only for a defense that has not been avenged yet, and only while the
    // player is on the planet where it was fought.
    const bool revengeAllowed =
        !PlayerAttacked(entry) && !entry->Revenged && Service::CurrentPlayer->IsCurrentPlanet(entry->PlanetId);
    setup("BtnReplay", "BUTTON_REPLAY", &BattleLogScreen::OnReplayButtonClicked, replayable);
    setup("BtnShare", "s_Share", &BattleLogScreen::OnShareButtonClicked, replayable && inSquad);
    // Hidden buttons are collected as well. That does no harm to the choice made here, since
    // EnableRevengeButtons changes whether a button is enabled and not whether it is visible.
    revengeButtons.emplace_back(
        setup("BtnRevenge", "s_Revenge", &BattleLogScreen::OnRevengeButtonClicked, revengeAllowed));
}

void BattleLogScreen::AddExpendedItems(const ElementScope& row, BattleEntry* entry) {
    UXGrid* grid = row.Grid("TroopsExpendedGrid", "TroopsExpendedTemplate");
    // Cards are placed by the unit's Order(), and nothing here makes that number unique within a
    // row.
    grid->DupeOrdersAllowed = true;
    for (const ExpendedUnit& expended : ListExpendedUnits(entry)) {
        // The limit counts cards and not single units: one card for 30 troops takes one place of
        // the 8. Entries beyond that are left out in the order of ListExpendedUnits.
        if (grid->Count() < MAX_TROOPS) {
            AddExpendedItem(row, grid, expended, entry);
        }
    }
    grid->RepositionItems();
}

void BattleLogScreen::AddExpendedItem(const ElementScope& row, UXGrid* grid, const ExpendedUnit& expended,
                                      BattleEntry* entry) {
    IDeployableVO* unit = expended.unit;
    UXElement* item = grid->CloneTemplateItem(unit->Uid());
    // The same unit appears in many rows, so its card takes the row's name too. Its parts already have it.
    RenameElement(item->Root(), row.FullName(item->RootName()));
    // The card is looked up by the unit's name alone, while each part is asked for through
    // row.FullName, because the parts were named along with the row.
    const ElementScope card = ui.Item(unit->Uid());

    card.SetText(row.FullName("LabelTroopsExpended"), LangUtils::GetMultiplierText(expended.count));
    card.ShowLevel(row.FullName("LabelTroopLevel"), row.FullName("SpriteTroopLevelPlate"),
                   LangUtils::GetLevelText(unit));
    ShowExpendedUnitModel(unit, card.Sprite(row.FullName("SpriteTroopsImage")), entry);
    card.Show(row.FullName("WidgetTroopExpendedPrestige"), unit->Prestige());
    UXUtils::SetCardQuality(this, grid, card.Uid(), LoggedUnitQuality(expended, entry),
                            row.FullName("TroopsExpendBgQ{0}"), row.FullName("TroopsExpendBgDefault"));
    FactionDecal::UpdateDeployableDecal(card.Uid(), row.Uid(), grid, unit);
    troopTooltipHelper->RegisterButtonTooltip(card.Button(row.FullName("TroopsExpendedCard")), unit, entry);
    grid->AddItem(item, unit->Order());
}

void BattleLogScreen::OnReplayButtonClicked(UXButton* button) {
    const auto* entry = button->Tag.As<BattleEntry>();
    // Edit mode is left before the replay starts; StartRevenge keeps the same order.
    GameUtils::ExitEditState();
    Service::PvpManager->ReplayBattle(entry->RecordID, entry->Defender, "");
    Service::EventManager->SendEvent(EventId::BattleLogScreenReplayButtonClicked);
}

void BattleLogScreen::OnShareButtonClicked(UXButton* button) {
    Service::EventManager->SendEvent(EventId::BattleLogScreenShareButtonClicked);
    Service::ScreenController->AddScreen(New<BattleReplayShareScreen>(button->Tag.As<BattleEntry>()));
}

void BattleLogScreen::OnRevengeButtonClicked(UXButton* button) {
    // All revenge buttons are disabled at once, not just this one, so that a second click in any
    // row cannot start another revenge while this one is being decided.
    EnableRevengeButtons(false);
    auto* entry = button->Tag.As<BattleEntry>();
    if (!PlayerHasAnyUnits()) {
        AlertScreen::ShowModal(false, lang->Get("NOT_ENOUGH_TROOPS_TITLE"), lang->Get("NOT_ENOUGH_TROOPS_FOR_ATTACK"));
        Service::EventManager->SendEvent(EventId::UIAttackScreenSelection,
                                         New<ActionMessageBIData>("PvP", "no_troops"));
    } else if (Service::CurrentPlayer->ProtectedUntil > ServerTime::Time()) {
        // The entry goes along as the cookie, since the answer arrives later in
        // OnConfirmInvalidation, which has no button to read it from. Once ProtectedUntil equals
        // the current time, protection is over and no question is asked.
        DisableProtectionAlertScreen::ShowModal(Bind(this, &BattleLogScreen::OnConfirmInvalidation), entry);
    } else {
        StartRevenge(entry);
    }
}

// An empty result means the player declined, so the buttons disabled by the click are released
// again.
void BattleLogScreen::OnConfirmInvalidation(const Cookie& result, const Cookie& cookie) {
    if (result) {
        StartRevenge(cookie.As<BattleEntry>());
    } else {
        EnableRevengeButtons(true);
    }
}

void BattleLogScreen::StartRevenge(BattleEntry* entry) {
    GameUtils::ExitEditState();
    // Registered before the search begins, so that the event is not missed even if it comes during
    // the StartRevenge call.
    Service::EventManager->RegisterObserver(this, EventId::PvpRevengeOpponentNotFound);
    Service::EventManager->SendEvent(EventId::BattleLogScreenRevengeButtonClicked);
    // The attacker is the opponent here, because revenge is offered only for battles in which the
    // player defended.
    Service::PvpManager->StartRevenge(entry->AttackerID());
}

void BattleLogScreen::EnableRevengeButtons(bool enabled) {
    for (UXButton* button : revengeButtons) {
        button->SetEnabled(enabled);
    }
}

EatResponse BattleLogScreen::OnEvent(EventId id, const Cookie& cookie) {
    // The search has ended without an opponent. The observer is taken off, as StartRevenge
    // registers it anew for the next try, and the buttons can be used again. The event still goes
    // on to the base class.
    if (id == EventId::PvpRevengeOpponentNotFound) {
        Service::EventManager->UnregisterObserver(this, id);
        EnableRevengeButtons(true);
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void BattleLogScreen::OnDestroyElement() {
    // The screen may close while a search is still running, and the event must not reach it after
    // that.
    Service::EventManager->UnregisterObserver(this, EventId::PvpRevengeOpponentNotFound);
    // Needs the grid, so it comes before itemGrid is dropped. From then on SetTab only stores the
    // tab.
    ClearRows();
    itemGrid = nullptr;
    troopTooltipHelper->Destroy();
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
