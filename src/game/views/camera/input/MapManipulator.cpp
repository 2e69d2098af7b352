/*
 * Turns touches, scrolling, scripted zooms and the place of a lifted building into moves of the
 * main camera. Fingers fill two slots, anchor first and pinch second; touch calls update a slot
 * and run HandleAnchorAndPinch, which pans by ground positions and zooms by finger spread. Zooms
 * go through CameraZoom, which limits the height and pans the picture back over the map. Once the
 * last finger lifts or scrolling pauses, EnsureWithinBounds glides the camera into the soft
 * limits. Immediate moves start from the camera's current position, glides from its anchors, the
 * places it is heading for. Input and physics ticks are subscribed only on a GameStateChanged
 * event.
 */
#include "game/views/camera/input/MapManipulator.h"

#include "game/board/SmartEntity.h"
#include "game/board/views/SceneObjectViewComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldInitializer.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "game/views/world/PlanetView.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

constexpr float MAP_CAMERA_MIN_Y_ULTRA = 0.0f;
constexpr float MAP_CAMERA_MAX_Y_ULTRA = 700.0f;
// For x and z alike.
constexpr float MAP_CAMERA_MIN_ULTRA = -1000.0f;
constexpr float MAP_CAMERA_MAX_ULTRA = 300.0f;

// The hard range starts at this height and the soft one MAP_ZOOM_SUPER_EARLY_DIFF above it, at 50
// + 50 = 100.
constexpr float LOWEST_CAMERA_HEIGHT = 50.0f;
// At zero the insets in SetCornerLocators vanish, so the soft and hard outlines coincide and only
// the heights differ.
constexpr float MAP_LOOKAT_SUPER_EARLY_DIFF = 0.0f;
constexpr float MAP_ZOOM_SUPER_EARLY_DIFF = 50.0f;
constexpr float MAP_ZOOM_TOP_DOWN_DIFF = 200.0f;

// The heights allowed over a large map on a squarish or tall screen, the top-down ones most of all, rise above
// the camera's outer limit, where it would give up and jump home; so no zoom is let up to that limit (a unit
// below it, for the rounding of the glide).
float BelowUltraCeiling(float height) {
    return std::min(height, MAP_CAMERA_MAX_Y_ULTRA - 1.0f);
}

// The highest camera height per unit of the map's diagonal, on a square screen.
constexpr float SUPER_ZOOM_FACTOR = 1.5f;

// Distances along the view direction: per screen height of pinching, per unit of scrolling, per step.
constexpr float PINCH_ZOOM_FACTOR = 1200.0f;
constexpr float SCROLL_ZOOM_FACTOR = 20.0f;
constexpr float ZOOM_IN_OUT_AMOUNT = 150.0f;
constexpr float SLOW_AUTO_ZOOM_THRESHOLD = 5.0f;
constexpr float ZOOM_AFTER_RESIZE = 0.7f;

// Seconds without a scroll step after which a burst counts as over.
constexpr float SCROLL_END_TIMEOUT = 0.1f;
constexpr float VANTAGE_SWITCH_TIME = 0.5f;

constexpr float AUTO_PAN_FACTOR = 2.5f;
constexpr float AUTO_PAN_THRESHOLD = 0.2f;
constexpr float AUTO_PAN_MINIMUM = 0.05f;
// A lifted building farther out than this, by |x| + |z|, is not followed.
constexpr float AUTOPAN_THRESH = 107.1f;

std::string DescribeCorner(Vec3 corner) {
    return Format("({0:F1}, {1:F1}, {2:F1})", corner.x, corner.y, corner.z);
}

// An edge whose ends share one x is logged but kept, since MapBounds passes over it in its
// slope-based restrictions.
MapBounds MakeValidBounds(std::array<Vec3, 4> corners) {
    for (size_t i = 0; i < corners.size(); i++) {
        const Vec3 next = corners[(i + 1) % corners.size()];
        if (corners[i].x == next.x) {
            Service::Logger->Error("Invalid map edge: " + DescribeCorner(corners[i]) + "," + DescribeCorner(next));
        }
        // KeepInside measures distances to a point at y = 0, so a raised corner would distort
        // which place on the outline is nearest.
        if (corners[i].y != 0.0f) {
            Service::Logger->Warn("Corner locator not on ground: " + DescribeCorner(corners[i]));
            corners[i].y = 0.0f;
        }
    }
    return MapBounds(corners);
}

