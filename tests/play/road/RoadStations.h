#pragma once

#include <map>

#include "game/staticdata/records/RecordEnums.h"
#include "support/GameHarness.h"

namespace kelvos {

class CurrentPlayer;

// Takes the station's picture, and checks that every text on the screen was looked up, that no two texts run
// into each other and that no picture is left blank.
void CheckStation(GameHarness& game, const std::string& picture);

// What a player would call theirs: every building where it stands and at what level, every unit, every currency.
struct Belongings {
    std::map<std::string, std::string> buildings;  // key to "uid at x,z"
    std::map<std::string, int> units;
    std::map<std::string, int> currencies;

    bool operator==(const Belongings&) const = default;
};

// What the player has now.
Belongings TakeBelongings();

// The name of a road test for its faction.
std::string FactionTestName(const testing::TestParamInfo<FactionType>& info);

// What every part of the road shares: a player of either faction, the look at each station on the way, and the
// touches that the road takes again and again.
class RoadStations : public testing::TestWithParam<FactionType> {
protected:
    RoadStations() { game.options.faction = GetParam(); }

    std::string Faction() const { return GetParam() == FactionType::Empire ? "empire" : "rovuz"; }
    std::string OtherFaction() const { return GetParam() == FactionType::Empire ? "rovuz" : "empire"; }
    std::string Uid(const std::string& name) const { return Faction() + name; }
    static std::string On(const std::string& element, const std::string& itemUid);
    static CurrentPlayer& Player();

    // The picture is "road-FACTION-NAME".
    void Station(const std::string& name);

    // A tap on bare ground, which lets go of the selected building.
    void LetGo();
    void TapContextButton(const std::string& id);
    // Where a price is more than the player has, the rest is offered for crystals; a newcomer takes it. The offer
    // is a station of its own when named.
    void PayIfAsked(const std::string& station = {});
    // Begins the building's next level, paying with crystals what is short, and lets go of the building.
    void StartUpgrade(const std::string& key);
    // Taps the dialogue screen's next button as often as the character speaks.
    void Listen(int lines = 1);
    // The squad screen, opened for the first time, points at its perks and tells of them; the player reads it all
    // and comes back to the chat. With a name, its first word and the perks are stations "NAME" and "NAME-perks".
    void ReadThePerkTutorial(const std::string& station = {});
    // Until the battle's result can be left, and its counting is done.
    void WaitForResult();
    // Lands `count` units of the card at the near edge of the board, one cell apart, the first where the battle
    // takes it: the camera may still be on its way.
    void Land(const std::string& unitUid, int count, float z = -21);

    // Starts a player whose base stands at headquarters level `hqLevel`, with a squad building at (14, 14) and
    // `riflemen` riflemen at home, and whose medals make `medals`; `edit` may change the rest of the player model.
    void StartBuiltUp(int hqLevel, int riflemen, int medals,
                      const std::function<void(nlohmann::json& playerModel)>& edit = {});

    // Fails when a drawn part whose name begins with `one` covers one whose name begins with `other`.
    void ExpectApart(const std::string& one, const std::string& other);

    // Fails unless every drawn part whose name begins with `label` stands inside one whose name begins with
    // `plate`, and at least one is drawn.
    void ExpectOnPlates(const std::string& label, const std::string& plate);

    // Fails unless the picture of the character who speaks stands whole on the screen, clear of its lines.
    void ExpectPortraitWhole();

    // The id of the residents' squad of that name.
    std::string ResidentSquad(const std::string& name);

    GameHarness game;
};

}  // namespace kelvos
