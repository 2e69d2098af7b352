/*
 * Declares the war board's flyout, one element with two sets of options, of which the top set
 * serves participants and the bottom set buff bases. Callers select something through the Show
 * methods and take it back with Hide(); the private click handlers act on whatever is selected at
 * that time.
 */
#pragma once

#include "game/squadwar/board/SquadWarBoardElements.h"

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class SquadWarBuffBaseData;
class SquadWarParticipantState;
class UXButton;
class UXCheckbox;
class UXLabel;

// The options of what is selected on the war board: next to a participant's building, scouting and the
// participant's details; next to a buff base of the war screen's strip, the same for the base.
class SquadWarFlyout final : public AbstractSquadWarBoardElement {
public:
    static constexpr const char* ASSET_NAME = "gui_squadwar_flyout";
    static constexpr const char* SHOW_TOP = "ShowTop";
    static constexpr const char* SHOW_BOTTOM = "ShowBottom";
    // Serves both as the name of the hidden animation state and as the trigger that leads to it.
    static constexpr const char* OFF = "Off";
    // In both sets option 1 is scouting and option 2 the details.
    static constexpr const char* TOP_OPTION_1_BUTTON = "BtnOption1Top";
    static constexpr const char* TOP_OPTION_1_LABEL = "LabelOption1Top";
    static constexpr const char* TOP_OPTION_2_BUTTON = "BtnOption2Top";
    static constexpr const char* TOP_OPTION_2_LABEL = "LabelOption2Top";
    static constexpr const char* BOTTOM_OPTION_1_BUTTON = "BtnOption1Bottom";
    static constexpr const char* BOTTOM_OPTION_1_LABEL = "LabelOption1Bottom";
    static constexpr const char* BOTTOM_OPTION_2_BUTTON = "BtnOption2Bottom";
    static constexpr const char* BOTTOM_OPTION_2_LABEL = "LabelOption2Bottom";
    static constexpr const char* INFO = "context_Info";
    static constexpr const char* SCOUT = "SCOUT";
    static constexpr const char* SHOW_SOUND = "sfx_ui_squadwar_flyout";

    SquadWarFlyout();

    void OnScreenLoaded(const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;
    void Destroy() override;

    // True for any record with the same member id, not just for the very object that was passed
    // in.
    bool IsShowingParticipantOptions(const SquadWarParticipantState* state) const;
    bool IsShowingBuffBaseOptions(const SquadWarBuffBaseData* data) const;
    void ShowParticipantOptions(engine::SceneObject* building, SquadWarParticipantState* state);
    void ShowBuffBaseOptions(UXCheckbox* checkBox, SquadWarBuffBaseData* data);
    // Clears both selections, so OpponentState() and BuffBaseData() return null afterwards.
    void Hide();
    void PlayShowAudioClip();
    // Static, as it looks up the war screen itself; it does nothing if none is open, and it does
    // not hide the flyout.
    static void CloseWarScreen();

    SquadWarParticipantState* OpponentState() const { return opponentState; }
    SquadWarBuffBaseData* BuffBaseData() const { return buffBaseData; }

private:
    void OnScoutMemberClicked(UXButton* button);
    void OnMemberInfoClicked(UXButton* button);
    void OnScoutBuffBaseClicked(UXButton* button);
    void OnBuffBaseInfoClicked(UXButton* button);
    void ShowAnimation(const char* trigger, const char* otherTrigger);
    static void ShowScoutAvailability(UXButton* button, UXLabel* label, bool canScout);
    void ObserveFrames(bool observe);

    // At most one of these two is set once a Show method has returned; with neither set, the scout
    // handlers do nothing.
    Ref<SquadWarParticipantState> opponentState;
    Ref<SquadWarBuffBaseData> buffBaseData;
    Ref<UXButton> scoutMemberButton;
    Ref<UXLabel> scoutMemberLabel;
    Ref<UXButton> scoutBuffBaseButton;
    Ref<UXLabel> scoutBuffBaseLabel;
    // True while this object is registered for frame updates; changed by ObserveFrames() alone.
    bool observingFrames = false;
};

}  // namespace kelvos
