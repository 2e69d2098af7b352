#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// Where the war button leads when there is no war: it says whether the player can begin one, and its button
// sends a squadless player to find a squad or a leader to choose the war party.
class SquadWarStartScreen final : public ClosableScreen {
public:
    static constexpr const char* WAR_START_TEXTURE_ASSET = "gui_textures_squadwar_start";
    static constexpr const char* TITLE = "WAR_START_TITLE";
    static constexpr const char* DESCRIPTION_OFFICER = "WAR_START_DESCRIPTION_OFFICER";
    static constexpr const char* DESCRIPTION_OFFICER_INELIGIBLE = "WAR_START_DESCRIPTION_OFFICER_INELIGIBLE";
    static constexpr const char* DESCRIPTION_NONOFFICER = "WAR_START_DESCRIPTION_NONOFFICER";
    static constexpr const char* DESCRIPTION_NOSQUAD = "WAR_START_DESCRIPTION_NOSQUAD";
    static constexpr const char* BUTTON_TEXT_OFFICER = "WAR_START_BUTTON_TEXT";
    static constexpr const char* BUTTON_TEXT_NONOFFICER = "WAR_START_BUTTON_TEXT_NONOFFICER";
    static constexpr const char* BUTTON_TEXT_NOSQUAD = "WAR_START_BUTTON_TEXT_NOSQUAD";

    SquadWarStartScreen();

    bool WantTransitions() const override { return false; }
    void OnScreenLoaded() override;

private:
    void LogMemberAttemptingWarStart(int32_t hqLevel) const;
    void OnNextButtonClicked(UXButton* button);

    const ElementScope ui{this};
};

}  // namespace kelvos
