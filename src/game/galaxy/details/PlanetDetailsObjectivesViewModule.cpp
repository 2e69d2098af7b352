/*
 * Fills the three crate slots of the overview with the viewed planet's objectives and keeps their
 * timer running. Loading builds the slots once; a change of planet then only rebinds them to
 * another group's objectives. An empty slot list means that objectives were locked at loading or
 * that the panel is closed, and a refresh does nothing in either case. Taps go to the objective
 * controller for a finished crate, and otherwise to the screen, which opens the large objectives
 * view.
 */
#include "game/galaxy/details/PlanetDetailsObjectivesViewModule.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/galaxy/details/ObjectiveViewData.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/ObjectiveController.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

PlanetDetailsObjectivesViewModule::PlanetDetailsObjectivesViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsObjectivesViewModule::OnScreenLoaded() {
    // Leaving here keeps the slot list empty and the clock unregistered, so later planet changes
    // pass this panel by.
    if (!Service::ObjectiveController->ShouldShowObjectives()) {
        ui.Hide("Objectives");
        return;
    }
    Localize("LabelBtnDetails", "objective_details");
    ui.OnClick("BtnObjectiveDetails", Bind(this, &PlanetDetailsObjectivesViewModule::OnDetailsClicked));
    ui.Hide("ContainerJewelObjectives");
    // The layout counts its crates from 1 and the list from 0: number 1 becomes data[0], number 3
    // becomes data[2].
    for (int number = 1; number <= MAX_OBJECTIVES; ++number) {
        data.emplace_back(MakeSlot(number));
    }
    Service::ViewTimeEngine->RegisterClockTimeObserver(this, 1.0f);
    RefreshScreenForPlanetChange();
}

// Finds the elements of one crate by adding its number to a common stem, so number 2 gives
// "BtnSupplyCrate2". An element renamed in the layout must keep this pattern for all three crates.
ObjectiveViewData* PlanetDetailsObjectivesViewModule::MakeSlot(int number) {
    const auto named = [number](const char* stem) { return Concat(stem, number); };
    auto* slot = New<ObjectiveViewData>();
    // The slot travels with the button, and OnCrateClicked gets it back from the button's Tag.
    slot->BtnSupplyCrate =
        ui.OnClick(named("BtnSupplyCrate"), Bind(this, &PlanetDetailsObjectivesViewModule::OnCrateClicked), slot);
    slot->ExpiredLabel = ui.Label(named("LabelObjectiveExpired"));
    slot->RadialProgress = ui.Sprite(named("SpriteObjectiveProgress"));
    slot->SpriteCheckmark = ui.Sprite(named("SpriteCheckmark"));
    slot->SpritePreview = ui.Sprite(named("SpriteSupplyCrate"));
    slot->ObjectiveBgComplete = ui.Element(named("CrateBgComplete"));
    slot->ObjectiveBgActive = ui.Element(named("CrateBgProgress"));
    slot->ObjectiveBgCollected = ui.Element(named("CrateBgCollected"));
    slot->ObjectiveBgExpired = ui.Element(named("CrateBgExpired"));
    slot->SpecailObjectiveFx = ui.Element(named("CrateEffect"));
    // Only the last slot can hold a limited-edition crate, so only its background has two looks.
    slot->ObjectiveContainer = ui.Element("ContainerCrateBgProgress3");
    slot->ObjectiveContainerLEI =
        number == MAX_OBJECTIVES ? ui.Element("ContainerCrateBgProgressSpecial3") : slot->ObjectiveContainer.Get();
    return slot;
}

void PlanetDetailsObjectivesViewModule::RefreshScreenForPlanetChange() {
    if (data.empty()) {
        return;
    }
    ObjectiveGroup* group = ViewedObjectives();
    // A missing group and a group without objectives are treated alike: both hide the crates and
    // show the notice.
    const bool hasObjectives = group && !group->ProgressObjects.empty();
    ui.Show("Objectives", hasObjectives);
    if (hasObjectives) {
        ShowGroup(group);
        OnViewClockTime(0);
    } else {
        // The PvE panel hides this again with its next refresh.
        ui.ShowText("LabelOperationsLocked", Service::Lang->Get("NO_OBJECTIVES_AVAILABLE"));
        // The planet viewed before may have had a special event whose art would otherwise stay on
        // screen.
        ShowSpecialArt(false);
    }
}

