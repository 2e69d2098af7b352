#pragma once

namespace kelvos {

class Map;
class PositionMap;

// The board on which a war's bases stand.
class WarBoardViewController final : public Object {
public:
    WarBoardViewController();

    void ShowWarBoard();
    void HideWarBoard();
};

// The buildings that stand for players and buff bases on the war board.
class WarBoardBuildingController final : public Object {
public:
    WarBoardBuildingController();
};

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
