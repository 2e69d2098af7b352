/*
 * Lets the player pick one of two factions and turns the pick into a changed player, server record
 * and base. A click reaches ChooseFaction directly or through a confirmation screen; that method
 * checks the rule, sets the faction, sends it, converts the buildings and starts the transition to
 * the home world. Beside this, the social part goes from login to friend details to a friend
 * refresh, which fills one grid per faction. Its answers may arrive after the screen has gone, so
 * those callbacks check the destroyed flag before they touch any element.
 */
#include "game/ui/screens/firsttime/ChooseFactionScreen.h"

#include "game/board/PostBattleRepairController.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/economy/GameRules.h"
#include "game/economy/PlayerValuesController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/events/TelvaneController.h"
#include "game/platform/BILoggingController.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/Map.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/AbstractResponse.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/AccountCommands.h"
#include "game/squads/SocialDataController.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/startup/world/Transitions.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/story/CampaignController.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/firsttime/TwoButtonFueScreen.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/fx/audio/AudioManager.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos {

ChooseFactionScreen::ChooseFactionScreen() : ScreenBase("gui_faction_choice") {}

void ChooseFactionScreen::OnScreenLoaded() {
    SetupLabels();
    SetupButtons();
    if (Service::EnvironmentController->IsRestrictedProfile()) {
        ui.HideAll({"FacebookConnect", "FriendPics"});
    } else {
        // Someone who is already logged in goes straight to the friends; everyone else sees the
        // offer to connect.
        SetupSocial(!Service::ISocialDataController->IsLoggedIn());
    }
    SetupPictures();
    SetupTitle();
}

void ChooseFactionScreen::SetupLabels() {
    ui.SetText("LabelFacebookConnect", lang->Get("CONNECT_FB_FACTION_DESC"));
    ui.SetText("LabelFacebook", lang->Get("SETTINGS_NOTCONNECTED"));
}

void ChooseFactionScreen::SetupButtons() {
    // The first-time experience narrows input; these two must work all the same.
    for (const auto& [name, faction] :
         {std::pair{"ButtonSelectLeft", FactionType::Empire}, std::pair{"ButtonSelectRight", FactionType::Rovuz}}) {
        // The faction travels as the button's tag, and OnFactionButtonClicked reads it back as a
        // FactionType.
        UXButton* button = ui.OnClick(name, Bind(this, &ChooseFactionScreen::OnFactionButtonClicked), faction);
        Service::UserInputInhibitor->AddToAllow(button);
    }
    ui.OnClick("BtnFacebook", Bind(this, &ChooseFactionScreen::OnFacebookClicked));
}

void ChooseFactionScreen::SetupPictures() {
    ui.Texture("SpriteEmpireImage")->LoadTexture("FactionEmpire");
    ui.Texture("SpriteRovuzImage")->LoadTexture("FactionRovuz");
}

void ChooseFactionScreen::SetupTitle() {
    const std::string title = lang->Get("CHOOSE_FACTION_TITLE");
    // False keeps the layout with the social part. True hides that part, shows the plain
    // background and moves the choices down with it.
    if (!GameConstants::NO_FB_FACTION_CHOICE_ANDROID) {
        ui.Hide("BgDialog");
        ui.SetText("LabelTitle", title);
        ui.Hide("LabelTitleNoFB");
        return;
    }
    ui.HideAll({"FBFriends", "BgDialogFB"});
    UXElement* background = ui.Element("BgDialog");
    background->SetVisible(true);
    // All three elements move by the same distance, so they keep their places relative to each
    // other. A background 400 high gives a drop of 100, which takes an element from y 50 to y -50.
    const float drop = 0.25f * background->Height();
    for (const char* name : {"BgDialog", "ChoiceLeft", "ChoiceRight"}) {
        UXElement* element = ui.Element(name);
        element->SetLocalPosition(element->LocalPosition() - Vec3(0.0f, drop, 0.0f));
    }
    ui.SetText("LabelTitleNoFB", title);
    ui.Hide("LabelTitle");
}

void ChooseFactionScreen::SetupSocial(bool show) {
    ui.Show("FacebookConnect", show);
    ui.Show("FriendPics", !show);
    if (!show) {
        ISocialDataController* social = Service::ISocialDataController;
        // The callback is in place before the login check starts, so the details cannot arrive
        // ahead of their receiver.
        social->SetFriendsDetailsCB(Bind(this, &ChooseFactionScreen::OnFriendsDetails));
        social->CheckFacebookLoginOnStartup();
        return;
    }
    // An account that is already connected sees no crystal reward beside the offer.
    if (Service::CurrentPlayer->IsConnectedAccount) {
        ui.HideAll({"LabelCrystalCount", "LabelCrystals", "SpriteIcoCrystal"});
    } else {
        ui.SetText("LabelCrystalCount", lang->Get("GET_AMOUNT", GameConstants::FB_CONNECT_REWARD));
        ui.SetText("LabelCrystals", lang->Get("CRYSTALS"));
    }
}

