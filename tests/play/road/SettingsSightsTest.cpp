#include "game/core/Service.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/staticdata/text/Lang.h"
#include "game/views/fx/audio/AudioManager.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

// What a newcomer meets in the settings of a machine that has no games service account and one language: each
// button that leads to what the machine lacks says so, and the game plays on as it was.
class SettingsSights : public HomeBase {
protected:
    bool Shows(const std::string& text) const {
        const std::vector<std::string> texts = game.VisibleTexts();
        return std::ranges::find(texts, text) != texts.end();
    }
};

TEST_F(SettingsSights, TheGamesServiceAndTheLanguagesSayWhatThisMachineLacks) {
    game.Tap("ButtonSettings");
    game.Advance(1s);
    const std::string connected = Service::Lang->Get("SETTINGS_CONNECTED");
    EXPECT_EQ(game.TextOf("LabelBtnGoogle"), connected);
    const std::pair<const char*, const char*> buttons[] = {
        {"BtnGoogle", "SETTINGS_NO_GAMES_SERVICE"},
        {"BtnAchievements", "SETTINGS_NO_ACHIEVEMENTS"},
    };
    for (const auto& [button, message] : buttons) {
        SCOPED_TRACE(button);
        game.Tap(button);
        game.WaitUntil([&] { return Shows(Service::Lang->Get(message)); }, "the alert", 5s);
        game.Screenshot(Concat("sight-settings-", button));
        game.Tap("BtnClose");
        game.Advance(1s);
        EXPECT_FALSE(Shows(Service::Lang->Get(message)));
        EXPECT_TRUE(Service::GameIdleController->Enabled);
        EXPECT_GT(Service::AudioManager->GetVolume(AudioCategory::Effect), 0.0f);
    }
    EXPECT_EQ(game.TextOf("LabelBtnGoogle"), connected);

    game.Tap("BtnLanguage");
    game.Advance(0.5s);
    game.Screenshot("sight-settings-languages");
    const Lang* lang = Service::Lang;
    EXPECT_TRUE(Shows(lang->Get("SETTINGS_NO_OTHER_LANGUAGE", lang->GetDisplayLanguage(lang->Locale()))));
}

}  // namespace
}  // namespace kelvos
