/*
 * Fills a fixed set of rows with the viewed planet's objectives and keeps the header and timer
 * texts above them current. OnScreenLoaded hides the panel and schedules OnDelayedLoad, which
 * builds the empty rows; RefreshScreenForPlanetChange fills them, and a clock observer, registered
 * by Show and removed by Hide, rewrites the texts. The grid pointer doubles as the sign that the
 * rows exist.
 */
#include "game/galaxy/details/PlanetDetailsLargeObjectivesViewModule.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/galaxy/details/ObjectiveViewData.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {
namespace {

constexpr const char* OBJECTIVE_LIST_GROUP = "ObjectivesDetails";
constexpr const char* OBJECTIVE_LIST_TIMER = "LabelObjectivesDetailsTimer";
constexpr const char* OBJECTIVE_LIST_HEADER = "LabelObjectivesDetailsHeader";

}  // namespace

PlanetDetailsLargeObjectivesViewModule::PlanetDetailsLargeObjectivesViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

// The rows are built a frame later, to keep the screen's first frame short.
void PlanetDetailsLargeObjectivesViewModule::OnScreenLoaded() {
    ui.Hide(OBJECTIVE_LIST_GROUP);
    if (Service::ObjectiveController->ShouldShowObjectives()) {
        // The id is kept so that OnClose can cancel a load that has not run yet.
        delayedLoadTimerId = Service::ViewTimerManager->CreateViewTimer(
            0, false, Bind(this, &PlanetDetailsLargeObjectivesViewModule::OnDelayedLoad));
    }
}

void PlanetDetailsLargeObjectivesViewModule::OnDelayedLoad() {
    delayedLoadTimerId = 0;
    for (const char* button : {"BtnBackToPlanet", "BtnBackToPlanetFullScreen"}) {
        ui.OnClick(button, Bind(this, &PlanetDetailsLargeObjectivesViewModule::OnBackButtonClicked));
    }
    ShowSpecialArt(false);

    // Shown for the moment, so that the grid can be laid out.
    ui.Show(OBJECTIVE_LIST_GROUP);
    grid = ui.Grid("GridObjective", "TemplateObjective");
    grid->Clear();
    // Each row is named by its index, "0" to "2". The clone has to exist before MakeRow looks up
    // its elements under that name.
    for (int index = 0; index < MAX_OBJECTIVES; ++index) {
        UXElement* item = grid->CloneTemplateItem(Concat(index));
        item->Tag = MakeRow(Concat(index));
        grid->AddItem(item, index);
    }
    grid->RepositionItems(false);
    ui.Hide(OBJECTIVE_LIST_GROUP);
}

// Looks up a row's elements once, so that later refreshes need not search for them. The caller
// keeps the result in the item's Tag, where ShowRows and OnClose find it again.
ObjectiveViewData* PlanetDetailsLargeObjectivesViewModule::MakeRow(const std::string& itemUid) {
    const ElementScope item = ui.Item(itemUid);
    auto* row = New<ObjectiveViewData>();
    // The row is handed over while its other fields are still empty. They are filled below, and
    // ShowRows sets its objective later, on the same object.
    row->BtnSupplyCrate =
        item.OnClick("BtnSupplyCrate",
                     Bind(Service::ObjectiveController.Get(), &ObjectiveController::OnCrateClickedFromDetail), row);
    row->TitleLabel = item.Label("LabelObjectiveDetailName");
    row->StatusLabel = item.Label("LabelObjectiveDetailStatus");
    row->ProgressSlider = item.Slider("PBarObjectiveDetail");
    row->SpriteCheckmark = item.Sprite("SpriteCheckmark");
    row->SpriteSupplyCrate = item.Sprite("SpriteSupplyCrate");
    row->SpriteObjectiveIcon = item.Sprite("SpriteUnit");
    row->ObjectiveBgComplete = item.Element("TemplateObjectiveCompleteBg");
    row->ObjectiveBgActive = item.Element("TemplateObjectiveProgressBg");
    row->ObjectiveBgCollected = item.Element("TemplateObjectiveCollectedBg");
    row->ObjectiveBgExpired = item.Element("TemplateObjectiveExpiredBg");
    row->SpecailObjectiveFx = item.Element("CrateDetailEffect");
    row->ObjectiveContainer = row->ObjectiveBgActive;
    row->ObjectiveContainerLEI = item.Element("TemplateObjectiveSpecialBg");
    return row;
}

void PlanetDetailsLargeObjectivesViewModule::RefreshScreenForPlanetChange() {
    // Before the delayed load has run, or when objectives are not to be shown at all, there are no
    // rows to fill.
    if (!grid) {
        return;
    }
    // ShowRows only turns the art on, so without this the art of a special event would stay when
    // the next planet has none.
    ShowSpecialArt(false);
    ObjectiveGroup* group = ViewedObjectives();
    // A planet without an entry goes on and gets an empty list. An entry that yields no group is
    // logged, and the rows keep what they held.
    if (!group && Service::CurrentPlayer->Objectives.contains(ViewedPlanet()->Uid())) {
        Service::Logger->WarnFormat("Player objectives for planet {0} are null", ViewedPlanet()->Uid());
        return;
    }

    // Relocating is of no use for objectives that are over, or where there are none.
    const bool stillOpen = group && !ShowObjectivesTimer(group, OBJECTIVE_LIST_TIMER);
    // Without a group this passes true for the grace flag, which then has no effect because no row
    // is filled.
    ShowRows(group, !stillOpen);
    const std::string hint =
        Service::Lang->Get("RELOCATE_TO_PLANET_MESSAGE", LangUtils::GetPlanetDisplayName(ViewedPlanet()));
    ui.SetText("LabelRelocationRequirement", stillOpen && !IsViewingOwnPlanet() ? hint : "");
    // Writes the header and the timer at once instead of leaving them to the next tick. The
    // argument is not used.
    OnViewClockTime(0);
}

