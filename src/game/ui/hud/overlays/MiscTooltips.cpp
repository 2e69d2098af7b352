/*
 * Shows and hides the HUD's tooltips, along with the troop counter and the troop text.
 * InitTooltips finds or clones the elements and must run first, since most of the other methods
 * use them unchecked. Five tooltips share one cycle: CloseTooltipsOnTouch notes which of them were
 * open and closes them, and a show method then refuses to reopen one that was, so that a second
 * tap on its owner closes it. An open tooltip is either made a child of its owner or moved over
 * it, and PutAway takes it back.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/FactionIconUpgradeController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Panel.h"

namespace kelvos {
namespace {

constexpr float TOOL_TIP_OFFSET = 4.0f;
constexpr const char* HUD_TOOLTIP_LABEL = "LabelHudToolTip";
constexpr const char* BUFF_CARD_TEMPLATE = "CardBuffsInfo";

// The tooltip becomes a child of its owner, so localPosition counts from the owner and the tooltip
// moves along with it.
void ShowTooltipOn(UXElement* tooltip, UXElement* owner, const Vec3& localPosition) {
    tooltip->SetVisible(true);
    tooltip->SetParent(owner);
    // The owner may be shrunk under the finger just now.
    tooltip->Root()->SetLocalScale(Vec3::One());
    tooltip->SetLocalPosition(localPosition);
}

void ShowAboveEverything(UXElement* element) {
    element->SetWidgetDepth(UXController::BUTTON_HIGHLIGHT_DEPTH);
    element->SetVisible(true);
}

void FillFactionLevelTooltip(const ElementScope& ui) {
    const FactionType faction = Service::CurrentPlayer->Faction();
    const int hqLevel = Service::CurrentPlayer->Map->FindHighestHqLevel();
    // The layout has two containers with matching widgets, and the names in the second end in
    // "Prestige". Exactly one container is shown, and the suffix in look sends the texts and the
    // icon to that one.
    const bool prestige = Service::BuildingUpgradeCatalog->IsHQLevelPrestige(hqLevel, faction);
    ui.Show("ContainerToolTipFactionUpContainer", !prestige);
    ui.Show("ContainerToolTipFactionUpContainerPrestige", prestige);

    FactionIconUpgradeController* icons = Service::FactionIconUpgradeController;
    const int nextRating = icons->GetTotalVictoryRatingToNextLevel();
    // With 100 needed and 85 reached, 15 are missing. A player who is already past the mark gets 0
    // and not a negative count.
    const int missing = std::max(nextRating - icons->GetCurrentPlayerVictoryRating(), 0);
    const std::string look = prestige ? "Prestige" : "";
    ui.SetText("LabelHudToolTipFactionUp" + look,
               Service::Lang->Get("FACTION_ICON_LEVEL", icons->GetCurrentPlayerDisplayLevel()));
    ui.SetText("LabelVictoriesToNextFactionUp" + look,
               Service::Lang->Get("FACTION_ICON_DESCRIPTION", Service::Lang->ThousandsSeparated(missing),
                                  icons->GetCurrentPlayerDisplayNextLevel()));
    UXUtils::SetAtlasAndSprite(ui.Sprite("SpriteFactionIconUp" + look), icons->GetAtlas(hqLevel, faction),
                               icons->GetIcon(faction, nextRating));
}

}  // namespace

void MiscElementsManager::InitTooltips() {
    const ElementScope ui(this);
    ui.HideAll({"HudToolTip", "HudToolTipFactionUp", "BuffsInfo", "TroopCount", "TroopTooltip"});
    // Has to be filled before the next two lines, because CloneHudTooltip copies
    // hudTooltip.element.
    hudTooltip = {ui.Element("HudToolTip"), ui.Label(HUD_TOOLTIP_LABEL)};
    CloneHudTooltip(squadLevelTooltip, "squadLevelToolTip");
    CloneHudTooltip(sameFactionTooltip, "sameFactionMatchMakingToolTip");

    const ElementScope squadLevel = ui.Item(squadLevelTooltip.element->RootName());
    squadLevelTooltipPanel = squadLevel.Element("HudToolTipPanel")->GetRootPanel();
    // A missing panel is only logged; ShowSquadLevelTooltip then leaves out its depth step.
    if (!squadLevelTooltipPanel) {
        Service::Logger->WarnFormat("Could not set up squad level tooltip panel {0}",
                                    squadLevel.FullName("HudToolTipPanel"));
    }

    factionIconTooltip.element = ui.Element("HudToolTipFactionUp");
    // Tells listeners that the tooltip starts out hidden; after this they hear of it only when it
    // is shown or hidden.
    Service::EventManager->SendEvent(EventId::HUDFactionTooltipVisible, false);
    buffTooltip.element = ui.Element("BuffsInfo");
    // The layout's own height, taken before OnBuffToolTipTableRepositioned first changes the
    // sprite. Growing from this value each time keeps the background from getting taller with
    // every showing.
    buffTooltipBGHeight = ui.Sprite("SpriteBgBuffsInfo")->Height();
}

void MiscElementsManager::CloneHudTooltip(ButtonTooltip& tooltip, const std::string& name) {
    tooltip.element = CloneElement<UXElement>(hudTooltip.element, name, Root());
    tooltip.element->SetVisible(false);
    // The label is looked up inside the clone, so that setting its text leaves the original
    // tooltip alone.
    tooltip.label = GetChildElementLabel(tooltip.element, HUD_TOOLTIP_LABEL);
}

void MiscElementsManager::CloseTooltipsOnTouch() {
    for (ButtonTooltip* tooltip :
         {&hudTooltip, &squadLevelTooltip, &sameFactionTooltip, &factionIconTooltip, &buffTooltip}) {
        // Must be noted before the hide calls below, which would otherwise make every answer
        // false, and the tap that closes a tooltip would open it again.
        tooltip->wasVisible = tooltip->element->Visible();
    }
    HideHudFactionIconToolTip();
    HideHudTooltip();
    HideHudBuffToolTip();
    HideSquadLevelToolTip();
    HideSameFactionMatchMakingToolTip();
}

// A tooltip that stayed on its owner would be destroyed with the owner's screen.
void MiscElementsManager::PutAway(const ButtonTooltip& tooltip) {
    // A tooltip that is already hidden is left where it is, so hiding one twice changes nothing.
    if (tooltip.element->Visible()) {
        tooltip.element->SetVisible(false);
        tooltip.element->SetParent(this);
    }
}

void MiscElementsManager::ShowHudTooltip(UXElement* element) {
    // The tooltip was open when the touch began and has just been closed by it, so this tap counts
    // as the closing one.
    if (hudTooltip.wasVisible) {
        return;
    }
    // Starts at the owner's width and half its height down: an owner of 80 by 40 gives (80, -20).
    ShowTooltipOn(hudTooltip.element, element, {element->Width(), -0.5f * element->Height(), 0});
    // The owner's root name selects the text, so renaming an element in the layout also calls for
    // a new "Tooltip_" entry in the language data.
    hudTooltip.label->SetText(Service::Lang->Get("Tooltip_" + element->RootName()));
}

void MiscElementsManager::HideHudTooltip() {
    PutAway(hudTooltip);
}

void MiscElementsManager::ShowSquadLevelTooltip(UXElement* element) {
    constexpr float SQUAD_LEVEL_TOOLTIP_OFFSET = 0.3f;
    if (squadLevelTooltip.wasVisible) {
        return;
    }
    UXElement* tooltip = squadLevelTooltip.element;
    ShowTooltipOn(tooltip, element, {-SQUAD_LEVEL_TOOLTIP_OFFSET * element->Width(), 0, 0});
    squadLevelTooltip.label->SetText(Service::Lang->Get("PERK_SQUAD_LEVEL_TOOLTIP"));
    // Can only be tested once the tooltip has been placed. If its right edge reaches the screen's,
    // it moves to the other side: a tooltip 200 wide on an element 50 wide goes to x = -250.
    if (tooltip->UnScaledPosition().x + tooltip->Width() >= static_cast<float>(engine::Screen::Width())) {
        tooltip->SetLocalPosition({-tooltip->Width() - element->Width(), -0.5f * element->Height(), 0});
    }

    if (squadLevelTooltipPanel) {
        auto* topScreen = Service::ScreenController->GetHighestLevelScreen<ScreenBase>();
        const int below = std::max(element->WidgetDepth(), topScreen ? topScreen->GetRootPanelDepth() : 0);
        // The panel ends up at least one above both the element and the topmost screen, and is
        // never lowered. Depths of 20 and 50 ask for 51, while a panel already at 60 stays at 60.
        squadLevelTooltipPanel->SetDepth(std::max(squadLevelTooltipPanel->Depth(), below + 1));
    }
}

void MiscElementsManager::HideSquadLevelToolTip() {
    PutAway(squadLevelTooltip);
}

void MiscElementsManager::ShowSameFactionMatchMakingTooltip(UXElement* element, const std::string& sameFactionString) {
    if (sameFactionTooltip.wasVisible) {
        return;
    }
    // Unlike the tooltips attached to an owner, this one hangs on the main anchor and is moved to
    // the owner's place once, so it does not follow the owner afterwards.
    PositionElementRelatively(sameFactionTooltip.element, element);
    ShowAboveEverything(sameFactionTooltip.element);
    sameFactionTooltip.label->SetText(sameFactionString);
}

void MiscElementsManager::HideSameFactionMatchMakingToolTip() {
    PutAway(sameFactionTooltip);
}

void MiscElementsManager::ShowHudFactionIconTooltip(UXElement* element) {
    if (factionIconTooltip.wasVisible) {
        return;
    }
    // The texts and the icon are worked out anew at each showing, because the player's rating and
    // HQ level may have changed.
    FillFactionLevelTooltip(ElementScope(this));
    ShowTooltipOn(factionIconTooltip.element, element, {element->Width() + TOOL_TIP_OFFSET, 0, 0});
    Service::EventManager->SendEvent(EventId::HUDFactionTooltipVisible, true);
}

void MiscElementsManager::HideHudFactionIconToolTip() {
    // CloseTooltipsOnTouch comes through here on every touch; the check keeps listeners from being
    // told of a tooltip that was not open.
    if (IsHudFactionIconTooltipVisible()) {
        PutAway(factionIconTooltip);
        Service::EventManager->SendEvent(EventId::HUDFactionTooltipVisible, false);
    }
}

bool MiscElementsManager::IsHudFactionIconTooltipVisible() const {
    // The element is tested as well, so the question can be asked before InitTooltips has run.
    return factionIconTooltip.element && factionIconTooltip.element->Visible();
}

void MiscElementsManager::ShowHudBuffToolTip(UXElement* element, const std::vector<WarBuffVO*>& buffs, bool rightSide) {
    // Where the tooltip waits, unseen, until its table has been laid out.
    constexpr Vec3 OFF_SCREEN_OFFSET(10000, 10000, 0);

    if (buffTooltip.wasVisible) {
        return;
    }
    if (!element || buffs.empty()) {
        Service::Logger->Error(element ? "ShowHudBuffToolTip, sent empty buff list"
                                       : "ShowHudBuffToolTip, sent null param(s)");
        return;
    }
    const ElementScope ui(this);
    if (rightSide) {
        // On the right side the tooltip is shifted left by the part of its background that is
        // wider than the button. A background of 300, a collider of 60 at x = 0 and the offset of
        // 4 give -(240 + 0 + 4) = -244.
        const float overhang = ui.Sprite("SpriteBgBuffsInfo")->Width() - element->ColliderWidthUnscaled();
        buffTooltipOffsetX = -(overhang + element->ColliderXUnscaled() + TOOL_TIP_OFFSET);
    } else {
        buffTooltipOffsetX = element->ColliderWidth() + TOOL_TIP_OFFSET;
    }
    // Only the offset is worked out so far; OnBuffToolTipTableRepositioned applies it and thereby
    // brings the tooltip into view.
    ShowTooltipOn(buffTooltip.element, element, OFF_SCREEN_OFFSET);
    ShowAboveEverything(buffTooltip.element);

    UXTable* table = ui.Table("TableBuffsInfo");
    table->Clear();
    table->SetTemplateItem(BUFF_CARD_TEMPLATE);
    for (int index = 0; index < CountOf(buffs); ++index) {
        // The scope is only a name, such as CardBuffsInfo0, until CloneTemplateItem makes the
        // item. The card's widgets can be reached only after that.
        const ElementScope card = ui.Item(Concat(BUFF_CARD_TEMPLATE, index));
        UXElement* item = table->CloneTemplateItem(card.Uid());
        card.Sprite("SpriteIconBuffsInfo")->SetSpriteName(buffs[index]->BuffIcon());
        card.SetText("LabelTitleBuffsInfo", Service::Lang->Get(buffs[index]->BuffStringTitle()));
        card.SetText("LabelBodyBuffsInfo", Service::Lang->Get(buffs[index]->BuffStringDesc()));
        table->AddItem(item, index);
    }
    // The callback has to be in place before RepositionItems, since it is what moves the tooltip
    // back from off screen.
    table->SetRepositionCallback(Bind(this, &MiscElementsManager::OnBuffToolTipTableRepositioned));
    table->RepositionItems();
}

void MiscElementsManager::OnBuffToolTipTableRepositioned() {
    buffTooltip.element->SetLocalPosition({buffTooltipOffsetX, 0, 0});
    // The layout's background fits one card.
    const auto* table = GetElement<UXTable>("TableBuffsInfo");
    // The loop starts at the second card because the base height covers the first. With a base of
    // 120, cards of 80, a padding of 5 and a scale of 2, three cards give 120 + 90 + 90 = 300.
    float height = buffTooltipBGHeight;
    for (int index = 1; index < table->Count(); ++index) {
        height += table->GetItem(index)->Height() + table->Padding().y * uxCamera->Scale();
    }
    GetElement<UXSprite>("SpriteBgBuffsInfo")->SetHeight(RoundHalfEven(height));
}

void MiscElementsManager::HideHudBuffToolTip() {
    // The cards are cleared together with the tooltip, and only if it was open. ShowHudBuffToolTip
    // clears the table again before filling it.
    if (buffTooltip.element->Visible()) {
        PutAway(buffTooltip);
        GetElement<UXTable>("TableBuffsInfo")->Clear();
    }
}

// The counter is not among the tooltips that CloseTooltipsOnTouch closes. It stays up through
// touches until HideTroopCounter, and calling this again updates the numbers.
void MiscElementsManager::ShowTroopCounter(UXElement* troopButton, int currentCount, int maxCount) {
    const ElementScope ui(this);
    PositionElementRelatively(ui.Element("TroopCount"), troopButton);
    ShowAboveEverything(ui.Element("TroopCount"));
    ui.SetText("LabelTroopCount", Service::Lang->Get("FUE_TRAIN_TROOPS", currentCount, maxCount));
}

void MiscElementsManager::HideTroopCounter() {
    ElementScope(this).Hide("TroopCount");
}

void MiscElementsManager::ShowTroopTooltip(UXElement* troopButton, const std::string& localizedText) {
    const ElementScope ui(this);
    PositionElementRelatively(ui.Element("TroopTooltip"), troopButton);
    ui.SetText("LabelTroopTooltip", localizedText);
    ShowAboveEverything(ui.Element("TroopTooltip"));
}

void MiscElementsManager::HideTroopTooltip() {
    ElementScope(this).Hide("TroopTooltip");
}

void MiscElementsManager::PositionElementRelatively(UXElement* element, UXElement* targetElement) {
    uxCamera->AttachToMainAnchor(element->Root());
    Vec3 top = targetElement->WorldPosition();
    // With a collider the element goes to its upper edge; without one it goes to the target's own
    // position.
    if (const auto* collider = targetElement->Root()->GetComponent<engine::BoxCollider>()) {
        top.y += collider->WorldBounds().extents.y;
    }
    MoveIfOnScreen(element, top);
}

// Both viewport coordinates run from 0 to 1 across the screen, edges included. For a point
// outside, such as x = 1.02, the element stays where it was and is not hidden.
void MiscElementsManager::MoveIfOnScreen(UXElement* element, const Vec3& worldPosition) const {
    const Vec3 viewportPoint = uxCamera->Camera()->WorldToViewportPoint(worldPosition);
    if (viewportPoint.x >= 0 && viewportPoint.x <= 1 && viewportPoint.y >= 0 && viewportPoint.y <= 1) {
        element->Root()->SetPosition(worldPosition);
    }
}

}  // namespace kelvos
