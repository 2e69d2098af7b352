#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXTween.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/input/IUserInputObserver.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos::engine {
class ClipPlayer;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

// A text that recedes into space on the scene camera, with a skip button; it swallows all other input.
// The game's intro and the story's chapter openings are both of this kind.
class CrawlAnimation : public UXFactory, public virtual IViewFrameTimeObserver, public virtual IUserInputObserver {
public:
    // Ends the crawl; only the first call counts.
    void FinishUp(bool didSkip);

    void OnViewFrameTime(float dt) override;
    EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int32_t id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;

protected:
    // String ids.
    struct Texts {
        std::string chapterNumber;
        std::string chapterName;
        std::string body;
    };

    // Calls back when the layout has loaded, or has failed to.
    CrawlAnimation(Texts texts, UXFactoryLoadDelegate onLoaded, const Cookie& cookie);

    void OnCreated() override;
    virtual void OnFinishing(bool didSkip) = 0;

    // Without the layout's animation this finishes at once.
    void StartCrawl(EventId startedEvent);
    void StopCrawl();
    void UnloadLayout();
    void TakeOverCameras();
    bool IsCrawling() const { return modifiedCameras && animating && !finishing; }

private:
    void OnLayoutLoaded();
    void SetTexts();
    void PlaceSkipButton();

    Texts texts;
    UXFactoryLoadDelegate onLoadedCallback;
    Cookie onLoadedCookie;
    AssetHandle assetHandle{};
    Ref<engine::ClipPlayer> animation;
    Rect skipArea;
    Vec2 lastScreenPosition;
    float oldNearClipPlane = 0.0f;
    bool animating = false;
    bool finishing = false;
    bool modifiedCameras = false;
};

}  // namespace kelvos
