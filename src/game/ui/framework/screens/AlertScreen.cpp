/*
 * Builds and runs a small dialog from one shared layout. The static ShowModal functions create the
 * alert, attach the result callback and hand it to the screen controller if there is one. Once the
 * layout has loaded, OnScreenLoaded fetches the elements and hides the optional ones, and
 * SetupControls then shows what is needed, using the texts and images stored beforehand. A fatal
 * alert also takes over cameras and input; OnDestroyElement sets the regular camera order again
 * and turns input off.
 */
#include "game/ui/framework/screens/AlertScreen.h"

#include "game/core/Engine.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetConstants.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/UXCamera.h"
#include "game/views/camera/WipeCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

AlertScreen::AlertScreen(bool fatal, std::optional<std::string> title, std::string message, std::string spriteName,
                         bool disableCloseBtn)
    : ClosableScreen(AssetConstants::GUI_DIALOG_SMALL_ASSET),
      IsFatal(fatal),
      title(std::move(title)),
      message(std::move(message)),
      spriteName(std::move(spriteName)),
      disableCloseBtn(disableCloseBtn) {}

AlertScreen* AlertScreen::ShowModal(bool fatal, std::optional<std::string> title, const std::string& message,
                                    const std::string& spriteName, OnScreenModalResult onModalResult,
                                    const Cookie& modalResultCookie, bool disableCloseBtn, bool isAlwaysOnTop,
                                    const std::string& biMessage, bool modal) {
    // Callback, cookie and top flag are filled in before AddScreen, so the screen controller
    // receives a fully prepared alert.
    auto* alert = New<AlertScreen>(fatal, std::move(title), message, spriteName, disableCloseBtn);
    alert->OnModalResult = std::move(onModalResult);
    alert->ModalResultCookie = modalResultCookie;
    alert->IsAlwaysOnTop = isAlwaysOnTop;
    // The reason is logged only for a fatal alert; for others biMessage is ignored.
    if (fatal && !biMessage.empty()) {
        Service::Logger->ErrorFormat("Force Reload Popup: {0}", biMessage);
    }
    // Without a screen controller the alert belongs to no stack but is still returned;
    // OnScreenLoaded then raises its depth itself.
    if (Service::ScreenController) {
        Service::ScreenController->AddScreen(alert, modal);
    }
    return alert;
}

AlertScreen* AlertScreen::ShowModal(bool fatal, std::optional<std::string> title, const std::string& message,
                                    OnScreenModalResult onModalResult, const Cookie& modalResultCookie,
                                    bool isAlwaysOnTop) {
    // The empty sprite name selects the text-only body, unless an icon or texture inset is set on
    // the returned alert before it loads.
    return ShowModal(fatal, std::move(title), message, "", std::move(onModalResult), modalResultCookie, false,
                     isAlwaysOnTop);
}

AlertScreen* AlertScreen::ShowModalWithImage(bool fatal, std::optional<std::string> title, const std::string& message,
                                             const std::string& spriteName, OnScreenModalResult onModalResult,
                                             const Cookie& modalResultCookie) {
    return ShowModal(fatal, std::move(title), message, spriteName, std::move(onModalResult), modalResultCookie, false,
                     false);
}

AlertScreen* AlertScreen::ShowModalWithBI(bool fatal, std::optional<std::string> title, const std::string& message,
                                          const std::string& biMessage) {
    // No callback is attached, so the caller is not told how the alert was closed.
    return ShowModal(fatal, std::move(title), message, "", nullptr, nullptr, false, false, biMessage);
}

// Kept until SetupButtonTexts runs. The text goes to the single button and to the first button of
// the two-option pair alike; an empty string counts as no override.
void AlertScreen::SetPrimaryLabelText(const std::string& text) {
    primaryLabelOverride = text;
}

void AlertScreen::SetSecondaryLabelText(const std::string& text) {
    secondaryLabelOverride = text;
}

void AlertScreen::SetIconAsset(IGeometryVO* iconGeometry) {
    geometry = iconGeometry;
}

void AlertScreen::SetTextureInset(const std::string& assetName) {
    textureInsetAssetName = assetName;
}

bool AlertScreen::WantTransitions() const {
    return false;
}

bool AlertScreen::AllowGarbageCollection() const {
    return false;
}

bool AlertScreen::ClosesOnLoadFailure() const {
    return !IsFatal;
}

void AlertScreen::OnScreenLoaded() {
    // Lifts an alert that no screen stack places above everything else.
    constexpr int DEPTH_FUDGE = 10000;
    // Labels must come first: InitButtons also hides labelBodyRequirement, which InitLabels
    // fetches.
    InitLabels();
    InitButtons();
    InitMultiItemGroup();
    if (!Service::ScreenController) {
        // Adding the same offset to each widget keeps their order among themselves: depths 3 and 7
        // become 10003 and 10007.
        for (widgets::Widget* widget : root->GetComponentsInChildren<widgets::Widget>(true)) {
            widget->SetDepth(widget->Depth() + DEPTH_FUDGE);
        }
    }
    SetVisible(true);
    // Virtual, so a derived dialog can rearrange the controls; it relies on the elements fetched
    // above.
    SetupControls();
    if (IsFatal) {
        TakeOverScreen();
    }
}

