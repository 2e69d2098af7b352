#include <random>

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/Service.h"
#include "game/economy/rules/Prices.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"
#include "support/SoakSettings.h"
#include "support/SquadEdits.h"
#include "support/SquadPolls.h"

namespace kelvos {
namespace {

using Json = ProtocolPlayer::Json;

// The player, an officer, and two mates who speak the protocol, the owner and a member, act on one squad within a
// second of each other, the mates' clocks some seconds behind the server's, as every game's count of it is: they
// chat, change ranks, ask for and give troops, invest in perks, edit the squad's settings and fill the feed with
// more than a feed shows, while the player looks at the perks, edits the symbol by touch, asks for troops and
// applies to a stranger's squad, whose refusal is pushed to him in the answer of his next command. After each poll,
// and after each restart (one of them in the second of a gift), what the game shows of the squad is held against
// what the server keeps: members and ranks, settings, perks and level, the feed, the chat and the troops given.
class SquadViewSoak {
public:
    static constexpr const char* RIFLEMAN = "empireRifleman1";

    SquadViewSoak() {
        game.StartWith([](nlohmann::json& model) {
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", "empireSquadBuilding3"}, {"x", 14}, {"z", 14}});
            model["inventory"]["storage"]["crystals"]["amount"] = 100'000;
        });
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        for (std::unique_ptr<ProtocolPlayer>* someone : {&owner, &mate, &stranger}) {
            *someone = std::make_unique<ProtocolPlayer>(game.OtherPlayer());
            (*someone)->SignUp("empire");
            Equip(**someone);
        }
        squadId = owner->FoundSquad({.name = "Keepers", .icon = "SquadSymbols_02", .description = "ours"});
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            SquadEdits::UnlockFirstPerks(squad.extra);
            world.SaveSquad(squad);
        });
        strangersSquad = stranger->FoundSquad({.name = "Strangers", .icon = "s3", .openEnrollment = false});
        mate->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "soak", nullptr, {}));
        game.Advance(2s);
        owner->Do(ServerAction::GUILD_PROMOTE, {{"memberId", Me()}});
        behind = {static_cast<int64_t>(random() % 9), static_cast<int64_t>(random() % 9)};
        AfterAPoll();
    }

    void Step(int32_t step) {
        current = step;
        const uint32_t kind = random() % 12;
        ++kinds[kind];
        switch (kind) {
            case 0:
            case 1:
                Say(random() % 2 == 0 ? *owner : *mate, random() % 2 == 0 ? behind.first : behind.second);
                break;
            case 2:
                ChangeTheMatesRank();
                break;
            case 3:
                Give(random() % 2 == 0 ? *owner : *mate);
                break;
            case 4:
                AskForTroops();
                break;
            case 5:
                InvestInAPerk();
                break;
            case 6:
                LookAtThePerks();
                break;
            case 7:
                EditRace();
                break;
            case 8:
                ApplyElsewhereAndBeRefused();
                break;
            case 9:
                FillTheFeed();
                break;
            case 10:
                Restart(random() % 2 == 0);
                return;
            default:
                OwnerEdits();
                break;
        }
        game.Advance(GameHarness::Duration(static_cast<double>(random() % 15) / 10));
        TakeTheMatesRefusals();
        if (random() % 3 == 0) {
            AfterAPoll();
            Compare("after a poll");
        }
    }

    void Finish() {
        AfterAPoll();
        Compare("at the end");
        Restart(false);
        fmt::print(
            "{} steps, {} comparisons of the squad as shown with the squad as kept, {} of them after a restart "
            "with a gift in the login's second; steps by kind: {}; seed {}\n",
            current + 1, comparisons, giftsAtTheLogin, Text::Join(Counts(), " "), SoakSeed());
    }

