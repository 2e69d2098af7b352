/*
 * Loads one shared interface asset and runs the pieces that screens and the HUD borrow from it:
 * the currency tray, the scrim, the opening transition and cloned labels, buttons and sprites.
 * OnCreated starts the load, OnAssetLoaded prepares each piece and only then registers for touches
 * and events, and Loaded tells the owner. Work that must follow the camera or a clock runs in
 * OnViewFrameTime, which is called only while something has asked for it through
 * EnableFrameTimeObserving. OnDestroyElement undoes the load and the registrations.
 */
#include "game/ui/hud/overlays/MiscElementsManager.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/scene/SceneUtils.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/squads/screens/SquadScreenAdvancementView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/animation/AnimationClip.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Opacity.h"

namespace kelvos {
namespace {

constexpr const char* MISC_ASSET_NAME = "gui_misc";
// Each name serves as row id, as icon suffix and as key in TrayAmountOf, and the order here is the
// order of the rows. Points has no amount there, so its row stays hidden.
constexpr std::array CURRENCY_LIST = {"Credit", "Alloy", "Contraband", "Points", "Crystal", "Reputation"};
// Registering and unregistering share this list, so an event added here is also released.
constexpr std::initializer_list<EventId> OVERLAY_EVENTS = {
    EventId::ShowObjectiveToast, EventId::InventoryResourceUpdated, EventId::SquadAdvancementTabSelected,
    EventId::ScreenSizeChanged, EventId::ScreenLoaded};

// Nothing for a currency that the player has no use for yet.
std::optional<int> TrayAmountOf(const std::string& currencyId) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    if (currencyId == "Credit") {
        return player->CurrentCreditsAmount();
    }
    if (currencyId == "Alloy") {
        return player->CurrentMaterialsAmount();
    }
    if (currencyId == "Crystal") {
        return player->CurrentCrystalsAmount();
    }
    // A maximum of 0 gives no amount instead of an amount of 0, which hides the row where a plain
    // 0 would show it.
    if (currencyId == "Contraband" && player->MaxContrabandAmount() > 0) {
        return player->CurrentContrabandAmount();
    }
    if (currencyId == "Reputation" && player->MaxReputationAmount() > 0) {
        return player->CurrentReputationAmount();
    }
    return std::nullopt;
}

bool BelongsOnTray(const std::string& currencyId, CurrencyTrayType type) {
    // Default takes a row when it is not Reputation, and Reputation takes that row alone: for
    // Credit under Default both comparisons are false, and false == false keeps it.
    return type == CurrencyTrayType::All || (type == CurrencyTrayType::Reputation) == (currencyId == "Reputation");
}

}  // namespace

MiscElementsManager::MiscElementsManager(Delegate<void(const Cookie&)> onCompleteCallback,
                                         const Cookie& onCompleteCookie)
    : UXFactory(Service::CameraManager->UXCamera()),
      onCompleteCallback(std::move(onCompleteCallback)),
      onCompleteCookie(onCompleteCookie) {}

void MiscElementsManager::OnCreated() {
    UXFactory::OnCreated();
    // Loaded is also passed directly. By that path the owner is told without any Init call having
    // run, so ShowScrim, FillScreenWithScrim and AddScreenTransitionAnimation check for missing
    // elements.
    Load(assetHandle, MISC_ASSET_NAME, Bind(this, &MiscElementsManager::OnAssetLoaded),
         Bind(this, &MiscElementsManager::Loaded));
}

void MiscElementsManager::OnAssetLoaded() {
    InitCurrencyTray();
    InitWorldOverlays();
    InitTooltips();
    InitToast();
    InitHighlights();
    InitPlayerInstructionElements();
    InitScrim();
    InitConfirmGroup();
    SetupPlanetGalaxyUI();
    // Kept as the source of the clips that AddScreenTransitionAnimation copies.
    transitioner = GetElement<UXElement>("DialogTransition")->Root();

    // Registered after the set-up, because the handlers use elements such as the currency tray
    // without checking for null.
    Service::UserInputManager->RegisterObserver(this, UserInputLayer::Screen);
    Service::EventManager->RegisterObserver(this, OVERLAY_EVENTS);
    // Comes last, so the owner hears of completion when every piece can be used.
    Loaded();
}

