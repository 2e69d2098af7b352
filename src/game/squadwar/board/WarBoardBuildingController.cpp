/*
 * Puts a headquarters on the war board for each participant that has a place and a building
 * record, and handles their selection by touch. ShowBuildings() creates holders on the planet's
 * locators and starts loading the models, which OnAssetLoaded() later hangs on them and turns into
 * holograms. Both squads stand on the same locators, so ShowWarBuildings() makes one squad visible
 * and directs all lookups to it. Press, drag, timer and release decide when a building is
 * selected, and selections go out as events. DestroyBuildings() undoes it all and must come before
 * buildings are shown anew.
 */
#include "game/squadwar/board/WarBoardBuildingController.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/CameraUtils.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/Units.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/SquadWarBoardElements.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/GameShaders.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/AssetMeshData.h"
#include "game/views/world/ShaderSwappedAsset.h"
#include "game/views/world/WorldViewUtils.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Shader.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"

namespace kelvos {
namespace {

// Gives null while there is no squad controller, so callers test the result before use.
SquadWarManager* BoardWarManager() {
    return Service::SquadController ? Service::SquadController->WarManager.Get() : nullptr;
}

// The signed shortest turn between two angles of [0, 360).
float ShortestTurn(float from, float to) {
    // std::fmod keeps the sign of its first argument, so the remainder lies between -360 and 360
    // and needs at most one correction. From 350 to 10 it is -340, which becomes 20; from 10 to
    // 350 it is 340, which becomes -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

}  // namespace

// Makes this object reachable through Service as soon as it is constructed.
WarBoardBuildingController::WarBoardBuildingController() {
    Service::WarBoardBuildingController = this;
}

// Adds to the building lists without emptying them, so buildings from an earlier call have to be
// destroyed first or each participant would stand there twice.
void WarBoardBuildingController::ShowBuildings(const std::vector<Ref<engine::Transform>>& warBuildingLocators) {
    if (!outline) {
        outline = New<OutlinedAsset>();
    }
    // Starts from a clean input state, so that a press or timer from before cannot select one of
    // the new buildings.
    ForgetPress();
    CancelPressTimer();
    pressScreenPosition = Vec2();
    selectedBuilding = nullptr;
    dragged = false;
    // The ids come from static content, so they are looked up again only while one of the three is
    // missing.
    if (!HaveCachedBuildingIds()) {
        CacheHQBuildingIds();
    }
    if (SquadWarManager* war = BoardWarManager()) {
        // Both squads get the same locators: the first building of one stands where the first of
        // the other does, and visibility keeps them apart.
        AddBuildingsForParticipants(war->GetSquadData(SquadWarSquadType::PLAYER_SQUAD), participantBuildingsPlayer,
                                    warBuildingLocators);
        AddBuildingsForParticipants(war->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD), participantBuildingsOpponent,
                                    warBuildingLocators);
    }
    // std::exchange returns the old value while setting the flag, so the observer is registered
    // once however often this runs.
    if (!std::exchange(hasBuildings, true)) {
        Service::UserInputManager->RegisterObserver(this, UserInputLayer::World);
    }
}

// The content's headquarters name no building that they need, so every headquarters of a faction counts.
void WarBoardBuildingController::CacheHQBuildingIds() {
    for (const BuildingTypeVO* building : Service::StaticDataController->GetAll<BuildingTypeVO>()) {
        if (building->Type() != BuildingType::HQ) {
            continue;
        }
        // Until all three ids are filled, a later headquarters of the same faction replaces the id
        // found before.
        switch (building->Faction()) {
            case FactionType::Empire:
                empireHQId = building->BuildingID();
                break;
            case FactionType::Rovuz:
                rovuzHQId = building->BuildingID();
                break;
            case FactionType::Smuggler:
                smugglerHQId = building->BuildingID();
                break;
            default:
                break;
        }
        // Stops at the first moment that nothing is missing, without going through the remaining
        // buildings.
        if (HaveCachedBuildingIds()) {
            return;
        }
    }
}

bool WarBoardBuildingController::HaveCachedBuildingIds() const {
    return !empireHQId.empty() && !rovuzHQId.empty() && !smugglerHQId.empty();
}

void WarBoardBuildingController::AddBuildingsForParticipants(SquadWarSquadData* squad, BuildingList& buildings,
                                                             const std::vector<Ref<engine::Transform>>& locators) {
    if (!squad) {
        return;
    }
    // Sorts a copy, because the squad's own order is used elsewhere, for instance by the arrows of
    // the player details screen.
    std::vector<Ref<SquadWarParticipantState>> participants = squad->Participants;
    // The lowest headquarters level gets the first locator. A stable sort keeps equal levels in
    // their squad order: levels 5, 3, 5 become 3, 5, 5 with the two fives as they were.
    std::ranges::stable_sort(participants, [](const auto& a, const auto& b) { return SortParticipantsAsc(a, b) < 0; });
    const bool isEmpire = squad->Faction == FactionType::Empire;
    const std::string& group = isEmpire ? empireHQId : rovuzHQId;
    for (int32_t i = 0; i < CountOf(participants); ++i) {
        // A squad with more participants than the planet has locators, or a locator that the model lacks,
        // leaves those participants without a building.
        engine::Transform* locator = i < CountOf(locators) ? locators[i].Get() : nullptr;
        if (!locator || !engine::IsAlive(locator)) {
            continue;
        }
        // The level picks the model; if the catalog has no record for it, that participant gets no
        // building.
        const BuildingTypeVO* hq = Service::BuildingUpgradeCatalog->GetByLevel(group, participants[i]->HQLevel);
        if (!hq) {
            continue;
        }
        AddBuildingForParticipant(participants[i], isEmpire, buildings, locator, hq->AssetName(), hq->SizeX(),
                                  hq->SizeY());
    }
}

void WarBoardBuildingController::AddBuildingForParticipant(SquadWarParticipantState* participant, bool isEmpire,
                                                           BuildingList& buildings, engine::Transform* locator,
                                                           const std::string& assetName, int32_t sizeX, int32_t sizeY) {
    // This holder exists at once and stands for the building everywhere, while the model arrives
    // later as its child.
    auto* object = New<engine::SceneObject>(BUILDING_NAME_PREFIX + participant->SquadMemberName);
    // Listed before loading starts, so the participant can be found even while the model is still
    // on its way.
    buildings.emplace_back(New<SquadWarBoardBuilding>(participant, object, isEmpire));
    object->SetParent(locator, false);
    object->ResetLocalPose();
    constexpr float CELL = static_cast<float>(Units::WORLD_UNITS_PER_GRID_UNIT);
    // The collider sits on the holder and so does not wait for the model. The record's sizeX also
    // serves as the height: a size of 4 by 3 gives a box of 3 cells along x, 4 up and 4 along z.
    object->AddComponent<engine::BoxCollider>()->Size =
        Vec3(CELL * static_cast<float>(sizeY), CELL * static_cast<float>(sizeX), CELL * static_cast<float>(sizeX));
    AssetHandle handle = AssetHandle::Invalid;
    // The holder travels along as the cookie, which tells OnAssetLoaded() where the model belongs.
    Service::AssetManager->Load(handle, assetName, Bind(this, &WarBoardBuildingController::OnAssetLoaded), nullptr,
                                Ref<engine::SceneObject>(object));
    // Kept for every load started, so that DestroyBuildings() can release them all.
    assetHandles.push_back(handle);
}

void WarBoardBuildingController::OnAssetLoaded(engine::EngineObject* asset, const Cookie& cookie) {
    auto* holder = cookie.TryAs<engine::SceneObject>();
    auto* model = Cast<engine::SceneObject>(asset);
    // Loading takes time, and the holder may have been destroyed in the meantime; the model then
    // has nowhere to go.
    if (!model || !holder || !engine::IsAlive(holder)) {
        return;
    }
    model->SetParent(holder, false);
    model->SetLocalPosition(Vec3::Zero());
    model->SetLocalEulerAngles({0.0f, -135.0f, 0.0f});
    model->SetLocalScale(Vec3::One());
    // Must come before the shader is changed, or the hologram shader would land on materials that
    // other objects share.
    CreateNonSharedMaterials(model);
    // If the shader is not found, the model keeps the look it came with.
    if (engine::Shader* hologram = WorldViewUtils::FindGameShader(GameShaders::WARBOARD_BUILDING_HOLO_FADE)) {
        // The true argument takes in inactive parts as well, so that none turns up later with its
        // old shader.
        for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
            if (engine::Material* material = renderer->SharedMaterial()) {
                material->SetShader(hologram);
            }
        }
    }
    // A shadow object that came with the model is switched off, as holograms go without one.
    if (auto* meshData = model->GetComponent<AssetMeshData>(); meshData && engine::IsAlive(meshData->ShadowObject)) {
        meshData->ShadowObject->SetActive(false);
    }
    // Frame updates are needed from here on to keep the participants' information up to date;
    // DestroyBuildings() ends them.
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

// Copies of the materials for each building, so that dimming one hologram leaves the shared ones alone;
// parts that shared a material share its copy.
void WarBoardBuildingController::CreateNonSharedMaterials(engine::SceneObject* model) {
    // Pairs of original and copy, kept for this one model: two buildings with the same original
    // still get separate copies.
    std::vector<std::pair<engine::Material*, engine::Material*>> copies;
    for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        engine::Material* shared = renderer->SharedMaterial();
        if (!shared) {
            continue;
        }
        // Searches by the first member of each pair, the original, and takes the copy from the
        // second.
        auto found = std::ranges::find(copies, shared, &std::pair<engine::Material*, engine::Material*>::first);
        engine::Material* copy = nullptr;
        if (found != copies.end()) {
            copy = found->second;
        } else {
            copy = New<engine::Material>(shared->GetShader());
            copy->CopyPropertiesFrom(shared);
            copies.emplace_back(shared, copy);
            // Remembered because these copies are made here and DestroyBuildings() has to destroy
            // them.
            unsharedMaterials.emplace_back(copy);
        }
        renderer->SetSharedMaterial(copy);
    }
}

