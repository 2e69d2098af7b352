#include "game/squads/SocialDataController.h"

#include "game/core/Service.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/screens/UnbuiltScreen.h"
#include "runtime/engine/render/Texture.h"

namespace kelvos {

SocialDataController::SocialDataController() {
    Service::ISocialDataController = this;
}

bool SocialDataController::IsLoggedIn() const {
    NotBuilt();
    return false;
}

std::vector<SocialFriendData*> SocialDataController::Friends() const {
    NotBuilt();
    return {};
}

void SocialDataController::Login(Delegate<void()>) {
    NotBuilt();
    UnbuiltScreen::ShowNotice();
}

void SocialDataController::InviteFriends(Delegate<void()> onRequest) {
    NotBuilt();
    onRequest();
}

void SocialDataController::GetFriendPicture(SocialFriendData*, OnPicture, const Cookie&) {
    NotBuilt();
}

void SocialDataController::DestroyFriendPicture(engine::Texture*) {
    NotBuilt();
}

void SocialDataController::CheckFacebookLoginOnStartup() {
    NotBuilt();
}

void SocialDataController::PopulateFacebookData() {
    NotBuilt();
}

void SocialDataController::StaticReset() {
    NotBuilt();
}

void SocialDataController::SetFriendsDetailsCB(Delegate<void()> callback) {
    friendsDetailsCB = std::move(callback);
}

void SocialDataController::UpdateFriends() {
    NotBuilt();
    std::exchange(friendsDetailsCB, {})();
}

}  // namespace kelvos
