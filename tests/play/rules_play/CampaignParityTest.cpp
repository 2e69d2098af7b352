#include "game/battle/pvp/BattleCommands.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/CampaignRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/commands/MissionCommands.h"
#include "play/rules_play/ParityTable.h"
#include "support/MissionBattles.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// The first chapter's first mission won and claimed, and its second open; its third is not.
void AtTheChaptersSecondMission(Model& model) {
    MissionBattles::WinUpTo(model, 2);
}

const std::string OPEN = MissionBattles::Frontier(2);
const std::string LOCKED = MissionBattles::Frontier(3);

// The third on record too, as a mission that is still locked, without a status: only the rule keeps it shut.
void WithTheThirdMissionOnRecord(Model& model) {
    AtTheChaptersSecondMission(model);
    model["missions"][LOCKED] = {{"uid", LOCKED}, {"campaignUid", MissionBattles::FRONTIER}, {"earnedStars", 0}};
}
constexpr const char* NOT_BEGUN = "empireBadlands";

std::function<Rules::Verdict()> MissionOpen(std::string uid) {
    return [=] { return Rules::IsMissionUnlocked(GameRules::Holdings(), uid); };
}

template <class Command>
std::function<ICommand*()> OfTheMission(std::string uid) {
    return [=]() -> ICommand* { return New<Command>(New<MissionIdRequest>(uid)); };
}

// The mission's record as the game keeps it; of a mission that it does not hold, a new one.
std::function<ICommand*()> ProgressOf(std::string uid) {
    return [=]() -> ICommand* {
        const CampaignProgress& progress = *Service::CurrentPlayer->CampaignProgress;
        Ref<Mission> mission = GetOr(progress.Missions, uid);
        if (!mission) {
            mission = New<Mission>();
            mission->Uid = uid;
            mission->CampaignUid = MissionBattles::FRONTIER;
        }
        return New<UpdateMissionProgressCommand>(
            New<MissionProgressRequest>(*mission, GetOr(progress.Campaigns, MissionBattles::FRONTIER)));
    };
}

std::function<Rules::Verdict()> CampaignBegun(std::string uid) {
    return [=] { return Rules::IsCampaignBegun(GameRules::Holdings(), uid); };
}

std::function<ICommand*()> ClaimTheCampaign(std::string uid) {
    return [=]() -> ICommand* { return New<ClaimCampaignCommand>(New<ClaimCampaignRequest>(uid, "")); };
}

const bool CAMPAIGN_ROWS = AddParityRows({
    // A mission open to the player, and one that is not yet.
    {"TheOpenMissionActivated", ServerAction::PLAYER_MISSIONS_ACTIVATE_MISSION, AtTheChaptersSecondMission,
     MissionOpen(OPEN), OfTheMission<ActivateMissionCommand>(OPEN)},
    {"ALockedMissionActivated", ServerAction::PLAYER_MISSIONS_ACTIVATE_MISSION, AtTheChaptersSecondMission,
     MissionOpen(LOCKED), OfTheMission<ActivateMissionCommand>(LOCKED), false},
    // The mission's battle begun, as the game starts it once it has left home for it.
    {"TheOpenMissionsBattleStarted", ServerAction::PLAYER_PVE_START, AtTheChaptersSecondMission, MissionOpen(OPEN),
     OfTheMission<PveMissionStartCommand>(OPEN)},
    {"ALockedMissionsBattleStarted", ServerAction::PLAYER_PVE_START, WithTheThirdMissionOnRecord, MissionOpen(LOCKED),
     OfTheMission<PveMissionStartCommand>(LOCKED), false},
    {"TheOpenMissionClaimed", ServerAction::PLAYER_MISSIONS_CLAIM_MISSION, AtTheChaptersSecondMission,
     MissionOpen(OPEN), OfTheMission<ClaimMissionCommand>(OPEN)},
    {"ALockedMissionClaimed", ServerAction::PLAYER_MISSIONS_CLAIM_MISSION, WithTheThirdMissionOnRecord,
     MissionOpen(LOCKED), OfTheMission<ClaimMissionCommand>(LOCKED), false},
    {"TheOpenMissionsBattleCollected", ServerAction::PLAYER_PVE_COLLECT, AtTheChaptersSecondMission, MissionOpen(OPEN),
     OfTheMission<PveCollectCommand>(OPEN)},
    {"ALockedMissionsBattleCollected", ServerAction::PLAYER_PVE_COLLECT, WithTheThirdMissionOnRecord,
     MissionOpen(LOCKED), OfTheMission<PveCollectCommand>(LOCKED), false},
    {"TheOpenMissionsProgress", ServerAction::PLAYER_MISSIONS_UPDATE_PROGRESS, AtTheChaptersSecondMission,
     MissionOpen(OPEN), ProgressOf(OPEN)},
    {"ALockedMissionsProgress", ServerAction::PLAYER_MISSIONS_UPDATE_PROGRESS, AtTheChaptersSecondMission,
     MissionOpen(LOCKED), ProgressOf(LOCKED), false},
    // The chapter begun, and one that is not yet.
    {"TheBegunChapterClaimed", ServerAction::PLAYER_MISSIONS_CLAIM_CAMPAIGN, AtTheChaptersSecondMission,
     CampaignBegun(MissionBattles::FRONTIER), ClaimTheCampaign(MissionBattles::FRONTIER)},
    {"AChapterNotBegunClaimed", ServerAction::PLAYER_MISSIONS_CLAIM_CAMPAIGN, AtTheChaptersSecondMission,
     CampaignBegun(NOT_BEGUN), ClaimTheCampaign(NOT_BEGUN), false},
});

}  // namespace

}  // namespace kelvos