Vec2 ClampInto(Vec2 point, Vec2 min, Vec2 max) {
    return {Clamp(point.x, min.x, max.x), Clamp(point.y, min.y, max.y)};
}

}  // namespace

// Works as a ring of three entries: the fourth step overwrites the first, so a slow start of the
// drag has no say in the glide.
void EasingDirection::OnDrag(Vec3 amount) {
    easingAmounts[nextIndex] = amount;
    nextIndex = (nextIndex + 1) % EASING_COUNT_MAX;
}

// Returns the sum, not the mean: three steps of 2 units give a glide of 6. The reset keeps the
// next drag from inheriting these steps.
Vec3 EasingDirection::CalculateAndReset() {
    const Vec3 sum = std::accumulate(easingAmounts.begin(), easingAmounts.end(), Vec3::Zero());
    *this = {};
    return sum;
}

// The anchors the camera has at this moment are handed over with its outer limits, so it must
// already stand where it should before this object is built.
MapManipulator::MapManipulator(float yToHypotenuse, const Corners& cornerLocators)
    : YToHypotenuse(yToHypotenuse), camera(Service::CameraManager->MainCamera()), screenSize(engine::Screen::Size()) {
    camera->SetCameraFeel(CameraFeel::Medium);
    SetCornerLocators(cornerLocators);
    camera->SetupDefaults(MAP_CAMERA_MIN_Y_ULTRA, MAP_CAMERA_MAX_Y_ULTRA, MAP_CAMERA_MIN_ULTRA, MAP_CAMERA_MAX_ULTRA,
                          MAP_CAMERA_MIN_ULTRA, MAP_CAMERA_MAX_ULTRA, camera->CurrentCameraAnchor(),
                          camera->CurrentLookatAnchor());
    Service::EventManager->RegisterObserver(this, {EventId::UserLiftedBuilding, EventId::UserLoweredBuilding,
                                                   EventId::GameStateChanged, EventId::ScreenSizeChanged});
}

// The locators arrive as near left, near right, far left, far right, but MapBounds needs them in
// order around the outline. Its inside test depends on that direction, so the reordering below
// must stay.
void MapManipulator::SetCornerLocators(const Corners& cornerLocators) {
    const auto [nearL, nearR, farL, farR] = cornerLocators;
    const Vec3 rightInset = (farR - nearL).Normalized() * MAP_LOOKAT_SUPER_EARLY_DIFF;
    const Vec3 leftInset = (farL - nearR).Normalized() * MAP_LOOKAT_SUPER_EARLY_DIFF;
    superBounds = MakeValidBounds({nearL, farL, farR, nearR});
    earlyBounds = MakeValidBounds({nearL + rightInset, farL - leftInset, farR - rightInset, nearR + leftInset});

    superHeights.low = LOWEST_CAMERA_HEIGHT;
    earlyHeights.low = LOWEST_CAMERA_HEIGHT + MAP_ZOOM_SUPER_EARLY_DIFF;
    const Vec2 screen = engine::Screen::Size();
    // A wide screen shows more ground from the same height, so it gets a lower ceiling. With a
    // diagonal of 300 on 1920 by 1080 pixels this is 300 * 1.5 * 0.5625, about 253, and the soft
    // ceiling is 50 less.
    const float highest = superBounds.Diagonal() * SUPER_ZOOM_FACTOR * screen.y / screen.x;
    SetHighestHeights(highest, highest - MAP_ZOOM_SUPER_EARLY_DIFF);
}

