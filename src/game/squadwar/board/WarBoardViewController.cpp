/*
 * Runs the war planet screen from show to hide. Showing it starts three loads, the planet, its
 * background and the opening sound; each reports back whether it succeeded or not, and the last to
 * report reveals the board and its buildings. From then on the locator group turns about its x
 * axis, driven by a finger, by the inertia after a release or by a centering tween, with one tween
 * held at a time. Building and buff base events are turned into calls on the flyout and the
 * building controller. Hiding undoes what showing set up, so the two have to be called in pairs.
 */
#include "game/squadwar/board/WarBoardViewController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/animation/RotateTween.h"
#include "game/core/scene/SceneUtils.h"
#include "game/galaxy/GalaxyAssets.h"
#include "game/squads/SquadController.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/SquadWarFlyout.h"
#include "game/squadwar/board/WarBoardBuildingController.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/WarBoardCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/fx/audio/AudioManager.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/widgets/Panel.h"

namespace kelvos {
namespace {

// Null both before the squad controller exists and while it holds no war manager, so callers have
// to test the result.
SquadWarManager* WarManagerOrNull() {
    return Service::SquadController ? Service::SquadController->WarManager.Get() : nullptr;
}

// A curve through keys of time, value and slopes, as the board's turns follow.
float EvaluateCurve(const WarBoardViewController::CurveKey* keys, int32_t count, float t) {
    if (t <= keys[0].time) {
        return keys[0].value;
    }
    // Finds the first key at or after t, which needs the keys in ascending time. Beyond the last
    // key the loop falls through and the last value is held.
    for (int32_t i = 1; i < count; ++i) {
        const WarBoardViewController::CurveKey& a = keys[i - 1];
        const WarBoardViewController::CurveKey& b = keys[i];
        if (t > b.time) {
            continue;
        }
        const float span = b.time - a.time;
        if (span <= 0.0f) {
            return b.value;
        }
        // A cubic Hermite segment. The tangents are slopes per unit of time, so they are
        // multiplied by the span to fit s, which runs from 0 to 1. With the ease-out keys and t =
        // 0.5, the start slope adds 0.125 and the end value 0.5, which gives 0.625: already past
        // the middle, as the motion starts fast and settles.
        const float s = (t - a.time) / span;
        const float s2 = s * s;
        const float s3 = s2 * s;
        return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
               (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
    }
    return keys[count - 1].value;
}

// The signed shortest turn from one angle to another, in (-180, 180]: the engine reports angles in
// [0, 360), so a plain difference across 0 would read as nearly a whole turn.
float ShortestAngle(float from, float to) {
    // fmod keeps the sign of the difference and a size below 360, so one correction is enough.
    // From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340, which
    // becomes -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

}  // namespace

// Both curves run from 0 to 1 over normalised time. The first is flat at both ends, for turns that
// start and stop gently; the second starts at slope 1 and ends flat, for a board that is already
// moving when the finger lets go.
WarBoardViewController::WarBoardViewController()
    : animationKeys({{{0.0f, 0.0f, 0.0f, 0.0f},
                      {0.5157318f, 0.4470715f, 2.989397f, 2.989397f},
                      {0.6571707f, 0.8017763f, 1.748387f, 1.748387f},
                      {1.0f, 1.0f, 0.0f, 0.0f}}}),
      easeOutKeys({{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}}) {
    Service::WarBoardViewController = this;
}

// The reference can outlast the engine object it points to, so code that turns the board asks here
// first and treats null as no board.
engine::Transform* WarBoardViewController::LocatorGroup() const {
    return engine::IsAlive(locatorGroup) ? locatorGroup.Get() : nullptr;
}

// True from the moment the pivot is made, well before the loads end. Load callbacks use it to
// notice that the board was hidden while they were under way.
bool WarBoardViewController::IsShown() const {
    return engine::IsAlive(warboardMaster);
}

engine::SceneObject* WarBoardViewController::UIParent() const {
    return engine::IsAlive(uiParent) ? uiParent.Get() : nullptr;
}

void WarBoardViewController::ShowWarBoard() {
    // The flags are cleared and the pivot is made before any load starts, because a missing planet
    // or a sound that needs no wait reports its end within this very call, and the completion
    // check reads both the flags and the pivot.
    warBoardLoadSequenceFinished = false;
    warboardBackgroundLoadSequenceFinished = false;
    warboardAudioFinished = false;
    anchorFingerId = INVALID_FINGER_ID;

    warboardMaster = New<engine::SceneObject>(WARBOARD_MASTER_PIVOT_NAME);
    warboardMaster->SetPosition(WARBOARD_MASTER_START);
    // The names and the flyout float over the planet on a panel of their own: the war screen covers the whole
    // screen, and the world's own overlay panel is hidden under such screens.
    if (Service::UXController && Service::UXController->WorldAnchor) {
        uiParent = SceneUtils::CreateChildSceneObject("WarboardUIPanel", Service::UXController->WorldAnchor->Root());
        uiParent->AddComponent<widgets::Panel>()->SetDepth(UXController::WORLD_DEPTH);
    }

    // A load starts only while the handle is Invalid. With a handle still held from an earlier
    // show, nothing would set the finished flag again and the board would stay hidden, which is
    // why HideWarBoard releases both handles.
    if (warBoardHandle == AssetHandle::Invalid) {
        SquadWarManager* war = WarManagerOrNull();
        // A player who has left his squad meanwhile comes back to a board without a war, which leads him home.
        const WarScheduleVO* schedule = war && war->WarExists() ? war->GetCurrentWarScheduleData() : nullptr;
        const PlanetVO* planet =
            schedule ? Service::StaticDataController->GetOptional<PlanetVO>(schedule->WarPlanetUid()) : nullptr;
        if (planet) {
            warBoardAssetName = planet->WarBoardAssetName();
            Service::AssetManager->Load(warBoardHandle, warBoardAssetName,
                                        Bind(this, &WarBoardViewController::OnWarBoardLoaded),
                                        Bind(this, &WarBoardViewController::OnWarBoardLoadFail));
        } else {
            // Without a planet to show, the board ends its load at once, so that the way in still finishes.
            OnWarBoardLoadFail({});
        }
    }
    if (warboardBackground == AssetHandle::Invalid) {
        Service::AssetManager->Load(warboardBackground, BACKGROUND_ASSET,
                                    Bind(this, &WarBoardViewController::OnWarboardBackgroundLoaded),
                                    Bind(this, &WarBoardViewController::OnWarboardBackgroundLoadFail));
    }
    // A true result means the outcome arrives later as an event; otherwise the sound counts as
    // finished at once. The flag records that the two observers are registered, so that hiding
    // removes them only if the event has not come yet.
    if (Service::AudioManager && Service::AudioManager->LoadAudio(OPEN_SOUND)) {
        observingAudio = true;
        Service::EventManager->RegisterObserver(this, EventId::PreloadedAudioSuccess);
        Service::EventManager->RegisterObserver(this, EventId::PreloadedAudioFailure);
    } else {
        WarBoardAudioLoadFinished();
    }

    // While a world transition is running the cameras are left as they are. Input goes to the
    // board's camera in either case.
    if (!Service::WorldTransitioner || !Service::WorldTransitioner->IsTransitioning()) {
        WarBoardCamera* camera = Service::CameraManager->WarBoardCamera();
        camera->Enable();
        camera->GroundOffset = WARBOARD_OFFSET;
        Service::CameraManager->MainCamera()->Disable();
    }
    Service::UserInputManager->SetActiveWorldCamera(Service::CameraManager->WarBoardCamera());

    Service::EventManager->RegisterObserver(this, EventId::WarBoardParticipantBuildingSelected);
    Service::EventManager->RegisterObserver(this, EventId::WarBoardBuffBaseBuildingSelected);
    Service::EventManager->RegisterObserver(this, EventId::WarBoardBuildingDeselected);

    flyout = New<SquadWarFlyout>();
    rotateAmount = 0.0f;
    minRotation = 0.0f;
}

void WarBoardViewController::OnWarBoardLoaded(engine::EngineObject* asset, const Cookie&) {
    // The default bounds go in first, since ReadLocators replaces only those for which it finds a
    // locator.
    minRotation = BOARD_MIN_ROTATION_DEFAULT;
    maxRotation = BOARD_MAX_ROTATION_DEFAULT;
    warBoardLoadSequenceFinished = true;
    engine::SceneObject* model = GalaxyAssets::TakeSceneObject(asset, warBoardAssetName);
    warBoard = model;
    if (model && IsShown()) {
        model->SetParent(warboardMaster, false);
        model->SetLocalPosition(Vec3::Zero());
        model->SetLocalRotation(Quat::Identity());
        // Kept inactive until every load has reported, so that planet and background appear
        // together.
        model->SetActive(false);
        WarBuildingLocators.clear();
        engine::SceneObject* surface = model->FindChild(LOCATOR_GROUP);
        locatorGroup = surface;
        // Without a locator group the planet is still shown, but it gets no buildings, no entry
        // turn and no touch input.
        if (surface) {
            ReadLocators();
            StopTween();
            // The entry turn sweeps from one drag bound to the other, each shifted by the
            // centering offset, so the bounds have to be read before it starts. It passes no
            // callbacks: nothing is clamped or selected on the way.
            StartTween(Quat::Euler(minRotation + CENTERING_ROTATION_OFFSET, 0.0f, 0.0f),
                       Quat::Euler(maxRotation + CENTERING_ROTATION_OFFSET, 0.0f, 0.0f), ENTRY_ROTATION_DURATION,
                       animationKeys.data(), CountOf(animationKeys), {}, {});
            Service::WarBoardBuildingController->ShowBuildings(WarBuildingLocators);
            Service::UserInputManager->RegisterObserver(this, UserInputLayer::Ground);
            observingTouches = true;
        }
    }
    CheckForAllLoadsComplete();
}

// One locator per slot of the player's squad. The second locator's angle bounds the drag on one side and the
// last one's on the other; a missing one leaves its bound as it was.
void WarBoardViewController::ReadLocators() {
    SquadWarManager* war = WarManagerOrNull();
    const int32_t count = war ? war->NumParticipants : 0;
    engine::SceneObject* last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        last = locatorGroup->FindChild(Concat(LOCATOR_PREFIX, i));
        // A missing locator is stored as null rather than skipped, so that an index in the list
        // still matches the participant slot.
        WarBuildingLocators.emplace_back(last);
        // The offset minus a locator's own angle is the group angle that centers that locator, the
        // same sum as in GetRotationTarget. The drag therefore ends where the outer slots are
        // centered. With two participants one locator sets both bounds; with a single one only
        // minRotation changes.
        if (i == 1 && last) {
            maxRotation = CENTERING_ROTATION_OFFSET - last->LocalEulerAngles().x;
        }
    }
    if (last) {
        minRotation = CENTERING_ROTATION_OFFSET - last->LocalEulerAngles().x;
    }
}

void WarBoardViewController::OnWarBoardLoadFail(const Cookie&) {
    // A failed load counts as finished too; otherwise the wait for the other loads would never
    // end.
    warBoardLoadSequenceFinished = true;
    CheckForAllLoadsComplete();
}

void WarBoardViewController::OnWarboardBackgroundLoaded(engine::EngineObject* asset, const Cookie&) {
    warboardBackgroundLoadSequenceFinished = true;
    if (engine::SceneObject* background = GalaxyAssets::TakeSceneObject(asset, BACKGROUND_ASSET);
        background && IsShown()) {
        warboardBackgroundObject = background;
        warboardBackgroundObject->SetParent(warboardMaster, false);
        warboardBackgroundObject->SetRotation(Quat::Identity());
        warboardBackgroundObject->SetLocalPosition(Vec3::Zero());
        warboardBackgroundObject->SetLocalScale(Vec3::One());
        warboardBackgroundObject->SetActive(false);
    }
    CheckForAllLoadsComplete();
}

void WarBoardViewController::OnWarboardBackgroundLoadFail(const Cookie&) {
    warboardBackgroundLoadSequenceFinished = true;
    CheckForAllLoadsComplete();
}

void WarBoardViewController::WarBoardAudioLoadFinished() {
    warboardAudioFinished = true;
    CheckForAllLoadsComplete();
}

void WarBoardViewController::CheckForAllLoadsComplete() {
    // Each load calls this when it ends, and only the last one gets past the test. A load that
    // ends after the board was hidden stops here as well, so no completion event is sent for a
    // board that is gone.
    if (!warBoardLoadSequenceFinished || !warboardBackgroundLoadSequenceFinished || !warboardAudioFinished ||
        !IsShown()) {
        return;
    }
    if (engine::IsAlive(warBoard)) {
        warBoard->SetActive(true);
    }
    if (engine::IsAlive(warboardBackgroundObject)) {
        warboardBackgroundObject->SetActive(true);
    }
    // Sent once the objects are active, so listeners find the board visible, and before the
    // buildings of the displayed squad are switched on.
    Service::EventManager->SendEvent(EventId::WarBoardLoadComplete, {});
    Service::WarBoardBuildingController->ShowWarBuildings(GetCurrentDisplaySquad(), true);
}

void WarBoardViewController::HideWarBoard() {
    // The instances are destroyed before the handles of the assets they came from are released.
    // The alive tests cover a load that failed or has not ended yet.
    if (engine::IsAlive(warBoard)) {
        engine::Destroy(warBoard);
    }
    warBoard = nullptr;
    Service::AssetManager->Release(warBoardHandle);
    if (engine::IsAlive(warboardBackgroundObject)) {
        engine::Destroy(warboardBackgroundObject);
    }
    warboardBackgroundObject = nullptr;
    Service::AssetManager->Release(warboardBackground);

    WarBuildingLocators.clear();
    locatorGroup = nullptr;
    if (engine::IsAlive(warboardMaster)) {
        engine::Destroy(warboardMaster);
    }
    warboardMaster = nullptr;

    Service::CameraManager->WarBoardCamera()->Disable();
    Service::CameraManager->MainCamera()->Enable();
    Service::UserInputManager->SetActiveWorldCamera(Service::CameraManager->MainCamera());
    // Touches are observed only if a locator group was found, so the flag decides whether there is
    // anything to unregister, and clearing it keeps a second hide from doing so again.
    if (std::exchange(observingTouches, false)) {
        Service::UserInputManager->UnregisterObserver(this, UserInputLayer::Ground);
    }
    Service::WarBoardBuildingController->DestroyBuildings();

    Service::EventManager->UnregisterObserver(
        this, {EventId::WarBoardParticipantBuildingSelected, EventId::WarBoardBuffBaseBuildingSelected,
               EventId::WarBoardBuildingDeselected});
    if (std::exchange(observingAudio, false)) {
        Service::EventManager->UnregisterObserver(this,
                                                  {EventId::PreloadedAudioSuccess, EventId::PreloadedAudioFailure});
    }
    if (flyout) {
        flyout->Destroy();
        flyout = nullptr;
    }
    StopTween();
    anchorFingerId = INVALID_FINGER_ID;
    // The next show makes new buildings, which an old target must never be taken for.
    centeringTarget = nullptr;
    if (engine::IsAlive(uiParent)) {
        engine::Destroy(uiParent);
    }
    uiParent = nullptr;
    // Goes out last, when the pivot is already cleared and IsShown answers false to any listener
    // that asks.
    Service::EventManager->SendEvent(EventId::WarBoardDestroyed, {});
}

void WarBoardViewController::SelectAndCenterOn(const std::string& squadMemberId) {
    // Only starts the turn; the selection itself follows in OnCenterComplete. An id without a
    // building leaves the board as it is.
    if (engine::SceneObject* building =
            Service::WarBoardBuildingController->FindBuildingForParticipant(squadMemberId)) {
        CenterBoardOn(building);
    }
}

void WarBoardViewController::CenterBoardOn(engine::Transform* target) {
    engine::Transform* previous = centeringTarget.Get();
    // The target is stored before the tests, so it is remembered even when there is no board to
    // turn. Asking again for the stored target neither turns the board nor selects anew.
    centeringTarget = target;
    if (target == previous || !LocatorGroup()) {
        return;
    }
    // The old selection is dropped before the board moves, and the new building is selected only
    // on arrival.
    Service::WarBoardBuildingController->DeselectBuilding();
    const Quat start = locatorGroup->Rotation();
    const Quat goal = GetRotationTarget(target);
    // Measured the short way round, so 359.9 and 0.1 count as 0.2 degrees apart. A board that is
    // already close enough skips the tween and selects straight away.
    if (std::abs(ShortestAngle(start.EulerAngles().x, goal.EulerAngles().x)) < INSTANT_CENTERING_TOLLERANCE) {
        OnCenterComplete(nullptr);
        return;
    }
    StopTween();
    StartTween(start, goal, CENTERING_DURATION, animationKeys.data(), CountOf(animationKeys),
               Bind(this, &WarBoardViewController::OnCenterComplete), {});
}

void WarBoardViewController::OnCenterComplete(RotateTween*) {
    // The building may have been destroyed during the turn, so it is checked again before it is
    // selected.
    if (engine::Transform* target = centeringTarget.Get(); target && engine::IsAlive(target)) {
        Service::WarBoardBuildingController->SelectBuilding(target->GetSceneObject());
    }
}

SquadWarSquadType WarBoardViewController::GetCurrentDisplaySquad() const {
    const SquadWarManager* war = WarManagerOrNull();
    // Without a war manager the status is taken as PhaseOpen, which falls to the default case and
    // shows the player's own squad.
    switch (war ? war->GetCurrentStatus() : SquadWarStatusType::PhaseOpen) {
        case SquadWarStatusType::PhaseAction:
        case SquadWarStatusType::PhaseActionGrace:
        case SquadWarStatusType::PhaseCooldown:
            return SquadWarSquadType::OPPONENT_SQUAD;
        default:
            return SquadWarSquadType::PLAYER_SQUAD;
    }
}

Quat WarBoardViewController::GetRotationTarget(engine::Transform* building) const {
    // A building hangs directly under its locator, so the parent's angle tells where on the planet
    // it stands. For a null building, or one without a parent, the result is the bare offset.
    engine::SceneObject* locator = building ? building->Parent() : nullptr;
    const float x = locator ? locator->LocalEulerAngles().x : 0.0f;
    return Quat::Euler(CENTERING_ROTATION_OFFSET - x, 0.0f, 0.0f);
}

Quat WarBoardViewController::GetPlanetRotation() const {
    return LocatorGroup() ? locatorGroup->Rotation() : Quat::Identity();
}

float WarBoardViewController::GetRelativeRotation(float degrees) {
    // Turns the engine's [0, 360) into a signed angle that can be compared with the bounds: 350
    // becomes -10, while 180 stays 180.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

EatResponse WarBoardViewController::OnPress(int32_t id, engine::SceneObject*, Vec2, Vec3 groundPosition) {
    // Any press halts a running turn, even that of a second finger, which is then refused because
    // the first one keeps the anchor.
    StopTween();
    if (anchorFingerId != INVALID_FINGER_ID || !LocatorGroup()) {
        return EatResponse::NotEaten;
    }
    anchorFingerId = id;
    anchorGroundPosition = anchorLastGroundPosition = groundPosition;
    // UpdateSelections measures from this angle how far the board has turned since the press.
    originalRotation = locatorGroup->EulerAngles().x;
    return EatResponse::Eaten;
}

EatResponse WarBoardViewController::OnDrag(int32_t id, engine::SceneObject*, Vec2, Vec3 groundPosition) {
    if (id != anchorFingerId) {
        return EatResponse::NotEaten;
    }
    anchorGroundPosition = groundPosition;
    // Reached only when no finger is anchored and the id is the invalid one: the position is
    // noted, but the board does not move.
    if (id == INVALID_FINGER_ID) {
        return EatResponse::Eaten;
    }
    MoveWarBoard();
    // Moved up after each step, so that the next drag adds only its own distance and not the whole
    // way since the press.
    anchorLastGroundPosition = anchorGroundPosition;
    return EatResponse::Eaten;
}

void WarBoardViewController::HandleDrag() {
    if (anchorFingerId == INVALID_FINGER_ID) {
        return;
    }
    // Right after a drag both positions are equal, so this turns the board by nothing but still
    // records a zero sample. Repeated calls while the finger rests push the older samples out, and
    // the release then carries less inertia.
    MoveWarBoard();
    anchorLastGroundPosition = anchorGroundPosition;
}

void WarBoardViewController::MoveWarBoard() {
    // Only movement along the ground's z axis turns the board; sideways movement has no effect.
    RotateWarBoard(BOARD_ROTATION_RATE * (anchorGroundPosition.z - anchorLastGroundPosition.z));
}

void WarBoardViewController::RotateWarBoard(float delta) {
    if (!LocatorGroup()) {
        return;
    }
    // The sample is taken before clamping, so pushing against a bound still counts towards the
    // inertia.
    SampleRotation(delta);
    // The angle is made signed before the step is added. A reading of 355 with a step of -3 gives
    // -8; left as 352 it would be clamped to maxRotation whenever that is smaller.
    const float angle = GetRelativeRotation(locatorGroup->EulerAngles().x) + delta;
    rotateAmount = Clamp(angle, minRotation, maxRotation);
    SetBoardAngle(rotateAmount);
    UpdateSelections();
}

void WarBoardViewController::SampleRotation(float delta) {
    // The newest sample sits at the front and the oldest drops off the end, so the array holds
    // just the latest steps.
    std::shift_right(rotationSamples.begin(), rotationSamples.end(), 1);
    rotationSamples[0] = delta;
}

EatResponse WarBoardViewController::OnRelease(int32_t id) {
    if (id != anchorFingerId) {
        return EatResponse::NotEaten;
    }
    anchorFingerId = INVALID_FINGER_ID;
    float sum = 0.0f;
    // The exchange empties the samples along with reading them, so that the next drag does not
    // inherit this one's speed.
    for (float sample : std::exchange(rotationSamples, {})) {
        sum += sample;
    }
    if (std::abs(sum) <= INERTIA_MIN || !LocatorGroup()) {
        return EatResponse::Eaten;
    }
    StopTween();
    const Quat start = locatorGroup->Rotation();
    // The target may lie beyond a bound. It is not clamped here, because OnRotationUpdate watches
    // the angle during the turn and stops it at the limit.
    const float target = INERTIA_SAMPLE_DISTANCE_FACTOR * sum + locatorGroup->EulerAngles().x;
    SetBoardAngle(rotateAmount);
    const float duration = std::min(INERTIA_TIME_FACTOR * std::abs(sum), INERTIA_TIME_MAX);
    StartTween(start, Quat::Euler(target, 0.0f, 0.0f), duration, easeOutKeys.data(), CountOf(easeOutKeys),
               Bind(this, &WarBoardViewController::OnRotationUpdate),
               Bind(this, &WarBoardViewController::OnRotationUpdate));
    return EatResponse::Eaten;
}

EatResponse WarBoardViewController::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

// Serves as both the update and the completion callback of the inertia turn. With maxRotation at
// 20, an angle of 23 is set back to 20 and the tween is ended, so the board rests at the bound
// instead of being pulled past it on the next step.
void WarBoardViewController::OnRotationUpdate(RotateTween* tween) {
    if (!LocatorGroup()) {
        return;
    }
    const float angle = GetRelativeRotation(locatorGroup->EulerAngles().x);
    std::optional<float> limit;
    if (angle > maxRotation) {
        limit = maxRotation;
    } else if (angle < minRotation) {
        limit = minRotation;
    }
    if (limit) {
        SetBoardAngle(*limit);
        // If the member has already been cleared, the tween that made the call is ended directly.
        if (rotateTween) {
            StopTween();
        } else if (tween) {
            tween->Destroy();
        }
    }
    UpdateSelections();
}

void WarBoardViewController::UpdateSelections() {
    // Small movements under a finger keep the selection. Once the board has turned further than
    // the threshold from its angle at the press, by drag or by inertia, the building is let go.
    // The short way round matters here: from 359 to 2 is 3 degrees, not 357.
    if (LocatorGroup() &&
        std::abs(ShortestAngle(originalRotation, locatorGroup->EulerAngles().x)) > DRAG_FLYOUT_THRESHOLD) {
        Service::WarBoardBuildingController->DeselectBuilding();
    }
}

void WarBoardViewController::SetBoardAngle(float degrees) {
    // Does not test the locator group itself, so callers have to do that first. The y and z angles
    // are set to zero each time.
    locatorGroup->SetEulerAngles({degrees, 0.0f, 0.0f});
}

void WarBoardViewController::StopTween() {
    // The member is emptied before Destroy runs, so code reached from there sees no current tween.
    // With no tween running this does nothing.
    if (Ref<RotateTween> tween = std::exchange(rotateTween, nullptr)) {
        tween->Destroy();
    }
}

void WarBoardViewController::StartTween(Quat from, Quat to, float duration, const CurveKey* keys, int32_t keyCount,
                                        Delegate<void(RotateTween*)> onComplete,
                                        Delegate<void(RotateTween*)> onUpdate) {
    // The callers stop the old tween first, since the member is simply overwritten below. The keys
    // are copied into the closure, so the curve does not depend on the caller's array, and an
    // empty callback is replaced by one that does nothing.
    std::vector<CurveKey> curve(keys, keys + keyCount);
    rotateTween =
        New<RotateTween>(locatorGroup.Get(), duration, from, to,
                         Bind(this, [curve](float t) { return EvaluateCurve(curve.data(), CountOf(curve), t); }),
                         onComplete ? onComplete : Bind(this, [](RotateTween*) {}),
                         onUpdate ? onUpdate : Bind(this, [](RotateTween*) {}));
}

EatResponse WarBoardViewController::OnEvent(EventId id, const Cookie& cookie) {
    WarBoardBuildingController* buildings = Service::WarBoardBuildingController;
    switch (id) {
        case EventId::PreloadedAudioSuccess:
        case EventId::PreloadedAudioFailure:
            // These events come for other sounds as well, so only the opening sound ends the wait.
            // Failure ends it just as success does.
            if (const auto* audio = cookie.TryAs<AudioTypeVO>(); audio && audio->Uid() == OPEN_SOUND) {
                Service::EventManager->UnregisterObserver(
                    this, {EventId::PreloadedAudioSuccess, EventId::PreloadedAudioFailure});
                observingAudio = false;
                WarBoardAudioLoadFinished();
            }
            break;
        case EventId::WarBoardParticipantBuildingSelected: {
            auto* building = cookie.TryAs<engine::SceneObject>();
            SquadWarParticipantState* state = buildings->GetParticipantState(building);
            if (!flyout) {
                break;
            }
            // Choosing the building whose options are already open works as a toggle and deselects
            // it.
            if (flyout->IsShowingParticipantOptions(state)) {
                buildings->DeselectBuilding();
            } else if (state) {
                flyout->ShowParticipantOptions(building, state);
            }
            break;
        }
        case EventId::WarBoardBuffBaseBuildingSelected: {
            auto* item = cookie.TryAs<UXCheckbox>();
            auto* data = item ? item->Tag.TryAs<SquadWarBuffBaseData>() : nullptr;
            if (!flyout) {
                buildings->DeselectBuilding();
                break;
            }
            // Choosing the same buff base again closes the flyout and leaves the building
            // selection untouched.
            if (flyout->IsShowingBuffBaseOptions(data)) {
                flyout->Hide();
                break;
            }
            if (item && data) {
                flyout->ShowBuffBaseOptions(item, data);
            }
            // The building is let go after the flyout has switched to the buff base, since the
            // deselect case below hides the flyout if it still shows that building's participant.
            buildings->DeselectBuilding();
            break;
        }
        case EventId::WarBoardBuildingDeselected: {
            SquadWarParticipantState* state = buildings->GetParticipantState(cookie.TryAs<engine::SceneObject>());
            // A deselected building closes the flyout only if its own options are showing or its
            // participant cannot be found. Options already open for another participant stay.
            if (flyout && (!state || flyout->IsShowingParticipantOptions(state))) {
                flyout->Hide();
            }
            break;
        }
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
