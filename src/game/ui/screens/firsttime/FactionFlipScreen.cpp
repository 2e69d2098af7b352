/*
 * Shows the player's current base beside the base of the opposite faction and starts the switch
 * between them. The constructor works out the opposite faction and whether the flip is locked, and
 * a player with more than one identity also has the other one fetched. That answer and the layout
 * meet in SetupOtherSide or OnOtherIdentity, whichever finds both present, and ShowOtherIdentity
 * then fills in the figures. A click on the swap button ends in OnFlipResult, either straight away
 * or through the confirmation screen.
 */
#include "game/ui/screens/firsttime/FactionFlipScreen.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/platform/PlayerIdentityController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/PlayerIdentityInfo.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/firsttime/FactionFlipConfirmationScreen.h"

namespace kelvos {

namespace {

// These strings are the keys the answers are stored under, so changing one abandons the value
// already saved for it.
constexpr const char* SHOW_CONFIRMATION_PREF = "ffsc";
constexpr const char* HAS_FLIPPED_PREF = "ff";

// The faction's name in lower case serves as the text key, so a new faction needs a text under
// that key.
std::string FactionNameOf(FactionType faction) {
    return Service::Lang->Get(Text::ToLower(ToString(faction)));
}

}  // namespace

// The opposite faction is worked out from currentFaction, which must stay declared before it in
// the class, since members are initialised in declaration order. Empire gives Rovuz, and any other
// value gives Empire.
FactionFlipScreen::FactionFlipScreen()
    : ClosableScreen("gui_faction_second"),
      currentFaction(Service::CurrentPlayer->Faction()),
      oppositeFaction(currentFaction == FactionType::Empire ? FactionType::Rovuz : FactionType::Empire) {
    const CurrentPlayer* player = Service::CurrentPlayer;
    // Only a player with a single identity can be locked out. With two, the second base already
    // exists, the rules are not asked and locked stays false.
    if (player->NumIdentities == 1) {
        locked = !Rules::CanMakeSecondIdentity(GameRules::Content(), GameRules::Holdings());
    }
    if (oppositeFaction == FactionType::Rovuz || oppositeFaction == FactionType::Empire) {
        factionSuffix = ToString(oppositeFaction);
    }
}

void FactionFlipScreen::OnCreated() {
    ClosableScreen::OnCreated();
    // With one identity there is nothing to fetch, and the swap will create the second one
    // instead.
    if (!locked && Service::CurrentPlayer->NumIdentities > 1) {
        Service::PlayerIdentityController->GetOtherPlayerIdentity(Bind(this, &FactionFlipScreen::OnOtherIdentity));
    }
}

// The info is kept even when the layout is not there yet, and SetupOtherSide picks it up later. If
// the layout came first, the figures are filled in from here.
void FactionFlipScreen::OnOtherIdentity(PlayerIdentityInfo* info) {
    oppositePlayerInfo = info;
    if (IsLoaded() && info) {
        ShowOtherIdentity();
    }
}

void FactionFlipScreen::OnScreenLoaded() {
    InitButtons();
    const bool oneIdentity = Service::CurrentPlayer->NumIdentities == 1;
    swapButton = ui.OnClick("BtnFactionSwap", Bind(this, &FactionFlipScreen::OnSwapClicked));
    // A new identity needs no data, so a single unlocked identity enables the button at once. With
    // two identities it stays disabled until oppositePlayerInfo is there, because the switch needs
    // its PlayerId. A locked player has neither and cannot press it.
    swapButton->SetEnabled((!locked && oneIdentity) || oppositePlayerInfo);
    backButton = ui.OnClick("BtnBack", Bind(this, &FactionFlipScreen::OnBackClicked));
    ui.OnClick("BtnLearnMore", Bind(this, &FactionFlipScreen::OnLearnMoreClicked));
    // Must be set before SetupOtherSide, which writes the title through it.
    titleLabel = ui.Label("LabelFactionSecondTitle");
    SetupCurrentBase();
    ui.Hide("LearnMore");
    ui.SetText("LabelBtnLearnMore", lang->Get("FACTION_FLIP_LEARN_MORE"));
    ui.SetText("LabelLearnMore", lang->Get("FACTION_FLIP_LEARN_MORE_INFO"));
    SetupOtherSide();
}

void FactionFlipScreen::SetValue(const std::string& name, const std::string& text, const Color& color) {
    UXLabel* label = ui.SetText(name, text);
    label->SetTextColor(color);
}

void FactionFlipScreen::SetupCurrentBase() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    // The current faction's own call sign label lends its text colour to every value on this side.
    const Color color = ui.Label(Concat("LabelCallsignName", currentFaction))->TextColor();
    ui.SetText("LabelFactionCurrent",
               lang->Get(currentFaction == FactionType::Empire ? "FACTION_FLIP_CURRENT_BASE_EMPIRE"
                                                               : "FACTION_FLIP_CURRENT_BASE_ROVUZ"));
    ui.SetText("LabelCallsignCurrent", lang->Get("FACTION_FLIP_CALL_SIGN"));
    SetValue("LabelCallsignNameCurrent", player->PlayerName(), color);
    // The labels ending in "Other" belong to the current base here, while those of the opposite
    // side end in factionSuffix. The level is left out of this caption because it has a label of
    // its own, unlike in ShowOtherIdentity, where caption and level share one text.
    ui.SetText("LabelHQLEVELOther", lang->Get("FACTION_FLIP_HQ_LEVEL", ""));
    SetValue("LabelHQLEVELCountOther", Concat(player->Map->FindHighestHqLevel()), color);
    ui.SetText("LabelMedalOther", lang->Get("FACTION_FLIP_MEDALS_CURRENT"));
    SetValue("LabelMedalCountOther", Concat(player->PlayerMedals()), color);
    ui.SetText("LabelSquadOther", lang->Get("FACTION_FLIP_SQUAD"));
    // A player without a squad gets the "general_none" text in place of a name.
    const Squad* squad = Service::SquadController->StateManager->GetCurrentSquad();
    SetValue("LabelSquadNameOther", squad ? squad->SquadName : lang->Get("general_none"), color);
}