// Leaves `high` at the value for the ordinary vantage. A caller that is in the top-down vantage
// has to raise it again, as OnScreenSizeChanged does.
void MapManipulator::SetHighestHeights(float superHigh, float earlyHigh) {
    superHeights.high = superHigh;
    superHeights.highTopDown = superHigh + MAP_ZOOM_TOP_DOWN_DIFF;
    earlyHeights.high = earlyHigh;
    earlyHeights.highTopDown = earlyHigh + MAP_ZOOM_TOP_DOWN_DIFF;
}

// Presses are swallowed while the timer runs. A switch during another one restarts the wait, and
// the old timer is killed so that it can't end the new wait early.
void MapManipulator::OnVantageSwitch(bool topDown) {
    Service::ViewTimerManager->EnsureTimerKilled(switchingVantageTimer);
    switchingVantageTimer = Service::ViewTimerManager->CreateViewTimer(
        VANTAGE_SWITCH_TIME, false, Bind(this, [this] { switchingVantageTimer = TimerId::INVALID; }));
    // Both heights are worked out from highTopDown, which stays fixed, so repeated switches don't
    // add up: 453 gives 453 from the top and 253 otherwise, however often this is called.
    const float drop = topDown ? 0.0f : MAP_ZOOM_TOP_DOWN_DIFF;
    earlyHeights.high = earlyHeights.highTopDown - drop;
    superHeights.high = superHeights.highTopDown - drop;
}

void MapManipulator::PrepareScriptedZoom() {
    camera->StopAddonBehaviors();
    camera->SetCameraFeel(CameraFeel::Medium);
}

void MapManipulator::ZoomIn(bool immediate) {
    PrepareScriptedZoom();
    CameraZoom(ZOOM_IN_OUT_AMOUNT, immediate);
}

void MapManipulator::ZoomOut(bool immediate) {
    PrepareScriptedZoom();
    CameraZoom(-ZOOM_IN_OUT_AMOUNT, immediate);
}

void MapManipulator::ZoomTo(float amount, bool immediate) {
    PrepareScriptedZoom();
    CameraZoomToAbsolute(amount, immediate);
}

// The offset is taken from the anchor, not from the current position, so a glide under way is
// redirected instead of being added to. Height is dropped, because a pan must not change the zoom.
void MapManipulator::PanToLocation(Vec3 worldPoint) {
    camera->StopAddonBehaviors();
    const Vec3 offset = worldPoint - camera->CurrentLookatAnchor();
    camera->Pan({offset.x, 0.0f, offset.z}, false);
}

void MapManipulator::ResetCameraPositionImmediatly() {
    camera->GroundOffset = 0.0f;
    camera->ResetAndStopRotation();
    camera->ResetHarness(Vec3::Zero());
    camera->ResetClipPlanes();
    camera->PositionCamera(camera->DefCameraLocation());
    camera->PositionLookat(camera->DefLookatLocation());
    // The bounds are measured through the camera's object, which may still be turned to the galaxy.
    camera->SetLookAtPositionImmediately(
        camera->GameObj->Position() + camera->DefLookatLocation() - camera->DefCameraLocation(), Quat::Identity());
    // Comes last because an immediate zoom reads the position and view direction that the calls
    // above have just set.
    ZoomTo(1.0f, true);
}

// A free anchor is filled before the pinch, and a repeated press of a known finger reuses its
// slot. A third finger gets null.
MapManipulator::Finger* MapManipulator::ChooseFinger(int32_t id) {
    if (!anchor.IsDown() || anchor.id == id) {
        return &anchor;
    }
    return !pinch.IsDown() || pinch.id == id ? &pinch : nullptr;
}

MapManipulator::Finger* MapManipulator::TranslateToFinger(int32_t id) {
    if (anchor.id == id) {
        return &anchor;
    }
    return pinch.id == id ? &pinch : nullptr;
}

