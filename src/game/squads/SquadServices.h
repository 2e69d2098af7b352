#pragma once

namespace kelvos {

class BuildingTypeVO;
class GamePlayer;
class Squad;

// Fetches leaderboards and keeps the squads that it has seen.
class LeaderboardController final : public Object {
public:
    LeaderboardController();

    void InitLeaderBoardListForPlanet();
    Squad* GetOrCreateSquad(const std::string& squadId);

private:
    std::unordered_map<std::string, Ref<Squad>> cachedSquads;
};

// Takes the player to somebody else's base for a look.
class NeighborVisitManager final : public Object {
public:
    NeighborVisitManager();

    Ref<GamePlayer> NeighborPlayer;
};

// Draws perks and opens their screens.
class PerkViewController final : public Object {
public:
    PerkViewController();

    void ShowActivePerksScreen(BuildingTypeVO* building);
};

// Filters names and chat.
class ProfanityController final : public Object {
public:
    // Shrunk to one where they run together in a name, and ignored where they split a word.
    static constexpr std::string_view SPECIAL_CHARS = " _.-:,";

    ProfanityController();

    bool IsValid(const std::string& text) const;
    bool IsValid(const std::string& text, bool checkReservedWords) const;
};

// Rewards donations of troops with reputation.
class TroopDonationTrackController final : public Object {
public:
    TroopDonationTrackController();
};

}  // namespace kelvos
