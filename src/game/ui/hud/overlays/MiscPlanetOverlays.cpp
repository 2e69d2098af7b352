/*
 * Runs the planet overlays of the galaxy view: one front panel with name, population, friends and
 * event countdown, plus lists of cloned back rings and locked icons. SetupPlanetGalaxyUI has to
 * come first, because it makes the front group and reads the drawn sizes used for scaling.
 * PrepareGalaxyPlanetUI then clears what an earlier visit left, after which rings and icons are
 * created planet by planet. UpdatePlanetUIPosition makes them follow their planets on screen,
 * while showing and hiding is mostly a matter of animator triggers. Positions and scales go to a
 * holder above each overlay, which leaves the overlay itself to its animation.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/economy/rules/TimedEventUtils.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/galaxy/Planet.h"
#include "game/squads/SocialDataController.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/controls/TimedEventCountdownHelper.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

constexpr const char* GALAXY_CLOSE_ANCHOR = "AnchorTopRight";
constexpr const char* SHOW_BACK_CURRENT_TRIGGER = "CurrentNoEventShow";
constexpr const char* HIDE_BACK_CURRENT_TRIGGER = "CurrentNoEventHide";

// A planet's ring has a second look for a conflict that is about to begin or to end.
struct BackOverlayLook {
    const char* templateName;
    const char* holderName;
    const char* currentLabel;
    const char* titleLabel;
    const char* timerLabel;
};
constexpr BackOverlayLook NORMAL_RING = {"PlanetHighlightBack", "PlanetBackGroup", "LabelCurrentBack",
                                         "LabelEventTitleBack", "LabelEventTimerBack"};
constexpr BackOverlayLook IMMINENT_RING = {"PlanetHighlightImminent", "PlanetImminentGroup", "LabelCurrentBackImminent",
                                           "LabelEventTitleBackImminent", "LabelEventTimerBackImminent"};

// Upcoming and Closing take the imminent look; the other states, Live included, take the normal
// one.
const BackOverlayLook& RingLookOf(const Planet* planet) {
    const TimedEventState state = planet->TournamentState;
    return state == TimedEventState::Upcoming || state == TimedEventState::Closing ? IMMINENT_RING : NORMAL_RING;
}

// Sets one trigger of an overlay, and takes back those of its rivals that are still waiting.
void SwitchOverlayTo(UXElement* overlay, const std::string& trigger, std::initializer_list<const char*> rivals) {
    // A trigger that is still waiting could fire after a newer one, for instance an old "Show"
    // after a "Hide". Clearing the rivals first leaves the newest request alone in the queue.
    for (const char* rival : rivals) {
        overlay->ResetTrigger(rival);
    }
    overlay->SetTrigger(trigger);
}

// The list of rivals also holds the trigger being set. That works because the resets come first:
// for "Show" all three are cleared, and then "Show" is raised.
void SwitchFrontOverlayTo(UXElement* overlay, const std::string& trigger) {
    SwitchOverlayTo(overlay, trigger, {"Show", "Hide", "Off"});
}

float ScreenRadiusOf(const Planet* planet) {
    return UXUtils::GetScreenRadiusFor3DVolume(planet->PlanetSceneObject->Position(), planet->ObjectExtents);
}

// The holder hangs on the world anchor, whose units are the layout's.
void MoveHolderOver(engine::SceneObject* holder, const engine::SceneObject* planetObject) {
    // Screen pixels are divided by the UX camera's scale: with a scale of 2, the screen point
    // (960, 540) becomes the local position (480, 270).
    const Vec2 screenPoint(Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(planetObject->Position()));
    holder->SetLocalPosition(Vec3(screenPoint / Service::CameraManager->UXCamera()->Scale()));
}

void FitOverlayTo(const Planet* planet, UXElement* overlay, float drawnSize) {
    // The parent is the holder made in ClonePlanetOverlay, so this must only be given overlays
    // that were cloned there.
    engine::SceneObject* holder = overlay->Root()->Parent();
    // drawnSize is the width the layout gives the overlay and must not be zero. A screen radius of
    // 100 against a drawn width of 200 gives a scale of 0.5.
    holder->SetLocalScale(Vec3::One() * (ScreenRadiusOf(planet) / drawnSize));
    MoveHolderOver(holder, planet->PlanetSceneObject);
}

}  // namespace

void MiscElementsManager::SetupPlanetGalaxyUI() {
    const ElementScope ui(this);
    galaxyCloseBtn = ui.OnClick("BtnCloseGalaxy", Bind(this, &MiscElementsManager::OnPlanetsGalaxyCloseClicked));
    // Measured once from elements of the layout. The front width is the size that planets are
    // fitted to; the other three are the divisors used in FitOverlayTo.
    planetSizes = {.front = ui.Element("PlanetSizeFront")->Width(),
                   .back = ui.Element("PlanetSize")->Width(),
                   .imminent = ui.Element("PlanetSizeImminent")->Width(),
                   .locked = ui.Element("PlanetSizeLocked")->Width()};

    front.overlay = ui.Element("PlanetHighlightFront");
    front.overlay->InitAnimator();
    front.populationLabel = ui.Label("LabelPlanetStatsCount");
    front.friendsGrid = ui.Grid("GridInfoFriends", "FriendThumb");
    front.group = New<engine::SceneObject>("PlanetFrontGroup");
    UXCamera::SetParent(front.group, Service::UXController->WorldAnchor->Root());
    UXCamera::SetParent(front.overlay->Root(), front.group);
    // Inactive from the start, so the first PrepareGalaxyPlanetUI sees that no claim is held and
    // takes one.
    front.group->SetActive(false);
}

void MiscElementsManager::PrepareGalaxyPlanetUI() {
    // Rings and icons of an earlier visit go first, so preparing twice in a row does not leave two
    // sets of them.
    DestroyAllPlanetBackgroundUI();
    DestroyPlanetLockedUI();
    front.planet = nullptr;
    front.state = GalaxyFrontPlanetUIState::Hidden;
    front.overlay->SetVisible(true);
    // The group is active exactly while the galaxy holds its claim.
    if (!front.group->ActiveSelf()) {
        front.group->SetActive(true);
        EnableFrameTimeObserving(true);
    }
}

void MiscElementsManager::HideGalaxyPlanetUI() {
    SwitchFrontOverlayTo(front.overlay, "Off");
    // Checking the group pairs every release with one claim, so a second call in a row releases
    // nothing.
    if (front.group->ActiveSelf()) {
        front.group->SetActive(false);
        EnableFrameTimeObserving(false);
    }
}

// The scene object is kept apart from the planet because DetachFrontUI clears only the planet. The
// group can thus go on following the object while the panel animates away.
void MiscElementsManager::AttachPlanetFrontUI(Planet* planet) {
    front.planet = planet;
    front.attachedObject = planet->PlanetSceneObject;
}

// Marks the panel as ready and announces the focus, without filling in any text; that is done by
// AttachFrontUIInternal. Until the state becomes Shown, each further call sends the event again.
void MiscElementsManager::ShowPlanetFrontUI(Planet*) {
    if (front.state != GalaxyFrontPlanetUIState::Shown) {
        front.state = GalaxyFrontPlanetUIState::CanBeShown;
        Service::EventManager->SendEvent(EventId::GalaxyUIPlanetFocus);
    }
}

void MiscElementsManager::AttachFrontUIInternal(Planet* planet) {
    const ElementScope ui(this);
    ui.SetText("LabelPlanetName", LangUtils::GetPlanetDisplayName(planet->VO));
    front.populationLabel->SetText(Service::Lang->ThousandsSeparated(planet->ThrashingPopulation()));
    ui.SetText("LabelSquadmatesCount", Service::Lang->ThousandsSeparated(planet->NumSquadmatesOnPlanet));
    ui.Show("LabelCurrentFront", planet->IsCurrentPlanet);
    // This is still the object of the planet attached before, which ScalePlanet may have left at
    // another size. It has to be reset before AttachPlanetFrontUI overwrites the reference, and it
    // may have been destroyed in the meantime.
    if (engine::IsAlive(front.attachedObject)) {
        front.attachedObject->SetLocalScale(Vec3::One());
    }
    AttachPlanetFrontUI(planet);

    const TimedEventState state = planet->TournamentState;
    // A Closing event keeps this block hidden, even though the title and countdown are still set
    // below if the planet has a tournament.
    ui.Show("EventInfo", state == TimedEventState::Upcoming || state == TimedEventState::Live);
    if (planet->Tournament) {
        // One countdown helper serves the front panel for all planets. It is made for the first
        // tournament shown, and later planets only swap its Campaign.
        if (!front.countdown) {
            front.countdown = New<TimedEventCountdownHelper>(ui.Label("LabelEventTimerFront"), planet->Tournament);
        }
        front.countdown->Campaign = planet->Tournament;
        ui.SetText("LabelEventTitleFront", LangUtils::GetTournamentTitle(planet->Tournament));
    }

    // front.planet is this planet by now, so UpdatePlanetUIPosition will not bring the text back
    // on the next frame.
    TryToHideCurrentPlanetText(planet);
    SwitchFrontOverlayTo(front.overlay, "Show");
    // The thumbnails of the planet shown before must go before new ones are added, or both sets
    // would share the grid.
    ClearFriendsPicGrid();
    LoadFriendPictures(planet);
    SetFrontUIColorBasedOnEventState(state);
}

void MiscElementsManager::SetFrontUIColorBasedOnEventState(TimedEventState state) {
    constexpr Color LIVE(0.937f, 0, 0);
    constexpr Color UPCOMING(1, 0.753f, 0);
    constexpr Color PEACEFUL(0.0623f, 0.698f, 0.937f);
    // States other than Live and Upcoming, Closing among them, fall through to the peaceful
    // colour.
    const Color color = state == TimedEventState::Live       ? LIVE
                        : state == TimedEventState::Upcoming ? UPCOMING
                                                             : PEACEFUL;

    const ElementScope ui(this);
    front.populationLabel->SetTextColor(Color::White());
    ui.Label("LabelEventTimerFront")->SetTextColor(color);
    for (const char* name : {"SpriteCircleFull", "SpriteCirclePiece1", "SpriteCirclePiece2", "SpriteCirclePiece3",
                             "SpritePlanetLineL", "SpritePlanetLineR"}) {
        ui.Sprite(name)->SetColor(color);
    }
}

void MiscElementsManager::UpdateFrontPlanetEventTimer() {
    if (!front.planet) {
        return;
    }
    // The state is read afresh because it can change while the panel is up. The event block is
    // only hidden here; showing it again takes another AttachFrontUIInternal.
    const TimedEventState state = front.planet->TournamentState;
    if (state == TimedEventState::Invalid || state == TimedEventState::Closing) {
        ElementScope(this).Hide("EventInfo");
    }
    SetFrontUIColorBasedOnEventState(state);
}

void MiscElementsManager::LoadFriendPictures(Planet* planet) {
    constexpr int PLANET_FRIENDS_MAX_THUMBS = 5;
    // Eight friends give five thumbnails. With no friends the count is 0, which shows the
    // NoFriendsHolder in place of the grid.
    const int shown = std::min(CountOf(planet->FriendsOnPlanet), PLANET_FRIENDS_MAX_THUMBS);

    const ElementScope ui(this);
    ui.Show("Friends");
    ui.Show("NoFriendsHolder", shown == 0);
    front.friendsGrid->SetVisible(shown > 0);
    for (int index = 0; index < shown; ++index) {
        SocialFriendData* person = planet->FriendsOnPlanet[index];
        // The clone has to exist before its picture is requested, because the texture to fill is
        // looked up by the item name made from the friend's Id.
        UXElement* thumb = front.friendsGrid->CloneTemplateItem(person->Id.value_or(""));
        Service::ISocialDataController->GetFriendPicture(person, Bind(this, &MiscElementsManager::OnGetFriendPicture),
                                                         ui.Item(person->Id.value_or("")).Texture("FriendPic"));
        front.friendsGrid->AddItem(thumb, index);
    }
    front.friendsGrid->RepositionItems();
}

// The thumbnail may be gone by now; it is inert then, and the picture goes with the next clearing.
void MiscElementsManager::OnGetFriendPicture(engine::Texture* texture, const Cookie& target) {
    target.As<UXTexture>()->SetMainTexture(texture);
    // ClearFriendsPicGrid goes by this list when it gives pictures back, so every texture received
    // has to be entered here, whether or not its thumbnail still exists.
    front.friendPictures.emplace_back(texture);
}

void MiscElementsManager::ClearFriendsPicGrid() {
    // The thumbnails go before the textures they display. The exchange empties the list as it is
    // read, so no picture is given back twice.
    front.friendsGrid->Clear();
    for (engine::Texture* picture : std::exchange(front.friendPictures, {})) {
        Service::ISocialDataController->DestroyFriendPicture(picture);
    }
}

void MiscElementsManager::PanBetweenPlanets() {
    DetachFrontUI("Hide");
}

void MiscElementsManager::ClearPlanetFrontUI() {
    DetachFrontUI("Off");
}

// Both ways of leaving a planet end here: panning passes "Hide" and clearing passes "Off". With
// front.planet cleared, a second call returns at once and sets no further trigger.
void MiscElementsManager::DetachFrontUI(const std::string& trigger) {
    if (!front.planet || !front.attachedObject) {
        return;
    }
    front.state = GalaxyFrontPlanetUIState::Hidden;
    front.planet = nullptr;
    SwitchFrontOverlayTo(front.overlay, trigger);
    ClearFriendsPicGrid();
}

// Each overlay gets a holder of its own, which is moved and scaled while the overlay animates inside it.
UXElement* MiscElementsManager::ClonePlanetOverlay(Planet* planet, const std::string& templateName,
                                                   const std::string& holderName, size_t number) {
    // The number tells the holders apart, as in PlanetBackGroup0 and PlanetBackGroup1, while the
    // overlay's own name ends in the planet's Uid.
    auto* holder = New<engine::SceneObject>(Concat(holderName, number));
    UXCamera::SetParent(holder, Service::UXController->WorldAnchor->Root());
    // Until the first frame step has placed it.
    holder->SetLocalScale({});
    return CloneElement<UXElement>(GetElement<UXElement>(templateName), Concat(templateName, planet->VO->Uid()),
                                   holder);
}

void MiscElementsManager::DestroyPlanetOverlay(UXElement* element) {
    // The holder is fetched while the element still exists. Destroying the element alone would
    // leave an empty holder on the world anchor.
    engine::SceneObject* holder = element->Root()->Parent();
    DestroyElement(element);
    engine::Destroy(holder);
}

void MiscElementsManager::CreatePlanetBackgroundUI(Planet* planet) {
    const BackOverlayLook& look = RingLookOf(planet);
    UXElement* overlay = ClonePlanetOverlay(planet, look.templateName, look.holderName, planetBackUIList.size());
    // Its animator finds the parts that it fades by their names in the template.
    for (engine::SceneObject* part : overlay->Root()->Children()) {
        part->SetName(UXUtils::FormatNameToOriginalName(part->Name(), overlay->RootName()));
    }
    // Started only after the renaming, so that the animator meets the part names it looks for.
    overlay->InitAnimator();
    GetChildElementLabel(overlay, look.currentLabel)->SetVisible(planet->IsCurrentPlanet);
    planet->TournamentCountdown =
        New<TimedEventCountdownHelper>(GetChildElementLabel(overlay, look.timerLabel), planet->Tournament);
    // The helper is held in this list as well as on the planet; the list decides whether it still
    // has to be destroyed.
    eventCountdowns.push_back(planet->TournamentCountdown);
    planetBackUIList.push_back({planet, overlay});
}

// Searches the list from the front and returns null for a planet without a ring, so callers have
// to allow for that.
UXElement* MiscElementsManager::GetPlanetBackUIElement(Planet* planet) const {
    for (const PlanetOverlay& overlay : planetBackUIList) {
        if (overlay.planet == planet) {
            return overlay.element;
        }
    }
    return nullptr;
}

void MiscElementsManager::ShowPlanetBackUI(Planet* planet) {
    UXElement* overlay = GetPlanetBackUIElement(planet);
    if (!overlay) {
        return;
    }
    if (UXLabel* title = GetChildElementLabel(overlay, RingLookOf(planet).titleLabel)) {
        title->SetText(Service::Lang->Get("PLANETS_CONFLICT_BACK", LangUtils::GetPlanetDisplayName(planet->VO->Uid())));
    }
    // The countdown was made with the tournament of that moment. Pointing it at the planet's
    // present one keeps the timer and the planet on the same event.
    planet->TournamentCountdown->Campaign = planet->Tournament;
    SwitchOverlayTo(overlay, "Show", {"Hide"});
}

void MiscElementsManager::HidePlanetBackUI(Planet* planet) {
    UXElement* overlay = GetPlanetBackUIElement(planet);
    if (!UXUtils::IsVisibleInHierarchy(overlay)) {
        return;
    }
    // The current planet's label is animated apart from the ring, so this planet gets two
    // triggers: one takes the label away, the next one the ring.
    if (planet->IsCurrentPlanet) {
        planet->CurrentBackUIShown = false;
        SwitchOverlayTo(overlay, HIDE_BACK_CURRENT_TRIGGER, {SHOW_BACK_CURRENT_TRIGGER});
    }
    SwitchOverlayTo(overlay, "Hide", {"Show"});
}

void MiscElementsManager::TryToHideCurrentPlanetText(Planet* planet) {
    UXElement* overlay = GetPlanetBackUIElement(planet);
    // The flag is cleared even when there is no ring. Since the trigger needs the flag to have
    // been up, calling this on every frame sets it only once.
    if (std::exchange(planet->CurrentBackUIShown, false) && overlay) {
        SwitchOverlayTo(overlay, HIDE_BACK_CURRENT_TRIGGER, {SHOW_BACK_CURRENT_TRIGGER});
    }
}

void MiscElementsManager::DestroyPlanetBackgroundUI(Planet* planetToDestroy) {
    if (UXElement* overlay = GetPlanetBackUIElement(planetToDestroy)) {
        DestroyPlanetOverlay(overlay);
        // The captured pointer is only compared, never followed, because the element it points to
        // has just been destroyed.
        std::erase_if(planetBackUIList, [overlay](const PlanetOverlay& entry) { return entry.element == overlay; });
    }
    TimedEventCountdownHelper* countdown = planetToDestroy->TournamentCountdown;
    // planetToDestroy keeps its pointer after the helper is gone, also after
    // DestroyAllPlanetBackgroundUI. Being found in the list is what proves that the helper is
    // still there to destroy.
    if (RemoveFirst(eventCountdowns, countdown)) {
        countdown->Destroy();
    }
}

void MiscElementsManager::DestroyAllPlanetBackgroundUI() {
    // The exchange empties the list before the loop starts, so GetPlanetBackUIElement cannot
    // return an overlay that is being destroyed.
    for (const PlanetOverlay& overlay : std::exchange(planetBackUIList, {})) {
        DestroyPlanetOverlay(overlay.element);
    }
    for (TimedEventCountdownHelper* countdown : std::exchange(eventCountdowns, {})) {
        countdown->Destroy();
    }
}

// Locked planets get neither an animator nor a countdown here; their icons are switched by
// visibility alone.
void MiscElementsManager::CreatePlanetLockedUI(Planet* planet) {
    UXElement* overlay = ClonePlanetOverlay(planet, "PlanetLockedIcon", "PlanetLockedGroup", planetLockedUIList.size());
    planetLockedUIList.push_back({planet, overlay});
}

void MiscElementsManager::ShowPlanetLockedUI() {
    for (const PlanetOverlay& overlay : planetLockedUIList) {
        overlay.element->SetVisible(true);
    }
}

void MiscElementsManager::HidePlanetLockedUI() {
    for (const PlanetOverlay& overlay : planetLockedUIList) {
        overlay.element->SetVisible(false);
    }
}

void MiscElementsManager::DestroyPlanetLockedUI() {
    for (const PlanetOverlay& overlay : std::exchange(planetLockedUIList, {})) {
        DestroyPlanetOverlay(overlay.element);
    }
}

void MiscElementsManager::UpdatePlanetUIPosition() {
    // A planet that is opened directly loads while the base is still on screen.
    if (!Service::GameStateMachine->IsIn<GalaxyState>()) {
        return;
    }
    // Checked apart from front.planet: after a detach the object can still be there without a
    // planet, and it can also have been destroyed.
    if (engine::IsAlive(front.attachedObject)) {
        MoveHolderOver(front.group, front.attachedObject);
    }
    if (front.planet) {
        front.populationLabel->SetText(Service::Lang->ThousandsSeparated(front.planet->ThrashingPopulation()));
    }

    const GalaxyViewController* galaxy = Service::GalaxyViewController;
    for (const auto& [planet, overlay] : planetBackUIList) {
        ScalePlanet(planet);
        // Open details remove the current-planet text. Otherwise it appears on the planet that the
        // galaxy view wants animated, unless that planet has the front panel or a live conflict.
        if (galaxy->IsPlanetDetailsScreenOpen()) {
            TryToHideCurrentPlanetText(planet);
        } else if (galaxy->ShouldAnimateCurrent(planet) && planet != front.planet &&
                   planet->TournamentState != TimedEventState::Live) {
            planet->CurrentBackUIShown = true;
            SwitchOverlayTo(overlay, SHOW_BACK_CURRENT_TRIGGER, {HIDE_BACK_CURRENT_TRIGGER});
        }
        FitOverlayTo(planet, overlay,
                     planet->TournamentState == TimedEventState::Upcoming ? planetSizes.imminent : planetSizes.back);
    }
    for (const auto& [planet, overlay] : planetLockedUIList) {
        FitOverlayTo(planet, overlay, planetSizes.locked);
    }
}

// The front ring has one size, so there it is the planet that is made to fit.
void MiscElementsManager::ScalePlanet(Planet* planet) const {
    float scale = 1.0f;
    if (planet->IsForegrounded) {
        const float radius = ScreenRadiusOf(planet);
        // A radius of zero or less cannot be divided by and leaves the scale at one. With a front
        // width of 300 and a radius of 200 the fitting scale is 1.5; a scale factor of 0.5 then
        // gives 1.25.
        const float fitting = radius > 0 ? planetSizes.front / radius : 1.0f;
        scale = Lerp(1.0f, fitting, Service::GalaxyViewController->GetPlanetScaleFactor(planet));
    }
    // Planets outside the foreground pass through here with a scale of one, which is how a planet
    // returns to its own size after leaving it.
    planet->PlanetSceneObject->SetLocalScale(Vec3::One() * scale);
    SceneUtils::ScaleParticleSize(planet->ParticleRings, planet->OriginalRingSize, scale);
}

void MiscElementsManager::ShowGalaxyCloseButton(Delegate<void()> callback) {
    // The anchor stays on the world anchor until HideGalaxyCloseButton brings it back. Whether the
    // button can be seen is left to SetGalaxyCloseButtonVisible.
    GetElement<UXElement>(GALAXY_CLOSE_ANCHOR)->SetParent(Service::UXController->WorldAnchor);
    closePlanetsGalaxyCallback = std::move(callback);
}

void MiscElementsManager::HideGalaxyCloseButton() {
    closePlanetsGalaxyCallback = nullptr;
    GetElement<UXElement>(GALAXY_CLOSE_ANCHOR)->SetParent(this);
    galaxyCloseBtn->SetVisible(false);
}

void MiscElementsManager::SetGalaxyCloseButtonVisible(bool visible) {
    // The button is found in SetupPlanetGalaxyUI; a call without it does nothing.
    if (galaxyCloseBtn) {
        galaxyCloseBtn->SetVisible(visible);
    }
}

void MiscElementsManager::OnPlanetsGalaxyCloseClicked() {
    // After HideGalaxyCloseButton there is no callback, and a click then has no effect. The event
    // goes out only once the callback has returned.
    if (closePlanetsGalaxyCallback) {
        closePlanetsGalaxyCallback();
        Service::EventManager->SendEvent(EventId::GalaxyScreenClosed);
    }
}

}  // namespace kelvos
