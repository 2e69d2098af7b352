#pragma once

#include "game/staticdata/records/RecordEnums.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos::engine {
class Texture;
}  // namespace kelvos::engine

namespace kelvos {

class SocialFriendData;
class UXGrid;
class UXTexture;

// Where a new player picks a side. The choice is applied at once: the faction is sent to the
// server, the base is rebuilt from the chosen faction's buildings, and the home world is loaded
// again, which takes this screen away. It also offers the social network and shows the friends who
// already play, by side.
class ChooseFactionScreen final : public ScreenBase {
public:
    ChooseFactionScreen();

    void OnScreenLoaded() override;
    void OnDestroyElement() override;

    // Gives every building the uid of its twin in the faction. Neutral buildings stay as they are.
    static void ConvertBase(FactionType faction);

private:
    static constexpr const char* FACEBOOK_LOGIN_COOKIE = "UI_faction_choice";

    void SetupLabels();
    void SetupButtons();
    void SetupPictures();
    void SetupTitle();
    // True offers the connection; false shows the friends who play.
    void SetupSocial(bool show);
    void OnFacebookClicked(UXButton* button);
    void OnFacebookLoggedIn();
    void OnFriendsDetails();
    void OnFriendRefresh();
    void AddFriend(SocialFriendData* person, int32_t order);
    void OnFriendPicture(engine::Texture* picture, const Cookie& element);
    void OnFriendPressed(UXButton* button);
    void OnFriendReleased(UXButton* button);

    void OnFactionButtonClicked(UXButton* button);
    void OnConfirmation(const Cookie& result, const Cookie& cookie);
    void ChooseFaction(FactionType faction);
    // These run after the screen has gone, so they touch only services.
    void OnFactionSet();
    void OnTransitionComplete();

    const ElementScope ui{this};
    std::vector<Ref<engine::Texture>> loadedFBTextures;
    Ref<UXGrid> empireGrid;
    Ref<UXGrid> rovuzGrid;
    bool destroyed = false;
};

}  // namespace kelvos
