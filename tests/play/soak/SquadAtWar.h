#pragma once

#include <nlohmann/json.hpp>

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/text/Lang.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos::soak {

// The lowest headquarters that may go to war.
constexpr int32_t WAR_LEVEL = 3;
constexpr const char* HEADQUARTERS = "bld_1";

// Gives a base the headquarters of the level, keeping its faction.
inline void RaiseHeadquarters(nlohmann::json& playerModel, int32_t level) {
    for (nlohmann::json& building : playerModel["map"]["buildings"]) {
        if (building["key"] == HEADQUARTERS) {
            const std::string uid = building["uid"];
            building["uid"] = uid.substr(0, uid.find("HQ") + 2) + std::to_string(level);
        }
    }
}

// Whether the game's player is one of the war's party, for which his headquarters must be of WAR_LEVEL, or only
// watches the war of his squad.
enum class WarPart { Fights, Watches };

// Makes the started game's player a member of a squad at war. Others of his side found the squad with him and sign
// three of them up for the war, which a squad of residents takes up; the squad's screen, its feed and the war board
// then have something to show.
inline void JoinASquadAtWar(GameHarness& game, WarPart part) {
    const std::string faction = game.options.faction == FactionType::Empire ? "empire" : "rovuz";
    ProtocolPlayer founder = game.OtherPlayer();
    ProtocolPlayer officer = game.OtherPlayer();
    ProtocolPlayer fighter = game.OtherPlayer();
    for (ProtocolPlayer* other : {&founder, &officer, &fighter}) {
        other->SignUp(faction);
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json document = world.Player(other->Id());
            RaiseHeadquarters(document["playerModel"], WAR_LEVEL);
            world.SavePlayer(other->Id(), document);
        });
    }
    const std::string squadId =
        founder.FoundSquad({.name = "Soakers", .icon = "SquadSymbols_02", .description = "anyone"});
    officer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    fighter.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "soak", nullptr, {}));
    game.WaitUntil([] { return Service::SquadController->StateManager->GetCurrentSquad() != nullptr; }, "the squad");
    const std::string third = part == WarPart::Fights ? Service::CurrentPlayer->PlayerId : fighter.Id();
    founder.Do(ServerAction::GUILD_WAR_MATCHMAKING_START, {{"participantIds", {founder.Id(), officer.Id(), third}}});
    game.Advance(3min);
    game.WaitUntil([] { return Service::SquadController->WarManager->CurrentSquadWar != nullptr; }, "the war", 5min);
}

// Moves the war of the game's squad on to its action, as if it had begun an hour and a second ago, with a buff base
// held by each side: `ours` by the player's squad and `theirs` by the rival. Saved on the server only; the client
// learns of it at its next fetch of the war.
inline void HoldBuffBasesIntoTheAction(GameHarness& game, const std::string& ours, const std::string& theirs) {
    const std::string warId = Service::SquadController->WarManager->CurrentSquadWar->WarId;
    const std::string squadId = Service::SquadController->StateManager->GetCurrentSquad()->SquadID;
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json war = nlohmann::json::parse(world.Setting("war." + warId));
        const nlohmann::json& rival = war["sides"][0]["guildId"] == squadId ? war["sides"][1] : war["sides"][0];
        for (nlohmann::json& buffBase : war["buffBases"]) {
            if (buffBase["buffUid"] == ours) {
                buffBase["ownerId"] = squadId;
            } else if (buffBase["buffUid"] == theirs) {
                buffBase["ownerId"] = rival["guildId"];
            }
        }
        for (const char* time : {"startTime", "prepGraceStartTime", "prepEndTime", "actionGraceStartTime",
                                 "actionEndTime", "cooldownEndTime"}) {
            war[time] = war[time].get<int64_t>() - 3601;
        }
        world.SetSetting("war." + warId, war.dump());
    });
}

// Moves every time of the war of the game's squad back on the server by so many seconds, as if it had begun that much
// earlier. Saved on the server only; the client learns of it at its next fetch of the war.
inline void AgeWar(GameHarness& game, int64_t seconds) {
    const std::string warId = Service::SquadController->WarManager->CurrentSquadWar->WarId;
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json war = nlohmann::json::parse(world.Setting("war." + warId));
        for (const char* time : {"startTime", "prepGraceStartTime", "prepEndTime", "actionGraceStartTime",
                                 "actionEndTime", "cooldownEndTime"}) {
            war[time] = war[time].get<int64_t>() - seconds;
        }
        world.SetSetting("war." + warId, war.dump());
    });
}

// What the game tells where another player came first: an alert in the words of one of `texts`, and no desync dialog,
// which names its status.
inline bool IsToldShown(const GameHarness& game, std::initializer_list<const char*> texts) {
    const std::vector<std::string> shown = game.VisibleTexts();
    const bool desync =
        std::ranges::any_of(shown, [](const std::string& text) { return Text::Contains(text, "Status: "); });
    return game.CanTap("BtnPrimary") && !desync &&
           std::ranges::any_of(texts, [&](const char* id) { return Contains(shown, Service::Lang->Get(id)); });
}

// Told in any of the game's words for it.
inline bool IsOvertakenToldShown(const GameHarness& game) {
    return IsToldShown(game, {SquadUtils::OVERTAKEN_MEMBER, SquadUtils::OVERTAKEN_WAR_SIGN_UP,
                              SquadUtils::OVERTAKEN_WAR_CANCEL, SquadUtils::OVERTAKEN_PERK, SquadUtils::OVERTAKEN});
}

}  // namespace kelvos::soak