// Goes through both lists each time, so calling it again with the same squad changes nothing in
// what is visible.
void WarBoardBuildingController::ShowWarBuildings(SquadWarSquadType squadType, bool deselectSelectedBuilding) {
    for (SquadWarBoardBuilding* building : participantBuildingsPlayer) {
        building->ToggleVisibility(squadType == SquadWarSquadType::PLAYER_SQUAD);
    }
    for (SquadWarBoardBuilding* building : participantBuildingsOpponent) {
        building->ToggleVisibility(squadType == SquadWarSquadType::OPPONENT_SQUAD);
    }
    // Set before the deselection below, so listeners to its event already find the new squad's
    // buildings through this controller.
    currentSquadType = squadType;
    if (deselectSelectedBuilding) {
        DeselectSelectedBuilding();
    }
}

const WarBoardBuildingController::BuildingList& WarBoardBuildingController::GetCurrentParticipantBuildingList() const {
    return currentSquadType == SquadWarSquadType::PLAYER_SQUAD ? participantBuildingsPlayer
                                                               : participantBuildingsOpponent;
}

SquadWarBoardBuilding* WarBoardBuildingController::FindBoardBuilding(const BuildingList& list,
                                                                     const engine::SceneObject* building) const {
    if (!building) {
        return nullptr;
    }
    for (SquadWarBoardBuilding* entry : list) {
        // Compares the object itself, so a child such as the model is not recognised, only the
        // holder.
        if (entry->Building.Get() == building) {
            return entry;
        }
    }
    return nullptr;
}

