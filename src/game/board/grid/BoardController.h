#pragma once

namespace kelvos {

class Board;
class SmartEntity;

// Owns the board of the world that is shown, and takes entities off it.
class BoardController final : public Object {
public:
    static constexpr int32_t BOARD_SIZE = 46;
    static constexpr int32_t BUILDABLE_SIZE = 42;

    BoardController();

    // Replaces the board by an empty one.
    void ResetBoard();
    // Unless the protection is removed, nobody can be deployed where a building has stood.
    void RemoveEntity(SmartEntity* entity, bool removeSpawnProtection);

    Ref<kelvos::Board> Board;
};

}  // namespace kelvos
