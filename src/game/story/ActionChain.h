#pragma once

#include "game/story/StoryAction.h"

namespace kelvos {

// Runs a story from the given action on: every action is prepared in order, then every action executed in
// order. Making one starts it, and a story whose actions all finish at once has ended when New returns.
// The registry keeps a running chain alive until it has run out or is destroyed.
class ActionChain final : public Object, public virtual IStoryReactor {
public:
    static constexpr int32_t RECURSIVE_LIMIT = 500;

    explicit ActionChain(std::string firstActionUid);

    void ChildPrepared(IStoryAction* action) override;
    void ChildComplete(IStoryAction* action) override;
    // Stops the chain and destroys the action that is running and those after it.
    void Destroy();

    // False when the story could not be built; such a chain never runs.
    bool Valid() const { return valid; }
    bool IsDestroyed() const { return destroying; }
    const std::string& FirstActionUid() const { return firstActionUid; }
    size_t ActionCount() const { return actions.size(); }
    IStoryAction* ActionAt(size_t index) const;

protected:
    void OnCreated() override;

private:
    bool Build();
    void PrepareNextAction();
    void ExecuteNextAction();

    std::string firstActionUid;
    std::vector<Ref<IStoryAction>> actions;
    int32_t currentActionIndex = -1;
    int32_t recursiveCounter = 0;
    bool destroying = false;
    bool valid = true;
    bool preparing = false;
    bool prepareAgain = false;
    bool executing = false;
    bool executeAgain = false;
};

// Holds every running chain, so that nobody else has to; a reload empties it with the other services.
class StoryChainRegistry final : public Object {
public:
    void Keep(ActionChain* chain);
    void Release(ActionChain* chain);
    // Destroys every running chain, as when the game leaves the story behind.
    void DestroyAll();
    std::vector<ActionChain*> Running() const;

private:
    std::vector<Ref<ActionChain>> chains;
};

// The story that introduces a planet when it is first viewed.
namespace PlanetIntroStoryUtil {

inline constexpr const char* VIEW_POST_FIX = "Viewed";
inline constexpr const char* INTRO_VIEWED_STATE = "1";

bool ShouldPlanetIntroStoryBePlayed(const std::string& planetUid);
void PlayPlanetIntroStoryChain(const std::string& planetUid);
}  // namespace PlanetIntroStoryUtil

}  // namespace kelvos
