#pragma once

namespace kelvos {

class Map;
class PositionMap;

// Lays out the base with which the player defends in wars.
class WarBaseEditController final : public Object {
public:
    WarBaseEditController();

    void EnterWarBaseEditing(Map* warBaseMap);
    void ExitWarBaseEditing();
    void CheckForNewBuildings();
    void SaveWarBaseMap(PositionMap* positions);

    // Null outside the editor.
    Ref<Map> mapData;
};

}  // namespace kelvos