SquadWarParticipantState* WarBoardBuildingController::GetParticipantState(engine::SceneObject* building) const {
    // Looks among the squad on show alone; a building of the hidden squad gives null, which also
    // stops SelectBuilding() from taking it.
    SquadWarBoardBuilding* entry = FindBoardBuilding(GetCurrentParticipantBuildingList(), building);
    return entry ? entry->Participant.Get() : nullptr;
}

engine::SceneObject* WarBoardBuildingController::FindBuildingForParticipant(const std::string& squadMemberId) const {
    // Limited to the squad on show, so a member of the other squad is not found even though a
    // building exists.
    for (SquadWarBoardBuilding* entry : GetCurrentParticipantBuildingList()) {
        if (entry->Participant->SquadMemberId == squadMemberId) {
            return entry->Building;
        }
    }
    return nullptr;
}

engine::SceneObject* WarBoardBuildingController::SelectBuilding(const std::string& squadMemberId) {
    engine::SceneObject* building = FindBuildingForParticipant(squadMemberId);
    if (building) {
        SelectBuilding(building);
    }
    // Returns the building that was found even if the selection was refused, so a result other
    // than null does not prove that it is selected.
    return building;
}

void WarBoardBuildingController::SelectBuilding(engine::SceneObject* building) {
    WarBoardViewController* view = Service::WarBoardViewController;
    engine::Transform* group = view->LocatorGroup();
    if (!building || !group) {
        return;
    }
    // How far the board would have to turn about x to face this building. The shortest turn
    // matters: with the group at 350 and the target at 10 it is 20, not -340.
    const float d = ShortestTurn(group->EulerAngles().x, view->GetRotationTarget(building).EulerAngles().x);
    // Buildings too far round the planet cannot be selected.
    if (d < MIN_SELECTION_X_ROTATION || d > MAX_SELECTION_X_ROTATION) {
        return;
    }
    if (!GetParticipantState(building)) {
        return;
    }
    // No selection without a war manager or once the war is in its cooldown.
    if (SquadWarManager* war = BoardWarManager();
        !war || war->GetCurrentStatus() == SquadWarStatusType::PhaseCooldown) {
        return;
    }
    selectedBuilding = building;
    // The model is the holder's first child. While it is still loading there is no child, and the
    // building is selected without an outline.
    if (building->ChildCount() > 0) {
        // The qualified name calls the Init of ShaderSwappedAsset with the shader given here,
        // whatever OutlinedAsset itself may declare.
        outline->ShaderSwappedAsset::Init(building->Child(0), GameShaders::WARBOARD_BUILDING_OUTLINE);
    }
    Service::EventManager->SendEvent(EventId::WarBoardParticipantBuildingSelected, Ref<engine::SceneObject>(building));
}

