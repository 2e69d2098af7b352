#pragma once

#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

class IGeometryVO;
class UXButton;
class UXLabel;
class UXSlider;
class UXSprite;
class UXTable;
class UXTexture;

// The generic small dialog. Its layout holds the parts of every small dialog;
// each shows its own.
//
// A fatal alert lies above everything, refuses later screens, and reloads the
// game from its button. No title at all gives the default one; an empty title
// stays empty.
class AlertScreen : public ClosableScreen {
public:
    AlertScreen(bool fatal, std::optional<std::string> title, std::string message, std::string spriteName,
                bool disableCloseBtn);

    static AlertScreen* ShowModal(bool fatal, std::optional<std::string> title, const std::string& message,
                                  OnScreenModalResult onModalResult = {}, const Cookie& modalResultCookie = {},
                                  bool isAlwaysOnTop = false);
    // biMessage is the logged reason of a fatal alert.
    static AlertScreen* ShowModal(bool fatal, std::optional<std::string> title, const std::string& message,
                                  const std::string& spriteName, OnScreenModalResult onModalResult,
                                  const Cookie& modalResultCookie, bool disableCloseBtn, bool isAlwaysOnTop,
                                  const std::string& biMessage = {}, bool modal = true);
    static AlertScreen* ShowModalWithImage(bool fatal, std::optional<std::string> title, const std::string& message,
                                           const std::string& spriteName, OnScreenModalResult onModalResult,
                                           const Cookie& modalResultCookie);
    static AlertScreen* ShowModalWithBI(bool fatal, std::optional<std::string> title, const std::string& message,
                                        const std::string& biMessage);

    // These take effect only before the dialog has loaded.
    virtual void SetPrimaryLabelText(const std::string& text);
    virtual void SetSecondaryLabelText(const std::string& text);
    virtual void SetIconAsset(IGeometryVO* iconGeometry);
    void SetTextureInset(const std::string& assetName);

    bool WantTransitions() const override;
    bool AllowGarbageCollection() const override;
    void OnScreenLoaded() override;
    void InitButtons() override;
    void OnDestroyElement() override;

    bool IsFatal;

protected:
    static constexpr const char* COST_GROUP = "Cost";
    static constexpr const char* COST_LEFT_GROUP = "CostOptionPay1";
    static constexpr const char* COST_RIGHT_GROUP = "CostOptionPay2";

    virtual void SetupControls();
    bool ClosesOnLoadFailure() const override;
    void OnPrimaryButtonClicked(UXButton* button);
    // The click of a button whose tag is the dialog's result.
    void CloseWithTag(UXButton* button);
    void ShowButton(UXButton* button, UXButtonClickedDelegate onClicked);
    void ShowCrystalCost(const std::string& costGroup, int crystals);
    // Lets the button work while input is denied.
    static void AllowThroughInhibitor(UXButton* button);

    Ref<UXLabel> titleLabel;
    Ref<UXLabel> centerLabel;
    Ref<UXLabel> rightLabel;
    Ref<UXSprite> sprite;
    Ref<UXTexture> textureImage;
    Ref<UXTexture> textureImageInset;
    Ref<UXButton> primaryButton;
    Ref<UXLabel> primaryLabel;
    Ref<UXButton> payButton;
    Ref<UXButton> payLeftButton;
    Ref<UXButton> payRightButton;
    Ref<UXLabel> payLeftLabel;
    Ref<UXLabel> payRightLabel;
    Ref<UXButton> primary2OptionButton;
    Ref<UXLabel> primary2Option;
    Ref<UXButton> secondary2OptionButton;
    Ref<UXLabel> secondary2Option;
    Ref<UXButton> option2ButtonSkip;
    Ref<UXElement> bgGraphic;
    Ref<UXElement> costRequirement;
    Ref<UXElement> buttonOption2;
    Ref<UXLabel> labelBodyRequirement;
    Ref<UXLabel> labelStarProgress;
    Ref<UXSlider> requirementSlider;
    Ref<UXLabel> labelSkipCost;
    Ref<UXLabel> labelSkip;
    Ref<UXLabel> labelTimer;
    Ref<UXElement> groupMultipleItems;
    Ref<UXLabel> multiItemMessageLabel;
    Ref<UXTable> multiItemTable;
    Ref<UXElement> perkTitleGroup;
    Ref<UXLabel> requirementLabel;

    std::optional<std::string> title;
    std::string message;
    std::string spriteName;
    std::string primaryLabelOverride;
    std::string secondaryLabelOverride;
    Ref<IGeometryVO> geometry;
    std::string textureInsetAssetName;
    bool disableCloseBtn;
    bool centerTitle = false;

private:
    void InitLabels();
    void InitMultiItemGroup();
    void SetupButtonTexts();
    void SetupBodyAndImage();
    void TakeOverScreen();
};

}  // namespace kelvos
