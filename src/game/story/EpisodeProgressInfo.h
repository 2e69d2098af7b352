#pragma once

#include "game/core/EventId.h"
#include "game/staticdata/json/ISerializable.h"

namespace kelvos {

class Json;
class Serializer;

// How far the player is with the current task of an episode.
class EpisodeTaskProgressInfo final : public Object, public virtual ISerializable {
public:
    std::string uid;
    int32_t hq = 0;  // the level that it was scaled for
    std::string actionUID;
    std::string type;
    int32_t count = 0;
    int32_t target = 0;
    bool completed = false;
    uint32_t endTimestamp = 0;  // of its time gate

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

// The state of an episode's repeatable task.
class EpisodeGrindProgressInfo final : public Object, public virtual ISerializable {
public:
    int32_t Started = 0;  // how many times
    uint32_t LastStartTime = 0;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

// The player's place in the current episode. Each answer about episodes brings a new one.
class EpisodeProgressInfo final : public Object, public virtual ISerializable {
public:
    std::string uid;  // empty: no episode
    DateTime endTime;
    std::vector<std::string> finishedTasks;
    int32_t currentTaskIndex = 0;
    Ref<EpisodeTaskProgressInfo> currentTask;
    bool introStoryViewed = false;
    Ref<EpisodeGrindProgressInfo> grindInfo;

    void ToJson(Serializer& serializer) const override;
    void FromObject(const Json& obj) override;
};

// The cookie of EpisodeProgressMade.
class EpisodeProgressData final : public Object {
public:
    std::string episodeUid;
    std::string taskUid;
    int32_t progress;
    int32_t prevProgress;
    EventId progressType;  // what earned it
    int32_t progressIndex;

    EpisodeProgressData(std::string episodeUid, std::string taskUid, int32_t progress, int32_t prevProgress,
                        EventId progressType, int32_t progressIndex);
};

}  // namespace kelvos
