#pragma once

#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos::engine {
class ClipPlayer;
}  // namespace kelvos::engine

namespace kelvos {

class UXButton;

enum class PersistentScreenState { Closed, Closing, Opening, Open };

// A screen that stays alive and slides in and out. Input is denied for the
// length of each slide.
class PersistentAnimatedScreen : public ScreenBase {
public:
    explicit PersistentAnimatedScreen(const std::string& assetName);

    virtual void AnimateOpen();
    void AnimateClosed(bool closeOnFinish, const Cookie& modalResult);
    void InstantClose(bool closeOnFinish, const Cookie& modalResult);
    void ClearCloseOnAnimFlags();

    bool IsClosed() const;
    bool IsAnimClosing() const;
    bool IsOpening() const;
    bool IsOpen() const;

    void SetDefaultBackDelegate();
    void ClearDefaultBackDelegate();
    void HandleBackButton(UXButton* button);

    void Close(const Cookie& modalResult) override;
    void SetupRootCollider() override;
    void OnDestroyElement() override;

    PersistentScreenState AnimatingState = PersistentScreenState::Closed;

protected:
    void InitAnimations(const std::string& animationElementName, const std::string& animationName);
    void PlayAnimation(bool openScreen);

    virtual void OnAnimationComplete(uint32_t id, const Cookie& cookie);
    virtual void OnOpening();
    virtual void OnOpen();
    virtual void OnClosing();
    virtual void OnClose();
    // Whether the slide that is running ends in a close for good.
    bool ShouldCloseOnAnimComplete() const { return shouldCloseOnAnimComplete; }

private:
    void SnapTo(bool openPose);

    Ref<engine::ClipPlayer> openCloseAnim;
    std::string slideClipName;
    uint32_t animationTimer = 0;
    bool shouldCloseOnAnimComplete = false;
    Cookie closeModalResult;
};

}  // namespace kelvos