void ChooseFactionScreen::OnFacebookClicked(UXButton*) {
    Service::AudioManager->PlayAudio("sfx_button_facebook");
    Service::ISocialDataController->Login(Bind(this, &ChooseFactionScreen::OnFacebookLoggedIn));
}

void ChooseFactionScreen::OnFacebookLoggedIn() {
    if (destroyed) {
        return;
    }
    // Swaps the offer for the friends panel and starts the request for the friends' details.
    SetupSocial(false);
    Service::EventManager->SendEvent(EventId::FacebookLoggedIn, FACEBOOK_LOGIN_COOKIE);
}

void ChooseFactionScreen::OnFriendsDetails() {
    if (destroyed) {
        return;
    }
    // During the first-time experience the queue is off; the friends' entries are wanted now.
    ServerAPI* server = Service::ServerAPI;
    // True only if this call has to switch the queue on itself. A queue that was already running
    // is not switched off at the end, since others rely on it.
    const bool openedHere = !server->Enabled && Service::CurrentPlayer->CampaignProgress->FueInProgress;
    if (openedHere) {
        server->Enabled = true;
        server->Sync();
    }
    ISocialDataController* social = Service::ISocialDataController;
    // The callback is replaced before the update is requested. Otherwise the answer would come
    // back to this method, which would request the update again.
    social->SetFriendsDetailsCB(Bind(this, &ChooseFactionScreen::OnFriendRefresh));
    social->UpdateFriends();
    if (openedHere) {
        server->Enabled = false;
    }
}

void ChooseFactionScreen::OnFriendRefresh() {
    if (destroyed || !IsLoaded()) {
        return;
    }
    empireGrid = ui.Grid("GridEmpireFriends", "FriendEmpireThumb");
    rovuzGrid = ui.Grid("GridRovuzFriends", "FriendRovuzThumb");
    // A refresh can come more than once, so the old entries go first to keep friends from
    // appearing twice.
    empireGrid->Clear();
    rovuzGrid->Clear();
    const std::vector<SocialFriendData*> friends = Service::ISocialDataController->Friends();
    for (int32_t index = 0; index < CountOf(friends); ++index) {
        // The order is the index in the whole friend list, so one grid can have gaps. Friends of
        // the Empire, Rovuz and Empire sides give the empire grid the orders 0 and 2.
        AddFriend(friends[index], index);
    }
    empireGrid->RepositionItems();
    rovuzGrid->RepositionItems();
}

void ChooseFactionScreen::AddFriend(SocialFriendData* person, int32_t order) {
    // Friends without player data, or with a faction other than these two, get no entry.
    const PlayerLBEntity* player = person->PlayerData;
    if (!player) {
        return;
    }
    UXGrid* grid = nullptr;
    const char* pictureName = nullptr;
    if (player->Faction == FactionType::Rovuz) {
        grid = rovuzGrid;
        pictureName = "FriendRovuzPic";
    } else if (player->Faction == FactionType::Empire) {
        grid = empireGrid;
        pictureName = "FriendEmpirePic";
    } else {
        return;
    }
    UXElement* item = grid->CloneTemplateItem(person->Id.value_or(""));
    // The picture is looked up by the same id that the cloned item was given in the line before,
    // so both calls must use the same value.
    auto* picture = grid->GetSubElement<UXTexture>(person->Id.value_or(""), pictureName);
    // The picture element goes along as the cookie and comes back to OnFriendPicture, which thus
    // knows where the texture belongs.
    Service::ISocialDataController->GetFriendPicture(person, Bind(this, &ChooseFactionScreen::OnFriendPicture),
                                                     picture);
    // This is the tooltip text: the player's name in the game, a line break and the friend's name
    // in the network. OnFriendPressed reads the tag as a std::string, so its type must stay the
    // same.
    item->Tag = Concat(player->PlayerName, "\n", person->Name.value_or(""));
    if (auto* button = Cast<UXButton>(item)) {
        button->OnPressed = Bind(this, &ChooseFactionScreen::OnFriendPressed);
        button->OnReleased = Bind(this, &ChooseFactionScreen::OnFriendReleased);
    }
    grid->AddItem(item, order);
}

