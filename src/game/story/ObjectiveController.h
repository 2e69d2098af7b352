#pragma once

#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class Lang;
class ObjectiveGroup;
class ObjectiveProgress;
class ObjectiveVO;
class ObjectiveViewData;
class UXButton;

// Counts the player's progress on the objectives of their planet.
class ObjectiveManager final : public Object {
public:
    ObjectiveManager();

    void RefreshFromServer();
    void Relocate();
    int32_t GetCompletedObjectivesCount() const;
    GoalType GetGoalType(const ObjectiveVO* objective) const;
};

// Draws objectives and claims their crates.
class ObjectiveController final : public Object {
public:
    ObjectiveController();

    static constexpr Color TEXT_YELLOW_COLOR{1.0f, 0.85f, 0.2f};
    static constexpr Color TEXT_RED_COLOR{1.0f, 0.3f, 0.25f};
    static constexpr Color TEXT_WHITE_COLOR = Color::White();

    bool ShouldShowObjectives() const;
    ObjectiveProgress* GetNextCompletedObjective();
    void GetTimeData(Lang* lang, ObjectiveGroup* group, bool& isGrace, std::string& text) const;
    void UpdateObjectiveEntry(ObjectiveViewData* viewData, bool isGrace);
    void HandleCrateClicked(ObjectiveProgress* progress, UXButton* button);
    void OnCrateClickedFromDetail(UXButton* button);
};

}  // namespace kelvos
