#pragma once

#include "game/story/StoryAction.h"

namespace kelvos {

class StoryActionVO;

// The story actions that points the player at what to press, and keeps everything else out of reach.

// Highlights one button with an arrow, lets only it be pressed, and completes once it was.
class CircleButtonStoryAction final : public AbstractStoryAction {
public:
    CircleButtonStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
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
};

// Removes a building's outline.
class ClearBuildingHighlightStoryAction final : public AbstractStoryAction {
public:
    ClearBuildingHighlightStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Highlights a rectangle of board cells.
class CircleRegionStoryAction final : public AbstractStoryAction {
public:
    CircleRegionStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Lets only a grid's items and one button be touched.
class HighlightAreaStoryAction final : public AbstractStoryAction {
public:
    HighlightAreaStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

// Shows the finger over a board point, or the arrow at a point of the screen.
class PressHereStoryAction final : public AbstractStoryAction {
public:
    PressHereStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool screen);
    void Prepare() override;
    void Execute() override;

private:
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
};

// Lets a grid scroll again.
class EnableGridScrollingStoryAction final : public AbstractStoryAction {
public:
    EnableGridScrollingStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Shows exactly the named parts of the HUD.
class ConfigureControlsStoryAction final : public AbstractStoryAction {
public:
    ConfigureControlsStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
};

// Shows or hides one element.
class ShowUIElementStoryAction final : public AbstractStoryAction {
public:
    ShowUIElementStoryAction(StoryActionVO* vo, IStoryReactor* parent, bool show);
    void Prepare() override;
    void Execute() override;

private:
    bool show;
};

// Marks the troop to train on the training screen and freezes the rest of it.
class TrainingInstructionsStoryAction final : public AbstractStoryAction {
public:
    TrainingInstructionsStoryAction(StoryActionVO* vo, IStoryReactor* parent);
    void Prepare() override;
    void Execute() override;
    void Destroy() override;
};

}  // namespace kelvos
