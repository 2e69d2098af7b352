#include "game/story/ActionChain.h"

namespace kelvos {

ActionChain::ActionChain(const std::string&) {
    NotBuilt();
}

bool PlanetIntroStoryUtil::ShouldPlanetIntroStoryBePlayed(const std::string&) {
    NotBuilt();
    return false;
}

void PlanetIntroStoryUtil::PlayPlanetIntroStoryChain(const std::string&) {
    NotBuilt();
}

}  // namespace kelvos
