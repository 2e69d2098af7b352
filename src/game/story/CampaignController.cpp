/*
 * Leads campaign missions from unlock through start and completion to the claimed reward, keeping
 * CampaignProgress, the running conductors and the server in step. Local progress is changed
 * first, and commands are then queued from that state. A first win unlocks the next mission and
 * may collect its reward at once, while enough stars collect the whole campaign. Rewards go
 * through RewardManager, whose callback marks the mission or campaign as collected. The flag for a
 * new chapter mission is mirrored in a stored preference so that it survives a restart.
 */
#include "game/story/CampaignController.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/CampaignRules.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/MissionCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/store/rewards/RewardManager.h"
#include "game/story/missions/MissionConductor.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"

namespace kelvos {

namespace {

// Set to 0 when a mission is unlocked and to 1 when the new mission flag is cleared.
constexpr const char* MISSIONS_VIEWED_PREF = "cmv";
constexpr float SECONDS_PER_HOUR = 3600.0f;

const std::vector<CampaignMissionVO*>& AllMissions() {
    return Service::StaticDataController->GetAll<CampaignMissionVO>();
}

void RefreshHud() {
    // Progress can change before the interface exists; there is nothing to refresh then.
    if (Service::UXController && Service::UXController->HUD) {
        Service::UXController->HUD->RefreshView();
    }
}

}  // namespace

CampaignController::CampaignController() {
    // Published before missions resume, so that code reached from a conductor can find the
    // controller.
    Service::CampaignController = this;
    player = Service::CurrentPlayer.Get();
    progress = player->CampaignProgress.Get();
    // Runs before the missions in progress are read, so that the list is taken from the cleaned
    // progress.
    progress->RemoveMissingMissionData();
    for (CampaignMissionVO* mission : progress->GetAllMissionsInProgress()) {
        ResumeMission(mission);
    }
    progress->CheckForNewMissions(newChapterMissionFlag);
    // The stored mark has the last word: once the missions were viewed, the flag is down whatever
    // the check above left in it.
    if (Service::SharedPlayerPrefs->GetPref<int32_t>(MISSIONS_VIEWED_PREF) > 0) {
        newChapterMissionFlag = false;
    }
}

// An unchanged value does nothing. Only clearing writes the preference here; the opposite mark is
// written by UnlockMission, which sets the flag directly.
void CampaignController::SetHasNewChapterMission(bool value) {
    if (value == newChapterMissionFlag) {
        return;
    }
    newChapterMissionFlag = value;
    if (!value) {
        UpdateMissionsViewedPref(1);
    }
    RefreshHud();
}

void CampaignController::UpdateMissionsViewedPref(int32_t amount) {
    Service::SharedPlayerPrefs->SetPref(MISSIONS_VIEWED_PREF, Concat(amount));
}

// Makes room for a conductor about to be added: at most one per mission uid, and at most one Pvp
// mission of any uid, so starting a Pvp mission cancels another that is running.
void CampaignController::CancelDuplicateMissionConductors(CampaignMissionVO* vo) {
    std::vector<Ref<MissionConductor>> duplicates;
    for (MissionConductor* conductor : activeMissionConductors) {
        const CampaignMissionVO* running = conductor->MissionVO;
        if (running->Uid() == vo->Uid() ||
            (vo->MissionType() == MissionType::Pvp && running->MissionType() == MissionType::Pvp)) {
            duplicates.emplace_back(conductor);
        }
    }
    // Cancelled in a second pass because a cancellation can come back through OnMissionCancelled,
    // which erases from activeMissionConductors. The references gathered above hold the conductors
    // meanwhile.
    for (MissionConductor* conductor : duplicates) {
        conductor->CancelMission();
    }
}

void CampaignController::StartMission(CampaignMissionVO* vo) {
    CancelDuplicateMissionConductors(vo);
    const Ref conductor = New<MissionConductor>(vo);
    // Listed before Start, so that a mission ending within that call is found and removed. The
    // local reference keeps the conductor until this method returns.
    activeMissionConductors.push_back(conductor);
    conductor->Start();
    progress->StartMission(vo);
    // A repeatable mission counts its starts.
    if (vo->Grind()) {
        SendMissionProgress(vo);
    }
}

// Unlike StartMission, this leaves the progress as it is and sends nothing itself, since the
// mission is already recorded as in progress.
void CampaignController::ResumeMission(CampaignMissionVO* vo) {
    CancelDuplicateMissionConductors(vo);
    Service::Logger->Debug(Format("Resuming mission {0}", vo->Uid()));
    const Ref conductor = New<MissionConductor>(vo);
    activeMissionConductors.push_back(conductor);
    conductor->Resume();
}

void CampaignController::CompleteMission(CampaignMissionVO* vo, int32_t earnedStars) {
    // Holds the record until the method ends, even if a step below drops the caller's reference.
    const Ref<CampaignMissionVO> mission = vo;
    const bool isFirstWin = progress->CompleteMission(vo, earnedStars);
    // The order of the tests matters: CompleteCampaign has an effect and is reached only on the
    // first win of the campaign's last mission. The warning is for its refusal, not for an
    // ordinary mission.
    if (isFirstWin && GetLastMission(vo->CampaignUid()) == vo && !progress->CompleteCampaign(vo->CampaignUid())) {
        Service::Logger->Warn(Format("Unable to complete campaign {0}", vo->CampaignUid()));
    }
    // Told before anything of the next mission goes out: a win in the base or in an event is known to the server
    // only so until its reward is claimed, which may wait for room.
    SendMissionProgress(vo);
    if (isFirstWin) {
        UnlockNextMission(vo);
        // Rewards of soft currency alone are collected without the player's asking. Others, and
        // missions without a reward, wait for a separate call to CollectMission.
        if (!vo->Rewards().empty() && Service::RewardManager->IsRewardOnlySoftCurrency(vo->Rewards())) {
            CollectMission(vo);
        }
    }
    Service::EventManager->SendEvent(EventId::MissionCompleted, vo);
    if (!vo->CampaignUid().empty()) {
        CampaignVO* campaign = Service::StaticDataController->GetOptional<CampaignVO>(vo->CampaignUid());
        // Tested on replays too, since a better result can bring the missing stars: with 30
        // needed, a replay that lifts the total from 29 to 30 collects the campaign. The collected
        // test stops later wins from claiming it again.
        if (campaign && progress->HasCampaign(campaign) && !progress->IsCampaignCollected(campaign->Uid()) &&
            progress->GetTotalCampaignStarsEarned(campaign) >= campaign->TotalMasteryStars()) {
            CollectCampaign(campaign, vo);
        }
    }
    // Left until the end, as it drops the list's reference to the conductor that may have led
    // here.
    RemoveActiveMissionConductors(vo);
}

// Looks for the next unlock order in the same campaign, then for mission 1 of the same faction's
// next campaign. After mission 5 of campaign 2 that means mission 6, or else mission 1 of campaign
// 3. Orders must run without gaps, for a gap looks the same as the end.
void CampaignController::UnlockNextMission(CampaignMissionVO* vo) {
    const CampaignVO* current = Service::StaticDataController->GetOptional<CampaignVO>(vo->CampaignUid());
    const CampaignVO* nextCampaign = nullptr;
    if (current) {
        for (const CampaignVO* campaign : Service::StaticDataController->GetAll<CampaignVO>()) {
            if (campaign->UnlockOrder() == current->UnlockOrder() + 1 && campaign->Faction() == current->Faction()) {
                nextCampaign = campaign;
                break;
            }
        }
    }
    CampaignMissionVO* next = nullptr;
    CampaignMissionVO* firstOfNextCampaign = nullptr;
    for (CampaignMissionVO* mission : AllMissions()) {
        if (mission->CampaignUid() == vo->CampaignUid() && mission->UnlockOrder() == vo->UnlockOrder() + 1) {
            next = mission;
            break;
        }
        if (nextCampaign && mission->CampaignUid() == nextCampaign->Uid() && mission->UnlockOrder() == 1) {
            // Only remembered, because a following mission in the current campaign may still turn
            // up and takes precedence.
            firstOfNextCampaign = mission;
        }
    }
    if (next) {
        Service::Logger->Debug("Unlocking next mission in current campaign!");
        UnlockMission(next);
    } else if (firstOfNextCampaign) {
        Service::Logger->Debug("Unlocking first mission in next campaign!");
        UnlockMission(firstOfNextCampaign);
    } else {
        Service::Logger->Debug("All missions for all campaigns are unlocked!");
    }
}

void CampaignController::UnlockMission(CampaignMissionVO* vo) {
    if (progress->Missions.contains(vo->Uid())) {
        Service::Logger->Error("Unexpected attempt to add a mission that is already unlocked!");
        return;
    }
    newChapterMissionFlag = true;
    // Without this reset, an earlier viewed mark would clear the flag again at the next start.
    UpdateMissionsViewedPref(0);
    progress->AddMission(vo->Uid(), Mission::CreateFromCampaignMissionVO(vo));
    // The first mission also opens its campaign, so a campaign record is made here if the player
    // has none.
    if (vo->UnlockOrder() == 1) {
        CampaignVO* campaign = Service::StaticDataController->GetOptional<CampaignVO>(vo->CampaignUid());
        if (campaign && !progress->HasCampaign(campaign)) {
            auto* record = New<Campaign>();
            record->Uid = campaign->Uid();
            // Kept in hours with fractions: an offset of 19800 seconds becomes 5.5. Without an
            // environment controller it is 0.
            record->TimeZone =
                Service::EnvironmentController
                    ? static_cast<float>(Service::EnvironmentController->GetTimezoneOffsetSeconds()) / SECONDS_PER_HOUR
                    : 0.0f;
            progress->AddCampaign(campaign->Uid(), record);
            // Sent after both records are added, because the request is built by looking them up
            // in the progress.
            SendMissionProgress(vo);
        }
    }
    Service::EventManager->SendEvent(EventId::MissionUnlocked, vo);
}

void CampaignController::SendMissionProgress(CampaignMissionVO* vo) {
    const Mission* mission = GetOr(progress->Missions, vo->Uid());
    // A mission the player lacks, or one the shared rules hold to be locked, is passed over
    // without a message, so callers need not check first.
    if (!mission || !Rules::IsMissionUnlocked(GameRules::CampaignsOf(*progress), vo->Uid())) {
        return;
    }
    Service::ServerAPI->Enqueue(New<UpdateMissionProgressCommand>(
        New<MissionProgressRequest>(*mission, GetOr(progress->Campaigns, vo->CampaignUid()))));
}

// The highest unlock order wins, and the earlier record on a tie. Null when the campaign has no
// missions.
CampaignMissionVO* CampaignController::GetLastMission(const std::string& campaignUid) const {
    CampaignMissionVO* last = nullptr;
    for (CampaignMissionVO* mission : AllMissions()) {
        if (mission->CampaignUid() == campaignUid && (!last || mission->UnlockOrder() > last->UnlockOrder())) {
            last = mission;
        }
    }
    return last;
}

void CampaignController::CollectMission(CampaignMissionVO* vo) {
    // A mission already collected is neither granted nor claimed again, so repeated calls do no
    // harm. One still locked by the shared rules is turned away too.
    if (progress->IsMissionCollected(vo) || !Rules::IsMissionUnlocked(GameRules::CampaignsOf(*progress), vo->Uid())) {
        return;
    }
    Service::EventManager->SendEvent(EventId::MissionCollecting, vo);
    // A mission without a reward is collected at once, as the server has it once it is claimed.
    if (vo->Rewards().empty()) {
        OnMissionCollectSuccess(vo);
    } else {
        Service::RewardManager->TryAndGrantReward(vo->Rewards(),
                                                  Bind(this, &CampaignController::OnMissionCollectSuccess), vo);
    }
    // The claim goes out whatever the grant did: for a mission won in the base it is what tells the server
    // that it is won and the next one open. A reward that finds no room waits there as it does here.
    auto* request = New<MissionIdRequest>(vo->Uid());
    // The mission type picks the claim command; both carry just the mission uid.
    if (IsPveMission(vo->MissionType())) {
        Service::ServerAPI->Enqueue(New<PveCollectCommand>(request));
    } else {
        Service::ServerAPI->Enqueue(New<ClaimMissionCommand>(request));
    }
}

// Called directly for a mission without a reward, otherwise by RewardManager with the mission as
// cookie. The event goes out only if the progress accepts the collection.
void CampaignController::OnMissionCollectSuccess(const Cookie& cookie) {
    CampaignMissionVO* vo = cookie.As<CampaignMissionVO>();
    if (progress->CollectMission(vo->Uid())) {
        Service::EventManager->SendEvent(EventId::MissionCollected, vo);
    }
}

void CampaignController::CollectCampaign(CampaignVO* campaign, CampaignMissionVO* lastMissionCompleted) {
    // A campaign that the shared rules do not count as begun is neither granted nor claimed.
    if (!Rules::IsCampaignBegun(GameRules::CampaignsOf(*progress), campaign->Uid())) {
        return;
    }
    if (campaign->Reward().empty()) {
        OnCampaignCollectSuccess(campaign);
    } else {
        Service::RewardManager->TryAndGrantReward(campaign->Reward(),
                                                  Bind(this, &CampaignController::OnCampaignCollectSuccess), campaign);
    }
    // Claimed whatever the grant did, as a mission is.
    Service::ServerAPI->Enqueue(New<ClaimCampaignCommand>(
        New<ClaimCampaignRequest>(campaign->Uid(), lastMissionCompleted ? lastMissionCompleted->Uid() : "")));
}

// Marks the campaign collected for both the direct call and the reward callback; unlike a mission,
// it sends no event.
void CampaignController::OnCampaignCollectSuccess(const Cookie& cookie) {
    progress->CollectCampaign(cookie.As<CampaignVO>()->Uid());
}

void CampaignController::OnMissionCancelled(CampaignMissionVO* vo) {
    RemoveActiveMissionConductors(vo);
}

void CampaignController::RemoveActiveMissionConductors(CampaignMissionVO* vo) {
    // Runs backwards so that erasing does not shift entries still to be visited. The test
    // decrements after comparing, which ends the loop at 0 without an unsigned wrap inside it.
    for (size_t index = activeMissionConductors.size(); index-- > 0;) {
        if (activeMissionConductors[index]->MissionVO->Uid() == vo->Uid()) {
            activeMissionConductors.erase(activeMissionConductors.begin() + static_cast<ptrdiff_t>(index));
        }
    }
}

void CampaignController::UpdateCounter(CampaignMissionVO* vo, const std::string& key, int32_t delta) {
    progress->UpdateMissionCounter(vo, key, delta);
    // The whole counter table is sent, not the delta. Nothing goes out when the mission has no
    // counters.
    if (const OrderedMap<std::string, int32_t>* counters = progress->GetMissionCounters(vo)) {
        Service::ServerAPI->Enqueue(
            New<UpdateMissionCountersCommand>(New<MissionCountersRequest>(vo->Uid(), *counters)));
    }
}

const OrderedMap<std::string, int32_t>* CampaignController::GetCounters(CampaignMissionVO* vo) const {
    return progress->GetMissionCounters(vo);
}

// Decides in CollectMission between the two claim commands; a type not listed here goes out as
// ClaimMissionCommand.
bool CampaignController::IsPveMission(MissionType type) {
    return type == MissionType::Attack || type == MissionType::Defend || type == MissionType::RaidDefend;
}

int32_t CampaignController::GetTotalStarsEarned() const {
    int32_t stars = 0;
    for (CampaignVO* campaign : Service::StaticDataController->GetAll<CampaignVO>()) {
        // Timed campaigns and those of the other faction do not add to the total.
        if (!campaign->Timed() && campaign->Faction() == player->Faction()) {
            stars += progress->GetTotalCampaignStarsEarned(campaign);
        }
    }
    return stars;
}

bool CampaignController::CanCurrencyRewardFit(int32_t amount, const std::string& rewardKey) const {
    // An amount of 0 fits whatever the store holds, and the key is then not parsed. Any other
    // amount needs a key that names a currency.
    return amount == 0 || player->Inventory->CanStoreAll(amount, StringUtils::ParseEnum<CurrencyType>(rewardKey));
}

void CampaignController::StartCampaignProgress() {
    std::string uid;
    if (player->Faction() == FactionType::Empire) {
        uid = GameConstants::NEW_PLAYER_INITIAL_MISSION_EMPIRE;
    } else if (player->Faction() == FactionType::Rovuz) {
        uid = GameConstants::NEW_PLAYER_INITIAL_MISSION_ROVUZ;
    }
    // A first-time story that is resumed may choose the side a second time; the mission is there already.
    CampaignMissionVO* mission = Service::StaticDataController->GetOptional<CampaignMissionVO>(uid);
    // Tested here because UnlockMission would log an error for a mission already present.
    if (mission && !progress->Missions.contains(uid)) {
        UnlockMission(mission);
    }
}

// Touches the local progress alone: a running conductor stays listed and no command is queued
// here.
void CampaignController::EraseMissionCheat(CampaignMissionVO* vo) {
    progress->EraseMission(vo);
}

}  // namespace kelvos
