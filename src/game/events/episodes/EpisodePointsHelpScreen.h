/*
 * Declares a full-screen help page that holds its own texts and icon record, so it does not keep
 * the panel.
 */
#pragma once

#include "game/ui/framework/screens/ClosableScreen.h"

namespace kelvos {

class EpisodePanelVO;
class TextureVO;

// Tells how an episode's points are earned.
class EpisodePointsHelpScreen final : public ClosableScreen {
public:
    explicit EpisodePointsHelpScreen(EpisodePanelVO* panel);

    bool IsFullScreen() const override { return true; }
    void OnScreenLoaded() override;

private:
    // Null when the panel's icon has no texture record.
    Ref<TextureVO> iconTexture;
    std::string title;
    std::string body;
    std::string palette;
};

}  // namespace kelvos
