#include "game/server/commands/MissionCommands.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/ObjectiveGroup.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void MissionIdRequest::ToJson(Serializer& serializer) const {
    GetStartedSerializer(serializer).AddString("missionUid", MissionUid);
    if (BattleUid) {
        serializer.AddString("battleUid", *BattleUid);
    }
}

void GetMissionMapResponse::FromObject(const Json& obj) {
    if (!obj.IsString()) {
        throw JsonReadError("A mission's map is not a uid");
    }
    BattleUid = obj.AsString();
}

void CampaignStoreBuyRequest::ToJson(Serializer& serializer) const {
    GetStartedSerializer(serializer).AddString("uid", uid).AddString("campaignUid", campaignUid).AddInt("count", 1);
}

void GetObjectivesResponse::FromObject(const Json& obj) {
    Groups = ObjectiveGroup::ReadGroupsByPlanet(obj);
}

void GetObjectivesCommand::OnSuccess() {
    Service::CurrentPlayer->Objectives = ResponseResult()->Groups;
}

void ForceObjectivesResponse::FromObject(const Json& obj) {
    if (obj.IsObject()) {
        Group = New<ObjectiveGroup>(planetUid);
        Group->FromObject(obj);
    }
}

ForceObjectivesUpdateCommand::ForceObjectivesUpdateCommand(const std::string& planetUid)
    : ServerCommand(New<PlanetIdRequest>(planetUid), New<ForceObjectivesResponse>(planetUid)) {}

void ForceObjectivesUpdateCommand::OnSuccess() {
    if (ObjectiveGroup* group = ResponseResult()->Group) {
        Service::CurrentPlayer->Objectives[RequestArgs()->PlanetId] = group;
    }
}

void ClaimObjectiveRequest::ToJson(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    if (!PlanetId.empty() && !ObjectiveId.empty()) {
        serializer.AddString("planetId", PlanetId).AddString("objectiveId", ObjectiveId);
    }
}

}  // namespace kelvos
