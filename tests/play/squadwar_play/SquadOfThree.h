#pragma once

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

namespace kelvos {

// The player, an officer of a squad of three with two players who speak the protocol, who go to war against the
// residents of the local server. The war is the server's own: signed up for, matched and aged on its clock. The
// test's parameter is the player's side, or anything else for a player of the Empire.
template <class Param = FactionType>
class SquadOfThreeWith : public testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        const std::string side = Side();
        game.options.faction = Faction();
        game.StartWith([&](nlohmann::json& model) {
            for (nlohmann::json& building : model["map"]["buildings"]) {
                if (building["uid"].get<std::string>().find("HQ") != std::string::npos) {
                    building["uid"] = Concat(side, "HQ", headquartersLevel);
                }
            }
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", side + "SquadBuilding1"}, {"x", 14}, {"z", 14}});
            model["inventory"]["subStorage"]["troop"]["storage"][side + "Rifleman1"] = {{"amount", 10},
                                                                                        {"capacity", -1}};
        });
        // Read before: the perks' tutorial would otherwise stand before the squad screen. What it keeps reaches the
        // server long before the test's first word.
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        for (int32_t i = 0; i < 2; ++i) {
            others.push_back(std::make_unique<ProtocolPlayer>(game.Server(), GameHarness::ServerAccessKey(),
                                                              [this] { return game.ServerNow(); }));
            others.back()->SignUp(side);
            // Headquarters at the war's minimum.
            game.Server().WithWorld([&](server::World& world) {
                ProtocolPlayer::Json document = world.Player(others.back()->Id());
                for (ProtocolPlayer::Json& building : document["playerModel"]["map"]["buildings"]) {
                    if (building["uid"].get<std::string>().find("HQ") != std::string::npos) {
                        building["uid"] = side + "HQ3";
                    }
                }
                world.SavePlayer(others.back()->Id(), document);
            });
        }
        squadId = others[0]->FoundSquad({.name = "Warband", .icon = "SquadSymbols_02"});
        others[1]->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "test", nullptr, {}));
        game.Advance(1s);
        others[0]->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Me()}});
        game.Advance(31s);
        ASSERT_EQ(Squads()->StateManager->Role, SquadRole::Officer);
    }

    FactionType Faction() const {
        if constexpr (std::is_same_v<Param, FactionType>) {
            return this->GetParam();
        } else {
            return FactionType::Empire;
        }
    }
    std::string Side() const { return Faction() == FactionType::Rovuz ? "rovuz" : "empire"; }

    static SquadController* Squads() { return Service::SquadController; }
    static SquadWarManager* War() { return Service::SquadController->WarManager; }
    static const std::string& Me() { return Service::CurrentPlayer->PlayerId; }
    static Squad* CurrentSquad() { return Service::SquadController->StateManager->GetCurrentSquad(); }

    // The preparation opens the squad screen's members view, whose confirmation signs the party of three up and
    // closes it again.
    void SignUp() {
        War()->StartMatchMakingPreparation();
        ASSERT_TRUE(War()->MatchMakingPrepMode);
        EXPECT_EQ(War()->GetWarPartyCount(), 3);
        EXPECT_EQ(War()->WarParty().front(), Me());
        game.Advance(1s);
        game.Tap("BtnStartWarConfirm");
        game.SyncWithServer();
        game.Advance(1s);
    }

    // The rival is found on the server's clock.
    void SignUpAndMeetTheRival() {
        SignUp();
        game.Advance(91s);
        game.WaitUntil([] { return War()->WarExists(); }, "the war", 90s);
    }

    // Moves every time of the war on the server back, as if it had begun that long ago, and fetches it again.
    void AgeWar(int64_t seconds) {
        const std::string warId = War()->CurrentSquadWar->WarId;
        game.Server().WithWorld([&](server::World& world) {
            ProtocolPlayer::Json war = ProtocolPlayer::Json::parse(world.Setting("war." + warId));
            for (const char* time : {"startTime", "prepGraceStartTime", "prepEndTime", "actionGraceStartTime",
                                     "actionEndTime", "cooldownEndTime"}) {
                war[time] = war[time].get<int64_t>() - seconds;
            }
            world.SetSetting("war." + warId, war.dump());
        });
        Squads()->UpdateCurrentSquadWar();
        game.SyncWithServer();
        game.Advance(2s);
    }

    // The player's own level of headquarters; the others' are at the war's minimum.
    int32_t headquartersLevel = 4;
    GameHarness game;
    std::vector<std::unique_ptr<ProtocolPlayer>> others;
    std::string squadId;
};

using SquadOfThree = SquadOfThreeWith<>;

}  // namespace kelvos
