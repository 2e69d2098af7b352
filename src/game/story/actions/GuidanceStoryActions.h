#pragma once

#include "game/core/IEventObserver.h"
#include "game/story/StoryAction.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"

namespace kelvos {

class SmartEntity;
class StoryActionVO;
class TroopTrainingScreen;
class UXButton;

// The story actions that points the player at what to press, and keeps everything else out of reach.

// Highlights one button with an arrow, lets only it be pressed, and completes once it was. Whatever ends
// it, it reports once and leaves nothing behind: no observer, no swapped handler, no narrowed input.
class CircleButtonStoryAction final : public AbstractStoryAction, public virtual IEventObserver {
public:
    static constexpr const char* PERSIST = "persist";

    CircleButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    // Finds the element and highlights it; runs again when its screen may have rebuilt it.
    void Highlight();
    UXElement* FindElement() const;
    void Adopt(UXElement* element);
    void TakeOverHandler();
    void RestoreHandler();
    void Listen(std::initializer_list<EventId> ids);
    void Release();
    void Finish();
    void OnButtonClicked(UXButton* clicked);
    void OnToggleSelected(UXCheckbox* changed, bool selected);
    void StartHiding();

    std::string elementName;
    std::string arrowPosition;
    bool persist = false;
    Ref<UXButton> button;
    Ref<UXCheckbox> toggle;
    UXButtonClickedDelegate ownClick;
    UXCheckboxSelectedDelegate ownSelect;
    bool handlerTaken = false;
    bool inputNarrowed = false;
    bool hidingStarted = false;
    bool letGo = false;
    bool finished = false;
    std::vector<EventId> listening;
};

// Hides the button highlight.
class ClearButtonCircleStoryAction final : public AbstractStoryAction {
public:
    ClearButtonCircleStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Outlines a building, pans to it and lets only it be touched.
class CircleBuildingStoryAction final : public AbstractStoryAction {
public:
    CircleBuildingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

    // The first building whose key is the id, in any case; null when there is none.
    static SmartEntity* FindBuilding(const std::string& buildingId);

private:
    std::string buildingId;
};

// Removes a building's outline.
class ClearBuildingHighlightStoryAction final : public AbstractStoryAction {
public:
    ClearBuildingHighlightStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string buildingId;
};

// Highlights a rectangle of board cells.
class CircleRegionStoryAction final : public AbstractStoryAction {
public:
    CircleRegionStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    int32_t boardX = 0;
    int32_t boardZ = 0;
    int32_t width = 0;
    int32_t depth = 0;
};

// Lets only a grid's items and one button be touched. Once it holds them, the story stays here.
class HighlightAreaStoryAction final : public AbstractStoryAction {
public:
    HighlightAreaStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;

private:
    std::string gridName;
    std::string buttonName;
    bool holding = false;
};

// Shows the finger over a board point, or the arrow at a point of the screen.
class PressHereStoryAction final : public AbstractStoryAction {
public:
    PressHereStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool screen);
    void Prepare() override;
    void Execute() override;

private:
    float x = 0.0f;
    float z = 0.0f;
    bool screen;
};

// Hides the finger and the arrow.
class ClearPressHereStoryAction final : public AbstractStoryAction {
public:
    ClearPressHereStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Shows a line of instruction.
class ShowInstructionStoryAction final : public AbstractStoryAction {
public:
    ShowInstructionStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string stringId;
    // Both 0: the line stays until it is hidden.
    float showTime = 0.0f;
    float fadeTime = 0.0f;
};

// Removes every line of instruction.
class HideInstructionStoryAction final : public AbstractStoryAction {
public:
    HideInstructionStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Denies all input.
class DisableClicksStoryAction final : public AbstractStoryAction {
public:
    DisableClicksStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Allows all input again.
class EnableClicksStoryAction final : public AbstractStoryAction {
public:
    EnableClicksStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Stops a grid from scrolling.
class DisableGridScrollingStoryAction final : public AbstractStoryAction {
public:
    DisableGridScrollingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string name;
};

// Lets a grid scroll again.
class EnableGridScrollingStoryAction final : public AbstractStoryAction {
public:
    EnableGridScrollingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string name;
};

// Shows exactly the named parts of the HUD.
class ConfigureControlsStoryAction final : public AbstractStoryAction {
public:
    ConfigureControlsStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;

private:
    std::string name;
};

// Shows or hides one element.
class ShowUIElementStoryAction final : public AbstractStoryAction {
public:
    ShowUIElementStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show);
    void Prepare() override;
    void Execute() override;

private:
    std::string elementName;
    bool show;
};

// Marks the troop to train on the training screen and freezes the rest of it.
class TrainingInstructionsStoryAction final : public AbstractStoryAction, public virtual IEventObserver {
public:
    TrainingInstructionsStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void TryApply();
    void Apply(TroopTrainingScreen* screen);

    std::string troopUid;
    int32_t count = 0;
    bool waitingForScreen = false;
};

}  // namespace kelvos
