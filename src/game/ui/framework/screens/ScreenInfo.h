#pragma once

namespace kelvos {

class UXElement;

enum class QueueScreenBehavior {
    Default,
    // Waits while a modal screen is up, or more than one screen is already
    // waiting.
    Queue,
    // Makes every later screen wait until this one has gone.
    DeferTillClosed,
    QueueAndDeferTillClosed,
};

// One entry of the screen stack or of its queue.
class ScreenInfo final : public Object {
public:
    ScreenInfo(UXElement* screen, bool modal, bool visibleScrim = true,
               QueueScreenBehavior behavior = QueueScreenBehavior::Default);

    void OnEnqueued();
    void OnDequeued();
    bool HasQueueBehavior() const;
    bool ShouldDefer() const;
    bool CanShowMoreScreens() const;
    bool IsPersistentAndOpen() const;

    Ref<UXElement> Screen;
    // What is now added to the authored depths of the screen's panels.
    int Depth = 0;
    // The largest authored depth among those panels.
    int ScreenPanelThickness = 0;
    bool IsModal;
    bool VisibleScrim;
    bool WasVisible = true;
    QueueScreenBehavior QueueBehavior;
};

}  // namespace kelvos
