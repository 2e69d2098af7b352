/*
 * Prepares, opens and records the mission battles of one campaign. WinUpTo edits a player's JSON,
 * OpenMission drives a running game's buttons to a mission's panel, and LogEntry builds a log
 * entry from the reporting command's arguments and the current battle. The missions are tied
 * together by uids that Frontier builds from the campaign's uid.
 */
#include "support/MissionBattles.h"

#include <nlohmann/json.hpp>

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/Service.h"
#include "game/player/BattleParticipant.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "support/GameHarness.h"
#include "support/TestBasics.h"

namespace kelvos::MissionBattles {

std::string Frontier(int32_t order) {
    // An order of 3 gives "empireFrontier3".
    return Concat(FRONTIER, order);
}

void WinUpTo(nlohmann::json& player, int32_t order) {
    player["campaigns"][FRONTIER] = {{"uid", FRONTIER}, {"completed", false}, {"timeZone", 0}};
    for (int32_t earlier = 1; earlier <= order; ++earlier) {
        // The loop includes the order itself: for 3, missions 1 and 2 get three stars and
        // "claimed", while mission 3 gets no stars and "default". An order below 1 writes the
        // campaign alone.
        const bool won = earlier < order;
        player["missions"][Frontier(earlier)] = {{"uid", Frontier(earlier)},
                                                 {"campaignUid", FRONTIER},
                                                 {"earnedStars", won ? 3 : 0},
                                                 {"status", won ? "claimed" : "default"}};
    }
}

void OpenMission(GameHarness& game, const std::string& uid) {
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Tap("BtnChapterAction");
    game.Advance(1s);
    const std::string title = Service::Lang->Get(Concat("mis_title_", uid));
    // The panel may show the wanted mission already, and then no card is tapped.
    if (game.TextOf("LabelObjectiveName") != title) {
        game.Tap(UXUtils::FormatAppendedName("ButtonObjectiveCard", uid));
    }
    // Checked again after the tap, so that a test stops here with the uid instead of going on with
    // another mission.
    if (game.TextOf("LabelObjectiveName") != title) {
        throw std::runtime_error(Concat("the planet screen shows no panel of ", uid));
    }
}

nlohmann::json LogEntry(const nlohmann::json& reportArgs, int64_t attackDate) {
    // A battle must still be current, as its mission and both sides are read from it.
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    const auto side = [](const BattleParticipant* participant) {
        return nlohmann::json{{"playerId", participant->PlayerId},
                              {"name", participant->PlayerName},
                              {"guildId", ""},
                              {"guildName", ""},
                              {"attackRating", 0},
                              {"attackRatingDelta", 0},
                              {"defenseRating", 0},
                              {"defenseRatingDelta", 0},
                              // The computer's side is left without one; it fights the Empire here.
                              {"faction", participant->PlayerFaction == FactionType::Empire ? "empire" : "rovuz"}};
    };
    // A missing argument throws here. The same loot fills "looted", "earned" and "maxLootable", so
    // the entry reads as if all that could be taken was taken.
    return {{"battleId", reportArgs.at("battleId")},
            {"attackDate", attackDate},
            {"missionId", battle->MissionId},
            {"attacker", side(battle->Attacker)},
            {"defender", side(battle->Defender)},
            {"baseDamagePercent", reportArgs.at("baseDamagePercent")},
            {"stars", reportArgs.at("stars")},
            {"looted", reportArgs.at("loot")},
            {"earned", reportArgs.at("loot")},
            {"maxLootable", reportArgs.at("loot")},
            {"cmsVersion", reportArgs.at("cmsVersion")},
            {"battleVersion", reportArgs.at("battleVersion")},
            {"manifestVersion", "1"},
            {"planetId", reportArgs.at("planetId")},
            {"potentialMedalGain", 0}};
}

}  // namespace kelvos::MissionBattles
