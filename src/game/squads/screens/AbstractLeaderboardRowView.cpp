/*
 * Builds one row of a social list and slides it open and shut. The constructor only stores its
 * arguments; OnCreated then has the subclass clone the item and, if asked to, finds the widgets
 * inside it and wires the clicks. A click on the row starts its slide and reports to the screen,
 * which keeps track of the expanded row and answers with Deselect on those that must collapse. The
 * screen is held weakly, so the handlers ask for it anew and do without it once it is gone.
 */
#include "game/squads/screens/AbstractLeaderboardRowView.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/squads/screens/AbstractLeaderboardScreen.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/tweens/Tween.h"
#include "runtime/widgets/tweens/TweenTrigger.h"

namespace kelvos {

AbstractLeaderboardRowView::AbstractLeaderboardRowView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                       UXElement* templateItem, SocialTabs tab, FactionToggle faction,
                                                       int32_t position, bool initAllElements)
    : screen(screen),
      grid(grid),
      templateItem(templateItem),
      tab(tab),
      faction(faction),
      position(position),
      initAllElements(initAllElements) {}

void AbstractLeaderboardRowView::OnCreated() {
    // CreateItem must come first: InitElements searches by the id and wires up the item that it
    // sets.
    CreateItem();
    if (initAllElements) {
        InitElements();
    }
}

AbstractLeaderboardScreen* AbstractLeaderboardRowView::Screen() const {
    return screen.Get();
}

void AbstractLeaderboardRowView::CloneItem(const std::string& prefix) {
    // The position keeps the ids of one prefix apart: "Row" at position 7 gives "Row7".
    // Sub-elements are later looked up under this id, so it must not change afterwards.
    id = Concat(prefix, position);
    item = grid->CloneItem(id, templateItem);
    item->SetVisible(true);
}

void AbstractLeaderboardRowView::InitElements() {
    // The type of the field decides which kind of element is looked up, so a field and its name
    // are all that a new widget needs here.
    const auto find = [this]<class T>(Ref<T>& field, const char* name) { field = grid->GetSubElement<T>(id, name); };
    find(nameLabel, "LabelName");
    find(typeLabel, "LabelType");
    find(squadSymbolSprite, "SpriteSquadSymbol");
    find(memberNumberLabel, "LabelMemberNumber");
    find(activeMemberNumberLabel, "LabelMemberActiveNumber");
    find(rankLabel, "LabelRank");
    find(friendTexture, "FriendPic");
    find(squadFactionSprite, "SpriteFactionIcon");
    find(playerFactionSprite, "SpriteFactionUpgradeIcon");
    find(backButton, "BtnScrollBack");
    find(buttonContainer, "ButtonContainer");
    find(primaryButtonLabel, "LabelBtnPrimary");
    find(primaryButton, "BtnPrimary");
    find(secondaryButtonLabel, "LabelBtnSecondary");
    find(secondaryButton, "BtnSecondary");
    find(tertiaryButtonLabel, "LabelBtnTertiary");
    find(tertiaryButton, "BtnTertiary");
    find(planetLabel, "LabelPlanet");
    find(planetBgTexture, "TexturePlanetBg");
    find(medalGroup, "SquadInfoMedals");
    find(tournamentMedalGroup, "SquadInfoTournamentMedals");
    find(tournamentMedalLabel, "LabelScoreTournamentMedals");
    find(tournamentMedalSprite, "SpriteSquadInfoTournamentMedalIcon");
    find(medalLabel, "LabelScore");
    find(attacksLabel, "LabelAttacksWon");
    find(defensesLabel, "LabelDefensesWon");
    find(bgSprite, "SpriteLeaderboardBg");
    find(arrowSprite, "SpriteScrollBtn");
    find(squadLevelGroup, "GroupSquadLevel");
    find(squadLevelLabel, "LabelSquadLvl");

    // Only an item that is itself a button expands on a click anywhere on it.
    if (auto* whole = Cast<UXButton>(item.Get())) {
        whole->OnClicked = Bind(this, &AbstractLeaderboardRowView::OnClicked);
    }
    // The back, secondary and tertiary buttons are used without a check, so InitElements is meant
    // for templates that have all three.
    backButton->OnClicked = Bind(this, &AbstractLeaderboardRowView::OnBackButtonClicked);

    // The row plays its slide itself, before the screen collapses the others or this one: a tween that played on
    // its own on the click would undo the collapse of a second click.
    tween = item;
    tween->InitTweenComponent();
    if (auto* trigger = item->Root() ? item->Root()->GetComponent<widgets::TweenTrigger>() : nullptr) {
        trigger->Direction = widgets::PlayDirection::Forward;
    }
    tween->DisablePlayTween();
    tween->ResetPlayTweenTarget();
    // The back button must not move anything by itself either; the collapse comes from the screen
    // through Deselect.
    if (auto* backTrigger = backButton->Root() ? backButton->Root()->GetComponent<widgets::TweenTrigger>() : nullptr) {
        backTrigger->Target = nullptr;
    }
    secondaryButton->SetVisible(false);
    tertiaryButton->SetVisible(false);
}

void AbstractLeaderboardRowView::OnClicked(UXButton*) {
    if (tween) {
        tween->PlayTween(true);
    }
    Service::EventManager->SendEvent(EventId::SquadMore);
    if (AbstractLeaderboardScreen* owner = Screen()) {
        owner->OnRowSelected(this);
    }
}

// The back button plays no tween: on the expanded row the screen finds the row already selected
// and calls its Deselect, which slides it shut.
void AbstractLeaderboardRowView::OnBackButtonClicked(UXButton*) {
    if (AbstractLeaderboardScreen* owner = Screen()) {
        owner->OnRowSelected(this);
    }
}

void AbstractLeaderboardRowView::Deselect() {
    // Rows that skipped InitElements have no tween. The screen calls this on such rows too when
    // another one is selected.
    if (tween) {
        tween->PlayTween(false);
    }
}

// The distance depends on how many buttons have to fit: one ends at x 25, three at x -332. Any
// other count, such as two, keeps the end that the template has. A container without a root or a
// position tween is left alone.
void AbstractLeaderboardRowView::UpdateButtonContainerTween(UXElement* container, int buttonCount) {
    engine::SceneObject* root = container ? container->Root() : nullptr;
    auto* slide = root ? root->GetComponent<widgets::PositionTween>() : nullptr;
    if (!slide) {
        return;
    }
    if (buttonCount == 1) {
        slide->To.x = ONE_BUTTON_TWEEN_X;
    } else if (buttonCount == 3) {
        slide->To.x = THREE_BUTTON_TWEEN_X;
    }
}

void AbstractLeaderboardRowView::ToggleHighlight(bool on) {
    if (!on) {
        bgSprite->SetSpriteName(BG_SPRITE);
        return;
    }
    bgSprite->SetSpriteName(BG_SPRITE_HIGHLIGHT);
    // White leaves the sprite's own colours untinted, and the alpha of 0.6 lets what lies behind
    // it show through.
    bgSprite->SetColor(Color::White());
    bgSprite->SetAlpha(SPRITE_BG_HIGHLIGHT_ALPHA);
}

}  // namespace kelvos