void MiscElementsManager::Loaded() {
    onCompleteCallback(onCompleteCookie);
}

void MiscElementsManager::OnDestroyElement() {
    if (assetHandle != AssetHandle::Invalid) {
        // The handle is made invalid as it is passed on, so a second call does not unload the
        // asset again.
        Unload(std::exchange(assetHandle, AssetHandle::Invalid), MISC_ASSET_NAME);
    }
    Service::UserInputManager->UnregisterObserver(this, UserInputLayer::Screen);
    Service::EventManager->UnregisterObserver(this, OVERLAY_EVENTS);
    CancelWaitForRaidTime();
    // Goes past observerCount on purpose: however many users still hold it, frame calls must end
    // with this object.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    onCompleteCallback = nullptr;
    UXFactory::OnDestroyElement();
}

void MiscElementsManager::EnableFrameTimeObserving(bool enable) {
    // Counts the users of the frame call, so each true needs exactly one false. After two true and
    // one false the count is 1 and the calls go on; a false at 0 is ignored.
    if (enable && ++observerCount == 1) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else if (!enable && observerCount > 0 && --observerCount == 0) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void MiscElementsManager::OnViewFrameTime(float dt) {
    if (finger.element->Visible()) {
        UpdateFingerPosition(dt);
    }
    UpdateToast();
    if (highlight.target) {
        FollowHighlightedButton();
    }
    if (front.planet && front.state == GalaxyFrontPlanetUIState::CanBeShown) {
        // The state changes before the attachment, so this branch runs once and not on every
        // frame.
        front.state = GalaxyFrontPlanetUIState::Shown;
        AttachFrontUIInternal(front.planet);
    }
    UpdateRaidTickerView();
    if (ticker.showingSquadWar) {
        UpdateSquadWarTimer();
    }

    // Only one of the two is placed in a frame, and the planet elements come before the confirm
    // group.
    if (engine::IsAlive(front.attachedObject) || !planetBackUIList.empty()) {
        UpdatePlanetUIPosition();
    } else if (placement.building) {
        PlaceConfirmGroup();
    }
}

EatResponse MiscElementsManager::OnEvent(EventId id, const Cookie& cookie) {
    // The flag lets a run of toast events take a single count in EnableFrameTimeObserving, however
    // many arrive while it is set.
    if (id == EventId::ShowObjectiveToast && !toast.checkPendingObjective) {
        toast.checkPendingObjective = true;
        EnableFrameTimeObserving(true);
    } else if (id == EventId::InventoryResourceUpdated) {
        // Without a screen root the amounts and the width are refreshed, while the tray keeps its
        // position.
        UpdateCurrencyTrayContents(nullptr);
    } else if (id == EventId::SquadAdvancementTabSelected && cookie) {
        // The type is stored before the refresh, which chooses its rows by it.
        currencyTrayType = cookie.As<SquadScreenAdvancementView>()->GetDisplayCurrencyTrayType();
        UpdateCurrencyTrayContents(nullptr);
    } else if (id == EventId::ScreenSizeChanged) {
        // Sized for a smaller window, the scrim would leave the HUD and the screens below a modal one open to
        // touches along the new edges.
        FillScreenWithScrim();
    } else if (id == EventId::ScreenLoaded) {
        RaiseInstructionsOverOpenWindow();
    }
    // The base class gets every event too, including those handled above.
    return UXFactory::OnEvent(id, cookie);
}

EatResponse MiscElementsManager::OnPress(int, engine::SceneObject*, Vec2, Vec3) {
    CloseTooltipsOnTouch();
    // A press closes tooltips as a side effect but is reported as not eaten.
    return EatResponse::NotEaten;
}

EatResponse MiscElementsManager::OnDrag(int, engine::SceneObject*, Vec2, Vec3) {
    return EatResponse::NotEaten;
}

EatResponse MiscElementsManager::OnRelease(int) {
    return EatResponse::NotEaten;
}

EatResponse MiscElementsManager::OnScroll(float, Vec2) {
    return EatResponse::NotEaten;
}

void MiscElementsManager::InitScrim() {
    const ElementScope ui(this);
    scrimElement = ui.Element("Scrim");
    scrimSprite = ui.Sprite("SpriteBkgScrim");
    uxCamera->AttachToMainAnchor(scrimElement->Root());
    // Must be found before the fill call below, which does nothing while there is no button.
    scrimButton = ui.OnClick("ButtonScrim", Bind(this, &MiscElementsManager::OnScrimButtonClicked));
    FillScreenWithScrim();
    scrimElement->SetVisible(false);
}

void MiscElementsManager::FillScreenWithScrim() {
    // Also runs on each change of screen size, so the touch area grows with the window.
    if (scrimButton) {
        SceneUtils::EnsureScreenFillingComponent(scrimButton->Root(), 0, uxCamera->Scale());
    }
}

UXElement* MiscElementsManager::ShowScrim(bool show, bool visibleBG) {
    if (!scrimElement) {
        // The scrim is null until the asset is set up, so callers must expect null here.
        return nullptr;
    }
    scrimElement->SetVisible(show);
    // The event ticker is shown exactly when the scrim is not.
    SetEventTickerViewVisible(!show);
    // An invisible scrim still catches touches.
    scrimSprite->SetAlpha(visibleBG ? 1.0f : 0.0f);
    return scrimElement;
}

void MiscElementsManager::OnScrimButtonClicked() {
    HUD* hud = Service::UXController->HUD;
    const auto* topScreen = Service::ScreenController->GetHighestLevelScreen<ScreenBase>();
    // The squad screen slides shut through the HUD instead of being closed like other screens, so
    // it is tested first. If it cannot close now, the general rule below decides.
    if (Cast<const SquadSlidingScreen>(topScreen) && hud->IsSquadScreenOpenAndCloseable()) {
        hud->SlideSquadScreenClosed();
        return;
    }
    // Around the planet's details lies the galaxy, not a way out.
    ClosableScreen* screen = GetNonFatalClosableScreen();
    if (screen && !Cast<PlanetDetailsScreen>(screen)) {
        screen->Close(nullptr);
    }
}

ClosableScreen* MiscElementsManager::GetNonFatalClosableScreen() const {
    auto* screen = Cast<ClosableScreen>(Service::ScreenController->GetHighestLevelScreen<ScreenBase>());
    // A screen still in its opening transition does not count as closable, so a quick second tap
    // on the scrim leaves it alone.
    if (!screen || !screen->AllowClose() || !screen->TransitionedIn()) {
        return nullptr;
    }
    const auto* alert = Cast<AlertScreen>(screen);
    // A fatal alert gives null even when it would otherwise allow closing.
    return alert && alert->IsFatal ? nullptr : screen;
}

void MiscElementsManager::TryCloseNonFatalAlertScreen() {
    // Asks for an alert directly and, unlike GetNonFatalClosableScreen, does not wait for its
    // transition to end.
    auto* alert = Service::ScreenController->GetHighestLevelScreen<AlertScreen>();
    if (alert && !alert->IsFatal) {
        alert->Close(nullptr);
    }
}

void MiscElementsManager::InitCurrencyTray() {
    const ElementScope ui(this);
    currencyTray = ui.Element("CurrencyTray");
    currencyTrayTable = ui.Table("CurrencyTable", "CurrencyTemplate");
    int order = 0;
    for (const std::string_view currencyId : CURRENCY_LIST) {
        const std::string rowId(currencyId);
        UXElement* row = currencyTrayTable->CloneTemplateItem(rowId);
        // UpdateCurrencyTrayContents reads the currency back from this tag.
        row->Tag = rowId;
        currencyTrayTable->AddItem(row, order++);
        // Every row is cloned with all the icons, so the ones that do not match its currency are
        // switched off.
        for (const char* iconId : CURRENCY_LIST) {
            ui.Item(rowId).Show(Concat("CurrencyIcon", iconId), iconId == currencyId);
        }
    }
    currencyTrayTable->RepositionItemsFrameDelayed();
}

void MiscElementsManager::AttachCurrencyTrayToScreen(UXElement* screenRoot, CurrencyTrayType type) {
    currencyTray->SetParent(screenRoot);
    // The screen may be anywhere in its opening transition, whose scale must not stick to the tray.
    currencyTray->Root()->SetLocalScale(Vec3::One());
    // Must come before the update, which returns at once for a hidden tray.
    currencyTray->SetVisible(true);
    currencyTrayType = type;
    UpdateCurrencyTrayContents(screenRoot);
}

void MiscElementsManager::DetachCurrencyTray() {
    // Takes the tray back under the manager, so that it is no longer a child of the screen it was
    // lent to.
    currencyTray->SetParent(this);
    currencyTray->SetVisible(false);
}

void MiscElementsManager::UpdateCurrencyTrayContents(UXElement* screenRoot) {
    if (!currencyTray->Visible()) {
        return;
    }
    for (UXElement* row : currencyTrayTable->GetElementList()) {
        const std::string currencyId = row->Tag.As<std::string>();
        const std::optional<int> amount = TrayAmountOf(currencyId);
        // A row needs a known amount that is not negative and a place in the current tray type; an
        // amount of 0 is shown.
        row->SetVisible(amount && *amount >= 0 && BelongsOnTray(currencyId, currencyTrayType));
        if (row->Visible()) {
            ElementScope(this, currencyId).SetText("CurrencyLabel", Service::Lang->ThousandsSeparated(*amount));
        }
    }
    // Rows have just been shown or hidden, so the table is laid out again before
    // CurrencyTrayResize measures it.
    currencyTrayTable->RepositionItems();
    CurrencyTrayResize(screenRoot);
}

void MiscElementsManager::CurrencyTrayResize(UXElement* screenRoot) {
    constexpr float CURRENCY_TRAY_PADDING_X = 50.0f;
    const float tableWidth = UXUtils::CalculateElementSize(currencyTrayTable).x;
    // A table 400 wide gets a background of 450, the padding covering both sides together.
    GetElement<UXSprite>("CurrencyTrayBg")->SetWidth(tableWidth + CURRENCY_TRAY_PADDING_X);
    if (screenRoot) {
        // Moves the tray down by half the screen's height: with a collider 600 high it goes to
        // -300.
        currencyTray->SetLocalPosition({0, -0.5f * screenRoot->ColliderHeight(), 0});
    }
}

engine::ClipPlayer* MiscElementsManager::AddScreenTransitionAnimation(engine::SceneObject* sceneObject) {
    const auto* original = transitioner ? transitioner->GetComponent<engine::ClipPlayer>() : nullptr;
    if (!original) {
        return nullptr;
    }
    // Starts the object fully transparent, so it does not appear before its transition plays. When
    // there are no clips to copy, the early return leaves its alpha untouched.
    sceneObject->GetOrAddComponent<widgets::AnimatedAlpha>()->SetAlpha(0);
    auto* player = sceneObject->AddComponent<engine::ClipPlayer>();
    // The caller decides when to play, as the clips are not all added yet at this point.
    player->PlayAutomatically = false;
    for (const engine::ClipState* state : original->States()) {
        // Each player gets its own copy, because the renaming below would otherwise change the
        // clip of the shared transitioner.
        engine::AnimationClip* clip = state->Clip->Clone();
        clip->SetName(state->Name);
        player->AddClip(clip, state->Name);
    }
    return player;
}

UXTexture* MiscElementsManager::CloneUXTexture(UXElement* original, const std::string& name,
                                               engine::SceneObject* parent) {
    return CloneElement<UXTexture>(original, name, parent);
}

UXLabel* MiscElementsManager::CloneUXLabel(UXElement* original, const std::string& name, engine::SceneObject* parent) {
    return CloneElement<UXLabel>(original, name, parent);
}

UXButton* MiscElementsManager::CloneUXButton(UXElement* original, const std::string& name,
                                             engine::SceneObject* parent) {
    return CloneElement<UXButton>(original, name, parent);
}

UXSprite* MiscElementsManager::GetChildElementSprite(UXElement* parentElement, const std::string& spriteName) {
    // Cloned parts carry their parent's root name, so the full name is rebuilt from it. The result
    // is null when the parent has no such part.
    return GetOptionalElement<UXSprite>(UXUtils::FormatAppendedName(spriteName, parentElement->RootName()));
}

UXLabel* MiscElementsManager::GetChildElementLabel(UXElement* parentElement, const std::string& labelName) {
    return GetOptionalElement<UXLabel>(UXUtils::FormatAppendedName(labelName, parentElement->RootName()));
}

void MiscElementsManager::DestroyMiscElement(UXElement* element) {
    // Lets other classes release what they had created here, as the HUD does with its performance
    // labels.
    DestroyElement(element);
}

}  // namespace kelvos
