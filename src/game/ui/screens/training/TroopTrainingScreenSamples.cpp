/*
 * Turns the player's prize units into samples that can be used from a training screen, and runs
 * the two submenus that show them. AddSample sorts prizes into eligibleSamples and specialSamples,
 * and the cards of both submenu grids are built from those lists. OpenSubmenu and HideSubmenu
 * switch activeGridState between the main grid and a submenu. A sample that runs out while its
 * submenu is open keeps a dimmed card there; HideSubmenu does the remaining cleanup, so a submenu
 * has to be closed through it.
 */
#include "game/ui/screens/training/TroopTrainingScreen.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/world/editing/BuildingTooltipController.h"
#include "runtime/engine/Backend.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

// Goes through both prize maps, the screen's own kind first, so specialSamples holds the own
// kind's entries ahead of the other kind's.
void TroopTrainingScreen::InitSampleLists() {
    const PrizeInventory& prizes = *Service::CurrentPlayer->Prizes;
    const auto addSamples = [this](const OrderedMap<std::string, int32_t>& counts, bool starships) {
        const bool ownKind = starships == IsStarshipScreen();
        for (const auto& [upgradeGroup, count] : counts) {
            // The count filter covers just the screen's own kind. Entries of the other kind reach
            // AddSample whatever their count, and it keeps those that are not player facing.
            if (count >= 1 || !ownKind) {
                AddSample(upgradeGroup, starships, ownKind);
            }
        }
    };
    addSamples(IsStarshipScreen() ? prizes.SpecialAttacks : prizes.Troops, IsStarshipScreen());
    addSamples(IsStarshipScreen() ? prizes.Troops : prizes.SpecialAttacks, !IsStarshipScreen());
}

// The level 1 record decides whether the group is regular or special; the record stored is the one
// at the highest sample level. A group lacking either record is logged and skipped, so one bad
// prize entry doesn't stop the rest of the list.
void TroopTrainingScreen::AddSample(const std::string& upgradeGroup, bool isStarship, bool ownKind) {
    AbstractUpgradeCatalog* catalog = Service::TroopUpgradeCatalog;
    if (isStarship) {
        catalog = Service::StarshipUpgradeCatalog;
    }
    auto* first =
        catalog->HasUpgradeGroup(upgradeGroup) ? Cast<IDeployableVO>(catalog->GetByLevel(upgradeGroup, 1)) : nullptr;
    if (!first) {
        Service::Logger->WarnFormat("No unit record for the samples of {0}", upgradeGroup);
        return;
    }
    const bool isRegularUnit = first->PlayerFacing();
    // Regular units stay only on a screen that trains them: a regular troop is dropped on the
    // starship screen, and on a troop screen whose type doesn't match. Special units pass here and
    // are filtered later by IsSpecialSampleValidForScreen.
    if (isRegularUnit && !(ownKind && (isStarship || DoesTroopTypeMatch(first)))) {
        return;
    }

    // Troops look up their level by troop type, starships by delivery type, hence the two calls.
    const int level = isStarship ? GameUtils::GetHighestSampleLevel(DeliveryType::Starship, upgradeGroup)
                                 : GameUtils::GetHighestSampleTroopLevelBasedOnTroopType(
                                       Cast<TroopTypeVO>(first)->Type(), upgradeGroup);
    auto* sample = Cast<IDeployableVO>(catalog->GetByLevel(upgradeGroup, level));
    if (!sample) {
        Service::Logger->WarnFormat("No level {1} record for the samples of {0}", upgradeGroup, level);
    } else if (isRegularUnit) {
        eligibleSamples.emplace_back(sample);
        // This set outlives the individual cards and tells ReopenCachedSubmenu whether a group
        // still has samples to show.
        sampleUpgradeGroups.insert(upgradeGroup);
    } else {
        specialSamples.emplace_back(sample);
    }
}

void TroopTrainingScreen::InitSampleUI() {
    for (const char* submenu : {"Primary", "Special"}) {
        // The widgets are always active; their animators keep them folded away.
        ui.Show(Concat("Submenu", submenu, "Widget"));
        ui.Element(Concat("PanelSubmenu", submenu))->InitAnimator();
        ui.OnClick(Concat("BtnCloseSubmenu", submenu), Bind(this, &TroopTrainingScreen::HideSubmenu));
        ui.Button(Concat("BtnDimClose", submenu))->OnReleased = Bind(this, &TroopTrainingScreen::HideSubmenu);
    }
}