void FactionFlipScreen::SetupOtherSide() {
    const bool rovuz = oppositeFaction == FactionType::Rovuz;
    // Kept in a member so that OnBackClicked can put the title back after the learn more page has
    // replaced it.
    titleText = lang->Get(rovuz ? "FACTION_FLIP_ROVUZ_TITLE" : "FACTION_FLIP_EMPIRE_TITLE");
    titleLabel->SetText(titleText);
    ui.SetText("LabelBtnFactionSwap", lang->Get(rovuz ? "FACTION_FLIP_PLAY_ROVUZ" : "FACTION_FLIP_PLAY_EMPIRE"));
    ui.Sprite("SpriteBkgBtnFactionSwap")->SetSpriteName(rovuz ? "btnRovuz" : "btnEmpire");
    ui.Texture("SpriteFactionSwitchImage" + factionSuffix)->LoadTexture(rovuz ? "FactionRovuz" : "FactionEmpire");
    // Hides the group named after the current faction: with Rovuz opposite, "FactionEmpire" goes.
    ui.Hide(rovuz ? "FactionEmpire" : "FactionRovuz");

    // The figures stay hidden until ShowOtherIdentity has real values to put in them.
    ui.Hide("BaseStats" + factionSuffix);
    if (locked) {
        ui.SetText("LabelLockedCondition" + factionSuffix,
                   lang->Get("FACTION_FLIP_LOCKED", FactionNameOf(oppositeFaction), FactionNameOf(currentFaction),
                             GameConstants::FACTION_FLIPPING_UNLOCK_LEVEL));
    } else {
        ui.Hide("SpriteFactionLockedIcon" + factionSuffix);
        ui.Hide("LabelLockedCondition" + factionSuffix);
        if (oppositePlayerInfo) {
            ShowOtherIdentity();
        }
    }
    // Meant for a player about to start a second base. With two identities, or while locked, the
    // text is hidden.
    const bool instructions = Service::CurrentPlayer->NumIdentities == 1 && !locked;
    ui.ShowText("LabelFactionInstructions" + factionSuffix, lang->Get("FACTION_FLIP_INSTRUCTIONS"), instructions);
}

