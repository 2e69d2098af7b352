/*
 * Plays a text animation on the UX scene camera and ends it when the clip runs out or the skip
 * corner is released. Creation loads the layout and reports back through the stored delegate; a
 * subclass then calls StartCrawl, which takes over cameras, input and frame time. The end is
 * reported through OnFinishing, and StopCrawl gives the scene camera and the observers back. The
 * flags animating, finishing and modifiedCameras record how far this has come, so that cleanup
 * matches what was set up.
 */
#include "game/views/fx/scenes/CrawlAnimation.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/EngineObject.h"

namespace kelvos {

namespace {

constexpr const char* CRAWL_LAYOUT = "gui_introAnimation";
constexpr float CRAWL_FIELD_OF_VIEW = 90.0f;
constexpr float CRAWL_NEAR_CLIP_PLANE = 0.01f;

}  // namespace

CrawlAnimation::CrawlAnimation(Texts texts, UXFactoryLoadDelegate onLoaded, const Cookie& cookie)
    : UXFactory(Service::CameraManager->UXSceneCamera()),
      texts(std::move(texts)),
      onLoadedCallback(std::move(onLoaded)),
      onLoadedCookie(cookie) {}

void CrawlAnimation::OnCreated() {
    UXFactory::OnCreated();
    SetVisible(false);
    Load(assetHandle, CRAWL_LAYOUT, Bind(this, &CrawlAnimation::OnLayoutLoaded),
         Bind(this, &CrawlAnimation::OnLayoutLoaded));
}

void CrawlAnimation::OnLayoutLoaded() {
    if (IsLoaded()) {
        animation = Root()->GetComponent<engine::ClipPlayer>();
        if (animation) {
            // The clip must wait for StartCrawl, which plays it once the cameras and the skip
            // button are set.
            animation->PlayAutomatically = false;
        }
        SetTexts();
    }
    onLoadedCallback(onLoadedCookie);
}

void CrawlAnimation::SetTexts() {
    Lang* lang = Service::Lang;
    GetElement<UXLabel>("LabelChapterNumber")->SetText(lang->Get(texts.chapterNumber));
    GetElement<UXLabel>("LabelChapterName")->SetText(lang->Get(texts.chapterName));
    auto* body = GetElement<UXLabel>("LabelBody");
    body->SetText(LangUtils::ProcessStringWithNewlines(lang->Get(texts.body)));
    body->UseFontSharpening = false;
    GetElement<UXLabel>("LabelBtnSkipIntro")->SetText(lang->Get("s_SKIP"));
    // A substring search: the locale counts as listed wherever it occurs in VO_BLACKLIST.
    if (GameConstants::VO_BLACKLIST.find(lang->Locale()) != std::string::npos) {
        GetElement<UXSprite>("logo")->SetVisible(false);
    }
}

void CrawlAnimation::StartCrawl(EventId startedEvent) {
    // Ends a crawl that is still running. That also clears the animation, so such a second start
    // goes straight to FinishUp below.
    StopCrawl();
    animating = true;
    finishing = false;
    if (!engine::IsAlive(animation)) {
        // The started event is not sent on this path. The animating flag stays set, so StopCrawl
        // still destroys the factory.
        FinishUp(false);
        return;
    }
    // Must be read before TakeOverCameras overwrites it; StopCrawl puts it back.
    oldNearClipPlane = Service::CameraManager->UXSceneCamera()->Camera()->NearClipPlane;
    TakeOverCameras();
    PlaceSkipButton();
    Service::UserInputManager->RegisterObserver(this, UserInputLayer::Screen);
    SetVisible(true);
    animation->Play();
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    Service::EventManager->SendEvent(startedEvent);
}

void CrawlAnimation::TakeOverCameras() {
    CameraManager* cameras = Service::CameraManager;
    cameras->MainCamera()->Camera()->SetEnabled(false);
    cameras->UXCamera()->Camera()->SetEnabled(false);

    engine::Camera* camera = cameras->UXSceneCamera()->Camera();
    camera->FieldOfView = CRAWL_FIELD_OF_VIEW;
    camera->NearClipPlane = CRAWL_NEAR_CLIP_PLANE;
    camera->Orthographic = false;
    camera->SetEnabled(true);
    modifiedCameras = true;
}

void CrawlAnimation::PlaceSkipButton() {
    // At half the screen's height from a 90-degree lens, a unit is a pixel, so this is the top right corner.
    const Vec2 screen = engine::Screen::Size();
    auto* container = GetElement<UXElement>("ContainerBtnSkipIntro");
    container->SetLocalPosition(Vec3(screen.x, screen.y, screen.y) * 0.5f);
    // The hit area runs left and down from the corner, in screen pixels with y upward. On a 1920
    // by 1080 screen, a 300 by 100 container sits at (960, 540, 540) and gives the area from
    // (1620, 980) to (1920, 1080).
    skipArea = {screen.x - container->Width(), screen.y - container->Height(), container->Width(), container->Height()};
}

void CrawlAnimation::FinishUp(bool didSkip) {
    // The flag is set before the call, so a FinishUp from within OnFinishing does nothing.
    // StartCrawl resets it.
    if (!std::exchange(finishing, true)) {
        OnFinishing(didSkip);
    }
}

void CrawlAnimation::StopCrawl() {
    if (!std::exchange(animating, false)) {
        return;
    }
    SetVisible(false);
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    // False when StartCrawl found no animation: input was not observed and the camera not changed,
    // so there is nothing to give back.
    if (std::exchange(modifiedCameras, false)) {
        Service::UserInputManager->UnregisterObserver(this, UserInputLayer::Screen);
        engine::Camera* camera = Service::CameraManager->UXSceneCamera()->Camera();
        camera->NearClipPlane = oldNearClipPlane;
        camera->Orthographic = true;
        camera->SetEnabled(false);
    }
    animation = nullptr;
    DestroyFactory();
}

void CrawlAnimation::UnloadLayout() {
    if (assetHandle != AssetHandle::Invalid) {
        Unload(std::exchange(assetHandle, AssetHandle::Invalid), CRAWL_LAYOUT);
    }
}

void CrawlAnimation::OnViewFrameTime(float /*dt*/) {
    // Stays true on each frame after the clip has ended, until StopCrawl unregisters the observer;
    // FinishUp lets the first one through.
    if (!animation || !animation->IsPlaying()) {
        FinishUp(false);
    }
}

EatResponse CrawlAnimation::OnPress(int32_t /*id*/, engine::SceneObject* /*target*/, Vec2 screenPosition,
                                    Vec3 /*groundPosition*/) {
    lastScreenPosition = screenPosition;
    return EatResponse::Eaten;
}

EatResponse CrawlAnimation::OnDrag(int32_t /*id*/, engine::SceneObject* /*target*/, Vec2 screenPosition,
                                   Vec3 /*groundPosition*/) {
    lastScreenPosition = screenPosition;
    return EatResponse::Eaten;
}

EatResponse CrawlAnimation::OnRelease(int32_t /*id*/) {
    // A release carries no position, so the last press or drag gives it. A press elsewhere that is
    // dragged into the corner skips too.
    if (skipArea.Contains(lastScreenPosition)) {
        FinishUp(true);
    }
    return EatResponse::Eaten;
}

EatResponse CrawlAnimation::OnScroll(float /*delta*/, Vec2 /*screenPosition*/) {
    return EatResponse::Eaten;
}

}  // namespace kelvos