// The main grid is the fallback, so callers get it whenever neither submenu is open.
UXGrid* TroopTrainingScreen::GetActiveTrainingGrid() const {
    switch (activeGridState) {
        case TrainingScreenGridState::PrimarySubmenuGridActive:
            return primarySubmenuGrid;
        case TrainingScreenGridState::SpecialSubmenuGridActive:
            return specialSubmenuGrid;
        default:
            return troopItemGrid;
    }
}

// Main grid sample cards are never out of samples by this test, because CreateSampleUnitItem fills
// in a count only for cards inside a submenu.
bool TroopTrainingScreen::IsOutOfSamples(TroopTrainingTag* tag) {
    return tag->IsSampleUnit && tag->IsInSubmenu && tag->SampleCountRemaining < 1;
}

// Builds either the main grid card that opens the primary submenu (isInSubmenu false) or the
// usable sample card inside a submenu (true).
UXElement* TroopTrainingScreen::CreateSampleUnitItem(IDeployableVO* unit, bool isInSubmenu, UXGrid* grid) {
    const CardNames& names = Names();
    // The prefix keeps the two cards of one unit apart. UpdateSampleAmount finds its label through
    // "sample_", so changing that prefix here means changing it there as well.
    const ElementScope card = ui.Item((isInSubmenu ? "sample_" : "submenu_") + unit->Uid());
    UXElement* item = grid->CloneTemplateItem(card.Uid());
    const auto* troop = Cast<TroopTypeVO>(unit);

    auto* tag = New<TroopTrainingTag>(unit, true);
    tag->IsSampleUnit = true;
    // Looked up in specialSamples, so the unit must still be in that list when its card is built.
    tag->IsSpecialSampleUnit = IsASpecialSample(unit->Uid());
    tag->IsHero = troop && troop->Type() == TroopType::Hero;
    tag->IsInSubmenu = isInSubmenu;
    tag->Dimmer = card.Sprite(names.dimmer);
    item->Tag = tag;

    card.Show(ForKind("Sample"));
    card.Show(ForKind("SpriteSampleIcon"), !isInSubmenu);
    card.ShowText(ForKind("LabelSample"), lang->Get("lcfly_level", unit->Lvl()), isInSubmenu);
    card.Show(ForKind("SampleAmount"), isInSubmenu);
    card.Show(names.prestige, isInSubmenu && unit->Prestige());
    card.Hide(names.prestige + "Unavailable");
    card.Hide(names.cost);
    card.SetText(names.requirement, "");
    // Outside a submenu the level text stays empty, which also hides the level plate below.
    const std::string level = isInSubmenu ? LangUtils::GetLevelText(unit) : std::string();
    card.SetText(names.level, level);
    card.Show(names.level + "Plate", !level.empty());
    ShowPerkEffect(card, false);

    if (isInSubmenu) {
        const PrizeType type = TimedEventPrizeUtils::GetDeployablePrizeType(unit->UpgradeGroup());
        // The count has to be on the tag before UpdateTroopButtonEnabled gets the tag, and
        // ConsumeSampleUnit later compares against it to see whether a unit was really used.
        tag->SampleCountRemaining = TimedEventPrizeUtils::GetUnitPrizeAmountRemaining(type, unit->UpgradeGroup());
        UpdateSampleAmount(tag->SampleCountRemaining, unit->Uid());
    }
    UpdateTroopButtonEnabled(tag);
    SetupTroopItemVisuals(unit, grid, card.Uid());
    BindCardButtons(card, item, isInSubmenu);
    return item;
}

void TroopTrainingScreen::UpdateSampleAmount(int amount, const std::string& unitUid) {
    ui.Item("sample_" + unitUid).SetText(ForKind("LabelSampleAmtSubmenuPrimary"), LangUtils::GetMultiplierText(amount));
}