// Reads oppositePlayerInfo and swapButton without checking them, so callers must make sure of the
// info first, and OnScreenLoaded binds the button before SetupOtherSide can get here.
void FactionFlipScreen::ShowOtherIdentity() {
    const PlayerIdentityInfo& info = *oppositePlayerInfo;
    const std::string none = lang->Get("general_none");
    ui.SetText("LabelCallsign" + factionSuffix, lang->Get("FACTION_FLIP_CALL_SIGN"));
    ui.SetText("LabelCallsignName" + factionSuffix, info.PlayerName.empty() ? none : info.PlayerName);
    ui.SetText("LabelHQLEVEL" + factionSuffix, lang->Get("FACTION_FLIP_HQ_LEVEL", info.HQLevel));
    ui.SetText("LabelMedalCount" + factionSuffix, lang->Get("FACTION_FLIP_MEDALS", info.Medals));
    ui.SetText("LabelSquad" + factionSuffix, lang->Get("FACTION_FLIP_SQUAD"));
    ui.SetText("LabelSquadName" + factionSuffix, info.SquadName.empty() ? none : info.SquadName);
    // From here on the PlayerId for the switch is known, so the button may be pressed.
    swapButton->SetEnabled(true);
    ui.Show("BaseStats" + factionSuffix);
}

void FactionFlipScreen::OnLearnMoreClicked(UXButton*) {
    ui.Hide("FactionSwitch");
    ui.Show("LearnMore");
    // While the page is open, going back returns to the faction view instead of closing the
    // screen. OnBackClicked must undo this with InitDefaultBackDelegate.
    CurrentBackButton = backButton;
    CurrentBackDelegate = Bind(this, &FactionFlipScreen::OnBackClicked);
    titleLabel->SetText(lang->Get("FACTION_FLIP_LEARN_MORE"));
}

void FactionFlipScreen::OnBackClicked(UXButton*) {
    ui.Show("FactionSwitch");
    ui.Hide("LearnMore");
    InitDefaultBackDelegate();
    titleLabel->SetText(titleText);
}

void FactionFlipScreen::OnSwapClicked(UXButton*) {
    // The question is asked while the stored value is "0", and any other value goes straight to
    // the flip.
    if (Service::SharedPlayerPrefs->GetPref<std::string>(SHOW_CONFIRMATION_PREF) == "0") {
        Service::ScreenController->AddScreen(New<FactionFlipConfirmationScreen>(
            currentFaction, oppositeFaction, Bind(this, &FactionFlipScreen::OnFlipResult)));
        // Hidden rather than closed, because this screen still holds the other identity and
        // receives the answer. A cancel shows it again.
        SetVisible(false);
        return;
    }
    Service::EventManager->SendEvent(EventId::UIFactionFlipAction, "faction");
    OnFlipResult(true, {});
}

void FactionFlipScreen::OnFlipResult(const Cookie& result, const Cookie&) {
    // An empty result means the question was dismissed without an answer. It has to be told apart
    // before As<bool>, since false means cancel and brings this screen back.
    if (!result) {
        return;
    }
    if (!result.As<bool>()) {
        SetVisible(true);
        return;
    }
    SharedPlayerPrefs* prefs = Service::SharedPlayerPrefs;
    if (prefs->GetPref<std::string>(HAS_FLIPPED_PREF) == "0") {
        prefs->SetPref(HAS_FLIPPED_PREF, "1");
    }
    PlayerIdentityController* identities = Service::PlayerIdentityController;
    // Without a known PlayerId a new identity is created, as for a player with NumIdentities of 1,
    // for whom nothing was fetched. Otherwise the switch goes to the existing one.
    if (!oppositePlayerInfo || oppositePlayerInfo->PlayerId.empty()) {
        identities->SwitchToNewIdentity();
    } else {
        identities->SwitchIdentity(oppositePlayerInfo->PlayerId);
    }
}

void FactionFlipScreen::Close(const Cookie& modalResult) {
    // A repeated call while closing stops here, so the "close" event is not sent a second time.
    if (IsClosing()) {
        return;
    }
    ClosableScreen::Close(modalResult);
    Service::EventManager->SendEvent(EventId::UIFactionFlipAction, "close");
}

void FactionFlipScreen::OnDestroyElement() {
    oppositePlayerInfo = nullptr;
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
