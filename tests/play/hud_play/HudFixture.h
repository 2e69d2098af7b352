#pragma once

#include "game/board/BuildingController.h"
#include "game/core/Service.h"
#include "game/startup/states/EditStates.h"
#include "game/ui/framework/screens/UXController.h"
#include "support/GameHarness.h"
#include "support/PlayerEdits.h"

namespace kelvos {

class HUD;
class MiscElementsManager;

// The starter base, with short ways to the HUD and to what it shows.
class HudTest : public testing::Test {
protected:
    using Names = std::vector<std::string>;

    static HUD* Hud() { return Service::UXController->HUD; }
    static MiscElementsManager* Overlays() { return Service::UXController->MiscElementsManager; }

    // Those of the HUD's main controls that are on the screen.
    Names ShownControls() const {
        Names shown;
        for (const char* name :
             {"PlayerInfo", "OpponentInfo", "Currency", "Shield", "ButtonBattle", "ButtonStore", "ButtonLog",
              "ButtonSettings", "ButtonHome", "ButtonExitEdit", "BtnActivateStash", "BtnSaveLayout", "AvailableLoot",
              "TroopsGrid", "ButtonNextBattle", "ButtonEndBattle", "DamageStars", "ReplayControls"}) {
            if (game.IsShown(name)) {
                shown.emplace_back(name);
            }
        }
        return shown;
    }

    void Select(const std::string& key) {
        Service::BuildingController->EnsureDeselectSelectedBuilding();
        Service::BuildingController->SetSelectedBuilding(game.Entity(key));
        game.Advance(0.6s);
    }

    void TapContextButton(const std::string& id) { game.Tap("ButtonContext (ButtonContextParent_" + id + ")"); }

    // From editing into the layout tool, past its introduction.
    void OpenLayoutTool() {
        game.Tap("BtnActivateStash");
        game.WaitForState<BaseLayoutToolState>();
        game.Tap("BtnPrimary");
        game.Advance(1s);
    }

    // From home, by moving the headquarters, into editing and on into the layout tool.
    void OpenLayoutToolFromHome() {
        Select(game.KeyOf("HQ"));
        TapContextButton("Move");
        game.WaitForState<EditBaseState>();
        OpenLayoutTool();
    }

    // By the Kobit hut's button, answering yes.
    void HireKobitAtTheHut() {
        Select(game.KeyOf("KobitHut"));
        TapContextButton("Buy_Kobit");
        game.Advance(1s);
        game.Tap("BtnPrimary_2option");
        game.Advance(1s);
    }

    bool Says(std::string_view text) const {
        return std::ranges::any_of(game.VisibleTexts(),
                                   [text](const std::string& shown) { return Text::Contains(shown, text); });
    }

    GameHarness game;
};

}  // namespace kelvos