// A record that isn't a troop belongs to the starship screen. Heroes belong to the hero screen,
// and other troops to screens that are neither hero nor starship.
bool TroopTrainingScreen::IsSpecialSampleValidForScreen(IDeployableVO* unit) const {
    const auto* troop = Cast<TroopTypeVO>(unit);
    if (!troop) {
        return IsStarshipScreen();
    }
    return troop->Type() == TroopType::Hero ? IsHeroScreen() : !IsHeroScreen() && !IsStarshipScreen();
}

bool TroopTrainingScreen::IsASpecialSample(const std::string& unitUid) const {
    return std::ranges::any_of(specialSamples, [&](IDeployableVO* sample) { return sample->Uid() == unitUid; });
}

void TroopTrainingScreen::FilloutSpecialSampleGrid() {
    // Cards are built only while the grid is empty, so a repeated call doesn't add duplicates.
    // Passing the current count as the order gives 0, 1, 2 and so on, which keeps the order of
    // specialSamples.
    if (specialSubmenuGrid->Count() == 0) {
        for (IDeployableVO* sample : specialSamples) {
            if (IsSpecialSampleValidForScreen(sample)) {
                specialSubmenuGrid->AddItem(CreateSampleUnitItem(sample, true, specialSubmenuGrid),
                                            specialSubmenuGrid->Count());
            }
        }
    }
    specialSubmenuGrid->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
    SetupSpecialSubmenuButton();
}

void TroopTrainingScreen::SetupSpecialSubmenuButton() {
    // Both tests matter: after the last special sample is used, its dimmed card stays in the grid
    // until the submenu closes, while specialSamples is already empty, so the button disappears at
    // once.
    ui.Show("BtnAddSpecial", specialSubmenuGrid->Count() > 0 && !specialSamples.empty());
    ui.Grid("GridCurrentArmyMenu")->RepositionItemsFrameDelayed();
}

void TroopTrainingScreen::OnSampleSubmenuButtonClicked(UXButton* button) {
    TroopTrainingTag* tag = TagOfButton(button);
    if (!tag) {
        Service::Logger->Error("TroopTrainingScreen.OnSampleSubmenuButtonClicked item missing training tag");
        return;
    }
    // Opening comes first because it may close the special submenu; the primary grid is then
    // filled for the clicked unit.
    ShowPrimarySubmenu(button->Position());
    SetupPrimarySubmenu(tag);
}

void TroopTrainingScreen::OnSpecialSubmenuButtonClicked() {
    // With no cards there is nothing to unfold, so the click is ignored.
    if (specialSubmenuGrid->Count() > 0) {
        ShowSpecialSubmenu(ui.Element("BtnAddSpecial")->Position());
    }
}

void TroopTrainingScreen::ShowPrimarySubmenu(Vec3 position) {
    OpenSubmenu(TrainingScreenGridState::PrimarySubmenuGridActive, "Primary", position);
}

void TroopTrainingScreen::ShowSpecialSubmenu(Vec3 position) {
    OpenSubmenu(TrainingScreenGridState::SpecialSubmenuGridActive, "Special", position);
    specialSubmenuGrid->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
}

void TroopTrainingScreen::OpenSubmenu(TrainingScreenGridState state, const std::string& name, Vec3 position) {
    // Moving to another submenu closes the open one first. For the same submenu the call is
    // skipped, so it is just repositioned and its timer restarted.
    if (activeGridState != state) {
        HideSubmenu();
    }
    // Covers reopening the same submenu before its delay has passed, which would otherwise leave
    // two timers pending.
    GameUtils::EnsureTimerKilled(submenuDelayTimer);
    submenuDelayTimer = Service::ViewTimerManager->CreateViewTimer(SUBMENU_ANIM_DELAY, false,
                                                                   Bind(this, &TroopTrainingScreen::OnShowSubMenuDelay),
                                                                   ui.Element("PanelSubmenu" + name));
    UXElement* submenu = ui.Element(Concat("Submenu", name, "Widget"));
    // The clamp reads the widget's position back, so the position must be set before it.
    submenu->SetPosition(position);
    ClampSubmenuToScreen(submenu);
    // Set only after HideSubmenu has had its chance to run, since that puts the state back to the
    // main grid.
    activeGridState = state;
}

