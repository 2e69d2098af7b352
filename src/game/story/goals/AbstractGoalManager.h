#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class BaseGoalProcessor;
class CrateDataResponse;
class StaticRecord;

// Owns the open goals of one kind, with one processor counting for each, and decides what a report
// of progress does to the goal's record. Planet objectives and episode tasks are the two kinds.
class AbstractGoalManager : public Object {
public:
    static constexpr int32_t MAX_RETRIES = 3;

    // Login runs from OnCreated, once the concrete manager is whole.
    void OnCreated() override;

    virtual void Login();
    virtual void VerifyCurrentGoalsAgainstMeta() {}
    virtual void Update() {}
    virtual void Progress(BaseGoalProcessor*, int32_t, const Cookie&) {}
    virtual void FillProcessorMap() {}
    virtual void ClearProcessorMap(bool) {}
    virtual void AttemptRefreshFromServer() {}
    virtual const std::string* GetGoalItem(const StaticRecord*) const { return nullptr; }
    virtual GoalType GetGoalType(const StaticRecord*) const { return GoalType::Invalid; }
    virtual bool GetGoalAllowPvE(const StaticRecord*) const { return true; }

    // After the base has moved to another planet.
    void Relocate();
    void Progress(BaseGoalProcessor* processor, int32_t amount);
    void RefreshFromServer();
    // Grants the crate of a claim's answer; an answer without one grants nothing. True while the crate's opening
    // and collection follow.
    bool ClaimCallback(CrateDataResponse* response, const Cookie& cookie);

    bool refreshing = false;
    int32_t retryCount = 0;
};

}  // namespace kelvos
