/*
 * Writes the requests about missions, campaigns and objectives, and takes in their answers.
 * Progress requests copy what they need from the mission and campaign when they are made, and
 * ToJson later writes only that copy. Objective answers are first parsed into a response, and the
 * command's OnSuccess then moves the result into the current player, where a full answer is merged
 * with the counts already held.
 */
#include "game/server/commands/MissionCommands.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/Campaign.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void MissionIdRequest::ToJson(Serializer& serializer) const {
    GetStartedSerializer(serializer).AddString("missionUid", MissionUid);
    // Without a battle the member is left out altogether, not written as an empty string.
    if (BattleUid) {
        serializer.AddString("battleUid", *BattleUid);
    }
}

void MissionCountersRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString("missionUid", missionUid).AddDictionaryOfInts("counters", counters);
}

MissionProgressRequest::MissionProgressRequest(const Mission& mission, const Campaign* campaign)
    : missionUid(mission.Uid),
      earnedStars(mission.EarnedStars),
      completed(mission.Completed),
      grindMissionRetries(mission.GrindMissionRetries) {
    for (const CurrencyType type : {CurrencyType::Credits, CurrencyType::Materials, CurrencyType::Contraband}) {
        // A currency marked NO_LOOT_VALUE gets no entry, so the dictionary may be empty. The keys
        // are the currency names in lower case.
        if (const int32_t left = mission.LootRemaining[ToInt(type)]; left != Mission::NO_LOOT_VALUE) {
            lootRemaining[Text::ToLower(ToString(type))] = left;
        }
    }
    if (campaign) {
        // The parameter hides the member of the same name, hence "this". With a null campaign the
        // member stays unset and ToJson writes no "campaign" object.
        this->campaign = CampaignRecord{campaign->Uid, campaign->Completed, campaign->TimeZone, campaign->Points};
    }
}

void MissionProgressRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddString("missionUid", missionUid)
        .AddInt("earnedStars", earnedStars)
        .AddBool("completed", completed)
        .AddInt("grindMissionRetries", grindMissionRetries)
        .AddDictionaryOfInts("lootRemaining", lootRemaining);
    if (campaign) {
        serializer.AddNested("campaign", [&] {
            serializer.AddString("uid", campaign->uid)
                .AddBool("completed", campaign->completed)
                .AddFloat("timeZone", campaign->timeZone)
                .AddUInt("points", campaign->points);
        });
    }
}

void GetMissionMapResponse::FromObject(const Json& obj) {
    // The result is a bare string, not an object with members.
    if (!obj.IsString()) {
        throw JsonReadError("A mission's map is not a uid");
    }
    BattleUid = obj.AsString();
}

void CampaignStoreBuyRequest::ToJson(Serializer& serializer) const {
    // One request buys one item: the count is fixed.
    GetStartedSerializer(serializer).AddString("uid", uid).AddString("campaignUid", campaignUid).AddInt("count", 1);
}

void GetObjectivesResponse::FromObject(const Json& obj) {
    Groups = ObjectiveGroup::ReadGroupsByPlanet(obj);
}

// Merges the counts held by the game into the answer's groups, then puts those groups in place of
// the old ones. Planets that the answer does not name are dropped with the old map.
void GetObjectivesCommand::OnSuccess() {
    OrderedMap<std::string, Ref<ObjectiveGroup>> groups = ResponseResult()->Groups;
    // The answer tells what the server had counted when it was asked. What the game counted of the same round since
    // then stays counted, as the server counts it at the calls that came after the question.
    const OrderedMap<std::string, Ref<ObjectiveGroup>>& held = Service::CurrentPlayer->Objectives;
    for (const auto& [planet, group] : groups) {
        const auto before = held.find(planet);
        // A planet not held before, or one with another group id, is in a different round, so the
        // answer's counts stand as they are.
        if (before == held.end() || before->second->GroupId != group->GroupId) {
            continue;
        }
        for (ObjectiveProgress* objective : group->ProgressObjects) {
            const auto counted = std::ranges::find(before->second->ProgressObjects, objective->ObjectiveUid,
                                                   &ObjectiveProgress::ObjectiveUid);
            // Only an objective that the server still has as active can be raised, and counts
            // never go down here.
            if (objective->State != ObjectiveState::Active || counted == before->second->ProgressObjects.end() ||
                (*counted)->Count <= objective->Count) {
                continue;
            }
            // With a target of 10 and 4 in the answer, a held count of 7 gives 7 and stays active,
            // while a held 12 is cut to 10 and becomes complete.
            objective->Count = std::min((*counted)->Count, objective->Target);
            if (objective->Count >= objective->Target) {
                objective->State = ObjectiveState::Complete;
            }
        }
    }
    // This comes last because "held" refers to the very map that is replaced here.
    Service::CurrentPlayer->Objectives = std::move(groups);
}

void ForceObjectivesResponse::FromObject(const Json& obj) {
    // Any other kind of result leaves Group null, and OnSuccess then keeps the objectives that the
    // player has.
    if (obj.IsObject()) {
        Group = New<ObjectiveGroup>(planetUid);
        Group->FromObject(obj);
    }
}

// The planet goes to both sides: the request sends it, and the response needs it to make the
// group.
ForceObjectivesUpdateCommand::ForceObjectivesUpdateCommand(const std::string& planetUid)
    : ServerCommand(New<PlanetIdRequest>(planetUid), New<ForceObjectivesResponse>(planetUid)) {}

void ForceObjectivesUpdateCommand::OnSuccess() {
    if (ObjectiveGroup* group = ResponseResult()->Group) {
        // Replaces this planet's entry alone, or adds it, without the merging of counts that
        // GetObjectivesCommand does.
        Service::CurrentPlayer->Objectives[RequestArgs()->PlanetId] = group;
    }
}

void ClaimObjectiveRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    // The two ids go out together or not at all.
    if (!PlanetId.empty() && !ObjectiveId.empty()) {
        serializer.AddString("planetId", PlanetId).AddString("objectiveId", ObjectiveId);
    }
}

}  // namespace kelvos
