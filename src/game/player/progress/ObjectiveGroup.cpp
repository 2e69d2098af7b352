/*
 * Reads each planet's objective groups from JSON and makes independent copies of them.
 * ReadGroupsByPlanet creates a group for each planet, and the group hands its planet on to the
 * objectives it reads. Writing back is not supported and only logs a warning.
 */
#include "game/player/progress/ObjectiveGroup.h"

#include "game/combat/targeting/Target.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"

namespace kelvos {
namespace {

void WarnOfWritingObjectives() {
    Service::Logger->Warn("Attempting to inappropriately serialize an ObjectiveGroup");
}

}  // namespace

ObjectiveProgress::ObjectiveProgress(std::string planetId) : PlanetId(std::move(planetId)) {}

// Delegates to the implicit copy constructor, then resets the one field that must not carry over.
ObjectiveProgress::ObjectiveProgress(ObjectiveProgress* source) : ObjectiveProgress(*source) {
    ClaimAttempt = false;
}

void ObjectiveProgress::ToJson(Serializer&) const {
    WarnOfWritingObjectives();
}

void ObjectiveProgress::FromObject(const Json& obj) {
    ReadIfString(obj, "uid", ObjectiveUid);
    obj.Read("hq", HQ);
    obj.Read("count", Count);
    obj.Read("target", Target);
    ReadEnum(obj, "state", State);
}

// Looked up on each call from the uid, which must therefore be read first.
ObjectiveVO* ObjectiveProgress::VO() const {
    return Service::StaticDataController->Get<ObjectiveVO>(ObjectiveUid);
}

ObjectiveGroup::ObjectiveGroup(std::string planetId) : planetId(std::move(planetId)) {}

ObjectiveGroup::ObjectiveGroup(ObjectiveGroup* source) : ObjectiveGroup(*source) {
    // The delegated copy only shares the objectives through their Refs. Replacing each one keeps
    // later changes to the copy from reaching the source.
    for (Ref<ObjectiveProgress>& progress : ProgressObjects) {
        progress = New<ObjectiveProgress>(progress.Get());
    }
}

OrderedMap<std::string, Ref<ObjectiveGroup>> ObjectiveGroup::ReadGroupsByPlanet(const Json& groups) {
    OrderedMap<std::string, Ref<ObjectiveGroup>> groupsByPlanet;
    for (const auto& [planet, contents] : groups.Members()) {
        auto* group = New<ObjectiveGroup>(planet);
        group->FromObject(contents);
        groupsByPlanet[planet] = group;
    }
    return groupsByPlanet;
}

void ObjectiveGroup::ToJson(Serializer&) const {
    WarnOfWritingObjectives();
}

void ObjectiveGroup::FromObject(const Json& obj) {
    if (obj.Read("groupId", GroupId)) {
        // The series is the id without its last part: "daily_north_12" gives "daily_north". An id
        // with no underscore is kept whole, since rfind then returns npos.
        GroupSeriesId = GroupId.substr(0, GroupId.rfind('_'));
    }
    obj.Read("startTime", StartTimestamp);
    obj.Read("graceTime", GraceTimestamp);
    obj.Read("endTime", EndTimestamp);
    // Objectives are appended, so reading twice into one group would hold both sets.
    for (const Json& item : obj["progress"].Items()) {
        auto* progress = New<ObjectiveProgress>(planetId);
        progress->FromObject(item);
        ProgressObjects.emplace_back(progress);
    }
}

}  // namespace kelvos