void ChooseFactionScreen::OnFriendPicture(engine::Texture* picture, const Cookie& element) {
    if (!picture) {
        return;
    }
    loadedFBTextures.emplace_back(picture);
    if (auto* holder = element.TryAs<UXTexture>(); holder && !destroyed) {
        holder->SetMainTexture(picture);
    }
}

void ChooseFactionScreen::OnFriendPressed(UXButton* button) {
    Service::UXController->MiscElementsManager->ShowTroopTooltip(button, button->Tag.As<std::string>());
}

void ChooseFactionScreen::OnFriendReleased(UXButton*) {
    Service::UXController->MiscElementsManager->HideTroopTooltip();
}

void ChooseFactionScreen::OnFactionButtonClicked(UXButton* button) {
    const FactionType faction = button->Tag.As<FactionType>();
    if (!GameConstants::FACTION_CHOICE_CONFIRM_SCREEN_ENABLED) {
        ChooseFaction(faction);
        return;
    }
    // The faction is handed over as the confirmation's cookie, and OnConfirmation gets it back
    // together with the result.
    Service::ScreenController->AddScreen(
        New<TwoButtonFueScreen>(true, Bind(this, &ChooseFactionScreen::OnConfirmation), faction, "", false));
}

void ChooseFactionScreen::OnConfirmation(const Cookie& result, const Cookie& cookie) {
    // A refusal changes nothing and leaves this screen open for another choice.
    if (result && !destroyed) {
        ChooseFaction(cookie.As<FactionType>());
    }
}

void ChooseFactionScreen::ChooseFaction(FactionType faction) {
    // Once the story is over the side is the player's; the server takes a choice by the same rule.
    if (const Rules::Verdict verdict = Rules::CanChooseSide(GameRules::Holdings(), faction); !verdict) {
        Service::Logger->Warn("The side stays as it is: " + verdict.Describe());
        // The refusal comes before any change, so neither the player nor the base is touched and
        // nothing is sent.
        Close(nullptr);
        return;
    }
    Service::AudioManager->PlayAudio("sfx_button_startbattle");
    CurrentPlayer* player = Service::CurrentPlayer;
    player->SetFaction(faction);
    Service::BILoggingController->TrackFaction();
    auto* command = New<SetFactionCommand>(New<SetFactionRequest>(faction));
    // Only the server's success leads to the FactionChosen event. The steps below do not wait for
    // it, so the base is converted and the transition started independently of the answer.
    command->AddSuccessCallback(Bind(this, [this](DefaultResponse*, const Cookie&) { OnFactionSet(); }));
    Service::ServerAPI->Sync(command);

    player->RemoveAllDeployables();
    Service::PostBattleRepairController->StopHealthRepairs();
    // The buildings need their new uids before the transition loads the home world again, or it
    // would show the old side's base.
    ConvertBase(faction);

    Service::WorldTransitioner->StartTransition(New<WorldToWorldTransition>(
        nullptr, Service::HomeMapDataLoader, Bind(this, &ChooseFactionScreen::OnTransitionComplete), false, true));
}

void ChooseFactionScreen::ConvertBase(FactionType faction) {
    for (Building* building : Service::CurrentPlayer->Map->Buildings) {
        auto* type = Service::StaticDataController->GetOptional<BuildingTypeVO>(building->Uid);
        // An unknown uid gives null and stays unchanged, like a neutral building. If Rovuz is
        // chosen, an Empire building gets the uid of its Rovuz equivalent.
        if (type && type->Faction() != FactionType::Neutral) {
            building->Uid = GameUtils::GetEquivalentSlow(type, faction);
        }
    }
}

void ChooseFactionScreen::OnFactionSet() {
    Service::TelvaneController->PrepareContent({});
    Service::EventManager->SendEvent(EventId::FactionChosen);
}

void ChooseFactionScreen::OnTransitionComplete() {
    // The player's values are worked out again from the converted base before the campaign starts.
    Service::PlayerValuesController->RecalculateAll();
    Service::CampaignController->StartCampaignProgress();
}

void ChooseFactionScreen::OnDestroyElement() {
    // Set before anything is released, so that a social callback arriving from here on leaves the
    // screen's elements alone.
    destroyed = true;
    for (engine::Texture* texture : loadedFBTextures) {
        // The pictures came from the social controller, so they are given back to it rather than
        // destroyed here.
        Service::ISocialDataController->DestroyFriendPicture(texture);
    }
    loadedFBTextures.clear();
    ScreenBase::OnDestroyElement();
}

}  // namespace kelvos
