/*
 * Fills the episode progress objects from parsed JSON and goes one way only, since the ToJson
 * methods here log a warning and write nothing. EpisodeProgressInfo::FromObject reads the whole
 * tree and builds the nested task and grind objects through ReadNew.
 */
#include "game/story/EpisodeProgressInfo.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void EpisodeTaskProgressInfo::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize EpisodeTaskProgressInfo");
}

void EpisodeTaskProgressInfo::FromObject(const Json& obj) {
    ReadIfString(obj, "uid", uid);
    obj.Read("hq", hq);
    ReadIfString(obj, "actionUID", actionUID);
    ReadIfString(obj, "type", type);
    obj.Read("count", count);
    obj.Read("target", target);
    ReadStrictBool(obj, "completed", completed);
    obj.Read("endTime", endTimestamp);
}

void EpisodeGrindProgressInfo::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize EpisodeGrindProgressInfo");
}

void EpisodeGrindProgressInfo::FromObject(const Json& obj) {
    obj.Read("started", Started);
    obj.Read("lastStartTime", LastStartTime);
}

void EpisodeProgressInfo::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize EpisodeProgressInfo");
}

void EpisodeProgressInfo::FromObject(const Json& obj) {
    ReadIfString(obj, "uid", uid);
    // Assigned only when the read succeeds; otherwise endTime keeps the value it had. The seconds
    // become a DateTime here, while the end time of the task and the start time of the grind stay
    // plain integers.
    if (uint32_t seconds = 0; obj.Read("endTime", seconds)) {
        endTime = DateUtils::DateFromSeconds(seconds);
    }
    finishedTasks = obj["finishedTasks"].ToStrings();
    obj.Read("currentTaskIndex", currentTaskIndex);
    // A null task leaves currentTask untouched, so on a new object it stays null and users must
    // test it first.
    if (const Json& task = obj["currentTask"]; !task.IsNull()) {
        currentTask = ReadNew<EpisodeTaskProgressInfo>(task);
    }
    obj.Read("introStoryViewed", introStoryViewed);
    // Here the presence of the key decides, not a null test as for the task; without the key
    // grindInfo stays as it was.
    if (const Json* grind = obj.Find("grind")) {
        grindInfo = ReadNew<EpisodeGrindProgressInfo>(*grind);
    }
}

EpisodeProgressData::EpisodeProgressData(std::string episodeUid, std::string taskUid, int32_t progress,
                                         int32_t prevProgress, EventId progressType, int32_t progressIndex)
    : episodeUid(std::move(episodeUid)),
      taskUid(std::move(taskUid)),
      progress(progress),
      prevProgress(prevProgress),
      progressType(progressType),
      progressIndex(progressIndex) {}

}  // namespace kelvos
