#include "game/ui/framework/screens/ScreenController.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/PersistentAnimatedScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenCache.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"

namespace kelvos {

namespace {

bool IsFatalAlert(UXElement* screen) {
    const auto* alert = Cast<AlertScreen>(screen);
    return alert && alert->IsFatal;
}

// A fatal alert goes only through its own button, which reloads the game.
bool IsScreenAutoCloseable(UXElement* screen) {
    return Cast<ScreenBase>(screen) && !Cast<PersistentAnimatedScreen>(screen) && !IsFatalAlert(screen);
}

// Moves an entry's panels to a new band, and answers the largest of their authored depths.
int ShiftDepths(ScreenInfo& info, int newBase) {
    int thickness = 0;
    if (engine::SceneObject* root = info.Screen->Root()) {
        for (widgets::Panel* panel : root->GetComponentsInChildren<widgets::Panel>(true)) {
            const int authored = panel->Depth() - info.Depth;
            thickness = std::max(thickness, authored);
            panel->SetDepth(newBase + authored);
        }
    }
    info.Depth = newBase;
    return thickness;
}

MiscElementsManager* LoadedOverlays() {
    MiscElementsManager* overlays = Service::UXController ? Service::UXController->MiscElementsManager.Get() : nullptr;
    return overlays && overlays->IsLoaded() ? overlays : nullptr;
}

HUD* CurrentHud() {
    return Service::UXController ? Service::UXController->HUD.Get() : nullptr;
}

}  // namespace

ScreenController::ScreenController() : cache(New<ScreenCache>()) {
    Service::ScreenController = this;
    Service::EventManager->RegisterObserver(this, EventId::UpdateScrim);
}

void ScreenController::AddScreen(ScreenBase* screen, QueueScreenBehavior subType) {
    AddScreen(screen, true, true, subType);
    ApplyHudRule(screen);
}

void ScreenController::AddScreen(UXElement* screen, bool modal, QueueScreenBehavior subType) {
    AddScreen(screen, modal, true, subType);
}

ScreenInfo* ScreenController::AddScreen(UXElement* screen, bool modal, bool visibleScrim, QueueScreenBehavior subType) {
    if (IsFatalAlert(GetHighestLevelScreen<ScreenBase>())) {
        screen->SetVisible(false);
        return nullptr;
    }
    // A cached layout is a single instance, which two screens cannot hold at once: the newcomer would wait for it in
    // vain and fail to load. The one that stands is what the player asked for again.
    if (StandingScreenOfLayout(screen)) {
        Cast<ScreenBase>(screen)->CloseNoTransition(nullptr);
        return nullptr;
    }
    auto* info = New<ScreenInfo>(screen, modal, visibleScrim, subType);
    if (MustWait(*info)) {
        AddScreenInfoToQueue(info);
        return info;
    }
    Place(info);
    screen->SetVisible(true);
    UpdateScrimAndDepths();
    if (Service::UserInputManager) {
        Service::UserInputManager->ResetLastScreenPosition();
    }
    return info;
}

// One that is closing gives the instance back in a moment, and the newcomer waits for it.
ScreenBase* ScreenController::StandingScreenOfLayout(UXElement* newcomer) const {
    const auto* screen = Cast<ScreenBase>(newcomer);
    if (!screen || !cache || !cache->IsCached(screen->AssetName())) {
        return nullptr;
    }
    const auto standsThere = [&](ScreenInfo* info) -> ScreenBase* {
        auto* other = Cast<ScreenBase>(info->Screen);
        return other && other != screen && !other->IsClosing() && other->AssetName() == screen->AssetName() ? other
                                                                                                            : nullptr;
    };
    for (ScreenInfo* info : ToPointers(screens)) {
        if (ScreenBase* other = standsThere(info)) {
            return other;
        }
    }
    for (const Ref<ScreenInfo>& info : queuedScreens) {
        if (ScreenBase* other = standsThere(info.Get())) {
            return other;
        }
    }
    return nullptr;
}

void ScreenController::ApplyHudRule(ScreenBase* screen) {
    if (CurrentHud() && !UXUtils::ShouldShowHudBehindScreen(screen->AssetName())) {
        CurrentHud()->SetVisible(false);
    }
}

bool ScreenController::MustWait(const ScreenInfo& info) const {
    // One screen in the queue is not enough to hold another back.
    return ShouldForceScreenToQueue() ||
           (info.HasQueueBehavior() && (queuedScreens.size() > 1 || IsModalDialogActive()));
}

bool ScreenController::ShouldForceScreenToQueue() const {
    return std::ranges::any_of(screens, [](const ScreenInfo* info) { return info->ShouldDefer(); });
}

bool ScreenController::ShouldDequeueScreen(const ScreenInfo& info) const {
    return !ShouldForceScreenToQueue() && !(info.HasQueueBehavior() && IsModalDialogActive());
}

void ScreenController::AddScreenInfoToQueue(ScreenInfo* info) {
    info->OnEnqueued();
    queuedScreens.emplace_back(info);
    if (auto* screen = Cast<ScreenBase>(info->Screen)) {
        screen->OnScreenAddedToQueue();
    }
}

// Under a screen that stands always on top a newcomer slides in below it, so that the screen keeps its place over what
// opens behind it: the squad panel, marked so over the planets and the war board, stays above what they open.
// While a sliding panel stands open, though, what opens is the answer to a touch on it or news for the player, and
// under the panel, or under a screen that stands on top over it, he could neither read nor answer it: it comes on top.
void ScreenController::Place(ScreenInfo* info) {
    const auto* top = GetHighestLevelScreen<ScreenBase>();
    const auto* screen = Cast<ScreenBase>(info->Screen);
    const bool outranksAll = (screen && screen->IsAlwaysOnTop) || IsFatalAlert(info->Screen) || IsPanelOpen();
    if (top && top->IsAlwaysOnTop && !outranksAll) {
        screens.insert(screens.end() - 1, info);
        return;
    }
    screens.emplace_back(info);
    Service::EventManager->SendEvent(EventId::NewTopScreen);
}

bool ScreenController::IsPanelOpen() const {
    return std::ranges::any_of(screens, [](const ScreenInfo* info) { return info->IsPersistentAndOpen(); });
}

void ScreenController::RemoveScreen(UXElement* screen) {
    std::erase_if(queuedScreens, [screen](const ScreenInfo* info) { return info->Screen == screen; });
    if (RemoveScreenHelper(screen)) {
        UpdateScrimAndDepths();
    }
    PopAndShowNextQueuedScreen();
}

bool ScreenController::RemoveScreenHelper(UXElement* screen) {
    const auto entry =
        std::ranges::find_if(screens, [screen](const ScreenInfo* info) { return info->Screen == screen; });
    if (entry == screens.end()) {
        return false;
    }
    ShiftDepths(**entry, 0);
    const bool wasOnTop = entry + 1 == screens.end();
    screens.erase(entry);
    if (wasOnTop) {
        Service::EventManager->SendEvent(EventId::NewTopScreen);
    }
    return true;
}

void ScreenController::UpdateScrimAndDepths() {
    // An observer of NewTopScreen may add a screen, and with it another scrim.
    while (scrim) {
        RemoveScreenHelper(std::exchange(scrim, nullptr)->Screen);
    }
    const auto covered = std::find_if(screens.rbegin(), screens.rend(), [](const ScreenInfo* info) {
        return info->IsModal || info->IsPersistentAndOpen();
    });
    ScreenInfo* modal = covered != screens.rend() ? covered->Get() : nullptr;
    if (MiscElementsManager* overlays = LoadedOverlays()) {
        UXElement* element = overlays->ShowScrim(modal != nullptr, !modal || modal->VisibleScrim);
        if (modal) {
            scrim = New<ScreenInfo>(element, false);
            screens.insert(std::find(screens.begin(), screens.end(), modal), scrim);
        }
    }
    AdjustDepths();
}

void ScreenController::AdjustDepths() {
    int base = 0;
    for (ScreenInfo* info : screens) {
        if (info->Screen->Root() && info->Depth != base) {
            info->ScreenPanelThickness = ShiftDepths(*info, base);
        }
        base += info->ScreenPanelThickness + 1;
    }
}

void ScreenController::PopAndShowNextQueuedScreen() {
    while (!queuedScreens.empty() && ShouldDequeueScreen(*queuedScreens.front())) {
        ScreenInfo* waiting = queuedScreens.front();
        queuedScreens.pop_front();
        auto* screen = Cast<ScreenBase>(waiting->Screen);
        if (screen && screen->IsClosing()) {
            continue;
        }
        waiting->OnDequeued();
        const ScreenInfo* added =
            AddScreen(waiting->Screen, waiting->IsModal, waiting->VisibleScrim, waiting->QueueBehavior);
        if (!added) {
            return;
        }
        if (screen) {
            // The HUD may have come back while it waited, when the screen before it began to close.
            ApplyHudRule(screen);
            screen->OnScreeenPoppedFromQueue();
        }
        if (added->QueueBehavior != QueueScreenBehavior::Default || added->IsModal) {
            return;
        }
    }
}

namespace {

// From the last to the first.
void CloseEach(const std::vector<ScreenInfo*>& infos) {
    for (auto info = infos.rbegin(); info != infos.rend(); ++info) {
        if (IsScreenAutoCloseable((*info)->Screen)) {
            Cast<ScreenBase>((*info)->Screen)->CloseNoTransition(nullptr);
        }
    }
}

}  // namespace

void ScreenController::CloseAll() {
    std::vector<ScreenInfo*> all = ToPointers(screens);
    Append(all, queuedScreens);
    std::erase_if(queuedScreens, [](const ScreenInfo* info) { return !IsFatalAlert(info->Screen); });
    CloseEach(all);
}

void ScreenController::CloseShown() {
    CloseEach(ToPointers(screens));
}

void ScreenController::HideAll() {
    for (ScreenInfo* info : ToPointers(screens)) {
        info->WasVisible = info->Screen->Visible();
        info->Screen->SetVisible(false);
    }
    // So the scrim stays away after the restore, until the stack next changes.
    if (scrim) {
        scrim->WasVisible = false;
    }
}

void ScreenController::RestoreVisibilityToAll() {
    for (const ScreenInfo* info : ToPointers(screens)) {
        info->Screen->SetVisible(info->WasVisible);
    }
}

void ScreenController::RecalculateHudVisibility() {
    HUD* hud = CurrentHud();
    if (!hud || !hud->ReadyToToggleVisiblity()) {
        return;
    }
    const bool shows = std::ranges::none_of(screens, [](const ScreenInfo* info) {
        const auto* screen = Cast<ScreenBase>(info->Screen);
        return screen && (screen->IsClosing() ? UXUtils::ShouldHideHudAfterClosingScreen(screen->AssetName())
                                              : !UXUtils::ShouldShowHudBehindScreen(screen->AssetName()));
    });
    if (hud->Visible() != shows) {
        hud->SetVisible(shows);
    }
}

void ScreenController::RecalculateCurrencyTrayVisibility() {
    MiscElementsManager* overlays = LoadedOverlays();
    if (!overlays) {
        return;
    }
    overlays->DetachCurrencyTray();
    for (UXElement* element : ScreensFromTop()) {
        if (auto* screen = Cast<ScreenBase>(element); screen && screen->IsLoaded() && screen->ShowCurrencyTray()) {
            screen->UpdateCurrencyTrayAttachment();
            return;
        }
    }
}

std::vector<UXElement*> ScreenController::ScreensFromTop() const {
    std::vector<UXElement*> elements;
    for (auto info = screens.rbegin(); info != screens.rend(); ++info) {
        elements.push_back((*info)->Screen);
    }
    return elements;
}

UXFactory* ScreenController::FindFactoryWith(const std::string& elementName) const {
    for (UXElement* screen : ScreensFromTop()) {
        if (auto* factory = Cast<UXFactory>(screen); factory && factory->HasElement(elementName)) {
            return factory;
        }
    }
    return nullptr;
}

bool ScreenController::IsModalDialogActive() const {
    return std::ranges::any_of(screens, [](const ScreenInfo* info) { return info->IsModal; });
}

bool ScreenController::IsFatalAlertActive() const {
    return std::ranges::any_of(ScreensFromTop(), IsFatalAlert);
}

int ScreenController::GetNumEpisodeWidgetOverlappingScreens() const {
    return static_cast<int>(std::ranges::count_if(screens, [](const ScreenInfo* info) {
        const auto* screen = Cast<ScreenBase>(info->Screen);
        return screen && screen->overlapsEpisodeWidget;
    }));
}

void ScreenController::LogAllScreens() const {
    for (const UXElement* screen : ScreensFromTop()) {
        Service::Logger->Warn(Concat("Active Screen: ", screen->RootName()));
    }
}

void ScreenController::PreloadAndCacheScreens(Delegate<void(const Cookie& cookie)> onComplete, const Cookie& cookie) {
    cache->PreloadAndCacheScreens(std::move(onComplete), cookie);
}

ScreenCache* ScreenController::Cache() const {
    return cache;
}

EatResponse ScreenController::OnEvent(EventId id, const Cookie&) {
    if (id == EventId::UpdateScrim) {
        UpdateScrimAndDepths();
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
