#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// The first screen that a player without a squad sees at the squad building: a picture, a word on squads, and
// the ways on, founding one or joining one.
class SquadIntroScreen final : public ClosableScreen {
public:
    static constexpr const char* ASSET_NAME = "gui_squad_intro";
    static constexpr const char* TEXTURE_ROVUZ = "SquadIntro_r";
    static constexpr const char* TEXTURE_EMPIRE = "SquadIntro_e";

    SquadIntroScreen();

    void OnScreenLoaded() override;
    void InitButtons() override;

private:
    void OnCreateClicked(UXButton* button);
    void OnJoinClicked(UXButton* button);

    const ElementScope ui{this};
};

}  // namespace kelvos
