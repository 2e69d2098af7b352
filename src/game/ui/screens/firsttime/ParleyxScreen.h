#pragma once

#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/input/IUserInputObserver.h"

namespace kelvos::engine {
class Camera;
}  // namespace kelvos::engine

namespace kelvos {

class HoloCharacter;
class UXLabel;

// Where the story talks to the player: a character's hologram beside a line of dialogue, an info
// panel, and a next (or store) button. The hologram controller feeds it; while a button shows, a
// press anywhere moves the story on. It destroys itself as soon as it shows nothing.
//
// The hologram is drawn by a camera of its own, over every screen; it is kept out of sight while another screen,
// such as a celebration, stands over the dialogue.
class ParleyxScreen final : public ScreenBase,
                            public virtual IViewClockTimeObserver,
                            public virtual IViewFrameTimeObserver,
                            public virtual IUserInputObserver,
                            public virtual IEventObserver {
public:
    static constexpr const char* HOLO_POSITION_PANEL = "HoloHolder";
    static constexpr const char* NEXT_BUTTON = "BtnNext";
    static constexpr const char* NEXT_BUTTON_LABEL = "LabelBtnNext";
    static constexpr const char* STORE_BUTTON = "ButtonStore";
    static constexpr const char* REGULAR_TEXT_BOX_GROUP = "NpcDialogLarge";
    static constexpr const char* REGULAR_TITLE_LABEL = "LabelNpcMessageBottomLeftTitleLarge";
    static constexpr const char* REGULAR_BODY_LABEL = "LabelNpcMessageBottomLeftBodyLarge";
    static constexpr const char* STORE_TEXT_BOX_GROUP = "NpcDialog";
    static constexpr const char* STORE_TITLE_LABEL = "LabelNpcMessageBottomLeftTitle";
    static constexpr const char* STORE_BODY_LABEL = "LabelNpcMessageBottomLeftBody";
    static constexpr const char* INFO_PANEL = "InfoItems";
    static constexpr const char* INFO_LABEL = "LabelInfoItem";
    static constexpr const char* INFO_TITLE_LABEL = "LabelInfoItemTitle";
    static constexpr const char* INFO_TEXTURE_HOLDER = "SpriteInfoItem";
    static constexpr const char* PLANET_TEXTURE_HOLDER = "SpriteInfoItemPlanets";

    ParleyxScreen();

    void ShowHoloCharacter(const std::string& characterId);
    void CloseAndDestroyHoloCharacter();
    void PlayHoloAnimation(const std::string& animName);
    bool HasCharacterShowing() const;
    bool CharacterAlreadyShowing(const std::string& characterId) const;
    // Whether no other screen stands over the dialogue, which is then what the player sees.
    bool IsHighestScreen() const;
    // Null without a hologram, or before its rig has come.
    engine::Camera* GetHoloCamera() const;
    void AddDialogue(const std::string& text, const std::string& title);
    void RemoveDialogue();
    // "BtnNext" or "ButtonStore".
    void ShowButton(const std::string& buttonType);
    void HideAllElements();
    void ShowInfoPanel(const std::string& graphicId, const std::string& text, const std::string& title,
                       bool planetPanel);
    void HideInfoPanel();

    void OnScreenLoaded() override;
    bool WantTransitions() const override { return false; }
    void OnDestroyElement() override;
    void OnViewClockTime(float dt) override;
    void OnViewFrameTime(float dt) override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    EatResponse OnPress(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnDrag(int32_t id, engine::SceneObject* target, Vec2 screenPosition, Vec3 groundPosition) override;
    EatResponse OnRelease(int32_t id) override;
    EatResponse OnScroll(float delta, Vec2 screenPosition) override;

protected:
    void OnCreated() override;

private:
    static constexpr float CLOCK_TICK_SECONDS = 1.0f;

    Vec3 HoloViewportPosition() const;
    bool IsStoreBoxInUse() const;
    UXElement* CurrentTextBox() const;
    UXLabel* CurrentTitleLabel() const;
    UXLabel* CurrentBodyLabel() const;
    void OnCharacterGone();
    void DestroyIfEmpty();

    const ElementScope ui{this};
    Ref<HoloCharacter> currentCharacter;
    Ref<UXElement> holoPositionPanel;
    Ref<UXButton> nextButton;
    Ref<UXButton> storeButton;
    Ref<UXElement> regularTextBox;
    Ref<UXLabel> regularTitleLabel;
    Ref<UXLabel> regularBodyLabel;
    Ref<UXElement> storeTextBox;
    Ref<UXLabel> storeTitleLabel;
    Ref<UXLabel> storeBodyLabel;
    Ref<UXElement> infoPanel;
    Ref<UXLabel> infoLabel;
    Ref<UXLabel> infoTitleLabel;
    Ref<UXTexture> infoTextureHolder;
    Ref<UXTexture> planetTextureHolder;
    bool destroyed = false;
};

}  // namespace kelvos
