/*
 * Keeps small interface overlays in place over the buildings of the war board. An overlay starts
 * loading its layout when it is constructed. Once that arrives, it is hung under the board's
 * interface parent, its widgets are fetched, and it registers for frame time, after which each
 * frame projects the tracked building through the board camera. Fading is separate from moving:
 * UpdateVisibility works it out from the building's depth when called. Destroy ends all of this by
 * clearing the references that the other methods check before they act.
 */
#include "game/squadwar/board/SquadWarBoardElements.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WarBoardCamera.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/widgets/Sprite.h"

namespace kelvos {
namespace {

// The offset of the names from their buildings, as "x,y,z"; anything else keeps the default.
Vec3 ConfiguredLabelOffset(Vec3 fallback) {
    // All or nothing: "0, 3, 1.5" gives (0, 3, 1.5) once the parts are trimmed, while "0,3" or
    // "0,x,1" returns the fallback whole, never a mix of the two.
    const std::string& setting = GameConstants::WARBOARD_LABEL_OFFSET;
    if (setting.empty()) {
        return fallback;
    }
    const std::vector<std::string> parts = Text::Split(setting, AbstractSquadWarBoardElement::DELIMITER);
    if (parts.size() != 3) {
        return fallback;
    }
    Vec3 offset;
    // The index steps from x to y to z, so this relies on Vec3 keeping them side by side in that
    // order.
    for (int32_t i = 0; i < 3; ++i) {
        const std::optional<float> value = ParseFloat(Text::Trim(parts[i]));
        if (!value) {
            return fallback;
        }
        (&offset.x)[i] = *value;
    }
    return offset;
}

}  // namespace

AbstractSquadWarBoardElement::AbstractSquadWarBoardElement(const std::string& assetName)
    : UXFactory(Service::CameraManager->UXCamera()), assetName(assetName) {
    localOffset = ConfiguredLabelOffset(DEFAULT_LOCAL_OFFSET);
    Load(assetHandle, assetName, Bind(this, &AbstractSquadWarBoardElement::OnScreenLoaded),
         Bind(this, &AbstractSquadWarBoardElement::OnLayoutFailed));
    camera = Service::CameraManager->WarBoardCamera();
}

// Destroy is virtual, so the subclass also drops its observers and widgets here.
void AbstractSquadWarBoardElement::OnLayoutFailed(const Cookie&) {
    Destroy();
}

void AbstractSquadWarBoardElement::OnScreenLoaded(const Cookie&) {
    SetVisible(true);
    rootTrans = Root();
    // The board's own parent is preferred, then the general world interface parent. With neither,
    // the root stays where the loader put it.
    engine::SceneObject* parent =
        Service::WarBoardViewController ? Service::WarBoardViewController->UIParent() : nullptr;
    if (!parent && Service::UXController) {
        parent = Service::UXController->WorldUIParent;
    }
    if (parent) {
        rootTrans->SetParent(parent, false);
    }
    // Rotation and scale are reset relative to the new parent. The position is left to
    // OnViewFrameTime.
    rootTrans->SetLocalRotation(Quat::Identity());
    rootTrans->SetLocalScale(Vec3::One());
}

// False before the layout arrives and again after Destroy, which clears rootTrans.
bool AbstractSquadWarBoardElement::IsLayoutLoaded() const {
    return engine::IsAlive(rootTrans);
}

// Asks the engine whether the transform is alive instead of only testing the reference, so a
// building that has been destroyed reads as null.
engine::Transform* AbstractSquadWarBoardElement::TrackedTransform() const {
    return engine::IsAlive(transformToTrack) ? transformToTrack.Get() : nullptr;
}

void AbstractSquadWarBoardElement::OnViewFrameTime(float) {
    engine::Transform* tracked = TrackedTransform();
    if (!tracked || !IsLayoutLoaded() || !camera) {
        return;
    }
    // The offset is turned with the building, so the label keeps its place relative to it as it
    // rotates. Unrotated at (1, 0, 10), the default offset gives the point (1, 2.5, 11.5).
    const Vec3 point = tracked->Position() + tracked->Rotation() * localOffset;
    const Vec2 screenPoint(camera->WorldPositionToScreenPoint(point));
    // Screen pixels are divided by the interface camera's scale to get layout units: at scale 2,
    // the point (800, 600) becomes (400, 300).
    rootTrans->SetLocalPosition(Vec3(screenPoint / Service::CameraManager->UXCamera()->Scale()));
}

void AbstractSquadWarBoardElement::Destroy() {
    destroyed = true;
    // The handle is reset after unloading, so a second Destroy does not unload the asset again.
    if (assetHandle != AssetHandle::Invalid) {
        Unload(assetHandle, assetName);
        assetHandle = AssetHandle::Invalid;
    }
    DestroyFactory();
    camera = nullptr;
    rootTrans = nullptr;
    transformToTrack = nullptr;
}

AbstractSquadWarBoardInfoElement::AbstractSquadWarBoardInfoElement(const std::string& assetName,
                                                                   engine::Transform* transformToTrack)
    : AbstractSquadWarBoardElement(assetName) {
    // The base constructor knows nothing of the building, so tracking is set here, after loading
    // has been requested.
    FollowTransform(transformToTrack);
}

// The order matters. The base sets rootTrans, SetupView fetches the widgets, and only then can
// UpdateVisibility fade them. The closing call with zero time places the element at once, so it
// does not wait for the next frame to reach its building.
void AbstractSquadWarBoardInfoElement::OnScreenLoaded(const Cookie& cookie) {
    AbstractSquadWarBoardElement::OnScreenLoaded(cookie);
    SetWidgetDepth(WIDGET_DEPTH);
    SetupView();
    UpdateVisibility();
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    OnViewFrameTime(0.0f);
}

// Fully shown up to the start depth, and gone from the end depth on. An element whose layout failed is
// gone for good and follows nothing any more.
void AbstractSquadWarBoardInfoElement::UpdateVisibility() {
    engine::Transform* tracked = TrackedTransform();
    if (IsDestroyed() || !tracked) {
        return;
    }
    // Clamping first keeps the result between 0 and 1. Depth 14 or less gives 1, 15 gives 0.75, 16
    // gives 0.5, and 18 or more gives 0.
    const float depth = Clamp(tracked->Position().z, VISIBILITY_FADE_START, VISIBILITY_FADE_END);
    FadeElements(1.0f - (depth - VISIBILITY_FADE_START) / (VISIBILITY_FADE_END - VISIBILITY_FADE_START));
}

// Does nothing by default, so a subclass that does not override it stays fully shown at any depth.
void AbstractSquadWarBoardInfoElement::FadeElements(float) {}

void AbstractSquadWarBoardInfoElement::Destroy() {
    AbstractSquadWarBoardElement::Destroy();
    if (Service::ViewTimeEngine) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

// The participant must not be null, since its id is read here. Whether it is the current player is
// settled once; OnEvent accepts only records with the same id, so the answer stays right.
SquadWarBoardPlayerInfo::SquadWarBoardPlayerInfo(SquadWarParticipantState* participantState,
                                                 engine::Transform* transformToTrack, FactionType faction)
    : AbstractSquadWarBoardInfoElement(ASSET_NAME, transformToTrack),
      participantState(participantState),
      faction(faction),
      isCurrentPlayer(participantState->SquadMemberId == Service::CurrentPlayer->PlayerId) {}

void SquadWarBoardPlayerInfo::SetupView() {
    labelTroopTooltip = GetElement<UXLabel>(LABEL_TROOP_TOOLTIP);
    spritePoint1 = GetElement<UXSprite>(SPRITE_POINT_1);
    spritePoint2 = GetElement<UXSprite>(SPRITE_POINT_2);
    spritePoint3 = GetElement<UXSprite>(SPRITE_POINT_3);
    groupStars = GetElement<UXElement>(GROUP_STARS);
    starBG = GetElement<UXSprite>(STAR_BG);
    playerHighlight = GetElement<UXSprite>(PLAYER_HIGHLIGHT);
    // The name is written only here, so a points update does not change it.
    labelTroopTooltip->SetText(LangUtils::GetWarBoardPlayerNameWithHQ(participantState, faction));
    playerHighlight->SetVisible(isCurrentPlayer);
    // The flag limits registration to one, even if SetupView runs again, and tells Destroy whether
    // there is anything to undo.
    if (!std::exchange(observing, true)) {
        Service::EventManager->RegisterObserver(this, EventId::WarVictoryPointsUpdated);
    }
    // Ends in ToggleDisplay with the stored flag, which starts as false. An overlay therefore
    // hides its name and stars after loading until ToggleDisplay(true) has been called.
    UpdateView();
}

void SquadWarBoardPlayerInfo::UpdateView() {
    if (!participantState || !spritePoint1) {
        return;
    }
    // Points go out from the first sprite on: with 2 left, the first is hidden and the other two
    // show; with 1 left, only the third shows.
    const int32_t points = participantState->VictoryPointsLeft;
    spritePoint1->SetVisible(points > 2);
    spritePoint2->SetVisible(points > 1);
    spritePoint3->SetVisible(points > 0);
    // Without a point left to win, the plate under the points would stand empty under the name.
    starBG->SetVisible(points > 0);
    ToggleDisplay(internalDisplay);
}

EatResponse SquadWarBoardPlayerInfo::OnEvent(EventId id, const Cookie& cookie) {
    if (id != EventId::WarVictoryPointsUpdated) {
        return UXFactory::OnEvent(id, cookie);
    }
    // Every war fetch makes new records, so the one that travels with the event is the one to show.
    auto* updated = cookie.TryAs<SquadWarParticipantState>();
    // Each overlay hears the updates of all participants and picks out its own by member id. After
    // Destroy participantState is null, so nothing matches.
    if (updated && participantState && updated->SquadMemberId == participantState->SquadMemberId) {
        participantState = updated;
        UpdateView();
    }
    // The event is left uneaten so that the other overlays get it too.
    return EatResponse::NotEaten;
}

void SquadWarBoardPlayerInfo::ToggleDisplay(bool display) {
    // Stored before the widget check, so a call made while the layout is still loading takes
    // effect when SetupView finishes.
    internalDisplay = display;
    if (!labelTroopTooltip) {
        return;
    }
    groupStars->SetVisible(display);
    labelTroopTooltip->SetVisible(display);
    playerHighlight->SetVisible(display && isCurrentPlayer);
}

void SquadWarBoardPlayerInfo::FadeElements(float proportion) {
    const bool visible = proportion > 0.0f;
    SetVisible(visible);
    // The label stands for all the widgets here, because SetupView fetches them together and
    // Destroy clears them together.
    if (!visible || !labelTroopTooltip) {
        return;
    }
    // Only the alpha changes; the colour of the label is kept.
    labelTroopTooltip->SetTextColor(labelTroopTooltip->TextColor().WithAlpha(proportion));
    for (UXSprite* sprite :
         {spritePoint1.Get(), spritePoint2.Get(), spritePoint3.Get(), starBG.Get(), playerHighlight.Get()}) {
        sprite->SetAlpha(proportion);
    }
}

// Zero before the layout is loaded and after Destroy, so a caller can't take that result for a
// real place.
Vec3 SquadWarBoardPlayerInfo::GetPositionOfCenterStar() const {
    return spritePoint2 ? spritePoint2->Root()->Position() : Vec3::Zero();
}

void SquadWarBoardPlayerInfo::Destroy() {
    AbstractSquadWarBoardInfoElement::Destroy();
    // Unregisters only if SetupView had registered, and no more than once, since the flag is
    // cleared in the same step.
    if (std::exchange(observing, false) && Service::EventManager) {
        Service::EventManager->UnregisterObserver(this, EventId::WarVictoryPointsUpdated);
    }
    participantState = nullptr;
    labelTroopTooltip = nullptr;
    spritePoint1 = spritePoint2 = spritePoint3 = starBG = playerHighlight = nullptr;
    groupStars = nullptr;
}

// Creating the overlay starts its loading straight away, and it tracks the same scene object that
// is kept in Building. Any side that is not Empire is treated as Rovuz.
SquadWarBoardBuilding::SquadWarBoardBuilding(SquadWarParticipantState* participantState, engine::SceneObject* building,
                                             bool isEmpire)
    : Building(building),
      PlayerInfo(New<SquadWarBoardPlayerInfo>(participantState, building,
                                              isEmpire ? FactionType::Empire : FactionType::Rovuz)),
      Participant(participantState),
      IsEmpire(isEmpire) {}

void SquadWarBoardBuilding::ToggleVisibility(bool visible) {
    // The scene object can be gone while this wrapper lives on; the overlay is toggled either way.
    if (engine::IsAlive(Building)) {
        Building->SetActive(visible);
    }
    PlayerInfo->ToggleDisplay(visible);
}

// PlayerInfo itself is kept, so a later ToggleVisibility still reaches it but finds its widgets
// cleared and only stores the flag.
void SquadWarBoardBuilding::Destroy() {
    if (engine::IsAlive(Building)) {
        engine::Destroy(Building);
    }
    PlayerInfo->Destroy();
}

}  // namespace kelvos