void TroopTrainingScreen::OnShowSubMenuDelay(uint32_t, const Cookie& cookie) {
    // The timer has fired, so its id is cleared and a later HideSubmenu has no stale timer to
    // kill.
    submenuDelayTimer = 0;
    UXElement* panel = cookie.As<UXElement>();
    // A "hide" trigger still pending from an earlier close could fold the panel again right after
    // it opens.
    panel->ResetTrigger("hide");
    panel->SetTrigger("show");
}

void TroopTrainingScreen::SetupPrimarySubmenu(TroopTrainingTag* tag) {
    // Switching from one group to another with the submenu open doesn't pass through HideSubmenu,
    // so the previous group's cards are cleared here.
    primarySubmenuGrid->Clear();
    const std::string& upgradeGroup = tag->Troop->UpgradeGroup();
    // The tag may be that of the regular card, whose level can differ from the sample's.
    for (IDeployableVO* sample : eligibleSamples) {
        if (sample->UpgradeGroup() == upgradeGroup) {
            primarySubmenuGrid->AddItem(CreateSampleUnitItem(sample, true, primarySubmenuGrid), 0);
        }
    }
    // The regular card gets order 1, after the samples at 0, so the player can train the unit
    // normally from the same submenu. If the map has no entry, the submenu shows just the samples.
    if (IDeployableVO* regular = GetOr(sampleTrainingMap, upgradeGroup)) {
        primarySubmenuGrid->AddItem(CreateUnitTrainingCard(regular, primarySubmenuGrid, true), 1);
    } else {
        Service::Logger->WarnFormat("TroopTrainingScreen.OnSampleSubmenuButtonClicked Missing training deployable {0}",
                                    upgradeGroup);
    }
    primarySubmenuGrid->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
}

// Moves the submenu sideways when it sticks out past a screen edge; a shift of zero leaves its
// position alone.
void TroopTrainingScreen::ClampSubmenuToScreen(UXElement* submenu) {
    const float shift = SubmenuShiftOntoScreen(submenu->Width(), submenu->LocalScale().x, submenu->UnScaledPosition().x,
                                               static_cast<float>(engine::Screen::Width()));
    if (shift != 0.0f) {
        Vec3 position = submenu->Position();
        position.x -= shift;
        submenu->SetPosition(position);
    }
}

float TroopTrainingScreen::SubmenuShiftOntoScreen(float width, float scale, float x, float screenWidth) {
    // The widget's scale animates while it opens, so its half width is taken as scaled.
    const float halfWidth = width * scale * 0.5f;
    // Positive past the right edge, negative past the left, zero when it fits. At scale 1 with
    // width 400 and a screen of 1000, x = 900 gives 900 + 200 - 1000 = 100, and x = 150 gives 150
    // - 200 = -50. The caller subtracts the shift, so the submenu moves left by 100 or right by
    // 50.
    const float overflow = x + halfWidth > screenWidth ? x + halfWidth - screenWidth : std::min(x - halfWidth, 0.0f);
    return overflow * scale;
}

void TroopTrainingScreen::HideSubmenu() {
    // The state is reset before any cleanup, so a nested or repeated call sees the main grid and
    // returns.
    const TrainingScreenGridState closed = std::exchange(activeGridState, TrainingScreenGridState::MainGridActive);
    if (closed == TrainingScreenGridState::MainGridActive) {
        return;
    }
    // A submenu that closes before it has unfolded must not unfold afterwards.
    GameUtils::EnsureTimerKilled(submenuDelayTimer);
    if (closed == TrainingScreenGridState::SpecialSubmenuGridActive) {
        ui.Element("PanelSubmenuSpecial")->SetTrigger("hide");
        RemoveEmptySpecialSampleUnitCards();
    } else {
        ui.Element("PanelSubmenuPrimary")->SetTrigger("hide");
        primarySubmenuGrid->Clear();
    }
    // Set by ConsumeSampleUnit when a regular sample runs out. The swap in the main grid waits
    // until now so that the open submenu isn't disturbed, and the exchange makes it happen once.
    if (!upgradeGroupToRemoveOnClose.empty()) {
        RemoveSampleSubmenuItem(std::exchange(upgradeGroupToRemoveOnClose, ""));
    }
}