void PlanetDetailsLargeObjectivesViewModule::ShowRows(const ObjectiveGroup* group, bool inGrace) {
    // A null or empty group gives a count of 0, so no series is looked up and the loop below hides
    // all the rows.
    const int count = group ? CountOf(group->ProgressObjects) : 0;
    const auto* series =
        count > 0 ? Service::StaticDataController->Get<ObjectiveSeriesVO>(group->GroupSeriesId) : nullptr;
    const bool special = series && series->SpecialEvent();
    if (special) {
        ShowSpecialArt(true);
        ui.Texture("TextureObjectiveDetailsSpecial")->LoadTexture(series->EventIcon());
        ui.Texture("TextureObjectiveDetailsFrameSpecial")->LoadTexture(series->EventDetailsArt());
    }
    // Goes through all the rows, not just the needed ones, to hide those left over from a planet
    // with more objectives. With two objectives, rows 0 and 1 are filled and row 2 is hidden; a
    // fourth objective would have no row.
    for (int index = 0; index < MAX_OBJECTIVES; ++index) {
        UXElement* item = grid->GetItem(index);
        item->SetVisible(index < count);
        if (index < count) {
            auto* row = item->Tag.As<ObjectiveViewData>();
            row->Objective = group->ProgressObjects[index];
            row->SpecailObjectiveFx->SetVisible(special);
            Service::ObjectiveController->UpdateObjectiveEntry(row, inGrace);
        }
    }
}

void PlanetDetailsLargeObjectivesViewModule::ShowSpecialArt(bool visible) {
    ui.Show("TextureObjectiveDetailsSpecial", visible);
    ui.Show("TextureObjectiveDetailsFrameSpecial", visible);
}

// Fetches the group anew on each call, so the header changes when the objectives run out while the
// panel is open. The rows themselves are not touched here.
void PlanetDetailsLargeObjectivesViewModule::OnViewClockTime(float) {
    const Lang* lang = Service::Lang;
    const std::string planetName = LangUtils::GetPlanetDisplayName(ViewedPlanet());
    ObjectiveGroup* group = ViewedObjectives();
    if (!group || group->ProgressObjects.empty()) {
        ui.SetText(OBJECTIVE_LIST_HEADER, lang->Get("OBJECTIVE_DETAILS_HEADER", planetName));
        ui.SetText(OBJECTIVE_LIST_TIMER, lang->Get("NO_OBJECTIVES_AVAILABLE"))
            ->SetTextColor(ObjectiveController::TEXT_WHITE_COLOR);
        return;
    }
    const bool inGrace = ShowObjectivesTimer(group, OBJECTIVE_LIST_TIMER);
    const auto* series = Service::StaticDataController->Get<ObjectiveSeriesVO>(group->GroupSeriesId);
    if (series->SpecialEvent()) {
        Localize(OBJECTIVE_LIST_HEADER, inGrace ? series->ObjectiveExpiringString() : series->ObjectiveString());
    } else {
        ui.SetText(OBJECTIVE_LIST_HEADER,
                   lang->Get(inGrace ? "OBJECTIVES_DETAILS_HEADER_EXPIRED" : "OBJECTIVE_DETAILS_HEADER", planetName));
    }
}

// The clock registration made here is undone by Hide, or by OnClose if the screen closes with the
// list still open.
void PlanetDetailsLargeObjectivesViewModule::Show() {
    ui.Show(OBJECTIVE_LIST_GROUP);
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
}

void PlanetDetailsLargeObjectivesViewModule::Hide() {
    ui.Hide(OBJECTIVE_LIST_GROUP);
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
}

void PlanetDetailsLargeObjectivesViewModule::OnBackButtonClicked() {
    screen->HideObjectivesUI();
}

// Works at whatever stage the module has reached: before the delayed load, after it, or with the
// list open.
void PlanetDetailsLargeObjectivesViewModule::OnClose() {
    // Comes first, so that a pending load cannot build rows after the close.
    Service::ViewTimerManager->EnsureTimerKilled(delayedLoadTimerId);
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    // Emptying the member makes a second call return early, and stops a later refresh at its grid
    // check.
    UXGrid* rows = std::exchange(grid, nullptr);
    if (!rows) {
        return;
    }
    // The row data is reached through the items' tags, so it has to be cleared before the grid
    // lets go of the items.
    for (const UXElement* item : rows->GetElementList()) {
        item->Tag.As<ObjectiveViewData>()->Clear();
    }
    rows->Clear();
}

}  // namespace kelvos
