/*
 * Turns a linked list of story action records into a running story. Creation builds the whole list
 * by following each action's reaction, registers the chain, and starts a prepare pass; when that
 * runs off the end, an execute pass begins at the first action. Actions drive both passes by
 * reporting back through ChildPrepared and ChildComplete, and one index serves both. The
 * registry's reference lasts from before the first action is prepared until Destroy. The planet
 * intro helpers start such a chain and remember in the preferences that it was shown.
 */
#include "game/story/ActionChain.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/story/QuestController.h"
#include "game/story/StoryActionFactory.h"

namespace kelvos {

ActionChain::ActionChain(std::string firstActionUid) : firstActionUid(std::move(firstActionUid)) {}

void ActionChain::OnCreated() {
    Object::OnCreated();
    if (!Build()) {
        return;
    }
    // Kept before the first action is prepared: the story may finish within that call, and its
    // Release must find the chain in the registry.
    Service::StoryChainRegistry->Keep(this);
    currentActionIndex = -1;
    PrepareNextAction();
}

bool ActionChain::Build() {
    bool needsEnd = true;
    std::string uid = firstActionUid;
    // A loop is recognised by length, not by a repeated uid. A story of exactly 500 actions leaves
    // the uid empty and passes; a 501st leaves it set and is reported below. An empty first uid
    // skips the loop, and the chain gets just the end action added further down.
    while (!uid.empty() && recursiveCounter < RECURSIVE_LIMIT) {
        ++recursiveCounter;
        StoryActionVO* record = nullptr;
        try {
            record = Service::StaticDataController->Get<StoryActionVO>(uid);
        } catch (const KeyNotFoundError& error) {
            Service::Logger->ErrorFormat("Error in Story Chain Starting with {0}.  Could not find Action {1}. {2}",
                                         firstActionUid, uid, error.what());
            actions.clear();
            valid = false;
            return false;
        }
        IStoryAction* action = StoryActionFactory::GenerateStoryAction(record, this);
        actions.emplace_back(action);
        uid = action->Reaction();
        // An end action anywhere in the list suffices, and the walk still follows its reaction.
        if (Cast<EndChainStoryAction>(action)) {
            needsEnd = false;
        }
    }
    if (!uid.empty()) {
        Service::Logger->ErrorFormat("Bad Metadata.  The story chain that starts with {0} has caused a loop.",
                                     firstActionUid);
        actions.clear();
        valid = false;
        return false;
    }
    if (needsEnd) {
        const int32_t number = Service::QuestController ? Service::QuestController->AutoIncrement() : 0;
        auto* record = New<StoryActionVO>();
        record->SetUid("autoEnd" + std::to_string(number));
        record->SetActionType("EndChain");
        actions.emplace_back(StoryActionFactory::GenerateStoryAction(record, this));
    }
    return true;
}

// Null past the end, and for any index once Destroy has emptied the list.
IStoryAction* ActionChain::ActionAt(size_t index) const {
    return index < actions.size() ? actions[index].Get() : nullptr;
}

void ActionChain::ChildPrepared(IStoryAction*) {
    PrepareNextAction();
}

// The reporting action is not compared with the current one, so each must report once: a late
// second report would start the next action early.
void ActionChain::ChildComplete(IStoryAction*) {
    ExecuteNextAction();
}

// An action that reports at once would otherwise recurse through every later action of the chain; the pass
// runs as a loop instead, and a report that arrives during the current step only asks it to go round again.
void ActionChain::PrepareNextAction() {
    if (preparing) {
        prepareAgain = true;
        return;
    }
    preparing = true;
    do {
        // Cleared before the step, so only a report made during this step asks for another round.
        prepareAgain = false;
        ++currentActionIndex;
        if (currentActionIndex < static_cast<int32_t>(actions.size())) {
            Ref<IStoryAction> action = actions[currentActionIndex];
            action->Prepare();
        } else {
            // Back to -1 so that the execute pass, which increments first, starts at action 0.
            currentActionIndex = -1;
            preparing = false;
            ExecuteNextAction();
            return;
        }
    } while (prepareAgain);
    preparing = false;
}

void ActionChain::ExecuteNextAction() {
    if (executing) {
        executeAgain = true;
        return;
    }
    executing = true;
    do {
        executeAgain = false;
        // An action may destroy the chain while it executes and still report completion; nothing
        // further is run then.
        if (destroying) {
            break;
        }
        ++currentActionIndex;
        if (currentActionIndex >= static_cast<int32_t>(actions.size())) {
            Destroy();
            break;
        }
        // The local reference holds the action through Execute, which may destroy the chain and
        // clear the list.
        Ref<IStoryAction> action = actions[currentActionIndex];
        if (Service::QuestController) {
            Service::QuestController->LogAction(action->VO());
        }
        action->Execute();
    } while (executeAgain);
    executing = false;
}

void ActionChain::Destroy() {
    if (destroying) {
        return;
    }
    // Raised before any action is told, so a call back into Destroy or ExecuteNextAction from
    // there does nothing.
    destroying = true;
    // At the natural end the index is past the last action, so only a chain cut short destroys any.
    const std::vector<Ref<IStoryAction>> remaining = actions;
    // With the index at 2 of 5, actions 2, 3 and 4 are destroyed. An index of -1 has to become 0
    // first, since as a size_t it would be huge and skip them all.
    for (size_t i = static_cast<size_t>(std::max(currentActionIndex, 0)); i < remaining.size(); ++i) {
        remaining[i]->Destroy();
    }
    actions.clear();
    // Last, because the registry may hold the final reference to this chain.
    Service::StoryChainRegistry->Release(this);
}

void StoryChainRegistry::Keep(ActionChain* chain) {
    chains.emplace_back(chain);
}

void StoryChainRegistry::Release(ActionChain* chain) {
    std::erase_if(chains, [chain](const Ref<ActionChain>& kept) { return kept.Get() == chain; });
}

void StoryChainRegistry::DestroyAll() {
    // Walks a copy, as each Destroy calls Release, which erases from the member list.
    const std::vector<Ref<ActionChain>> running = chains;
    for (const Ref<ActionChain>& chain : running) {
        chain->Destroy();
    }
    chains.clear();
}

std::vector<ActionChain*> StoryChainRegistry::Running() const {
    return ToPointers(chains);
}

bool PlanetIntroStoryUtil::ShouldPlanetIntroStoryBePlayed(const std::string& planetUid) {
    const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(planetUid);
    return planet && !planet->IntroStoryAction().empty() && Service::CurrentPlayer->IsPlanetUnlocked(planetUid) &&
           Service::SharedPlayerPrefs->GetPref<std::string>(planetUid + VIEW_POST_FIX) != INTRO_VIEWED_STATE;
}

void PlanetIntroStoryUtil::PlayPlanetIntroStoryChain(const std::string& planetUid) {
    const auto* planet = Service::StaticDataController->GetOptional<PlanetVO>(planetUid);
    // The action record is checked before the mark is written, so an intro whose story is absent
    // from the static data is not marked as viewed.
    if (!planet || planet->IntroStoryAction().empty() ||
        !Service::StaticDataController->GetOptional<StoryActionVO>(planet->IntroStoryAction())) {
        return;
    }
    // Stored first, so that an intro cut short is not offered again.
    Service::SharedPlayerPrefs->SetPref(planetUid + VIEW_POST_FIX, INTRO_VIEWED_STATE);
    // The returned reference can be dropped, since the chain has put itself in the registry if it
    // is still running.
    New<ActionChain>(planet->IntroStoryAction());
}

}  // namespace kelvos
