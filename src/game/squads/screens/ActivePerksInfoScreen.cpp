/*
 * Lists the perks active on one building, each with its effects and a countdown.
 * InitializePerksGrid builds the rows and starts the clock, and each tick then rewrites the timers
 * from the perk record kept in the row's tag. A timer that runs out sets needsPerkStateRefresh,
 * upon which the clock is stopped and the list built anew. When no perks are left, the screen
 * closes itself and the clock stays off.
 */
#include "game/squads/screens/ActivePerksInfoScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/core/utils/StringUtils.h"
#include "game/server/ServerTime.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/perks/PerkViewController.h"
#include "game/squads/records/PerksInfo.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"

namespace kelvos {

namespace {

constexpr const char* PERKS_GRID = "GridModalActivePerks";
constexpr const char* ROW_TEMPLATE = "TemplateModalActivePerks";
constexpr const char* ROW_TITLE = "LabelPerkTitleModalActivePerks";
constexpr const char* ROW_IMAGE = "TexturePerkArtModalActivePerks";
constexpr const char* ROW_TIER = "LabelPerkLvlModalActivePerks";
constexpr const char* ROW_EFFECTS_GRID = "GridSubModalActivePerks";
constexpr const char* ROW_EFFECT_TEMPLATE = "ItemLabelModalActivePerks";
constexpr const char* ROW_TIMER = "LabelTimerModalActivePerks";

}  // namespace

ActivePerksInfoScreen::ActivePerksInfoScreen(BuildingTypeVO* building)
    : ClosableScreen("gui_modal_activeperks"), buildingVO(building) {
    IsAlwaysOnTop = true;
}

void ActivePerksInfoScreen::OnScreenLoaded() {
    InitButtons();
    const ElementScope ui(this);
    ui.SetText(TITLE_LABEL, lang->Get(PERK_BUILDING_INFO_SUMMARY_TITLE));
    perksGrid = ui.Grid(PERKS_GRID, ROW_TEMPLATE);
    perksGrid->Clear();
    InitializePerksGrid();
}

void ActivePerksInfoScreen::InitializePerksGrid() {
    // Needed although OnScreenLoaded has just cleared the grid, because RefreshPerkStates comes
    // here with the old rows still in place.
    perksGrid->Clear();
    const std::vector<ActivatedPerkData*> perks =
        buildingVO ? Service::PerkManager->GetPerksAppliedToBuilding(buildingVO) : std::vector<ActivatedPerkData*>();
    for (ActivatedPerkData* record : perks) {
        // The position is the current row count, so a perk skipped for missing static data leaves
        // no gap: if the second of three is skipped, the third is placed at 1.
        AddPerkToGrid(record, perksGrid->Count());
    }
    perksGrid->RepositionItems();
    // A null building ends up here too, as its list is empty. The return keeps a closing screen
    // from registering with the clock.
    if (perks.empty()) {
        Close(Cookie());
        Service::EventManager->SendEvent(EventId::ActivePerksUpdated);
        return;
    }
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, TICK_SECONDS);
    observingClock = true;
}

void ActivePerksInfoScreen::AddPerkToGrid(ActivatedPerkData* record, int position) {
    PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(record->PerkId);
    if (!perk) {
        Service::Logger->WarnFormat("No perk {0} for an active perk", record->PerkId);
        return;
    }
    const std::string& itemId = record->PerkId;
    // Row elements are looked up by item id, so this has to be the id given to CloneTemplateItem;
    // UpdatePerkTimer uses the same PerkId to find the timer label again.
    const ElementScope row = ElementScope(this).Item(itemId);
    const PerkViewController* perkViews = Service::PerkViewController;
    UXElement* item = perksGrid->CloneTemplateItem(itemId);
    item->Tag = record;
    row.SetText(ROW_TITLE, perkViews->GetPerkNameForGroup(perk->PerkGroup()));
    perkViews->SetPerkImage(row.Texture(ROW_IMAGE), perk);
    row.SetText(ROW_TIER, StringUtils::GetRomanNumeral(perk->PerkTier()));
    row.Hide(ROW_EFFECT_TEMPLATE);

    UXGrid* effects = row.Grid(ROW_EFFECTS_GRID, ROW_EFFECT_TEMPLATE);
    effects->Clear();
    // Advances only when a line is added, so skipped effects leave no hole in the numbering.
    int linePosition = 0;
    for (const std::string& effectId : perk->PerkEffects()) {
        PerkEffectVO* effect = Service::StaticDataController->GetOptional<PerkEffectVO>(effectId);
        if (!effect) {
            continue;
        }
        UXElement* clone = effects->CloneTemplateItem(effectId);
        // The line is the template label itself.
        auto* label = dynamic_cast<UXLabel*>(clone);
        if (!label) {
            continue;
        }
        label->SetText(
            Concat(lang->Get(effect->StatStringId()), perkViews->GetFormattedValueBasedOnEffectType(effect, nullptr)));
        // A perk's effects need not all apply to this building; the others are still listed, but
        // in their own color.
        if (!Service::PerkManager->IsPerkEffectAppliedToBuilding(effect, buildingVO)) {
            label->SetTextColor(UXUtils::COLOR_PERK_EFFECT_NOT_APPLIED);
        }
        effects->AddItem(label, linePosition++);
    }
    effects->RepositionItems();
    // Fills the timer at once instead of waiting for the first tick. If the perk is already over,
    // this only sets the flag, and the rebuild follows on the next tick.
    UpdatePerkTimer(item);
    perksGrid->AddItem(item, position);
}

void ActivePerksInfoScreen::UpdatePerkTimer(UXElement* row) {
    const auto* record = row->Tag.TryAs<ActivatedPerkData>();
    if (!record) {
        return;
    }
    // Signed: the perk may have ended between two ticks.
    const int64_t secondsLeft = int64_t{record->EndTime} - int64_t{ServerTime::Time()};
    ElementScope(this).Item(record->PerkId).SetText(ROW_TIMER, LangUtils::FormatTime(secondsLeft));
    // Only a flag is set, since a rebuild here would clear the grid while OnViewClockTime is
    // looping over its rows. With an end time of 1000, the perk has 1 second left at 999 and asks
    // for the refresh at 1000, or at 1003 with -3 left.
    if (secondsLeft < 1) {
        needsPerkStateRefresh = true;
    }
}

void ActivePerksInfoScreen::OnViewClockTime(float) {
    if (!perksGrid) {
        return;
    }
    for (UXElement* row : perksGrid->GetElementList()) {
        UpdatePerkTimer(row);
    }
    if (needsPerkStateRefresh) {
        RefreshPerkStates();
    }
}

void ActivePerksInfoScreen::RefreshPerkStates() {
    // Reset before the rebuild, because AddPerkToGrid may set it again for a perk that has run
    // out.
    needsPerkStateRefresh = false;
    // InitializePerksGrid registers with the clock again if perks remain, so without this stop the
    // screen would be registered twice.
    StopClock();
    InitializePerksGrid();
}

void ActivePerksInfoScreen::StopClock() {
    // The flag limits this to a screen that did register, so repeated calls do nothing more; the
    // engine may be gone already at shutdown.
    if (observingClock && Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    }
    observingClock = false;
}

void ActivePerksInfoScreen::OnDestroyElement() {
    ClosableScreen::OnDestroyElement();
    StopClock();
    ScreenHelpers::ClearList(perksGrid);
    // OnViewClockTime tests for this null before it touches the rows.
    perksGrid = nullptr;
}

}  // namespace kelvos