// A press swallowed during a vantage switch gets no slot, so the later drags and release of that
// finger are ignored here as well.
EatResponse MapManipulator::OnPress(int32_t id, engine::SceneObject*, Vec2 screenPosition, Vec3 groundPosition) {
    if (switchingVantageTimer != TimerId::INVALID) {
        return EatResponse::Eaten;
    }
    Finger* finger = ChooseFinger(id);
    if (!finger) {
        return EatResponse::NotEaten;
    }
    *finger = {id, screenPosition, screenPosition, groundPosition, groundPosition};

    camera->StopMoving();
    // Without this, the end of an earlier scroll burst would pull the camera into the soft bounds
    // under the finger.
    Service::ViewTimerManager->EnsureTimerKilled(scrollTimer);
    scrollImmediate = false;
    camera->SetCameraFeel(CameraFeel::Fast);
    HandleAnchorAndPinch();
    Service::EventManager->SendEvent(EventId::UserStartedCameraMove);
    return EatResponse::Eaten;
}

EatResponse MapManipulator::OnDrag(int32_t id, engine::SceneObject*, Vec2 screenPosition, Vec3 groundPosition) {
    Finger* finger = TranslateToFinger(id);
    if (!finger) {
        return EatResponse::NotEaten;
    }
    finger->screenPosition = screenPosition;
    finger->groundPosition = groundPosition;
    HandleAnchorAndPinch();
    return EatResponse::Eaten;
}

// If the anchor lifts while the pinch is held, the pinch takes over as anchor. A release is
// reported as not eaten even when its finger was tracked, unlike a press or a drag.
EatResponse MapManipulator::OnRelease(int32_t id) {
    const Finger* finger = TranslateToFinger(id);
    if (!finger) {
        return EatResponse::NotEaten;
    }
    if (finger == &anchor) {
        AbandonAnchor();
    } else {
        AbandonPinch();
    }
    HandleAnchorAndPinch();
    // With a finger still down the hard bounds are enough; the pull into the soft ones would fight
    // the drag.
    if (!anchor.IsDown()) {
        EnsureWithinBounds();
    }
    return EatResponse::NotEaten;
}

EatResponse MapManipulator::OnScroll(float delta, Vec2) {
    camera->StopAddonBehaviors();
    camera->SetCameraFeel(CameraFeel::Fast);
    // Once the bounds have had to step in, gliding would show what lies beyond them.
    scrollImmediate = CameraZoom(delta * SCROLL_ZOOM_FACTOR, scrollImmediate) || scrollImmediate;
    Service::ViewTimerManager->EnsureTimerKilled(scrollTimer);
    scrollTimer = Service::ViewTimerManager->CreateViewTimer(SCROLL_END_TIMEOUT, false,
                                                             Bind(this, &MapManipulator::OnScrollTimer));
    Service::EventManager->SendEvent(EventId::UserStartedCameraMove);
    return EatResponse::Eaten;
}

// The state is checked again because the player may have left the base between the last scroll
// step and this timer.
void MapManipulator::OnScrollTimer() {
    scrollTimer = TimerId::INVALID;
    scrollImmediate = false;
    if (!IsCurrentStateANonBaseCameraState()) {
        EnsureWithinBounds();
    }
}

// The last screen positions are stored only after both steps, since HandleZoom needs them to tell
// how the spread changed. A pinch is never down without an anchor, so HandleZoom can rely on both.
void MapManipulator::HandleAnchorAndPinch() {
    if (anchor.IsDown()) {
        HandleDrag();
    }
    if (pinch.IsDown()) {
        HandleZoom();
    }
    anchor.lastScreenPosition = anchor.screenPosition;
    pinch.lastScreenPosition = pinch.screenPosition;
}

void MapManipulator::HandleDrag() {
    // If the held point is at x = 10 and the finger is now over x = 13, the camera moves by -3,
    // which brings 10 back under the finger.
    Vec3 amount = anchor.heldGroundPosition - anchor.groundPosition;
    if (pinch.IsDown()) {
        // Half of the mean, since each of the two fingers brings a call of its own every frame.
        amount = (amount + pinch.heldGroundPosition - pinch.groundPosition) * 0.25f;
    }
    amount = SlideAlongBounds(superBounds, amount);
    camera->Pan(amount, true);
    // Records the step after the bounds have cut it, so the glide doesn't push on where the drag
    // was held back.
    easingDirection.OnDrag(amount);
}

