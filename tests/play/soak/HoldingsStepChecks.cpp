#include "game/player/inventory/Inventory.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "server/World.h"
#include "support/SoakSettings.h"

namespace kelvos::holdings {
namespace {

// The refusals and warnings that a road meets in play, each with why. Any other line of the log fails the walk at the
// step that brought it.
const std::map<std::string, std::vector<std::string>> EXPECTED_REFUSALS = {
    // The feed's word of the leave makes the client ask for the squad once more, and the feed's poll may have gone out
    // while the leave was on its way; the server refuses both once the player is out.
    {"leave the squad",
     {"Refused guild.get: the player is in no squad", "Refused guild.notifications.get: the player is in no squad"}},
    // As for a leave: the word of the putting out asks for the squad once more, which the server refuses while he is
    // out, as it refuses the look at the squad's war that his game sent before it heard of it.
    {"be put out and let back into the squad",
     {"Refused guild.get: the player is in no squad", "Refused guild.notifications.get: the player is in no squad",
      "Refused guild.war.status: the player is in no squad"}},
    // A request that the mate's gift left no room for is told that the squad has changed. The gifts that the server
    // refuses the mates are taken as many as it refused them.
    {"request troops", {"Refused guild.troops.request: the squad building is full"}},
    // The mate asks anew, which the server refuses within his last request's wait; and the player's gift is refused
    // when the request has all that it takes by gifts that the feed has not shown yet.
    {"donate troops", {"Refused guild.troops.request", "Refused guild.troops.donate"}},
    // As for the squad: the mate asks anew within his last request's wait; and the player's gift is refused when the
    // mate's war troops are full, or when a second gift, sent before the feed showed the first, would take more than
    // one giver may give to a request.
    {"donate war troops", {"Refused guild.war.troops.request", "Refused guild.war.troops.donate"}},
    // What the squad mate did first within the poll, which the player's game forgives.
    {"answer an application that the squad mate answers",
     {"Refused guild.join.accept: another officer has answered the application",
      "Refused guild.join.reject: another officer has answered the application"}},
    {"promote a member whom the squad mate promotes", {"Refused guild.promote"}},
    {"sign the squad up as the squad mate does", {"Refused guild.war.matchmaking.start"}},
    {SWITCH_ON_AS_THE_MATE_UNLOCKS, {"Refused player.perks.activate"}},
    // The squad mate unlocks the tier that the player puts reputation into, on his way to the relocation perk too.
    {"invest in a perk", {"Refused player.perks.invest: the squad has unlocked that tier of the perk already"}},
    {"relocate with the relocation perk",
     {"Refused player.perks.invest: the squad has unlocked that tier of the perk already"}},
};

}  // namespace

bool HoldingsWalk::Refused(const std::string& text) {
    return std::ranges::any_of(game.Log().Lines(), [&](const std::string& line) { return Text::Contains(line, text); });
}

bool HoldingsWalk::CheckTheLog(int32_t step, const std::string& road) {
    // The squad mates' gifts that the server refused, as many as it refused them; a road that expects the player's own
    // to be refused takes those besides.
    const auto expected = EXPECTED_REFUSALS.find(road);
    for (auto& [refused, met] : refusedGifts) {
        const bool playersOwn = expected != EXPECTED_REFUSALS.end() && Contains(expected->second, refused);
        if (const int32_t taken = game.Log().Take(refused); taken < met || (taken > met && !playersOwn)) {
            ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed() << "), " << road << " met "
                          << taken << " lines \"" << refused << "\", where the server refused the squad mates " << met
                          << "\nThe last actions:\n  "
                          << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
            refusedGifts.clear();
            return false;
        }
        met = 0;
    }
    if (expected != EXPECTED_REFUSALS.end()) {
        for (const std::string& text : expected->second) {
            game.Log().Take(text);
        }
    }
    // What the game says of the malformed price tables of a move, as it reads them at a start and wherever it prices a
    // move.
    if (WalksOnMalformedPrices()) {
        game.Log().Take("RelocationCrystalsAndStarCost Parse Error");
        game.Log().Take("StarsPerRelocation index out of bounds! index: ");
        game.Log().Take("CrystalsPerRelocationStar index out of bounds! index: ");
    }
    if (game.Log().Lines().empty()) {
        return true;
    }
    ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed() << "), " << road
                  << " met what the walk does not expect:\n  " << Text::Join(game.Log().Lines(), "\n  ")
                  << "\nThe last actions:\n  "
                  << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
    game.Log().Take("");
    return false;
}

bool HoldingsWalk::CompareStoredCurrencies(int32_t step, const std::string& road) {
    game.SyncWithServer();
    const Inventory& inventory = *Player().Inventory;
    nlohmann::json model;
    game.Server().WithWorld([&](server::World& world) { model = world.Player(Player().PlayerId)["playerModel"]; });
    const nlohmann::json& stored = model["inventory"]["storage"];
    std::vector<std::string> differences;
    // The experience is left out: the game sums it from what the base holds, and the server keeps none. A road that
    // spends what the player does not have, past what its screen would have asked first, leaves both sides alike
    // below none, as the server keeps what the game tells it that the player has.
    for (const std::string item : {"credits", "materials", "contraband", "crystals", "reputation"}) {
        const int64_t shown = inventory.GetItemAmount(item);
        const int64_t kept = stored.value(item, nlohmann::json::object()).value("amount", int64_t{0});
        if (shown != kept) {
            differences.push_back(Concat(item, ": the game shows ", shown, ", the server keeps ", kept));
        } else if (shown < 0) {
            differences.push_back(Concat(item, ": the game shows and the server keeps ", shown, ", below none"));
        }
    }
    // The stars won towards a move, which no request carries, but which the next move resets on both sides and so
    // hides from every later restart.
    if (const int64_t shown = Player().GetRawRelocationStarsCount(), kept = model.value("relocationStarCount", 0);
        shown != kept) {
        differences.push_back(Concat("relocation stars: the game shows ", shown, ", the server keeps ", kept));
    }
    if (differences.empty()) {
        return true;
    }
    ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed() << "), after " << road
                  << " the server keeps other currencies or stars than the game shows, or some below none:\n  "
                  << Text::Join(differences, "\n  ") << "\nThe last actions:\n  "
                  << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
    return false;
}

}  // namespace kelvos::holdings
