#pragma once

namespace kelvos {

// Runs a story from the given action on. Making one starts it.
class ActionChain final : public Object {
public:
    explicit ActionChain(const std::string& firstActionUid);
};

// The story that introduces a planet when it is first viewed.
namespace PlanetIntroStoryUtil {

bool ShouldPlanetIntroStoryBePlayed(const std::string& planetUid);
void PlayPlanetIntroStoryChain(const std::string& planetUid);
}  // namespace PlanetIntroStoryUtil

}  // namespace kelvos