// Measured against screen height, so a pinch feels alike at different resolutions: spreading the
// fingers by 54 pixels on a screen 1080 high zooms in by 54 * 1200 / 1080 = 60 units.
void MapManipulator::HandleZoom() {
    const float spread = Distance(anchor.screenPosition, pinch.screenPosition) -
                         Distance(anchor.lastScreenPosition, pinch.lastScreenPosition);
    CameraZoom(spread * PINCH_ZOOM_FACTOR / engine::Screen::Size().y, true);
}

// Copies only the id and the screen position; AbandonPinch then finds the ground afresh. Without a
// pinch the copied id is NO_FINGER, and AbandonPinch starts the glide instead.
void MapManipulator::AbandonAnchor() {
    anchor.id = pinch.id;
    anchor.screenPosition = pinch.screenPosition;
    AbandonPinch();
}

void MapManipulator::AbandonPinch() {
    pinch = {};
    if (anchor.IsDown()) {
        // With two fingers the camera followed their mean, so the remaining one may be far from
        // its held point. A new hold prevents a jump.
        TakeNewHold(anchor);
    } else if (!IsCurrentStateANonBaseCameraState()) {
        camera->Pan(easingDirection.CalculateAndReset(), false);
        anchor = {};
    }
}

// Needed whenever the camera moves for a reason other than the drag, as the ground under a resting
// finger then changes. For a free slot the result is meaningless but harmless: the next press
// overwrites the whole slot.
void MapManipulator::TakeNewHold(Finger& finger) {
    finger.groundPosition = GroundUnder(finger.screenPosition);
    finger.heldGroundPosition = finger.groundPosition;
}

// Moves the eye along the view direction, inward for a positive amount, and leaves the point
// looked at alone until the bounds correct it. Gliding zooms start from the anchors, so several in
// a row add up.
bool MapManipulator::CameraZoom(float zoomAmount, bool immediate) {
    const Vec3 eye = immediate ? camera->CurrentCameraPosition() : camera->CurrentCameraAnchor();
    const Vec3 look = immediate ? camera->CurrentLookatPosition() : camera->CurrentLookatAnchor();
    const Vec3 direction = (look - eye).Normalized();
    Vec3 target = eye + direction * zoomAmount;
    const float ceiling = BelowUltraCeiling(superHeights.high);
    // From height 100 with direction.y = -0.8, a zoom of 150 would end at -20. The excess is 70,
    // and 70 / -0.8 takes back 87.5, so the eye moves 62.5 and stops at 50.
    if (const float excess = Clamp(target.y, superHeights.low, ceiling) - target.y; excess != 0.0f) {
        // Back along the view to the height limit. The map's ratio of height to distance fits the vantage's own
        // angle only: looking down more steeply, as from the top, it would carry a long zoom past the limit, to
        // below where it began or under the ground. So the target lands on the limit exactly, whatever the angle.
        target += direction.y < 0.0f ? direction * (excess / direction.y) : -direction * (excess * YToHypotenuse);
    }
    // At a height limit nothing is left of the zoom, so the camera and the held points stay
    // untouched.
    if (NearlyEqual(target, eye)) {
        return false;
    }

    if (immediate) {
        // The pan below puts the point looked at on its anchor at once; the eye makes the same jump, or
        // the view would turn a little with every zoom of a burst.
        camera->PositionCamera(target + camera->CurrentLookatAnchor() - look);
        TakeNewHold(anchor);
        TakeNewHold(pinch);
    } else {
        camera->AnchorCamera(target);
    }
    const Vec3 correction = PanIntoBounds(superBounds, !immediate);
    camera->Pan(correction, immediate);
    // OnScroll uses this to switch the rest of the burst to immediate zooming.
    return !NearlyEqual(correction, Vec3::Zero());
}

void MapManipulator::CameraZoomToAbsolute(float value, bool immediate) {
    const Vec3 eye = immediate ? camera->CurrentCameraPosition() : camera->CurrentCameraAnchor();
    const Vec3 look = immediate ? camera->CurrentLookatPosition() : camera->CurrentLookatAnchor();
    const float descent = -(look - eye).Normalized().y;
    const float wantedHeight = earlyHeights.low + (BelowUltraCeiling(earlyHeights.high) - earlyHeights.low) * value;
    if (descent != 0.0f) {
        CameraZoom((eye.y - wantedHeight) / descent, immediate);
    }
}