void PlanetDetailsObjectivesViewModule::ShowGroup(ObjectiveGroup* group) {
    const auto* series = Service::StaticDataController->Get<ObjectiveSeriesVO>(group->GroupSeriesId);
    const bool special = series->SpecialEvent();
    Localize("LabelObjectivesTitle", special ? series->ObjectiveString() : "OBJECTIVES");
    ShowSpecialArt(special);
    if (special) {
        ui.Texture("TextureObjectiveSpecial")->LoadTexture(series->EventIcon());
        ui.Texture("TextureObjectiveFrameSpecial")->LoadTexture(series->EventPlayArt());
    }

    // The timer call also reports whether the group is in its grace time, which the crates below
    // need for their own look.
    const bool inGrace = ShowObjectivesTimer(group, "LabelObjectivesTimer");
    for (int index = 0; index < MAX_OBJECTIVES; ++index) {
        ObjectiveViewData* slot = data[index];
        // With two objectives in the group, slots 0 and 1 are filled, while slot 2 loses its
        // objective and its button is hidden.
        const bool used = index < CountOf(group->ProgressObjects);
        // Unused slots are set to null so that they don't keep an objective of the previous
        // planet.
        slot->Objective = used ? group->ProgressObjects[index] : nullptr;
        slot->BtnSupplyCrate->SetVisible(used);
        if (used) {
            slot->SpecailObjectiveFx->SetVisible(special);
            Service::ObjectiveController->UpdateObjectiveEntry(slot, inGrace);
        }
    }
}

void PlanetDetailsObjectivesViewModule::ShowSpecialArt(bool visible) {
    ui.Show("TextureObjectiveSpecial", visible);
    ui.Show("TextureObjectiveFrameSpecial", visible);
}

// A tick redraws the timer label alone; the crates are drawn again by ShowGroup.
void PlanetDetailsObjectivesViewModule::OnViewClockTime(float) {
    if (ObjectiveGroup* group = ViewedObjectives()) {
        ShowObjectivesTimer(group, "LabelObjectivesTimer");
    }
}

void PlanetDetailsObjectivesViewModule::OnCrateClicked(UXButton* button) {
    ObjectiveProgress* objective = button->Tag.As<ObjectiveViewData>()->Objective;
    // A finished crate goes to the controller. A tap on any other crate, or on a slot without an
    // objective, acts like the details button.
    if (objective && objective->State == ObjectiveState::Complete) {
        Service::ObjectiveController->HandleCrateClicked(objective, button);
    } else {
        OnDetailsClicked();
    }
}

void PlanetDetailsObjectivesViewModule::OnDetailsClicked() {
    // The exchange sets the flag and yields its former value, so further taps while the overview
    // slides away neither open the view nor log again. The screen clears the flag when the slide's
    // delay ends or the side view is left.
    if (!std::exchange(screen->ShowingObjectivesUI, true)) {
        screen->ShowObjectivesUI();
        SendObjectiveDetailsClickedBiLog(ViewedPlanet());
    }
}

// Takes the planet as an argument because the screen also calls this for a destination that isn't
// the viewed planet yet.
void PlanetDetailsObjectivesViewModule::SendObjectiveDetailsClickedBiLog(PlanetVO* planetVo) {
    Service::EventManager->SendEvent(
        EventId::ObjectiveDetailsClicked,
        Concat(planetVo->PlanetBIName(), "|", Service::CurrentPlayer->GetPlanetStatus(planetVo->Uid())));
}

void PlanetDetailsObjectivesViewModule::OnClose() {
    Service::ViewTimeEngine->UnregisterClockTimeObserver(this);
    // The list is emptied before the slots are cleared, so a refresh after closing finds no slots,
    // and a second call has nothing left to clear.
    for (ObjectiveViewData* slot : std::exchange(data, {})) {
        slot->Clear();
    }
}

}  // namespace kelvos