private:
    std::vector<std::string> Counts() const {
        std::vector<std::string> counts;
        for (const int32_t count : kinds) {
            counts.push_back(std::to_string(count));
        }
        return counts;
    }

    static SquadController* Squads() { return Service::SquadController; }
    static const std::string& Me() { return Service::CurrentPlayer->PlayerId; }

    void Equip(ProtocolPlayer& someone) {
        game.Server().WithWorld([&](server::World& world) {
            Json document = world.Player(someone.Id());
            document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN] = {{"amount", 200},
                                                                                                {"capacity", -1}};
            document["playerModel"]["inventory"]["storage"]["reputation"] = {{"amount", 100000}, {"capacity", 100000}};
            world.SavePlayer(someone.Id(), document);
        });
    }

    // What the mates try that the squad has no room for, or that waits for a higher level, or an application that
    // the stranger has refused already; and the player's request that a mate's gift has just left no room for, which
    // he is told of.
    void TakeTheMatesRefusals() {
        for (const char* refused : {"Refused guild.troops.donate", "Refused player.perks.invest",
                                    "Refused guild.join.reject", "Refused guild.troops.request: the squad building"}) {
            game.Log().Take(refused);
        }
        TapIfShown("BtnPrimary");
    }

    // Until the next poll has been answered.
    void AfterAPoll() {
        AfterTheNextSquadPoll(game);
        // The chat is heard on a tick of its own.
        game.Advance(1s);
    }

    // A line stamped by the sayer's clock, so many seconds behind the server's.
    void Say(ProtocolPlayer& sayer, int64_t secondsBehind) {
        const std::string key =
            sayer.Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        const std::string text = Concat("line ", ++lines);
        const std::string line =
            Json{{"userName", "Mate"}, {"text", text}, {"timestamp", std::to_string(game.ServerNow() - secondsBehind)}}
                .dump();
        sayer.Chat({{"publish",
                     {{{"channel", ProtocolPlayer::ChatIdOf(squadId)},
                       {"message", ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key)}}}}});
    }

    void ChangeTheMatesRank() {
        const bool isOfficer = MembershipOf(mate->Id()).rank == server::SquadRank::Officer;
        owner->Do(isOfficer ? ServerAction::GUILD_DEMOTE : ServerAction::GUILD_PROMOTE, {{"memberId", mate->Id()}});
    }

    // More than a feed shows, between two polls, after a gift.
    void FillTheFeed() {
        Give(*mate);
        for (size_t i = 0; i <= server::World::FEED_LENGTH / 2; ++i) {
            ChangeTheMatesRank();
        }
    }

    // The player's last troop request, as the server keeps it.
    std::string RequestId() {
        std::string id;
        game.Server().WithWorld([&](server::World& world) {
            for (const server::SquadMessage& message : world.MessagesSince(squadId, Me(), 0, server::World::ALL)) {
                if (message.type == "troopRequest" && message.senderId == Me()) {
                    id = std::to_string(message.id);
                }
            }
        });
        return id;
    }

    // A gift that the squad building has no room for, or past the giver's most, is refused, and changes nothing.
    void Give(ProtocolPlayer& giver) {
        if (const std::string requestId = RequestId(); !requestId.empty()) {
            giver.StatusOf(ServerAction::GUILD_TROOPS_DONATE,
                           {{"recipientId", Me()},
                            {"requestId", requestId},
                            {"troopsDonated", {{RIFLEMAN, 1 + static_cast<int32_t>(random() % 2)}}}});
        }
    }

    void AskForTroops() {
        const SquadStateManager* state = Squads()->StateManager;
        // As the chat's request button offers it, for crystals within the wait after the last one.
        const SmartEntity* building = Service::BuildingLookupController->GetCurrentSquadBuilding();
        const int32_t cost = SquadUtils::GetTroopRequestCrystalCost(game.ServerNow(), state->TroopRequestDate);
        if (building && GameUtils::CanAffordCrystals(cost) &&
            SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() < building->BuildingComp->BuildingType->Storage()) {
            Squads()->SendTroopRequest("", false);
        }
    }

    // The owner puts reputation into the next tier of a perk, which may unlock it; a tier that waits for a higher
    // level is refused.
    void InvestInAPerk(int64_t most = 50) {
        static constexpr const char* GROUPS[] = {"creditGen", "materialGen", "troopTime", "relocation"};
        const std::string group = GROUPS[random() % std::size(GROUPS)];
        const Json available = owner->Do(ServerAction::GUILD_GET).at("perks").at("available");
        const std::string unlocked = available.value(group, "");
        const int32_t tier = unlocked.empty() ? 1 : ParseInt(unlocked.substr(unlocked.size() - 1)).value_or(0) + 1;
        owner->StatusOf(
            ServerAction::PLAYER_PERKS_INVEST,
            {{"perkId", Concat("perk_", group, tier)}, {"repToInvest", std::to_string(10 + random() % (most - 9))}});
    }

    // Now and then just after a mate's investment, which the game's clock, some seconds behind the server's, has
    // passed before its next poll brings it.
    void LookAtThePerks() {
        if (random() % 2 == 0) {
            InvestInAPerk(500);
            game.Advance(GameHarness::Duration(4 + static_cast<double>(random() % 40) / 10));
        }
        TapIfShown("ButtonChat");
        TapIfShown("SocialPerksBtn");
        TapIfShown("BtnCloseSquad");
    }

    void TapIfShown(const std::string& name) {
        if (game.CanTap(name)) {
            game.Tap(name);
            game.Advance(0.5s);
        }
    }

    // The owner changes one setting as his own view has them, while the player picks another symbol by touch.
    void EditRace() {
        TapIfShown("ButtonChat");
        TapIfShown("SocialOverviewBtn");
        if (!game.CanTap("BtnEdit")) {
            TapIfShown("BtnCloseSquad");
            return;
        }
        game.Tap("BtnEdit");
        game.Advance(1s);
        const Json edit = OwnerEdits();
        game.Advance(GameHarness::Duration(static_cast<double>(random() % 10) / 10));
        const std::string symbol = Concat("Toggle", current % 2 == 0 ? "05" : "07");
        game.Tap("BtnSelectSymbol");
        game.Tap(symbol);
        game.Tap("BtnConfirm");
        game.Tap("BtnDone");
        game.Advance(1s);
        TapIfShown("BtnCloseSquad");
        // The player changed the symbol alone: what the owner changed stands.
        server::SquadRecord kept;
        game.Server().WithWorld([&](server::World& world) { kept = world.ExistingSquad(squadId); });
        EXPECT_EQ(kept.openEnrollment, edit.at("openEnrollment").get<bool>())
            << "step " << current << ", seed " << SoakSeed();
        EXPECT_EQ(Text::UrlEscape(kept.description), edit.at("description"))
            << "step " << current << ", seed " << SoakSeed();
    }

    // One setting changed as the owner's own view has them; the feed tells the squad.
    Json OwnerEdits() {
        const Json squad = owner->Do(ServerAction::GUILD_GET);
        Json edit = {
            {"openEnrollment", squad.value("membershipRestrictions", Json::object()).value("openEnrollment", true)},
            {"minScoreAtEnrollment", 0},
            {"icon", squad.value("icon", "SquadSymbols_02")},
            // Escaped as the answer has it, and as a client sends it.
            {"description", squad.value("description", "")}};
        if (random() % 2 == 0) {
            edit["openEnrollment"] = !edit["openEnrollment"].get<bool>();
        } else {
            edit["description"] = Concat("edit-", current);
        }
        owner->Do(ServerAction::GUILD_EDIT, edit);
        return edit;
    }

    // The stranger refuses the player's application; the refusal rides on the answer of the player's next command.
    void ApplyElsewhereAndBeRefused() {
        if (!Contains(Squads()->StateManager->SquadJoinRequestsPending, strangersSquad)) {
            Squads()->TakeAction(SquadMsgUtils::CreateApplyToJoinSquadMessage(strangersSquad, "me", nullptr, {}));
            game.SyncWithServer();
        }
        game.Advance(1s);
        stranger->StatusOf(ServerAction::GUILD_JOIN_REJECT, {{"memberId", Me()}});
        Squads()->ServerManager->UpdateSquadInvitesReceived();
        game.SyncWithServer();
    }

    // With a gift given in the second of the login, while the game is between the login and its first poll.
    void Restart(bool giftAtTheLogin) {
        const std::string requestId = giftAtTheLogin ? RequestId() : std::string();
        bool given = false;
        game.interceptor = [&](const engine::HttpRequest& request,
                               const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
            if (!given && !requestId.empty() && Text::Contains(request.body, ServerAction::PLAYER_LOGIN)) {
                given = true;
                Give(*mate);
            }
            return serve(request);
        };
        game.Restart();
        game.interceptor = nullptr;
        game.WaitUntil([] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
        AfterAPoll();
        game.Advance(10s);
        giftsAtTheLogin += given;
        Compare(given ? "after a restart with a gift in the login's second" : "after a restart");
    }

    server::SquadMembership MembershipOf(const std::string& playerId) {
        server::SquadMembership member;
        game.Server().WithWorld([&](server::World& world) { member = *world.MembershipOf(playerId); });
        return member;
    }

    void Compare(const std::string& when) {
        ++comparisons;
        const std::string where = Concat(" ", when, ", step ", current, ", seed ", SoakSeed());
        const Squad* shown = Squads()->StateManager->GetCurrentSquad();
        ASSERT_NE(shown, nullptr) << where;
        server::SquadRecord kept;
        std::map<std::string, int32_t> keptRanks;
        std::vector<std::pair<int64_t, std::string>> keptItems;
        std::vector<std::string> keptLines;
        int32_t keptTroops = 0;
        game.Server().WithWorld([&](server::World& world) {
            kept = world.ExistingSquad(squadId);
            for (const server::SquadMembership& member : world.MembersOf(squadId)) {
                keptRanks[member.playerId] = static_cast<int32_t>(member.rank);
            }
            for (const server::SquadMessage& message : world.MessagesSince(squadId, Me(), 0, server::World::ALL)) {
                if (message.type != "troopDonation") {
                    keptItems.emplace_back(message.time, std::to_string(message.id));
                }
            }
            for (const std::string& envelope : world.ChatHistory(squadId)) {
                keptLines.push_back(Json::parse(envelope).at("message"));
            }
            const Json player = world.Player(Me());
            for (const auto& [uid, senders] : player["playerModel"]["donatedTroops"].items()) {
                for (const auto& [sender, count] : senders.items()) {
                    keptTroops += count.get<int32_t>();
                }
            }
        });

        std::map<std::string, int32_t> shownRanks;
        for (const Ref<SquadMember>& member : shown->MemberList) {
            shownRanks[member->MemberID] = static_cast<int32_t>(member->Role);
        }
        EXPECT_EQ(shownRanks, keptRanks) << "members and ranks" << where;
        EXPECT_EQ(static_cast<int32_t>(Squads()->StateManager->Role), keptRanks[Me()]) << "the player's rank" << where;
        EXPECT_EQ(shown->Description, kept.description) << "description" << where;
        EXPECT_EQ(shown->Symbol, kept.icon) << "symbol" << where;
        EXPECT_EQ(shown->InviteType == 1, kept.openEnrollment) << "enrollment" << where;
        EXPECT_EQ(shown->Level, kept.extra.value("level", 1)) << "level" << where;
        std::map<std::string, std::string> keptPerks;
        for (const auto& [group, perk] : kept.extra["perks"]["available"].items()) {
            keptPerks[group] = perk;
        }
        std::map<std::string, std::string> shownPerks(shown->Perks->Available.begin(), shown->Perks->Available.end());
        EXPECT_EQ(shownPerks, keptPerks) << "perks unlocked" << where;

        // The newest messages and chat lines that the server holds for the player, by their times as the feed orders
        // them, each once in the feed that the game shows, which keeps fifty of them. A gift is left out, as the feed
        // lets it go with its request: what it gave is counted below.
        std::set<std::string> shownItems;
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            const std::string item = message->NotifId.empty()
                                         ? Concat("chat ", message->ChatData ? message->ChatData->Message : "")
                                         : message->NotifId;
            EXPECT_TRUE(!message->NotifId.empty() || message->Type == SquadMsgType::Chat) << where;
            EXPECT_TRUE(shownItems.insert(item).second) << item << " twice" << where;
        }
        const std::string key =
            owner->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        for (const std::string& sealed : keptLines) {
            const Json line = Json::parse(ChatCryptographyUtils::DecryptMessageWithIV(sealed, key));
            // A game pulls a line stamped ahead of its own count of the server's time, some seconds behind the
            // server's, back to that count: the line sorts as if said that much earlier.
            constexpr int64_t GAMES_CLOCK_BEHIND = 5;
            keptItems.push_back({ParseInt64(line.at("timestamp").get<std::string>()).value_or(0) - GAMES_CLOCK_BEHIND,
                                 Concat("chat ", line.at("text").get<std::string>())});
        }
        std::ranges::stable_sort(keptItems, std::ranges::greater(), &std::pair<int64_t, std::string>::first);
        // Those of one second come in any order, so the window ends with a second of its own.
        constexpr size_t NEWEST = 30;
        const int64_t after = keptItems.size() > NEWEST ? keptItems[NEWEST - 1].first : 0;
        for (const auto& [time, item] : keptItems) {
            EXPECT_TRUE(time <= after || shownItems.contains(item))
                << item << " of " << time << " is not shown" << where;
        }
        int32_t shownTroops = 0;
        for (const Ref<SquadDonatedTroop>& troop : Squads()->StateManager->Troops) {
            shownTroops += troop->GetTotalAmount();
        }
        EXPECT_EQ(shownTroops, keptTroops) << "troops in the squad building" << where;
    }

    GameHarness game;
    std::mt19937 random{SoakSeed()};
    std::unique_ptr<ProtocolPlayer> owner;
    std::unique_ptr<ProtocolPlayer> mate;
    std::unique_ptr<ProtocolPlayer> stranger;
    std::string squadId;
    std::string strangersSquad;
    // How far the owner's and the mate's clocks count behind the server's.
    std::pair<int64_t, int64_t> behind;
    int32_t lines = 0;
    int32_t current = 0;
    int32_t comparisons = 0;
    int32_t giftsAtTheLogin = 0;
    std::vector<int32_t> kinds = std::vector<int32_t>(12);
};

TEST(Soak, SquadAsShownIsWhatTheServerKeeps) {
    SquadViewSoak soak;
    const int32_t count = SoakCount(40);
    for (int32_t step = 0; step < count; ++step) {
        soak.Step(step);
        ASSERT_FALSE(HasFailure()) << "seed " << SoakSeed() << ", step " << step;
    }
    soak.Finish();
}

}  // namespace
}  // namespace kelvos
