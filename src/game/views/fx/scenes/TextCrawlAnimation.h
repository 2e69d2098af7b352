#pragma once

#include "game/ui/framework/elements/UXFactory.h"
#include "game/views/camera/input/BackButtonManager.h"
#include "game/views/fx/scenes/CrawlAnimation.h"

namespace kelvos {

// The opening of a story chapter, which ends at home.
class TextCrawlAnimation final : public CrawlAnimation, public virtual IBackButtonHandler {
public:
    // The three texts are string ids.
    TextCrawlAnimation(const std::string& chapterNumber, const std::string& chapterName, const std::string& chapterBody,
                       UXFactoryLoadDelegate onLoadingComplete, const Cookie& cookie,
                       Delegate<void()> onAnimationComplete);

    void Start();

    bool HandleBackButtonPress() override;
    void OnViewFrameTime(float dt) override;

private:
    void OnFinishing(bool didSkip) override;
    void OnBackHome();

    Delegate<void()> onAnimationCompleteCallback;
};

}  // namespace kelvos
