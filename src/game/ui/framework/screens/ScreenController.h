#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/screens/ScreenInfo.h"

namespace kelvos {

class ScreenBase;
class ScreenCache;
class UXElement;
class UXFactory;

// The screen stack. It orders the HUD, the screens and the scrim, gives each a
// band of panel depths, and holds back the screens that have to wait.
class ScreenController final : public Object, public virtual IEventObserver {
public:
    ScreenController();

    // Modal, and hides the HUD unless the screen's UI type record keeps it. A screen of a cached layout asked for
    // while one of that layout stands is closed at once, and the one that stands is shown.
    void AddScreen(ScreenBase* screen, QueueScreenBehavior subType = QueueScreenBehavior::Default);
    // These leave the HUD alone. The last answers null when a fatal alert refuses
    // the screen, or when one of its cached layout stands.
    void AddScreen(UXElement* screen, bool modal, QueueScreenBehavior subType = QueueScreenBehavior::Default);
    ScreenInfo* AddScreen(UXElement* screen, bool modal, bool visibleScrim,
                          QueueScreenBehavior subType = QueueScreenBehavior::Default);
    // Screens call this as they are destroyed; to get rid of one, close it.
    void RemoveScreen(UXElement* screen);

    // Spares the HUD, persistent screens and fatal alerts.
    void CloseAll();
    // As CloseAll, but only the screens on show: those waiting in the queue still come up after them.
    void CloseShown();
    void HideAll();
    void RestoreVisibilityToAll();
    void RecalculateHudVisibility();
    void RecalculateCurrencyTrayVisibility();
    void AdjustDepths();

    template <typename T>
    T* GetHighestLevelScreen() const {
        for (UXElement* screen : ScreensFromTop()) {
            if (T* match = dynamic_cast<T*>(screen)) {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    T* FindElement(const std::string& elementName) const {
        UXFactory* factory = FindFactoryWith(elementName);
        return factory ? factory->GetElement<T>(elementName) : nullptr;
    }

    template <typename T>
    T* FindElementByWildcardMatch(const std::string& partialName) const {
        for (UXElement* screen : ScreensFromTop()) {
            auto* factory = dynamic_cast<UXFactory*>(screen);
            if (T* match = factory ? factory->GetElementByWildcardMatch<T>(partialName) : nullptr) {
                return match;
            }
        }
        return nullptr;
    }

    std::vector<UXElement*> ScreensFromTop() const;
    bool IsModalDialogActive() const;
    bool IsFatalAlertActive() const;
    int GetNumEpisodeWidgetOverlappingScreens() const;
    void LogAllScreens() const;

    void PreloadAndCacheScreens(Delegate<void(const Cookie& cookie)> onComplete, const Cookie& cookie = {});
    ScreenCache* Cache() const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    UXFactory* FindFactoryWith(const std::string& elementName) const;
    void ApplyHudRule(ScreenBase* screen);
    ScreenBase* StandingScreenOfLayout(UXElement* newcomer) const;
    bool MustWait(const ScreenInfo& info) const;
    bool ShouldForceScreenToQueue() const;
    bool ShouldDequeueScreen(const ScreenInfo& info) const;
    void AddScreenInfoToQueue(ScreenInfo* info);
    void Place(ScreenInfo* info);
    // Whether a sliding panel stands open or is opening.
    bool IsPanelOpen() const;
    bool RemoveScreenHelper(UXElement* screen);
    void UpdateScrimAndDepths();
    void PopAndShowNextQueuedScreen();

    // From the bottom to the top.
    std::vector<Ref<ScreenInfo>> screens;
    std::deque<Ref<ScreenInfo>> queuedScreens;
    // The scrim's entry, directly below the top-most modal one.
    Ref<ScreenInfo> scrim;
    Ref<ScreenCache> cache;
};

}  // namespace kelvos