void MapManipulator::EnsureWithinBounds() {
    camera->Pan(PanIntoBounds(earlyBounds, true), false);

    const float height = camera->CurrentCameraAnchor().y;
    const float shortfall = Clamp(height, earlyHeights.low, BelowUltraCeiling(earlyHeights.high)) - height;
    if (shortfall == 0.0f) {
        return;
    }
    // A camera 10 units too low has a shortfall of 10 and must back off, hence the minus sign:
    // with a ratio of 1.25 the zoom is -12.5.
    CameraZoom(-shortfall * YToHypotenuse, false);
    // A small correction keeps the current feel; a larger one is slowed down. This comes after the
    // zoom and applies to the glide just started.
    if (std::abs(shortfall) > SLOW_AUTO_ZOOM_THRESHOLD) {
        camera->SetCameraFeel(CameraFeel::Medium);
    }
}

Vec3 MapManipulator::GroundUnder(Vec2 screenPosition) const {
    Vec3 ground;
    camera->GetGroundPosition(Vec3(screenPosition), ground);
    return ground;
}

// The order differs from that of MapBounds, which does no harm because each corner is restricted
// on its own.
std::array<Vec3, 4> MapManipulator::GroundUnderScreenCorners() const {
    return {GroundUnder({0.0f, 0.0f}), GroundUnder({screenSize.x, 0.0f}), GroundUnder({0.0f, screenSize.y}),
            GroundUnder(screenSize)};
}

// The corners share one amount, so each is tested with the move that the earlier ones already
// asked for. The glide still to come is added first: with 15 units left, a corner at x = 90 is
// judged as if at 105.
Vec3 MapManipulator::PanIntoBounds(const MapBounds& bounds, bool afterGlide) const {
    const Vec3 glide = afterGlide ? camera->CurrentLookatAnchor() - camera->CurrentLookatPosition() : Vec3::Zero();
    Vec3 amount;
    for (const Vec3 corner : GroundUnderScreenCorners()) {
        bounds.RestrictBySetting(corner + glide, amount);
    }
    KeepLookatInside(bounds, amount);
    return amount;
}

// A zero move is returned as it is; otherwise a corner already outside would push the camera while
// the finger rests.
Vec3 MapManipulator::SlideAlongBounds(const MapBounds& bounds, Vec3 amount) const {
    if (amount.x == 0.0f && amount.z == 0.0f) {
        return amount;
    }
    for (const Vec3 corner : GroundUnderScreenCorners()) {
        bounds.RestrictByAdjusting(corner, amount);
    }
    KeepLookatInside(bounds, amount);
    return amount;
}

// A picture larger than the map cannot have all its corners inside, and then the corners push against each
// other without end. The point looked at can always stay over the map, and holding it there keeps the camera
// within its outer limits, whatever the screen.
void MapManipulator::KeepLookatInside(const MapBounds& bounds, Vec3& amount) const {
    // Runs after the corners, so it has the last word. It tests the anchor, which is where the
    // camera will end up, not where it is now.
    bounds.KeepInside(camera->CurrentLookatAnchor(), amount);
}

// A lifted building takes precedence over the pull into the soft bounds. With no building and a
// camera at rest nothing is done.
void MapManipulator::OnViewPhysicsTime(float) {
    if (liftedBuilding) {
        AutoPanToLiftedBuilding();
    } else if (camera->IsStillMoving()) {
        EnsureWithinBounds();
    }
}