void WarBoardBuildingController::DeselectBuilding() {
    // Unlike DeselectSelectedBuilding(), this sends no event if nothing was selected.
    if (selectedBuilding) {
        DeselectSelectedBuilding();
    }
}

void WarBoardBuildingController::DeselectSelectedBuilding() {
    // The selection is cleared before the event goes out, so listeners that ask see none; the
    // building itself travels with the event and is null if there was none.
    Ref<engine::SceneObject> previous = std::exchange(selectedBuilding, nullptr);
    if (outline) {
        outline->RemoveOutline();
    }
    Service::EventManager->SendEvent(EventId::WarBoardBuildingDeselected, previous);
}

void WarBoardBuildingController::DisableBuilding(const std::string& squadMemberId) {
    // An unknown member id gives null here, which the other overload ignores.
    DisableBuilding(FindBuildingForParticipant(squadMemberId));
}

void WarBoardBuildingController::DisableBuilding(engine::SceneObject* building) {
    if (!building) {
        return;
    }
    // As long as the model is loading there may be no renderer yet, and the call then has no
    // effect.
    if (auto* renderer = building->GetComponentInChildren<engine::Renderer>(true)) {
        if (engine::Material* material = renderer->SharedMaterial()) {
            // The material is this building's own copy since OnAssetLoaded(), so the other
            // holograms keep their brightness.
            material->SetFloat(HOLO_OPACITY, HOLO_OPACITY_DIM_VALUE);
        }
    }
}

bool WarBoardBuildingController::ShouldParticipantBuildingBeDisabled(const SquadWarParticipantState* state) {
    // Both have to be used up: with no turns but 2 points left, or with 1 turn and no points, the
    // building stays enabled.
    return state->TurnsLeft < 1 && state->VictoryPointsLeft < 1;
}

int32_t WarBoardBuildingController::SortParticipantsAsc(const SquadWarParticipantState* a,
                                                        const SquadWarParticipantState* b) {
    // Negative if a has the lower level, zero if they are equal: levels 3 and 7 give -4.
    return a->HQLevel - b->HQLevel;
}

int32_t WarBoardBuildingController::SortBuffBases(const SquadWarBuffBaseData* a, const SquadWarBuffBaseData* b) {
    // The same rule for buff bases, so lower base levels come first.
    return a->BaseLevel - b->BaseLevel;
}

