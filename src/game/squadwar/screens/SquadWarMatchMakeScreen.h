#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// Says that the squad waits for an opponent, and lets a leader call the search off after a second question.
class SquadWarMatchMakeScreen final : public ClosableScreen {
public:
    static constexpr const char* GUI_TEXTURES_CANCEL_MATCHMAKING = "gui_textures_cancel_matchmaking";
    static constexpr const char* WAR_MATCHMAKE_TITLE = "WAR_MATCHMAKE_TITLE";
    static constexpr const char* WAR_MATCHMAKE_TEXT = "WAR_MATCHMAKE_TEXT";
    static constexpr const char* WAR_MATCHMAKE_CANCEL_CONFIRM_TEXT = "WAR_MATCHMAKE_CANCEL_CONFIRM_TEXT";
    static constexpr const char* WAR_CANCEL_MATCHMAKE = "WAR_CANCEL_MATCHMAKE";
    static constexpr const char* WAR_CANCEL_MATCHMAKE_BACK = "WAR_CANCEL_MATCHMAKE_BACK";
    static constexpr const char* WAR_OK_STRING = "WAR_OK";

    SquadWarMatchMakeScreen();

    void OnScreenLoaded() override;
    void Refresh();

private:
    void OnCancelButtonClicked(UXButton* button);
    void OnBackClicked(UXButton* button);
    void OnConfirmClicked(UXButton* button);

    const ElementScope ui{this};
    // The question whether to cancel is showing.
    bool finalConfirm = false;
};

}  // namespace kelvos