void MapManipulator::AutoPanToLiftedBuilding() {
    if (anchor.IsDown() || !liftedBuilding->SceneObjectViewComp) {
        return;
    }
    Vec3 place = liftedBuilding->SceneObjectViewComp->MainSceneObject()->Position();
    place.y = 0.0f;
    if (std::abs(place.x) + std::abs(place.z) > AUTOPAN_THRESH) {
        return;
    }

    // The pull grows with how deep the building is in the margin of the screen.
    const Vec2 screen = engine::Screen::Size();
    // On 1920 by 1080 pixels the margin is 384. A building shown at (192, 540) is wanted at (384,
    // 540), half a margin away, so the strength is 0.25 * 2.5 = 0.625. Closer than about 54 pixels
    // to the wanted place it falls below the minimum and the camera rests.
    const float margin = AUTO_PAN_THRESHOLD * std::max(screen.x, screen.y);
    const Vec2 shown = ClampInto(Vec2(camera->WorldPositionToScreenPoint(place)), Vec2::Zero(), screen);
    const Vec2 wanted = ClampInto(shown, Vec2::One() * margin, screen - Vec2::One() * margin);
    const float strength = std::min((wanted - shown).LengthSquared() / (margin * margin), 1.0f) * AUTO_PAN_FACTOR;
    if (strength < AUTO_PAN_MINIMUM) {
        return;
    }
    // The direction runs from the ground at the wanted place to the building, so the pan carries
    // the building inward on the screen. Only the strength sets its length.
    const Vec3 pull = (place - GroundUnder(wanted)).Normalized() * strength;
    camera->StopAddonBehaviors();
    camera->Pan(SlideAlongBounds(earlyBounds, pull), false);
}

EatResponse MapManipulator::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::GameStateChanged:
            OnGameStateChanged();
            break;
        case EventId::UserLiftedBuilding:
            liftedBuilding = cookie.TryAs<SmartEntity>();
            break;
        case EventId::UserLoweredBuilding:
            liftedBuilding = nullptr;
            break;
        case EventId::ScreenSizeChanged:
            OnScreenSizeChanged(cookie.As<Vec2>());
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Also runs when one base state follows another, so the same registration can be requested several
// times in a row.
void MapManipulator::OnGameStateChanged() {
    if (IsCurrentStateANonBaseCameraState()) {
        Service::UserInputManager->UnregisterObserver(this, UserInputLayer::Ground);
        Service::ViewTimeEngine->UnregisterPhysicsTimeObserver(this);
    } else {
        Service::UserInputManager->RegisterObserver(this, UserInputLayer::Ground);
        Service::ViewTimeEngine->RegisterPhysicsTimeObserver(this);
    }
}

void MapManipulator::OnScreenSizeChanged(Vec2 size) {
    AbandonAnchor();
    AbandonPinch();
    if (Service::WorldInitializer && Service::WorldInitializer->View) {
        Service::WorldInitializer->View->ComputeCornerLocators();
    }
    screenSize = {std::trunc(size.x), std::trunc(size.y)};

    const Vec2 screen = engine::Screen::Size();
    // The smaller ratio is used, so turning the device doesn't change the ceiling: 1920 by 1080
    // and 1080 by 1920 both give 0.5625. Hard and soft ceilings are set equal here, without the
    // gap of SetCornerLocators.
    const float highest =
        superBounds.Diagonal() * SUPER_ZOOM_FACTOR * std::min(screen.y / screen.x, screen.x / screen.y);
    SetHighestHeights(highest, highest);
    // SetHighestHeights has just put back the ordinary ceilings, while these editing states use
    // the top-down ones.
    if (Service::GameStateMachine->IsIn<EditBaseState>() || Service::GameStateMachine->IsIn<WarBaseEditorState>()) {
        superHeights.high = superHeights.highTopDown;
        earlyHeights.high = earlyHeights.highTopDown;
    }
    if (!IsCurrentStateANonBaseCameraState()) {
        ZoomTo(ZOOM_AFTER_RESIZE, false);
        PanToLocation(Vec3::Zero());
    }
}

// In these states dragging, the glide after it and the soft bounds are left off. The scripted
// zooms and PanToLocation don't check this themselves, so their callers must.
bool MapManipulator::IsCurrentStateANonBaseCameraState() {
    return Service::GameStateMachine->IsIn<GalaxyState>() || Service::GameStateMachine->IsIn<WarBoardState>();
}

}  // namespace kelvos