void WarBoardBuildingController::DestroyBuildings() {
    // The buildings go first, then the loaded assets and the copied materials that they were
    // using.
    for (BuildingList* list : {&participantBuildingsPlayer, &participantBuildingsOpponent}) {
        for (SquadWarBoardBuilding* building : *list) {
            building->Destroy();
        }
        list->clear();
    }
    for (AssetHandle& handle : assetHandles) {
        Service::AssetManager->Release(handle);
    }
    assetHandles.clear();
    for (engine::Material* material : unsharedMaterials) {
        // Copies made with New belong to no asset, so releasing the handles does not cover them.
        engine::Destroy(material);
    }
    unsharedMaterials.clear();
    if (outline) {
        // The outline object itself is kept, and the next ShowBuildings() uses it again.
        outline->Cleanup();
    }
    CancelPressTimer();
    ForgetPress();
    selectedBuilding = nullptr;
    // Removes the input observer only if ShowBuildings() had added it, so a second call is
    // harmless.
    if (std::exchange(hasBuildings, false)) {
        Service::UserInputManager->UnregisterObserver(this, UserInputLayer::World);
    }
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void WarBoardBuildingController::CancelPressTimer() {
    if (pressTimerId != 0 && Service::ViewTimerManager) {
        Service::ViewTimerManager->KillViewTimer(pressTimerId);
    }
    // An id of 0 stands for no timer running.
    pressTimerId = 0;
}

void WarBoardBuildingController::ForgetPress() {
    // Leaves the selection alone; a pressed building is merely a candidate for it.
    pressedBuilding = nullptr;
}

EatResponse WarBoardBuildingController::OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3) {
    // Follows a single finger; other fingers cannot start a press. All input handlers here return
    // NotEaten and so leave the input to others as well.
    if (id != FINGER_ID) {
        return EatResponse::NotEaten;
    }
    if (target) {
        pressedBuilding = target;
        // Ends the timer of an earlier press, so that one timer at most is running.
        CancelPressTimer();
        // Holding the finger still for TIME_TO_SELECT selects without waiting for the release.
        pressTimerId = Service::ViewTimerManager->CreateViewTimer(
            TIME_TO_SELECT, false, Bind(this, &WarBoardBuildingController::OnBuildingPressedTimer));
    }
    // The point that OnDrag() measures from to tell a drag from a finger that trembles.
    pressScreenPosition = screenPosition;
    dragged = false;
    return EatResponse::NotEaten;
}

EatResponse WarBoardBuildingController::OnDrag(int32_t id, engine::SceneObject*, Vec2 screenPosition, Vec3) {
    // A second finger moving means a gesture, not a choice, so the press is given up.
    if (id != FINGER_ID) {
        CancelPressTimer();
        ForgetPress();
        return EatResponse::NotEaten;
    }
    // Once past the threshold the touch stays a drag until the next press, even if the finger
    // returns to its starting point.
    if (!dragged && CameraUtils::HasDragged(screenPosition, pressScreenPosition)) {
        dragged = true;
        CancelPressTimer();
        ForgetPress();
    }
    return EatResponse::NotEaten;
}

void WarBoardBuildingController::OnBuildingPressedTimer(uint32_t id, const Cookie&) {
    // A timer that has been replaced or cancelled no longer matches the stored id and is ignored.
    if (id != pressTimerId || !pressedBuilding) {
        return;
    }
    // Holding the building that is already selected keeps the selection and sends no events.
    if (pressedBuilding != selectedBuilding) {
        DeselectSelectedBuilding();
        SelectBuilding(pressedBuilding.Get());
    }
    pressTimerId = 0;
    ForgetPress();
}

EatResponse WarBoardBuildingController::OnRelease(int32_t id) {
    // The end of a drag leaves the selection as it is; the press and its timer were already
    // dropped in OnDrag().
    if (id != FINGER_ID || dragged) {
        return EatResponse::NotEaten;
    }
    if (!pressedBuilding) {
        DeselectSelectedBuilding();
    } else {
        if (selectedBuilding && selectedBuilding != pressedBuilding) {
            // The old selection goes first, so if SelectBuilding() refuses the new building,
            // nothing stays selected.
            DeselectSelectedBuilding();
        }
        // Also runs for the building already selected, whose selection event is then sent once
        // more.
        SelectBuilding(pressedBuilding.Get());
    }
    CancelPressTimer();
    ForgetPress();
    return EatResponse::NotEaten;
}

EatResponse WarBoardBuildingController::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

void WarBoardBuildingController::OnViewFrameTime(float) {
    UpdateVisiblity();
}

void WarBoardBuildingController::UpdateVisiblity() {
    // Works on a copy of the list, so the loop stays valid even if an update changes the list
    // itself.
    const BuildingList visible = GetCurrentParticipantBuildingList();
    for (SquadWarBoardBuilding* building : visible) {
        // A building may have no information element, so it is tested before use.
        if (building->PlayerInfo) {
            building->PlayerInfo->UpdateVisibility();
        }
    }
}

}  // namespace kelvos
