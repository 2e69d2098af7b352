#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

// Announces how a finished war went, with faction art, an animation and a stinger; its one button collects the
// war's reward, and the war manager closes it once the crate has been shown.
class SquadWarEndCelebrationScreen final : public ClosableScreen {
public:
    static constexpr int32_t RESULT_LOSS = -1;
    static constexpr int32_t RESULT_DRAW = 0;
    static constexpr int32_t RESULT_WIN = 1;

    static constexpr const char* ANIM_WIN_EMPIRE = "ShowWinEmpire";
    static constexpr const char* ANIM_WIN_ROVUZ = "ShowWinRovuz";
    static constexpr const char* ANIM_LOSS = "ShowLoss";
    static constexpr const char* ANIM_DRAW = "ShowDraw";
    static constexpr const char* ANIM_DRAW_SF = "ShowDrawSF";
    static constexpr const char* ANIM_CLOSE = "Close";

    static constexpr const char* LABEL_TITLE = "LabelTitlePrimarySquadWarEndCeleb";
    static constexpr const char* LABEL_SECONDARY_MESSAGE = "LabelTitleSecondarySquadWarEndCeleb";
    static constexpr const char* LABEL_REWARD_MESSAGE = "LabelRewardSquadWarEndCeleb";
    static constexpr const char* LABEL_COLLECT = "LabelCollectSquadWarEndCeleb";
    static constexpr const char* BUTTON_COLLECT = "BtnCollectSquadWarEndCeleb";
    static constexpr const char* SPRITE_RESULT_WIN_LOSS = "TextureFactionIconSquadWarEndCeleb";
    static constexpr const char* SPRITE_RESULT_DRAW_EMPIRE = "TextureDrawIconEmpireSquadWarEndCeleb";
    static constexpr const char* SPRITE_RESULT_DRAW_ROVUZ = "TextureDrawIconRovuzSquadWarEndCeleb";
    static constexpr const char* TEXTURE_REWARD_EMPIRE = "squadwars_end_celeb_empire";
    static constexpr const char* TEXTURE_REWARD_ROVUZ = "squadwars_end_celeb_rovuz";

    SquadWarEndCelebrationScreen(int32_t result, FactionType playerFaction, std::string playerSquadName,
                                 bool sameFaction);

    bool WantTransitions() const override { return false; }
    void OnScreenLoaded() override;
    void PlayCloseAnimation();

private:
    void ResetAllTriggers();
    void OnCollectButtonClicked(UXButton* button);

    const ElementScope ui{this};
    int32_t squadWarResult;
    FactionType playerFaction;
    std::string playerSquadName;
    bool sameFaction;
    // Once the reward's claim is on its way: the back key, which leads to the same handler, claims nothing more.
    bool collecting = false;
};

}  // namespace kelvos
