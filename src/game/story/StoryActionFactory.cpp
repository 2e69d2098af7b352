/*
 * Turns the type key of a story record into a new action object, by way of one static table that
 * pairs keys with maker functions. An index built from that table on the first lookup serves both
 * making an action and asking whether a key is known, while the list of keys is read from the
 * table itself to keep its order. Table and index are filled once and only read afterwards. A key
 * without a row still yields an action, the do-nothing one, so a caller can prepare and execute
 * the result either way.
 */
#include "game/story/StoryActionFactory.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/records/missions/StoryRecords.h"
#include "game/story/StoryAction.h"
#include "game/story/actions/BaseStoryActions.h"
#include "game/story/actions/BattleStoryActions.h"
#include "game/story/actions/DialogueStoryActions.h"
#include "game/story/actions/FlowStoryActions.h"
#include "game/story/actions/GuidanceStoryActions.h"
#include "game/story/actions/ScreenStoryActions.h"

namespace kelvos {
namespace {

using MakeAction = IStoryAction* (*)(StoryActionVO* vo, IStoryReactor* parent);

// Gives the constructors of different classes one common function signature, so that the address
// of each instance fits MakeAction. It suits only classes that can be built from the record and
// the reactor alone; a class that needs a flag as well gets a lambda in the table.
template <class T>
IStoryAction* Make(StoryActionVO* vo, IStoryReactor* parent) {
    return New<T>(vo, parent);
}

// A row of the table. `make` is a plain function pointer, so a lambda stored in it must capture
// nothing; any flag has to be written as a constant inside its body.
struct ActionEntry {
    // Points to a string literal, which lives as long as the program, so the index can hold views
    // of it without copying.
    const char* key;
    MakeAction make;
};

// Several keys share a class; a few of those differ only by the flag that the key sets.
const std::vector<ActionEntry>& ActionTable() {
    // Built on the first call and const from then on. The index keeps pointers to these rows, so
    // the vector must never grow or move once it is filled. Where keys share a class through the
    // plain Make, as the three SetBuilding...RepairLevel keys do, the maker passes no hint of the
    // key; only the record can tell them apart.
    static const std::vector<ActionEntry> table = {
        {"ActivateTrigger", Make<ActivateTriggerStoryAction>},
        {"ActivateSaveTrigger", Make<ActivateTriggerStoryAction>},
        {"ClusterAND", Make<ClusterANDStoryAction>},
        {"PlayAudio", Make<PlayAudioStoryAction>},
        {"TransitionToWorld", Make<TransitionToWorldStoryAction>},
        {"TransitionToHome", Make<TransitionToHomeStoryAction>},
        {"Delay", Make<DelayStoryAction>},
        {"ShowHolo", Make<ShowHologramStoryAction>},
        {"PlayHoloAnim", Make<PlayHoloAnimationStoryAction>},
        {"ShowTranscript", Make<ShowTranscriptStoryAction>},
        {"DisplayButton", Make<DisplayButtonStoryAction>},
        {"HideHolo", Make<HideHologramStoryAction>},
        {"HideTranscript", Make<HideTranscriptStoryAction>},
        {"ConfigureControls", Make<ConfigureControlsStoryAction>},
        {"PauseBattle", Make<PauseBattleStoryAction>},
        {"ResumeBattle", Make<ResumeBattleStoryAction>},
        {"ActivateMission", Make<ActivateMissionStoryAction>},
        {"MoveCamera", Make<MoveCameraStoryAction>},
        {"DeployStarfighter", Make<DeployStarshipAttackStoryAction>},
        {"CircleButton", Make<CircleButtonStoryAction>},
        {"HighlightButton", Make<CircleButtonStoryAction>},
        {"PressHere",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             // This flag is all that separates the row from PressHereScreen, which passes true to
             // the same class.
             return New<PressHereStoryAction>(vo, parent, false);
         }},
        {"PressHereScreen",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<PressHereStoryAction>(vo, parent, true);
         }},
        {"ClearPressHere", Make<ClearPressHereStoryAction>},
        {"ShowInstruction", Make<ShowInstructionStoryAction>},
        {"ClearCircleButton", Make<ClearButtonCircleStoryAction>},
        {"ClearHighlight", Make<ClearButtonCircleStoryAction>},
        {"DeployBuilding", Make<DeployBuildingStoryAction>},
        {"RemoveBuilding", Make<RemoveBuildingStoryAction>},
        {"ReplaceBuilding", Make<ReplaceBuildingStoryAction>},
        {"DefendBase", Make<DefendBaseStoryAction>},
        {"HighlightAreaRectangle", Make<HighlightAreaStoryAction>},
        {"CircleRegion", Make<CircleRegionStoryAction>},
        {"HighlightRegion", Make<CircleRegionStoryAction>},
        {"CircleBuilding", Make<CircleBuildingStoryAction>},
        {"HighlightBuilding", Make<CircleBuildingStoryAction>},
        {"StoreLookup", Make<StoreLookupStoryAction>},
        {"ExitEditMode", Make<ExitEditModeStoryAction>},
        {"DeselectBuilding", Make<DeselectBuildingStoryAction>},
        {"DisableClicks", Make<DisableClicksStoryAction>},
        {"EnableClicks", Make<EnableClicksStoryAction>},
        {"DisableGridScrolling", Make<DisableGridScrollingStoryAction>},
        {"EnableGridScrolling", Make<EnableGridScrollingStoryAction>},
        {"AllowDeploy", Make<AllowDeployStoryAction>},
        {"ShowChooseFactionScreen", Make<ShowChooseFactionScreenStoryAction>},
        {"TrainingInstructions", Make<TrainingInstructionsStoryAction>},
        {"SaveProgress", Make<SaveProgressStoryAction>},
        {"ClearProgress", Make<ClearProgressStoryAction>},
        {"DeactivateTrigger", Make<DeactivateTriggerStoryAction>},
        {"ZoomCamera", Make<ZoomCameraStoryAction>},
        {"SetAllBuildingsRepairLevel", Make<SetBuildingRepairStateStoryAction>},
        {"SetBuildingTypeRepairLevel", Make<SetBuildingRepairStateStoryAction>},
        {"SetBuildingTypeRepairLevelInArea", Make<SetBuildingRepairStateStoryAction>},
        {"PauseBuildingRepair", Make<PauseBuildingRepairStoryAction>},
        {"UnpauseBuildingRepair", Make<UnpauseBuildingRepairStoryAction>},
        {"HideBuildingTooltips",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             // The class is named for showing, so the hiding key passes false; swapping the flags
             // of this pair would turn both keys into their opposites.
             return New<ShowBuildingTooltipsStoryAction>(vo, parent, false);
         }},
        {"ShowBuildingTooltips",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<ShowBuildingTooltipsStoryAction>(vo, parent, true);
         }},
        {"DelayBlocking", Make<DelayBlockingStoryAction>},
        {"HideInstruction", Make<HideInstructionStoryAction>},
        {"EndChain", Make<EndChainStoryAction>},
        {"ShowUIElement",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             // True shows and false hides, as with the tooltip pairs.
             return New<ShowUIElementStoryAction>(vo, parent, true);
         }},
        {"HideUIElement",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<ShowUIElementStoryAction>(vo, parent, false);
         }},
        {"ShowBuildingTooltipByType",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<ShowBuildingTooltipByTypeStoryAction>(vo, parent, true);
         }},
        {"HideBuildingTooltipByType",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<ShowBuildingTooltipByTypeStoryAction>(vo, parent, false);
         }},
        {"StartPlaceBuilding", Make<StartPlaceBuildingStoryAction>},
        {"ShowInfoPanel",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             // False stands for the info panel and true for the planet panel; both keys run the
             // same class.
             return New<ShowHologramInfoStoryAction>(vo, parent, false);
         }},
        {"ShowPlanetPanel",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<ShowHologramInfoStoryAction>(vo, parent, true);
         }},
        {"HideInfoPanel", Make<HideHoloInfoPanelStoryAction>},
        {"ShowSetCallSignScreen",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             // The plain key passes true, and the key that ends in NoAuth passes false.
             return New<ShowSetCallSignScreenStoryAction>(vo, parent, true);
         }},
        {"ShowSetCallSignScreenHackNoAuth",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<ShowSetCallSignScreenStoryAction>(vo, parent, false);
         }},
        {"ShowWhatsNextScreen", Make<ShowWhatsNextScreenStoryAction>},
        {"SetMusicVolume", Make<SetMusicVolumeStoryAction>},
        {"OpenEpisodeInfoScreen", Make<OpenEpisodeInfoScreenStoryAction>},
        {"OpenStoreScreen", Make<OpenStoreScreenStoryAction>},
        {"DisableCancelBuildingPlacement",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             // Here the disabling row comes first, so false precedes true, unlike in the
             // ShowUIElement pair.
             return New<EnableCancelBuildingPlacementStoryAction>(vo, parent, false);
         }},
        {"EnableCancelBuildingPlacement",
         [](StoryActionVO* vo, IStoryReactor* parent) -> IStoryAction* {
             return New<EnableCancelBuildingPlacementStoryAction>(vo, parent, true);
         }},
        {"EndFue", Make<EndFueStoryAction>},
        {"SpawnDefensiveTroop", Make<SpawnDefensiveTroopStoryAction>},
        {"PromptPvp", Make<PromptPvpStoryAction>},
        {"ShowPushNotificationSettingsScreen", Make<ShowPushNotificationsSettingsScreenStoryAction>},
        {"ShowRateMyAppScreen", Make<ShowRateAppScreenStoryAction>},
        {"ClearBuildingHighlight", Make<ClearBuildingHighlightStoryAction>},
        {"ShowTextCrawl", Make<TextCrawlStoryAction>},
        {"SpinPlanetForward", Make<SpinPlanetForwardStoryAction>},
        {"RovuzEmpireFork", Make<RovuzEmpireForkingStoryAction>},
        {"ShowScreen", Make<ShowScreenStoryAction>},
        {"CloseScreen", Make<CloseScreenStoryAction>},
        {"PanToPlanet", Make<PanToPlanetStoryAction>},
        {"EditPref", Make<EditPrefStoryAction>},
        {"IfPrefGate", Make<IfPrefGateStoryAction>},
        {"IfMainFUEGate", Make<MainFUEGateStoryAction>},
        {"PlayPlanetIntro", Make<PlayPlanetIntroStoryAction>},
        {"ShowWarHelp", Make<OpenWarInfoStoryAction>},
        {"SuppressHqCelebration", Make<SuppressHqCelebrationStoryAction>},
        {"AllowHqCelebration", Make<AllowHqCelebrationStoryAction>},
    };
    return table;
}

