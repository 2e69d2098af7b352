#pragma once

#include "game/core/time/TimeObservers.h"

namespace kelvos {

class EventTickerObject;
class UXButton;
class UXElement;
class UXFactory;
class UXLabel;
class UXSprite;

// The strip of up to four tappable lines that reports raids, the squad war and conflicts. It rolls
// a list of statuses through its lines; MiscElementsManager decides what the list holds.
class EventTickerView final : public Object, public virtual IViewFrameTimeObserver {
public:
    static constexpr int TOTAL_EVENT_TICKER_COUNT = 4;

    explicit EventTickerView(UXFactory* factory);

    // Replaces the status at `index`, or appends when the list is not that long.
    void StoreTickerObject(EventTickerObject* status, int index);
    EventTickerObject* GetTickerObject(int index) const;
    void UpdateTickerObject(int tickerViewIndex, int tickerDataObjectIndex);

    void SetTitleText(const std::string& text);
    void SetLabelText(const std::string& text, int index);
    void SetLabelTextColor(const Color& color, int index);
    void SetButtonOnClicked(Delegate<void(UXButton*)> onClicked, int index);
    void SetButtonTag(const Cookie& tag, int index);
    void SetBgSpriteTickerColor(const Color& color);

    void AnimateStatusTitleText();
    // Reveals that many lines. The first count above 0 holds for the life of the view.
    void AnimateTickerAtIndex(int index);
    void AnimateTickerBgAtIndex(int index);
    void DestroyElements();
    void OnViewFrameTime(float dt) override;

    Color DefaultTickerBgColor;

private:
    static constexpr float ANIM_SHOW_INTERVAL_TIME_IN_SECONDS = 3.0f;

    void SetTrigger(const std::string& trigger);
    void RestartRolling();

    Weak<UXFactory> factory;
    Ref<UXElement> elementTicker;
    Ref<UXElement> elementStatus;
    Ref<UXLabel> labelStatusTitle;
    Ref<UXSprite> elementBgSprite;
    std::array<Ref<UXLabel>, TOTAL_EVENT_TICKER_COUNT> tickerLabels;
    std::array<Ref<UXButton>, TOTAL_EVENT_TICKER_COUNT> tickerButtons;
    std::vector<Ref<EventTickerObject>> tickerDataObjects;
    bool animatedTickerTitle = false;
    bool isAnimating = false;
    float currentViewFrameTimeElapsed = 0;
    int currentTickerViewIndex = 0;
    int currentTickerDataObjectIndex = 0;
    int maxTickerViewsUsed = 0;
};

}  // namespace kelvos