void AlertScreen::InitLabels() {
    // The layout has two title labels, and the one not chosen is hidden. centerTitle therefore has
    // to be set before the layout loads.
    titleLabel = GetElement<UXLabel>(centerTitle ? "LabelTitleCenter" : "LabelTitle");
    GetElement<UXLabel>(centerTitle ? "LabelTitle" : "LabelTitleCenter")->SetVisible(false);
    centerLabel = GetElement<UXLabel>("LabelBody");
    rightLabel = GetElement<UXLabel>("LabelBodyWImage");
    primaryLabel = GetElement<UXLabel>("LabelBtnPrimary");
    primary2Option = GetElement<UXLabel>("LabelBtnPrimary_2option");
    secondary2Option = GetElement<UXLabel>("LabelBtnSecondary");
    labelBodyRequirement = GetElement<UXLabel>("LabelBodyRequirement");
    labelStarProgress = GetElement<UXLabel>("LabelStarProgress");
    labelSkipCost = GetElement<UXLabel>("SkipCostLabel");
    labelSkip = GetElement<UXLabel>("LabelSkip");
    labelTimer = GetElement<UXLabel>("TickerDialogSmall");
    perkTitleGroup = GetElement<UXElement>("TitleGroupPerks");
    requirementLabel = GetElement<UXLabel>("LabelRequirement");

    // Both body labels are emptied because SetupBodyAndImage later fills only the one it shows.
    centerLabel->SetText("");
    rightLabel->SetText("");
    perkTitleGroup->SetVisible(false);
    labelSkip->SetText(lang->Get("s_SKIP"));
    requirementLabel->SetVisible(false);
}

void AlertScreen::InitButtons() {
    ClosableScreen::InitButtons();
    sprite = GetElement<UXSprite>("SpriteImage");
    textureImage = GetElement<UXTexture>("TextureImage");
    textureImageInset = GetElement<UXTexture>("TextureImageInset");
    primaryButton = GetElement<UXButton>("BtnPrimary");
    payButton = GetElement<UXButton>("BtnPay");
    payLeftButton = GetElement<UXButton>("BtnOptionPay1");
    payRightButton = GetElement<UXButton>("BtnOptionPay2");
    payLeftLabel = GetElement<UXLabel>("CostOptionPay1LabelDescription");
    payRightLabel = GetElement<UXLabel>("CostOptionPay2LabelDescription");
    primary2OptionButton = GetElement<UXButton>("BtnPrimary_2option");
    secondary2OptionButton = GetElement<UXButton>("BtnSecondary");
    option2ButtonSkip = GetElement<UXButton>("BtnSkip");
    buttonOption2 = GetElement<UXElement>("2option");
    costRequirement = GetElement<UXElement>("Requirement");
    requirementSlider = GetElement<UXSlider>("pBarStarProgress");
    bgGraphic = GetElement<UXElement>("SpriteTextBg");

    bgGraphic->SetVisible(true);
    // The close button works only on a non-fatal alert created without disableCloseBtn. A fatal
    // alert also does not register it with the input inhibitor.
    CloseButton->SetEnabled(!IsFatal && !disableCloseBtn);
    if (!IsFatal) {
        AllowThroughInhibitor(CloseButton);
    }
    // Optional parts start hidden, and SetupControls turns on those the dialog uses. A part left
    // out of this list keeps whatever visibility the layout gives it.
    for (UXElement* unused : std::initializer_list<UXElement*>{
             primaryButton, payButton, payLeftButton, payRightButton, primary2OptionButton, secondary2OptionButton,
             costRequirement, option2ButtonSkip, labelBodyRequirement}) {
        unused->SetVisible(false);
    }
}

void AlertScreen::InitMultiItemGroup() {
    groupMultipleItems = GetElement<UXElement>("ImageAndTextMultiple");
    // The group stays hidden in a plain alert; its table is still given a template item, so it is
    // ready for a dialog that shows the group.
    groupMultipleItems->SetVisible(false);
    multiItemMessageLabel = GetElement<UXLabel>("LabelImageAndTextMultiple");
    multiItemTable = GetElement<UXTable>("TableImageAndTextMultiple");
    multiItemTable->SetTemplateItem("ItemImageAndTextMultiple");
}

// Sets the plain form of the dialog: one primary button, a title, and a body with or without an
// image. An override can call this first and then change what differs, as AlertWithCheckBoxScreen
// does.
void AlertScreen::SetupControls() {
    labelTimer->SetVisible(false);
    ShowButton(primaryButton, Bind(this, &AlertScreen::OnPrimaryButtonClicked));
    AllowThroughInhibitor(primaryButton);
    titleLabel->SetText(title ? *title : lang->Get(IsFatal ? "ERROR" : "ALERT"));
    SetupButtonTexts();
    textureImage->SetEnabled(false);
    SetupBodyAndImage();
}