// Finds the row by an exact match of the whole key. Case and spaces count: "Delay" is found, while
// "delay" or "Delay " gives null.
const ActionEntry* FindEntry(std::string_view actionType) {
    // The lambda runs once, on the first lookup, and its result is kept for the rest of the
    // program.
    static const std::unordered_map<std::string_view, const ActionEntry*> byKey = [] {
        std::unordered_map<std::string_view, const ActionEntry*> keys;
        for (const ActionEntry& entry : ActionTable()) {
            // The loop variable is a reference, so the address is that of the row in the table and
            // stays valid after the loop. With a repeated key, emplace keeps the first row; the
            // later one could not be reached, though Keys would still list it.
            keys.emplace(entry.key, &entry);
        }
        return keys;
    }();
    const auto found = byKey.find(actionType);
    return found != byKey.end() ? found->second : nullptr;
}

}  // namespace

// The record must not be null, as its type is read at once. The action is only constructed here;
// preparing and executing it is left to the caller.
IStoryAction* StoryActionFactory::GenerateStoryAction(StoryActionVO* vo, IStoryReactor* parent) {
    const std::string& actionType = vo->ActionType();
    if (const ActionEntry* entry = FindEntry(actionType)) {
        // For "HideUIElement" this calls the lambda of that row, which builds a
        // ShowUIElementStoryAction with false.
        return entry->make(vo, parent);
    }
    // An empty type ends here too, since no row has an empty key.
    Service::Logger->ErrorFormat("There is no entry in the StoryActionFactory for {0}", actionType);
    return New<DegenerateStoryAction>(vo, parent);
}

// Logs nothing and makes nothing, so data can be checked against the table without side effects.
bool StoryActionFactory::HasEntry(const std::string& actionType) {
    return FindEntry(actionType) != nullptr;
}

// Keys that share a class are listed one by one: both "CircleButton" and "HighlightButton" appear.
std::vector<std::string> StoryActionFactory::Keys() {
    std::vector<std::string> keys;
    for (const ActionEntry& entry : ActionTable()) {
        keys.emplace_back(entry.key);
    }
    return keys;
}

}  // namespace kelvos