void TroopTrainingScreen::ReopenCachedSubmenu() {
    // Deliveries also refresh the screen while the unit's info screen covers it.
    if (!Visible()) {
        return;
    }
    const TrainingScreenGridState cached =
        std::exchange(cachedActiveGridState, TrainingScreenGridState::MainGridActive);
    const Ref<TroopTrainingTag> tag = std::exchange(cachedTroopTag, nullptr);
    if (cached == TrainingScreenGridState::SpecialSubmenuGridActive) {
        OnSpecialSubmenuButtonClicked();
    } else if (cached == TrainingScreenGridState::PrimarySubmenuGridActive &&
               sampleUpgradeGroups.contains(tag->Troop->UpgradeGroup())) {
        // There was no button click to take a position from, so the widget opens where it last
        // stood.
        ShowPrimarySubmenu(ui.Element("SubmenuPrimaryWidget")->Position());
        SetupPrimarySubmenu(tag);
    }
}

void TroopTrainingScreen::RemoveEmptySpecialSampleUnitCards() {
    for (UXElement* item : specialSubmenuGrid->GetElementList()) {
        if (IsOutOfSamples(TagOf(item))) {
            specialSubmenuGrid->RemoveItem(item);
            DestroyElement(item);
        }
    }
    specialSubmenuGrid->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
    SetupSpecialSubmenuButton();
}

// The samples have run out, so the regular card takes its place in the main grid again.
void TroopTrainingScreen::RemoveSampleSubmenuItem(const std::string& upgradeGroup) {
    // The sample card goes before the regular one is added: both belong to the same upgrade group,
    // and the lookup in RemoveGridItem goes by group.
    RemoveGridItem(upgradeGroup);
    sampleUpgradeGroups.erase(upgradeGroup);
    std::erase_if(eligibleSamples, [&](IDeployableVO* sample) { return sample->UpgradeGroup() == upgradeGroup; });
    if (IDeployableVO* regular = GetOr(sampleTrainingMap, upgradeGroup)) {
        troopItemGrid->AddItem(CreateUnitTrainingCard(regular, troopItemGrid, false), regular->Order());
    } else {
        Service::Logger->WarnFormat("TroopTrainingScreen.RemoveSampleSubmenuItem Missing training unit for {0}",
                                    upgradeGroup);
    }
    troopItemGrid->RepositionItemsFrameDelayed({}, REPOSITION_FRAMES);
}

void TroopTrainingScreen::RemoveGridItem(const std::string& upgradeGroup) {
    UXElement* item = FindCardOfGroup(troopItemGrid, upgradeGroup);
    if (!item) {
        Service::Logger->WarnFormat("TroopTrainingScreen.RemoveGridItem Missing grid item for {0}", upgradeGroup);
        return;
    }
    troopItemGrid->RemoveItem(item);
    DestroyElement(item);
}

// Uses up one sample and updates its card. With 3 remaining, a result of 2 is stored on the tag, a
// result of 3 means nothing was transferred, and 0 ends the sample.
void TroopTrainingScreen::ConsumeSampleUnit(TroopTrainingTag* tag) {
    IDeployableVO* unit = tag->Troop;
    const PrizeType type = TimedEventPrizeUtils::GetDeployablePrizeType(unit->UpgradeGroup());
    const int left = TimedEventPrizeUtils::TransferPrizeFromInventory(
        type, unit->UpgradeGroup(), true, GameConstants::TRAINING_SCREEN_SAMPLE_FEEDBACK_DELAY);
    UpdateSampleAmount(left, unit->Uid());
    // The army had no room, and the transfer has said so.
    if (left == tag->SampleCountRemaining) {
        KillRepeatTimers();
        return;
    }

    tag->SampleCountRemaining = left;
    if (left < 1) {
        // Stops a held button from asking for more units than there are.
        KillRepeatTimers();
        tag->Dimmer->SetVisible(true);
        if (activeGridState == TrainingScreenGridState::SpecialSubmenuGridActive) {
            // The list entry goes now, but the card stays until HideSubmenu calls
            // RemoveEmptySpecialSampleUnitCards, which recognises it by the zero count on its tag.
            RemoveFirst(specialSamples, unit);
            SetupSpecialSubmenuButton();
        } else {
            upgradeGroupToRemoveOnClose = unit->UpgradeGroup();
        }
    }
    Service::BuildingTooltipController->EnsureBuildingTooltip(selectedBuilding);
}

}  // namespace kelvos