// Fills the labels of both button arrangements, whichever is shown later. A fatal alert without
// overrides gets RELOAD on the single button, and YES and NO on the pair.
void AlertScreen::SetupButtonTexts() {
    const bool overridden = !primaryLabelOverride.empty();
    primary2Option->SetText(overridden ? primaryLabelOverride : lang->Get("YES"));
    primaryLabel->SetText(overridden ? primaryLabelOverride : lang->Get(IsFatal ? "RELOAD" : "OK"));
    secondary2Option->SetText(secondaryLabelOverride.empty() ? lang->Get("NO") : secondaryLabelOverride);
}

// Uses one image source, in a fixed order: texture inset, then geometry, then sprite name. If both
// a geometry and a sprite name are set, only the geometry is used. With none of them, the message
// goes into the centred label instead of the one that accompanies an image.
void AlertScreen::SetupBodyAndImage() {
    const bool hasImage = !textureInsetAssetName.empty() || geometry || !spriteName.empty();
    centerLabel->SetVisible(!hasImage);
    rightLabel->SetVisible(hasImage);
    (hasImage ? rightLabel : centerLabel)->SetText(message);
    if (hasImage) {
        // Removes the sprite the element had before, ahead of the icon being set up below.
        sprite->SetSpriteName(UXSprite::CLEAR_SPRITE_NAME);
    }

    if (!textureInsetAssetName.empty()) {
        // The inset has an element of its own, so the ordinary sprite is switched off and the
        // other sources are skipped.
        textureImageInset->LoadTexture(textureInsetAssetName);
        sprite->SetEnabled(false);
        return;
    }
    textureImageInset->SetEnabled(false);
    if (geometry) {
        UXUtils::SetupGeometryForIcon(sprite, geometry);
    } else if (hasImage) {
        UXUtils::SetupGeometryForIcon(sprite, spriteName);
    }
}

// A fatal alert must be seen and be touchable, whatever the game was in the middle of.
void AlertScreen::TakeOverScreen() {
    // The camera and input managers must exist here. The UX controller is optional, because a
    // fatal alert can come up while there is none, so its parts are touched only behind a check.
    CameraManager& cameras = *Service::CameraManager;
    const UXController* ux = Service::UXController ? &*Service::UXController : nullptr;
    // A running wipe is cut short and the UX camera enabled in its place. The HUD is hidden only
    // in this case.
    if (cameras.WipeCamera()->IsRendering()) {
        cameras.WipeCamera()->StopWipe();
        cameras.UXCamera()->Enable();
        if (ux && ux->HUD) {
            ux->HUD->SetVisible(false);
        }
    }
    Service::UserInputManager->Enable(true);
    cameras.SetCameraOrderForPreloadScreens();
    if (ux && ux->MiscElementsManager->IsLoaded()) {
        ux->MiscElementsManager->HideHighlight();
        ux->MiscElementsManager->HideTroopCounter();
    }
    SetAllowClose(false);
}

void AlertScreen::OnPrimaryButtonClicked(UXButton* button) {
    // Disabled before closing, so that a second click cannot run Close and Reload again.
    button->SetEnabled(false);
    Close(true);
    if (IsFatal) {
        Service::Engine->Reload();
    }
}

// The tag has to be set before the click, since it is handed to Close as it stands. The button is
// disabled first so that the dialog is not closed twice.
void AlertScreen::CloseWithTag(UXButton* button) {
    button->SetEnabled(false);
    Close(button->Tag);
}

void AlertScreen::ShowButton(UXButton* button, UXButtonClickedDelegate onClicked) {
    button->SetVisible(true);
    button->OnClicked = std::move(onClicked);
}

void AlertScreen::ShowCrystalCost(const std::string& costGroup, int crystals) {
    UXUtils::SetupCostElements(this, costGroup, "", 0, 0, 0, crystals, false);
}

void AlertScreen::AllowThroughInhibitor(UXButton* button) {
    // With no inhibitor there is no allow list to join, and the call does nothing.
    if (Service::UserInputInhibitor) {
        Service::UserInputInhibitor->AddToAllow(button);
    }
}

void AlertScreen::OnDestroyElement() {
    // Counterpart of TakeOverScreen for camera order and input; skipped unless both managers still
    // exist.
    if (IsFatal && Service::CameraManager && Service::UserInputManager) {
        Service::CameraManager->SetRegularCameraOrder();
        Service::UserInputManager->Enable(false);
    }
    // The layout is never a cached one, so its disabled buttons need not be enabled again.
    if (multiItemTable) {
        // Reached only if the layout had loaded, since InitMultiItemGroup sets the table. The
        // items are cleared before the base class does its own cleanup.
        multiItemTable->Clear();
        multiItemTable = nullptr;
    }
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
