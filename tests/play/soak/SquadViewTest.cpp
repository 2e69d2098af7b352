#include <random>

#include "game/battle/BattleController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/rules/Prices.h"
#include "game/events/TelvaneController.h"
#include "game/events/TelvaneScreen.h"
#include "game/events/conflicts/TournamentEndedScreen.h"
#include "game/events/newsfeed/TransmissionsTelvanePopupView.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/progress/TournamentProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerTime.h"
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
#include "game/squads/screens/SquadScreenAdvancementView.h"
#include "game/squads/screens/SquadScreenChatFilterView.h"
#include "game/squads/screens/SquadScreenChatView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadScreenWarLogView.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/events/TournamentRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/soak/ScreenSends.h"
#include "play/soak/SquadAtWar.h"
#include "runtime/engine/io/Input.h"
#include "server/Wire.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"
#include "support/SoakSettings.h"
#include "support/SquadEdits.h"
#include "support/SquadPolls.h"

namespace kelvos {
namespace {

using Json = ProtocolPlayer::Json;

// Calls back each time the squad's chat is shown, in the frame in which the chat marks what it shows as seen.
class ChatLooks final : public Object, public virtual IEventObserver {
public:
    explicit ChatLooks(std::function<void()> onLook) : onLook(std::move(onLook)) {
        Service::EventManager->RegisterObserver(this, EventId::UISquadScreenTabShown);
    }
    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        if (cookie.TryAs<std::string>() == "chat") {
            onLook();
        }
        return EatResponse::NotEaten;
    }

private:
    std::function<void()> onLook;
};

// Two players, the owner and a member, each with his own game, and two mates who speak the protocol, an officer and a
// member, act on one squad within a second of each other, the mates' clocks some seconds behind the server's and the
// games' counts of it up to eight seconds apart: the mates chat, and the players with them by typing in the squad
// panel's chat, change ranks, ask for and give troops and invest in
// perks, and the owner, from another client of his, edits the squad's settings and fills the feed with more than a
// feed shows, while the player whose game runs looks at the perks, edits the symbol by touch (the owner, across his
// other client's edit made on an older view), demotes the mate (the owner), asks for troops and
// applies to a stranger's squad, whose refusal is pushed to him in the answer of his next command. The harness runs
// one game at a time, so the players take turns: now and then one closes his game and the other starts his. The squad
// goes to war, the two players and a mate its party: the player attacks from the war board, and the mate attacks
// within a second of him, before or after; a war whose turns he has spent is let end, and the officer signs a party up
// for the next; as a war's preparation goes into its grace, the player looks at his news while the answer to his
// game's ask for it again is on its way. The mate leaves and comes back by an application, which the owner's game
// races; a newcomer applies too, and is invited by a squad that goes before he takes it up; two passers and he leave a
// squad of their own at war; and a gift comes in the seconds after a round of the player's objectives has ended. Both
// players fight in their planet's conflict as the soak begins, and it ends while their games are closed. After each
// poll, and after each start (one of them in the second of a gift), what the running game shows of the squad is held
// against what the server keeps: members and ranks, settings, perks and level, the feed, the chat, the troops given,
// and the war board's turns, scores, uplinks and outposts; after each start and each look at the news feed, what the
// feed marks new against what the server has told the player since his last look, and the conflict's end as the server
// posted it; after each start, after each way back into the squad and before the player's looks at the chat, what its
// badges and the panel's count as new against what the server holds beyond his last look; where another came first, the
// game's words for it; and every command's status, and every chat line's, against what the soak expects of it.
class SquadViewSoak {
public:
    static constexpr const char* RIFLEMAN = "empireRifleman1";
    static constexpr const char* SQUAD_BUILDING = "empireSquadBuilding3";
    // An objective of troops received from squad mates, which every round of the players' objectives holds.
    static constexpr const char* RECEIVING = "soakReceiveTroops";
    // The players' planet's conflict, live from before the soak begins until two days into it, when it ends.
    static constexpr const char* CONFLICT = "conflict_planet1_20240603";

    SquadViewSoak() {
        for (const char* refused :
             {"Refused guild.troops.donate", "Refused player.perks.invest", "Refused guild.join.reject",
              "Refused guild.war.attack", "Refused guild.troops.request: the squad building is full",
              "Refused guild.leave", "Refused guild.eject", "Refused guild.promote", "Refused guild.demote",
              "Refused guild.invite.accept"}) {
            refusalsMet[refused] = 0;
        }
        // Apart, so that the line of one of them who speaks just after the other is stamped behind it.
        behind.first = static_cast<int64_t>(random() % 9);
        behind.second = (behind.first + 1 + static_cast<int64_t>(random() % 8)) % 9;
        for (const char* folder : {"client", "second"}) {
            games.push_back({.folder = folder, .loginLatency = static_cast<double>(random() % 9)});
        }
        game.options.contentPatch = {
            // Shown with the words and the icon of another, as the content has none of its own.
            {"ObjTable", Concat("uid,objBucket,type,objString,objIcon,hq4:int\n", RECEIVING,
                                ",planet1Daily,ReceiveDonatedTroops,obj_deploy_troops,empireRifleman,1000")},
            {"ObjSeries", "uid,objCount:int\nplanet1Daily,9"},
            {"TournamentData",
             Concat("uid,startDate,endDate\n", CONFLICT, ",\"11:00,01-06-2024\",\"12:00,03-06-2024\"")}};
        StartANewPlayersGame(0);
        squadStorage = Service::StaticDataController->Get<BuildingTypeVO>(SQUAD_BUILDING)->Storage();
        conflictEnd = Service::StaticDataController->Get<TournamentVO>(CONFLICT)->EndTimestamp();
        riflemanSize = Service::StaticDataController->Get<TroopTypeVO>(RIFLEMAN)->Size();
        mostForOneRequest = GameConstants::MAX_PER_USER_TROOP_DONATION;
        // What the game can know at its last poll: every message that the server held before the poll's batch, as the
        // world's step may post a rival's attack at any batch, and the war as the server keeps it once the last poll
        // or fetch of it has been answered.
        watchTheWar = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            // The answer to the game's ask for the news again, held on its way while the player looks.
            if (newsHeld && Text::Contains(request.body, ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE)) {
                ++newsAskedWhileHeld;
                return std::optional<engine::HttpResponse>();
            }
            const bool poll = Text::Contains(request.body, ServerAction::GUILD_NOTIFICATIONS_GET);
            const int64_t newest = poll ? NewestMessageId() : 0;
            engine::HttpResponse response = serve(request);
            WatchTheLinesSent(request, response);
            if (poll || Text::Contains(request.body, ServerAction::GUILD_WAR_STATUS)) {
                warAsPolled = WarAsKept();
            }
            feedBeforeThePoll = poll ? newest : feedBeforeThePoll;
            if (std::optional<Json> news =
                    ResultOf(request, response, ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE)) {
                games[playing].answeredNews = *news;
            }
            return std::optional(response);
        };
        game.interceptor = watchTheWar;
        const int64_t clocksBehind[] = {behind.first, behind.second, 0, 0, 0, 0};
        int32_t someones = 0;
        for (std::unique_ptr<ProtocolPlayer>* someone :
             {&officer, &mate, &stranger, &newcomer, &passers.first, &passers.second}) {
            *someone = std::make_unique<ProtocolPlayer>(game.OtherPlayer({}, clocksBehind[someones++]));
            (*someone)->SignUp("empire");
            Equip(**someone);
        }
        // The first player founds the squad, and makes the first mate who joins it an officer.
        Squads()->TakeAction(
            SquadMsgUtils::CreateNewSquadMessage("Keepers", "ours", "SquadSymbols_02", 0, true, nullptr, {}));
        game.SyncWithServer();
        squadId = Squads()->StateManager->GetCurrentSquad()->SquadID;
        game.Server().WithWorld([&](server::World& world) {
            server::SquadRecord squad = world.ExistingSquad(squadId);
            SquadEdits::UnlockFirstPerks(squad.extra);
            world.SaveSquad(squad);
        });
        strangersSquad =
            stranger->FoundSquad({.name = "Strangers", .icon = "SquadSymbols_03", .openEnrollment = false});
        officer->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        mate->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        Squads()->TakeAction(SquadMsgUtils::CreatePromoteMemberMessage(officer->Id(), nullptr, {}));
        game.SyncWithServer();
        AfterAPoll();
        TakePartInTheConflict();
        // The second player joins as a member, and plays first.
        StartANewPlayersGame(1);
        IsOffered(squadId, soak::JoinOffer::Join, "the second player's first join");
        Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "soak", nullptr, {}));
        game.Advance(2s);
        AfterAPoll();
        TakePartInTheConflict();
        LookAtTheNews("at the first look");
    }

    // The game, which outlives the soak's other members, may still answer a request as it quits: the watch of the
    // war, which writes to them, goes first.
    ~SquadViewSoak() { game.interceptor = nullptr; }

    void Step(int32_t step) {
        current = step;
        const uint32_t kind = random() % 24;
        CloseTheConflictsEnd();
        ++kinds[kind];
        switch (kind) {
            case 0:
                Say(random() % 2 == 0);
                break;
            case 1:
                SayBoth();
                break;
            case 2:
                ChangeTheMatesRank();
                break;
            case 3:
                Give(random() % 2 == 0 ? *officer : *mate);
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
                Restart(random() % 2 == 0, random() % 2 == 0);
                return;
            case 11:
                OwnerEditsElsewhere();
                break;
            case 12:
                BePutOutAndLetBackIn();
                break;
            case 13:
                MateLeavesAndComesBack();
                break;
            case 14:
                AGoneSquadsInvitation();
                break;
            case 15:
                EveryMemberLeavesASquadAtWar();
                break;
            case 16:
                GiveAcrossTheRoundsEnd();
                break;
            case 17:
                InvitedByASquadThatGoes();
                break;
            case 19:
                // A look followed by a restart, at which the game asks for the news again.
                LookAtTheNews("at a look");
                Restart(false, false);
                return;
            case 20:
                TheConflictEnds();
                break;
            case 21:
            case 22:
            case 23:
                TalkInTheChat();
                break;
            default:
                AttackInTheWar();
                break;
        }
        game.Advance(GameHarness::Duration(static_cast<double>(random() % 15) / 10));
        TakeTheMatesRefusals();
        WatchTheNews();
        if (random() % 3 == 0) {
            AfterAPoll();
            Compare("after a poll");
        }
    }

    void Finish() {
        // The conflict ends in every run, by the clock or by its road at the last.
        TheConflictEnds();
        WatchTheNews();
        TakeTheMatesRefusals();
        AfterAPoll();
        Compare("at the end");
        Restart(false, false);
        fmt::print(
            "{} steps, {} comparisons of the squad as shown with the squad as kept, {} of them after a start with a "
            "gift in the login's second, {} of the war board; {} turns between the players' games, which counted "
            "{} and {} s behind the server's time; {} edits of the owner's game against another client of his, {} "
            "demotions of the "
            "owner's; {} ways back in after a putting out; {} ways in of an applicant, the mate after his leave or a "
            "newcomer, {} moves of the owner's on the mate that another came first in; {} invitations of a squad that "
            "went, {} of them in the player's game; {} squads at war that every member left; {} gifts in the seconds "
            "after a round of objectives ended; {} wars, {} of them let pass their action unseen, {} news of their "
            "starts and ends; {} attacks of the players' and {} refused them, {} of the mates'; {} troop requests of "
            "the players' and {} refused them as full; {} investments of the officer's and {} refused him; {} looks "
            "at the chat and {} comparisons of its badges, {} of them of the panel's badge on the base; {} lines typed "
            "by "
            "the players, {} lines of theirs sent to the hub, {} looks whose newest line was the player's own and {} a "
            "mate's, {} roads of the chat that found the panel out of reach "
            "and {} feeds that let the newest line that a look showed go, {} passers' ways through the squad after a "
            "look at what the feed still showed; {} looks at the news, {} of them playing "
            "what came in, {} left for a screen over the base, {} made as the news asked for again was on its way "
            "and {} of those with news to mark; {} ends of the conflict, seen in {} players' news and "
            "shown {} times as it came in and {} in the log; {} investments of the players' that the officer came "
            "first in; steps by kind: {}; seed {}\n",
            current + 1, comparisons, giftsAtTheLogin, warComparisons, turnsBetweenGames, games[0].countedBehind,
            games[1].countedBehind, editRaces, demotions, reentries, applicantsIn, overtakenOnTheMate, goneInvitations,
            goneInvitationsShown, emptiedAtWar, giftsAcrossTheRoundsEnd, wars, actionsUnseen, warNewsSeen,
            playerAttacks, refusedAttacks, mateAttacks, requests, refusedRequests, investments, refusedInvestments,
            chatLooks, badgeComparisons, panelBadgesRead, playersLines, linesSent, marksOnOwnLines, marksOnMatesLines,
            chatRoadsMissed, newestLinesLetGo, passings, newsLooks, newsLooksPlayed, newsLooksMissed,
            looksAsTheNewsCame, looksAsTheNewsCameOnNews, conflictEnds, conflictNewsSeen, conflictEndsShown,
            conflictEndsLogged, investmentsOvertaken, Text::Join(Counts(), " "), SoakSeed());
    }

private:
    std::vector<std::string> Counts() const {
        std::vector<std::string> counts;
        for (const int32_t count : kinds) {
            counts.push_back(std::to_string(count));
        }
        return counts;
    }

    // What the player's looks at the squad's chat showed: the newest message of the feed, by the server's id, and the
    // chat's lines that the game held.
    struct ChatLook {
        bool made = false;
        int64_t newestId = 0;
        std::set<std::string> lines;
    };

    // What the player's last look at his transmissions showed: the log's entries by their uids and dates (ShownAs),
    // and the newest of their dates.
    struct NewsLook {
        bool made = false;
        std::set<std::string> shown;
        int64_t newest = 0;
    };

    // A member's game: the folder of its data, and how late his login's answer comes, by which his game counts the
    // server's time behind.
    struct MembersGame {
        std::string folder;
        double loginLatency = 0;
        std::string playerId;
        std::string secret;
        // How far the game counted behind the server's time at the last comparison.
        int64_t countedBehind = 0;
        ChatLook look;
        // The lines that the player has typed since his game last started: it shows them as he sends them, and takes
        // them as heard only when a start brings them back in the hub's history.
        std::set<std::string> saidSinceStart;
        NewsLook news;
        // The player's news as the server last answered his game's ask for it; null before the first answer.
        Json answeredNews;
    };

    // The game that the harness starts next.
    void PlayNext(size_t index) {
        playing = index;
        game.options.clientFolder = games[index].folder;
        game.options.loginLatencySeconds = games[index].loginLatency;
    }

    // Starts the game of a player who has none yet, from his own folder.
    void StartANewPlayersGame(size_t index) {
        PlayNext(index);
        game.StartWith([](nlohmann::json& model) {
            model["map"]["buildings"].push_back({{"key", "bld_squad"}, {"uid", SQUAD_BUILDING}, {"x", 14}, {"z", 14}});
            model["inventory"]["storage"]["crystals"]["amount"] = 100'000;
            // As much reputation as the squad building of its level holds.
            model["inventory"]["storage"]["reputation"] = {{"amount", 30}, {"capacity", 30}};
            model["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN] = {{"amount", 200}, {"capacity", -1}};
            soak::RaiseHeadquarters(model, soak::WAR_LEVEL);
        });
        Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
        // The daily crate's lesson, which plays among the transmissions until it has been shown once, is had.
        Service::SharedPlayerPrefs->SetPref("DailyCrateTransTutorialViewed", "1");
        games[index].playerId = Me();
        games[index].secret = PlayerCredentials::Secret();
        WatchTheLooks();
    }

    // Each start makes the game's services anew.
    void WatchTheLooks() {
        looks = New<ChatLooks>([this] { NoteTheLook(); });
        games[playing].saidSinceStart.clear();
    }

    void NoteTheLook() {
        // A look that shows no line leaves the mark of the last one, which showed the older lines.
        ChatLook& look = games[playing].look;
        look.made = true;
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            look.newestId = std::max(look.newestId, ParseInt64(message->NotifId).value_or(0));
            if (message->Type == SquadMsgType::Chat && message->ChatData &&
                !games[playing].saidSinceStart.contains(message->ChatData->Message)) {
                look.lines.insert(message->ChatData->Message);
            }
        }
        ++chatLooks;
        // Whose is the newest line in the hub's order that the look marks.
        const auto [text, sender] = NewestLineLookedWithItsSender();
        const bool own = !text.empty() && sender == ProtocolPlayer::ChatIdOf(Me());
        marksOnOwnLines += own ? 1 : 0;
        marksOnMatesLines += !text.empty() && !own ? 1 : 0;
    }

    static SquadController* Squads() { return Service::SquadController; }
    static const std::string& Me() { return Service::CurrentPlayer->PlayerId; }

    void Equip(ProtocolPlayer& someone) {
        game.Server().WithWorld([&](server::World& world) {
            Json document = world.Player(someone.Id());
            document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"][RIFLEMAN] = {{"amount", 200},
                                                                                                {"capacity", -1}};
            document["playerModel"]["inventory"]["storage"]["reputation"] = {{"amount", 100000}, {"capacity", 100000}};
            soak::RaiseHeadquarters(document["playerModel"], soak::WAR_LEVEL);
            world.SavePlayer(someone.Id(), document);
        });
    }

    // What the mates try that the squad has no room for, or that waits for a higher level, or an application that
    // the stranger has refused already, the attacks of the players' that a mate's came before, and the player's
    // requests that a mate's gift has just left no room for, which he is told of: as many of each as the soak's own
    // sends met, so that one that nobody expected stays in the log.
    void TakeTheMatesRefusals() {
        for (auto& [refused, met] : refusalsMet) {
            EXPECT_EQ(game.Log().Take(refused), met)
                << "lines \"" << refused << "\" for the soak's refused sends, step " << current << ", seed "
                << SoakSeed();
            met = 0;
        }
        EXPECT_EQ(std::exchange(unheldLines, {}), std::vector<std::string>())
            << "the player's lines as the hub took them, step " << current << ", seed " << SoakSeed();
        TapIfShown("BtnPrimary");
    }

    int32_t LinesWith(std::string_view text) {
        return static_cast<int32_t>(std::ranges::count_if(
            game.Log().Lines(), [&](const std::string& line) { return Text::Contains(line, text); }));
    }

    // Counts a refusal that a send of the soak's own met, whose line the log then holds.
    void Met(int32_t status, const std::string& refused) {
        if (status != ServerConstants::STATUS_CODE_SUCCESS) {
            ++refusalsMet[refused];
        }
    }

    // Until the next poll has been answered.
    void AfterAPoll() {
        AfterTheNextSquadPoll(game);
        // The chat is heard on a tick of its own.
        game.Advance(1s);
    }

    // A line of the officer's or the mate's, stamped by his clock.
    void Say(bool byTheOfficer) { Say(byTheOfficer ? *officer : *mate, byTheOfficer ? behind.first : behind.second); }

    // Both mates speak within a second of each other, the one whose clock counts further behind second, so that his
    // line is stamped behind the first's.
    void SayBoth() {
        const bool officerFirst = behind.first <= behind.second;
        Say(officerFirst);
        game.Advance(GameHarness::Duration(static_cast<double>(random() % 10) / 10));
        Say(!officerFirst);
    }

    // A line stamped by the sayer's clock, so many seconds behind the server's: the hub answers it and holds it once,
    // from him.
    void Say(ProtocolPlayer& sayer, int64_t secondsBehind) {
        const std::string key =
            sayer.Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        const std::string text = Concat("line ", ++lines);
        const std::string line =
            Json{{"userName", "Mate"}, {"text", text}, {"timestamp", std::to_string(game.ServerNow() - secondsBehind)}}
                .dump();
        const std::string envelope = ChatCryptographyUtils::GetEncryptedMessageWithIV(line, key);
        const Json answer =
            sayer.Chat({{"publish", {{{"channel", ProtocolPlayer::ChatIdOf(squadId)}, {"message", envelope}}}}});
        EXPECT_TRUE(answer.is_object() && answer.contains("channels"))
            << "the hub's answer to the line \"" << text << "\": " << answer.dump() << ", step " << current << ", seed "
            << SoakSeed();
        EXPECT_EQ(TimesHeld(envelope, ProtocolPlayer::ChatIdOf(sayer.Id())), 1)
            << "the line \"" << text << "\" in the hub's history, step " << current << ", seed " << SoakSeed();
    }

    // How often the hub's history of the squad's channel holds the envelope from that sender.
    int32_t TimesHeld(const std::string& envelope, const std::string& sender) {
        int32_t held = 0;
        game.Server().WithWorld([&](server::World& world) {
            for (const std::string& stored : world.ChatHistory(squadId)) {
                const Json line = Json::parse(stored, nullptr, false);
                held += line.is_object() && line.value("message", "") == envelope && line.value("sender", "") == sender
                            ? 1
                            : 0;
            }
        });
        return held;
    }

    // The lines that the running game sends to the hub: each answered, and each held once from the player while the
    // server keeps him in the squad; what went otherwise waits in `unheldLines` for the step's end.
    void WatchTheLinesSent(const engine::HttpRequest& request, const engine::HttpResponse& response) {
        if (!request.url.ends_with("/chat")) {
            return;
        }
        const Json body = Json::parse(request.body, nullptr, false);
        const Json publish = body.is_object() ? body.value("publish", Json::array()) : Json::array();
        if (publish.empty()) {
            return;
        }
        const Json answer = response.status == 200 ? Json::parse(response.body, nullptr, false) : Json();
        const std::string sender = body.value("userId", "");
        const bool member = IsMember(games[playing].playerId);
        for (const Json& line : publish) {
            const std::string envelope = line.value("message", "");
            const int32_t held = TimesHeld(envelope, sender);
            ++linesSent;
            if (!answer.is_object() || held != (member ? 1 : 0)) {
                unheldLines.push_back(Concat("a line of the player's answered ", response.status, " and held ", held,
                                             member ? " times" : " times while out of the squad"));
            }
        }
    }

    // The player speaks in the squad's chat as a player types, in the panel's chat field and by its send button, and
    // one mate or both speak within seconds of him, before or after his line reaches the hub, which it does at the
    // game's next publish, their clocks some seconds behind the server's and his game's count of it further behind
    // or not: the newest line in the hub's order is now his own and now a mate's, and their stamps may order them
    // otherwise. Before the panel opens, its badge counts what the server holds beyond his last look; each line
    // reaches the hub once. Then now and then his game starts again, with a look at once after it; the feed lets go
    // by its stamp the newest line that a look showed and he looks again at what it still shows, now and then a passer
    // comes through the squad meanwhile, time after time; and his game starts again.
    void TalkInTheChat() {
        if (!OpenTheChat("before a look at the chat")) {
            return;
        }
        // A mate just before him, just after him, both around him, or both after his line has reached the hub, in the
        // order of their clocks and sooner than they are apart, so that the second's line, the newest, is stamped
        // behind the first's.
        const uint32_t order = random() % 4;
        const bool officerFirst = order == 3 ? behind.first <= behind.second : random() % 2 == 0;
        const auto within = [this](int64_t tenths) {
            game.Advance(GameHarness::Duration(static_cast<double>(random() % std::max<int64_t>(1, tenths)) / 10));
        };
        if (order == 0 || order == 2) {
            Say(officerFirst);
            within(10);
        }
        const std::string text = Concat("mine ", ++lines);
        games[playing].saidSinceStart.insert(text);
        game.Tap("LabelChatInput");
        engine::Input::QueueText(text);
        game.Step(2);
        game.Tap("BtnSendChat");
        if (order == 1 || order == 2) {
            within(30);
            Say(order == 1 ? officerFirst : !officerFirst);
        } else if (order == 3) {
            game.Advance(3s);
            Say(officerFirst);
            within(10 * (std::abs(behind.first - behind.second) - 1));
            Say(!officerFirst);
        }
        // The game publishes a queued line on a timer of its own, and hears the hub's lines on the chat's tick.
        game.Advance(4s);
        EXPECT_EQ(TimesSaid(text), 1) << "the player's line \"" << text << "\" in the hub's history, step " << current
                                      << ", seed " << SoakSeed();
        ++playersLines;
        TapIfShown("BtnCloseSquad");
        // A start brings his line back in the hub's history, with the stamps of the senders' clocks, and a look at
        // once marks it if it is the newest.
        if (random() % 3 != 0) {
            Restart(false, false);
            LookAgain();
        }
        if (random() % 3 != 0) {
            const int32_t letGo = newestLinesLetGo;
            LetTheNewestLineGo();
            LookAgain();
            if (newestLinesLetGo > letGo && random() % 3 != 0 && PassThrough(5 + static_cast<int32_t>(random() % 6))) {
                Restart(false, false);
            }
        }
        if (random() % 2 == 0) {
            Restart(false, false);
        }
    }

    // A passer joins the squad and leaves it again, so many times, the squad opened for him by the owner's other
    // client where it was closed: the server's feed counts each coming and going and lets its oldest posts go first,
    // the owner's edits among them, while the game's feed shows only the last of each kind of his. A start then brings
    // back the lines that the edits had pushed out of the running game's feed. Answers whether he came.
    bool PassThrough(int32_t times) {
        ProtocolPlayer& passer = *passers.second;
        bool free = false;
        bool open = false;
        game.Server().WithWorld([&](server::World& world) {
            free = !world.MembershipOf(passer.Id());
            open = world.ExistingSquad(squadId).openEnrollment;
        });
        if (!free) {
            return false;
        }
        if (!open) {
            OwnersOtherClient().Do(ServerAction::GUILD_EDIT, {{"openEnrollment", true}});
        }
        const std::string where = Concat(", step ", current, ", seed ", SoakSeed());
        for (int32_t time = 0; time < times; ++time) {
            EXPECT_EQ(passer.StatusOf(ServerAction::GUILD_JOIN, {{"guildId", squadId}}),
                      ServerConstants::STATUS_CODE_SUCCESS)
                << "the passer's join" << where;
            EXPECT_EQ(passer.StatusOf(ServerAction::GUILD_LEAVE), ServerConstants::STATUS_CODE_SUCCESS)
                << "the passer's leave" << where;
        }
        AfterAPoll();
        ++passings;
        return true;
    }

    // How often the hub holds a line of this text from the running game's player, by the squad's key.
    int32_t TimesSaid(const std::string& text) {
        const std::string key =
            officer->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        const std::string sender = ProtocolPlayer::ChatIdOf(Me());
        int32_t held = 0;
        game.Server().WithWorld([&](server::World& world) {
            for (const std::string& stored : world.ChatHistory(squadId)) {
                const Json envelope = Json::parse(stored);
                const Json line = Json::parse(
                    ChatCryptographyUtils::DecryptMessageWithIV(envelope.at("message").get<std::string>(), key),
                    nullptr, false);
                held += envelope.value("sender", "") == sender && line.is_object() && line.value("text", "") == text
                            ? 1
                            : 0;
            }
        });
        return held;
    }

    // The player opens the squad panel on the base by its handle and its chat by the chat's tab, if the panel shows
    // another: what the handle's badge counted before is the chat's news as the server holds it, after a poll. Answers
    // whether the chat shows.
    bool OpenTheChat(const std::string& when) {
        for (int32_t screen = 0; screen < 3 && game.CanTap("ButtonPrimaryAction"); ++screen) {
            TapIfShown("ButtonPrimaryAction");
        }
        TapIfShown("BtnPrimary");
        TapIfShown("BtnCloseSquad");
        if (!Service::GameStateMachine->IsIn<HomeState>() || !game.CanTap("ButtonChat")) {
            ++chatRoadsMissed;
            return false;
        }
        AfterAPoll();
        CompareTheBadges(when);
        const int32_t before = chatLooks;
        game.Tap("ButtonChat");
        game.Advance(1s);
        TapIfShown("SocialChatBtn");
        if (!game.CanTap("LabelChatInput")) {
            TapIfShown("BtnCloseSquad");
            ++chatRoadsMissed;
            return false;
        }
        EXPECT_GT(chatLooks, before) << "the chat shows unlooked at " << when << ", step " << current << ", seed "
                                     << SoakSeed();
        return true;
    }

    // Opens the chat and closes it again.
    void LookAgain() {
        if (OpenTheChat("before a look again")) {
            TapIfShown("BtnCloseSquad");
        }
    }

    // The owner's other client edits the description, each edit brought by a poll, until the feed, which lets its
    // oldest stamps go first, has let go the newest line of a mate's in the hub's order that the player's looks
    // showed, which is the one marked or comes just before his own, or up to a few more than it needs: lines older
    // in the hub's order, stamped later, may still show.
    void LetTheNewestLineGo() {
        const std::string newest = NewestLineLooked(ProtocolPlayer::ChatIdOf(Me()));
        const auto place = [&]() -> std::optional<size_t> {
            const std::vector<Ref<SquadMsg>>& held = Squads()->MsgManager->GetExistingMessages();
            for (size_t i = 0; i < held.size(); ++i) {
                if (held[i]->Type == SquadMsgType::Chat && held[i]->ChatData && held[i]->ChatData->Message == newest) {
                    return i;
                }
            }
            return std::nullopt;
        };
        const std::optional<size_t> at = place();
        if (newest.empty() || !at) {
            return;
        }
        // The feed keeps its messages oldest first and lets go of those beyond its limit from the front.
        const int64_t held = static_cast<int64_t>(Squads()->MsgManager->GetExistingMessages().size());
        int64_t edits = std::max<int64_t>(0, Squads()->MessageLimit + static_cast<int64_t>(*at) + 1 - held);
        for (int32_t round = 0; round < 6 && place(); ++round) {
            for (int64_t i = 0; i < std::max<int64_t>(1, edits); ++i) {
                OwnersOtherClient().Do(ServerAction::GUILD_EDIT, {{"description", Concat("gone-", current, "-", i)}});
            }
            AfterAPoll();
            edits = 1;
        }
        ++newestLinesLetGo;
    }

    // The newest line in the hub's history that a look of the running game's player showed, of another sender than
    // `but`; empty without one.
    std::string NewestLineLooked(const std::string& but) { return NewestLineLookedWithItsSender(but).first; }

    // With the chat id of its sender.
    std::pair<std::string, std::string> NewestLineLookedWithItsSender(const std::string& but = {}) {
        const ChatLook& look = games[playing].look;
        const std::string key =
            officer->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        std::pair<std::string, std::string> newest;
        game.Server().WithWorld([&](server::World& world) {
            for (const std::string& stored : world.ChatHistory(squadId)) {
                const Json envelope = Json::parse(stored);
                const Json line = Json::parse(
                    ChatCryptographyUtils::DecryptMessageWithIV(envelope.at("message").get<std::string>(), key));
                if (look.lines.contains(line.at("text")) && envelope.value("sender", "") != but) {
                    newest = {line.at("text"), envelope.value("sender", "")};
                }
            }
        });
        return newest;
    }

    // The officer promotes the mate; only the owner demotes him again, from his game's members view, which offers it
    // for a mate that it shows as an officer.
    void ChangeTheMatesRank() {
        if (MembershipOf(mate->Id()).rank == server::SquadRank::Member) {
            officer->Do(ServerAction::GUILD_PROMOTE, {{"memberId", mate->Id()}});
            return;
        }
        const Squad* shown = Squads()->StateManager->GetCurrentSquad();
        const auto matesRow = std::ranges::find_if(
            shown->MemberList, [&](const Ref<SquadMember>& member) { return member->MemberID == mate->Id(); });
        if (Squads()->StateManager->Role == SquadRole::Owner && matesRow != shown->MemberList.end() &&
            (*matesRow)->Role == SquadRole::Officer) {
            Squads()->TakeAction(SquadMsgUtils::CreateDemoteMemberMessage(mate->Id(), nullptr, {}));
            game.SyncWithServer();
            ++demotions;
        }
    }

    // More than a feed shows, between two polls, after a gift: the owner rewrites the description again and again from
    // another client of his.
    // Now and then the gift is of what the mate may still give to the player's request, and the player's game runs
    // on while the other player's stays away for longer than it would come back as it was, after which the feed may
    // let the gift go: the mate gives again, past his most.
    void FillTheFeed() {
        const bool theRest = random() % 2 == 0;
        Give(*mate, theRest);
        if (theRest) {
            game.Advance(std::chrono::seconds(GameConstants::PAUSED_RELOAD_TIME +
                                              3 * static_cast<int64_t>(GameConstants::PULL_FREQUENCY_CHAT_CLOSED)));
            AfterAPoll();
        }
        for (size_t i = 0; i <= server::World::FEED_LENGTH; ++i) {
            OwnersOtherClient().Do(ServerAction::GUILD_EDIT, {{"description", Concat("busy-", current, "-", i)}});
        }
        Give(*mate);
    }

    // The player's last troop request, as the server keeps it.
    std::string RequestId(const std::string& playerId) {
        std::string id;
        game.Server().WithWorld([&](server::World& world) {
            for (const server::SquadMessage& message : world.MessagesSince(squadId, playerId, 0, server::World::ALL)) {
                if (message.type == "troopRequest" && message.senderId == playerId) {
                    id = std::to_string(message.id);
                }
            }
        });
        return id;
    }

    // A gift of one or two troops, or of all that the giver may still give to the request: one that the squad building
    // has no room for, or past the giver's most for one request, is refused, and changes nothing; one within both is
    // taken.
    void Give(ProtocolPlayer& giver, bool theRest = false) { Give(giver, Me(), RequestId(Me()), theRest); }

    // The room that a player's squad building has left, by what the server holds of the troops given to him, which
    // are the mates' riflemen.
    int64_t RoomOf(const std::string& recipient) {
        int64_t room = squadStorage;
        game.Server().WithWorld([&](server::World& world) {
            const Json& received = world.Player(recipient).at("playerModel").value("donatedTroops", Json::object());
            for (const Json& senders : received) {
                for (const Json& count : senders) {
                    room -= riflemanSize * count.get<int64_t>();
                }
            }
        });
        return room;
    }

    // Or of so many troops, `exactly`.
    void Give(ProtocolPlayer& giver, const std::string& recipient, const std::string& requestId, bool theRest = false,
              int64_t exactly = 0) {
        if (requestId.empty()) {
            return;
        }
        int64_t& given = givenToRequests[requestId][giver.Id()];
        const int64_t amount = exactly > 0 ? exactly
                               : theRest   ? std::max<int64_t>(1, mostForOneRequest - given)
                                           : 1 + random() % 2;
        const int64_t room = RoomOf(recipient);
        const bool takes = given + amount <= mostForOneRequest && amount * riflemanSize <= room;
        const int32_t status = giver.StatusOf(
            ServerAction::GUILD_TROOPS_DONATE,
            {{"recipientId", recipient}, {"requestId", requestId}, {"troopsDonated", {{RIFLEMAN, amount}}}});
        EXPECT_EQ(status, takes ? ServerConstants::STATUS_CODE_SUCCESS
                                : ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_TROOP_CAPACITY)
            << "a gift of " << amount << " to request " << requestId << " from a giver who had given " << given
            << " to it, with room for " << room << ", step " << current << ", seed " << SoakSeed();
        given += status == ServerConstants::STATUS_CODE_SUCCESS ? amount : 0;
        Met(status, "Refused guild.troops.donate");
    }

    void AskForTroops() {
        const SquadStateManager* state = Squads()->StateManager;
        // As the chat's request button offers it, for crystals within the wait after the last one.
        const SmartEntity* building = Service::BuildingLookupController->GetCurrentSquadBuilding();
        const int32_t cost = SquadUtils::GetTroopRequestCrystalCost(game.ServerNow(), state->TroopRequestDate);
        if (building && GameUtils::CanAffordCrystals(cost) &&
            SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() < building->BuildingComp->BuildingType->Storage()) {
            // The game offers it while it shows room in the building; a mate's gift that it has not heard of yet may
            // have filled it on the server, which then refuses it as overtaken, and only then. Now and then the mates
            // give all that the building has room for just before he asks, within his game's poll. The button sends a
            // free request itself, and within the wait opens the request dialog, whose cost button sends.
            const bool free =
                SquadUtils::CanSendFreeTroopRequest(Service::ServerAPI->ServerTime(), state->TroopRequestDate);
            if (!free && !soak::OpenTheTroopRequestDialog(game, false)) {
                return;
            }
            if (random() % 3 == 0) {
                FillTheRoom();
            }
            const bool full = RoomOf(Me()) <= 0;
            const int32_t refusedBefore = LinesWith("Refused guild.troops.request");
            if (free) {
                Squads()->SendTroopRequest("", false);
            } else if (!soak::SendFromTheTroopRequestDialog(game)) {
                return;
            }
            // His wait begins when the answer comes: a second tap before it would be refused as too soon.
            game.SyncWithServer();
            const int32_t refused = LinesWith("Refused guild.troops.request") - refusedBefore;
            EXPECT_EQ(refused, full ? 1 : 0)
                << "the player's troop request with the building " << (full ? "full" : "not full") << " as kept, step "
                << current << ", seed " << SoakSeed();
            refusalsMet["Refused guild.troops.request: the squad building is full"] += full ? 1 : 0;
            ++requests;
            refusedRequests += full ? 1 : 0;
            if (full) {
                // In the game's words for it, above whatever the catch-up's fetch brings up meanwhile, such as the
                // celebration of a level that the squad rose to.
                for (int32_t frame = 0; frame < 40 && !soak::IsToldShown(game, {SquadUtils::OVERTAKEN}); ++frame) {
                    game.Advance(0.25s);
                }
                EXPECT_TRUE(soak::IsToldShown(game, {SquadUtils::OVERTAKEN}))
                    << "the player's troop request that the mates' gifts overtook is not told as overtaken: "
                    << Text::Join(game.VisibleTexts(), " | ") << ", step " << current << ", seed " << SoakSeed();
                TapIfShown("BtnPrimary");
            }
        }
    }

    // The officer and the mate give the player's last request what the squad building has room for, each up to his
    // most for one request.
    void FillTheRoom() {
        const std::string requestId = RequestId(Me());
        for (ProtocolPlayer* giver : {officer.get(), mate.get()}) {
            const int64_t amount =
                std::min(RoomOf(Me()) / riflemanSize, mostForOneRequest - givenToRequests[requestId][giver->Id()]);
            if (amount > 0) {
                Give(*giver, Me(), requestId, false, amount);
            }
        }
    }

    // The officer puts reputation into the next tier of a perk, which may unlock it; a tier that waits for a higher
    // level is refused. Until one takes, he tries one group after another, as a player picks a tier that the squad's
    // level allows.
    void InvestInAPerk(int64_t most = 50, bool untilOneTakes = false) {
        static constexpr const char* GROUPS[] = {"creditGen", "materialGen", "troopTime", "relocation"};
        const size_t first = random() % std::size(GROUPS);
        for (size_t tried = 0; tried < (untilOneTakes ? std::size(GROUPS) : 1); ++tried) {
            const std::string group = GROUPS[(first + tried) % std::size(GROUPS)];
            const Json squad = officer->Do(ServerAction::GUILD_GET);
            const std::string unlocked = squad.at("perks").at("available").value(group, "");
            const int32_t tier = unlocked.empty() ? 1 : ParseInt(unlocked.substr(unlocked.size() - 1)).value_or(0) + 1;
            const std::string perkId = Concat("perk_", group, tier);
            const int64_t amount = 10 + static_cast<int64_t>(random() % (most - 9));
            // The next tier as his view has it, which nobody else unlocks meanwhile: taken if the content has it, the
            // squad's level reaches it and he has the reputation, and refused as bad input otherwise.
            const PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(perkId);
            int64_t reputation = 0;
            game.Server().WithWorld([&](server::World& world) {
                reputation = world.Player(officer->Id())
                                 .at("playerModel")
                                 .at("inventory")
                                 .at("storage")
                                 .at("reputation")
                                 .value("amount", int64_t{0});
            });
            const bool takes =
                perk && squad.value("level", int64_t{1}) >= perk->SquadLevelUnlock() && reputation >= amount;
            const int32_t status = officer->StatusOf(ServerAction::PLAYER_PERKS_INVEST,
                                                     {{"perkId", perkId}, {"repToInvest", std::to_string(amount)}});
            EXPECT_EQ(status, takes ? ServerConstants::STATUS_CODE_SUCCESS : ServerConstants::STATUS_CODE_BAD_INPUT)
                << "the officer's investment of " << amount << " of his " << reputation << " reputation in " << perkId
                << (perk ? "" : ", which the content lacks,") << " at the squad's level "
                << squad.value("level", int64_t{1}) << ", step " << current << ", seed " << SoakSeed();
            Met(status, "Refused player.perks.invest");
            ++investments;
            refusedInvestments += status != ServerConstants::STATUS_CODE_SUCCESS;
            if (status == ServerConstants::STATUS_CODE_SUCCESS) {
                return;
            }
        }
    }

    // Now and then just after a mate's investment, which the game's clock, some seconds behind the server's, has
    // passed before its next poll brings it: up to four seconds after the game counts it, and just after a poll, so
    // that the next one comes after the look.
    void LookAtThePerks() {
        if (random() % 3 == 0) {
            InvestInATierThatTheOfficerUnlocks();
            return;
        }
        if (random() % 2 == 0) {
            AfterTheNextSquadPoll(game);
            InvestInAPerk(500, true);
            const int64_t gameBehind = game.ServerNow() - static_cast<int64_t>(ServerTime::Time());
            game.Advance(
                GameHarness::Duration(static_cast<double>(gameBehind) + static_cast<double>(random() % 40) / 10));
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

    // The owner, the first player, changes one setting from another client of his as that client's view has them, while
    // his game, whose edit view is open, picks another symbol by touch, which only an owner's overview offers.
    void EditRace() {
        // The owner starts his game in the member's place.
        if (playing != 0) {
            Restart(false, true);
        }
        TapIfShown("ButtonChat");
        TapIfShown("SocialOverviewBtn");
        if (!game.CanTap("BtnEdit")) {
            TapIfShown("BtnCloseSquad");
            return;
        }
        game.Tap("BtnEdit");
        game.Advance(1s);
        ++editRaces;
        const Json edit = OwnerEditsElsewhere();
        game.Advance(GameHarness::Duration(static_cast<double>(random() % 10) / 10));
        const std::string symbol = Concat("Toggle", current % 2 == 0 ? "05" : "07");
        game.Tap("BtnSelectSymbol");
        game.Tap(symbol);
        game.Tap("BtnConfirm");
        game.Tap("BtnDone");
        game.Advance(1s);
        TapIfShown("BtnCloseSquad");
        // The player's game changed the symbol alone: what his other client changed stands.
        server::SquadRecord kept;
        game.Server().WithWorld([&](server::World& world) { kept = world.ExistingSquad(squadId); });
        EXPECT_EQ(kept.openEnrollment, edit.at("openEnrollment").get<bool>())
            << "step " << current << ", seed " << SoakSeed();
        EXPECT_EQ(Text::UrlEscape(kept.description), edit.at("description"))
            << "step " << current << ", seed " << SoakSeed();
    }

    // One setting changed by the owner from another client of his, as its own view has them; the feed tells the squad,
    // the owner's game among it.
    Json OwnerEditsElsewhere() {
        ProtocolPlayer& owner = OwnersOtherClient();
        const Json squad = owner.Do(ServerAction::GUILD_GET);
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
        owner.Do(ServerAction::GUILD_EDIT, edit);
        return edit;
    }

    // Only the owner edits the squad: another client of his shares the login that the server holds for him last.
    ProtocolPlayer& OwnersOtherClient() {
        ownersOtherClient = std::make_unique<ProtocolPlayer>(game.OtherClientOf(games[0].playerId, games[0].secret));
        return *ownersOtherClient;
    }

    // The officer puts the member player out and lets him back in: by the player's own join, an invitation that the
    // player accepts, or an application that the officer accepts. Whatever the road, the game stays in the squad at
    // the polls after the entry, as the server has him, and takes nothing of the feed from before it as news, the word
    // of the putting out among it, nor what a look of his showed before he was put out, which the feed brings again:
    // the chat's badges count what the server holds beyond that look. The owner, whom nobody puts out, hands over to
    // the member's game for it; a member of a war party that is searched for or at war stays, as the squad screen lets
    // nobody of it go.
    void BePutOutAndLetBackIn() {
        if (playing == 0) {
            Restart(false, true);
        }
        if (!SquadUtils::CanLeaveSquad() || MembershipOf(Me()).rank != server::SquadRank::Member) {
            return;
        }
        // A mate's news, his new rank, that the look shows and that the feed brings again once the player is back.
        if (IsMember(mate->Id())) {
            const server::SquadRank rank = MembershipOf(mate->Id()).rank;
            if (rank == server::SquadRank::Member) {
                officer->Do(ServerAction::GUILD_PROMOTE, {{"memberId", mate->Id()}});
            } else if (rank == server::SquadRank::Officer) {
                OwnersOtherClient().Do(ServerAction::GUILD_DEMOTE, {{"memberId", mate->Id()}});
            }
            AfterAPoll();
        }
        LookAgain();
        officer->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
        game.WaitUntil([this] { return !Squads()->StateManager->GetCurrentSquad(); }, "the putting out", 120s);
        game.Advance(1s);
        game.SyncWithServer();
        static constexpr const char* ROADS[] = {"his own join", "an invitation accepted", "an application accepted"};
        const uint32_t road = random() % 3;
        // Open for his own join, closed for the others.
        OwnersOtherClient().Do(ServerAction::GUILD_EDIT, {{"openEnrollment", road == 0}});
        // Each by its button, where the squad's row offers it.
        switch (road) {
            case 0:
                if (!IsOffered(squadId, soak::JoinOffer::Join, "his own join after he was put out")) {
                    return;
                }
                Squads()->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "soak", nullptr, {}));
                break;
            case 1:
                officer->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", Me()}});
                Squads()->UpdateSquadInvitesReceived();
                game.SyncWithServer();
                if (!soak::CanAcceptTheInvitation(squadId)) {
                    ADD_FAILURE() << "the player, put out, is offered no invitation to take up, step " << current
                                  << ", seed " << SoakSeed();
                    return;
                }
                Squads()->TakeAction(SquadMsgUtils::CreateAcceptSquadInviteMessage(squadId, nullptr, {}));
                break;
            default:
                if (!IsOffered(squadId, soak::JoinOffer::Apply, "his application after he was put out")) {
                    return;
                }
                Squads()->TakeAction(SquadMsgUtils::CreateApplyToJoinSquadMessage(squadId, "back", nullptr, {}));
                game.Advance(2s);
                game.SyncWithServer();
                officer->Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", Me()}});
                // Without a squad he hears of it in the answers of his own batches.
                game.SyncWithServer();
                break;
        }
        game.WaitUntil(
            [this] {
                const Squad* squad = Squads()->StateManager->GetCurrentSquad();
                return squad && squad->SquadID == squadId;
            },
            "the way back in", 120s);
        for (int32_t poll = 0; poll < 2; ++poll) {
            AfterAPoll();
            ASSERT_NE(Squads()->StateManager->GetCurrentSquad(), nullptr)
                << "the game left the squad that the server let the player back into by " << ROADS[road] << ", step "
                << current << ", seed " << SoakSeed();
        }
        // The word of the putting out asked for the squad once more, which the server refused while he was out.
        game.Log().Take("the player is in no squad");
        ++reentries;
        Compare("after the way back in");
        CompareTheBadges("after the way back in");
    }

    // The mate leaves the squad and comes back. Within the poll of his leave the owner's game, which still shows him,
    // puts him out or ranks him as it shows him; or the officer promotes him and the owner's game promotes him too
    // before he leaves. Either is refused as overtaken, and the game says that another player came first. Out, the
    // mate applies to the squad, and while his application stands, which the running game hears of, he comes in by
    // his own join, by an invitation, or by the officer's or the owner's acceptance: whatever the road, his
    // application is answered, on the server and in the game, which offers to let in no member. A mate of a war
    // party that is searched for or at war stays, refused as overtaken, and a newcomer takes the road of the
    // application in his place, and leaves again.
    void MateLeavesAndComesBack() {
        const std::string mateId = mate->Id();
        const bool held = MembershipOf(mateId).extra.value("warParty", int64_t{0}) == 1;
        // Half the time a race of the owner's, whose game starts in the member's place for it.
        const bool race = !held && random() % 2 == 0;
        if (race && playing != 0) {
            Restart(false, true);
        }
        const bool owners = playing == 0;
        const bool promotionRace = race && random() % 3 == 0 && ShownRoleOf(mateId) == SquadRole::Member &&
                                   MembershipOf(mateId).rank == server::SquadRank::Member;
        if (promotionRace) {
            officer->Do(ServerAction::GUILD_PROMOTE, {{"memberId", mateId}});
            OvertakenOnTheMate(SquadMsgUtils::CreatePromoteMemberMessage(mateId, nullptr, {}), "Refused guild.promote",
                               "a promotion of the mate whom the officer had just promoted");
        }
        const int32_t left = mate->StatusOf(ServerAction::GUILD_LEAVE);
        EXPECT_EQ(left, held ? ServerConstants::STATUS_CODE_GUILD_OVERTAKEN : ServerConstants::STATUS_CODE_SUCCESS)
            << "the mate's leave " << (held ? "while his war party holds him" : "free to go") << ", step " << current
            << ", seed " << SoakSeed();
        Met(left, "Refused guild.leave");
        if (const std::optional<SquadRole> shown = ShownRoleOf(mateId);
            left == ServerConstants::STATUS_CODE_SUCCESS && race && !promotionRace && shown) {
            if (random() % 2 == 0) {
                OvertakenOnTheMate(SquadMsgUtils::CreateRemoveMemberMessage(mateId, nullptr, {}), "Refused guild.eject",
                                   "putting out the mate who had just left");
            } else if (*shown == SquadRole::Officer) {
                OvertakenOnTheMate(SquadMsgUtils::CreateDemoteMemberMessage(mateId, nullptr, {}),
                                   "Refused guild.demote", "a demotion of the mate who had just left");
            } else {
                OvertakenOnTheMate(SquadMsgUtils::CreatePromoteMemberMessage(mateId, nullptr, {}),
                                   "Refused guild.promote", "a promotion of the mate who had just left");
            }
        }
        ProtocolPlayer& applicant = left == ServerConstants::STATUS_CODE_SUCCESS ? *mate : *newcomer;
        const std::string who = &applicant == mate.get() ? "the mate" : "the newcomer";
        static constexpr const char* ROADS[] = {"his own join", "an invitation accepted", "the officer's acceptance",
                                                "the owner's acceptance"};
        const uint32_t road = random() % (owners ? 4 : 3);
        OwnersOtherClient().Do(ServerAction::GUILD_EDIT, {{"openEnrollment", false}});
        EXPECT_EQ(applicant.StatusOf(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "again"}}),
                  ServerConstants::STATUS_CODE_SUCCESS)
            << who << "'s application, step " << current << ", seed " << SoakSeed();
        AfterAPoll();
        int32_t status = ServerConstants::STATUS_CODE_SUCCESS;
        switch (road) {
            case 0:
                OwnersOtherClient().Do(ServerAction::GUILD_EDIT, {{"openEnrollment", true}});
                status = applicant.StatusOf(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
                break;
            case 1:
                officer->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", applicant.Id()}});
                status = applicant.StatusOf(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", squadId}});
                break;
            case 2:
                status = officer->StatusOf(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", applicant.Id()}});
                break;
            default:
                Squads()->TakeAction(
                    SquadMsgUtils::CreateAcceptJoinRequestMessage(applicant.Id(), "soak", nullptr, {}));
                game.SyncWithServer();
                break;
        }
        const std::string when = Concat("after ", who, "'s way in by ", ROADS[road]);
        EXPECT_EQ(status, ServerConstants::STATUS_CODE_SUCCESS)
            << when << ", step " << current << ", seed " << SoakSeed();
        ASSERT_TRUE(IsMember(applicant.Id())) << when << ", not in, step " << current << ", seed " << SoakSeed();
        AfterAPoll();
        ++applicantsIn;
        NoApplicationOfAMember(" " + when);
        Compare(when);
        if (&applicant == newcomer.get()) {
            EXPECT_EQ(newcomer->StatusOf(ServerAction::GUILD_LEAVE), ServerConstants::STATUS_CODE_SUCCESS)
                << "the newcomer's leave, step " << current << ", seed " << SoakSeed();
        }
    }

    // The stranger invites the newcomer, and his squad is no more before the newcomer takes it up: its only member has
    // left it. Whether the newcomer tries the invitation first or looks at his invitations first, the accept is
    // refused, as for a squad that is no more or for an invitation that he holds no more, and no fetch lists it; the
    // stranger then founds his squad anew.
    void AGoneSquadsInvitation() {
        const std::string gone = strangersSquad;
        stranger->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", newcomer->Id()}});
        const auto listed = [&] {
            const Json invites = newcomer->Do(ServerAction::GUILD_INVITE_GET);
            return std::ranges::any_of(invites,
                                       [&](const Json& invite) { return invite.value("guildId", "") == gone; });
        };
        EXPECT_TRUE(listed()) << "the stranger's invitation, step " << current << ", seed " << SoakSeed();
        EXPECT_EQ(stranger->StatusOf(ServerAction::GUILD_LEAVE), ServerConstants::STATUS_CODE_SUCCESS)
            << "the leave of the stranger's squad's only member, step " << current << ", seed " << SoakSeed();
        const bool acceptFirst = random() % 2 == 0;
        const auto accept = [&](int32_t expected) {
            const int32_t status = newcomer->StatusOf(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", gone}});
            EXPECT_EQ(status, expected) << "the accept of an invitation of a squad that is no more, "
                                        << (acceptFirst ? "before" : "after") << " a look at the invitations, step "
                                        << current << ", seed " << SoakSeed();
            Met(status, "Refused guild.invite.accept");
        };
        if (acceptFirst) {
            accept(ServerConstants::STATUS_CODE_GUILD_NOT_FOUND);
        }
        EXPECT_FALSE(listed()) << "the invitation of a squad that is no more is listed, step " << current << ", seed "
                               << SoakSeed();
        if (!acceptFirst) {
            accept(ServerConstants::STATUS_CODE_BAD_INPUT);
        }
        EXPECT_FALSE(IsMember(newcomer->Id())) << "step " << current << ", seed " << SoakSeed();
        strangersSquad = Found(*stranger, {.name = "Strangers", .icon = "SquadSymbols_03", .openEnrollment = false});
        ++goneInvitations;
    }

    // Two passers and the newcomer found a squad of their own, and it goes to war against a squad of residents. Once
    // its war is in its cooldown, which frees the party, every member leaves it, and the squad is no more: the war goes
    // on to its end from the rival's side all the same, and lets the rival go after the cooldown, to be matched again.
    void EveryMemberLeavesASquadAtWar() {
        ProtocolPlayer& founder = *passers.first;
        const std::string where = Concat(", step ", current, ", seed ", SoakSeed());
        const std::string theirs =
            Found(founder, {.name = "Passers", .icon = "SquadSymbols_02", .description = "for a war"});
        for (ProtocolPlayer* joiner : {passers.second.get(), newcomer.get()}) {
            EXPECT_EQ(joiner->StatusOf(ServerAction::GUILD_JOIN, {{"guildId", theirs}}),
                      ServerConstants::STATUS_CODE_SUCCESS)
                << "a join of the passers' squad" << where;
        }
        const std::vector<ProtocolPlayer*> party = {&founder, passers.second.get(), newcomer.get()};
        EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_WAR_MATCHMAKING_START,
                                   {{"participantIds", {founder.Id(), passers.second->Id(), newcomer->Id()}}}),
                  ServerConstants::STATUS_CODE_SUCCESS)
            << "the passers' sign-up" << where;
        // Matched at a batch once the search has run its time, if a rival is free.
        game.Advance(3min);
        const auto warOf = [&] { return founder.Do(ServerAction::GUILD_GET).value("currentWarId", std::string()); };
        const std::string warId = warOf();
        if (warId.empty()) {
            founder.Do(ServerAction::GUILD_WAR_MATCHMAKING_CANCEL);
        } else {
            const auto age = [&](const char* until) {
                game.Server().WithWorld([&](server::World& world) {
                    Json war = Json::parse(world.Setting("war." + warId));
                    const int64_t seconds = war.at(until).get<int64_t>() - game.ServerNow() + 2;
                    for (const char* time : {"startTime", "prepGraceStartTime", "prepEndTime", "actionGraceStartTime",
                                             "actionEndTime", "cooldownEndTime"}) {
                        war[time] = war[time].get<int64_t>() - seconds;
                    }
                    world.SetSetting("war." + warId, war.dump());
                });
                // A batch, at which the world steps on.
                stranger->Do(ServerAction::GUILD_GET);
            };
            age("actionEndTime");
            for (ProtocolPlayer* member : party) {
                EXPECT_EQ(member->StatusOf(ServerAction::GUILD_LEAVE), ServerConstants::STATUS_CODE_SUCCESS)
                    << "a leave of the passers' squad in its war's cooldown" << where;
            }
            std::string rival;
            game.Server().WithWorld([&](server::World& world) {
                EXPECT_FALSE(world.Squad(theirs)) << "the passers' squad after every member left" << where;
                const Json war = Json::parse(world.Setting("war." + warId));
                for (const Json& side : war.at("sides")) {
                    rival = side.at("guildId") != theirs ? side.at("guildId").get<std::string>() : rival;
                }
            });
            age("cooldownEndTime");
            game.Server().WithWorld([&](server::World& world) {
                EXPECT_EQ(world.ExistingSquad(rival).extra.value("currentWarId", std::string()), std::string())
                    << "the rival of a squad that every member left, past the war's cooldown" << where;
            });
            ++emptiedAtWar;
            return;
        }
        for (ProtocolPlayer* member : party) {
            EXPECT_EQ(member->StatusOf(ServerAction::GUILD_LEAVE), ServerConstants::STATUS_CODE_SUCCESS)
                << "a leave of the passers' squad, matched with nobody" << where;
        }
    }

    // The member player, put out by the officer, is invited by the stranger, whose game lists it, and the stranger's
    // squad is no more before the player takes it up. His game fetches his invitations, which list it no more, or he
    // accepts it from the list, which the server refuses as for a squad that is no more: the game says so and takes it
    // off the list. The officer then invites him back in. A member of a war party that is searched for or at war
    // stays, as the squad screen lets nobody of it go.
    void InvitedByASquadThatGoes() {
        if (playing == 0) {
            Restart(false, true);
        }
        if (!SquadUtils::CanLeaveSquad() || MembershipOf(Me()).rank != server::SquadRank::Member) {
            return;
        }
        const std::string where = Concat(", step ", current, ", seed ", SoakSeed());
        officer->Do(ServerAction::GUILD_EJECT, {{"memberId", Me()}});
        game.WaitUntil([this] { return !Squads()->StateManager->GetCurrentSquad(); }, "the putting out", 120s);
        game.Advance(1s);
        game.SyncWithServer();
        const std::string gone = strangersSquad;
        const auto listed = [&] {
            return std::ranges::any_of(Squads()->StateManager->SquadInvites,
                                       [&](const Ref<SquadInvite>& invite) { return invite->SquadId == gone; });
        };
        const auto fetch = [&] {
            Squads()->UpdateSquadInvitesReceived();
            game.SyncWithServer();
            game.Advance(1s);
        };
        stranger->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", Me()}});
        fetch();
        EXPECT_TRUE(listed()) << "the stranger's invitation in the game's list" << where;
        EXPECT_EQ(stranger->StatusOf(ServerAction::GUILD_LEAVE), ServerConstants::STATUS_CODE_SUCCESS)
            << "the leave of the stranger's squad's only member" << where;
        const bool accepts = random() % 2 == 0;
        if (accepts) {
            Squads()->TakeAction(SquadMsgUtils::CreateAcceptSquadInviteMessage(gone, nullptr, {}));
            game.SyncWithServer();
            const std::string told = Service::Lang->Get(SquadUtils::SQUAD_INVITE_SQUAD_GONE);
            for (int32_t frame = 0; frame < 20 && !Contains(game.VisibleTexts(), told); ++frame) {
                game.Advance(0.25s);
            }
            EXPECT_TRUE(Contains(game.VisibleTexts(), told))
                << "the accept of an invitation of a squad that is no more is not told so: "
                << Text::Join(game.VisibleTexts(), " | ") << where;
            ++refusalsMet["Refused guild.invite.accept"];
            TapIfShown("BtnPrimary");
        } else {
            fetch();
        }
        EXPECT_FALSE(listed()) << "the invitation of a squad that is no more in the game's list, "
                               << (accepts ? "after its accept" : "after a fetch") << where;
        strangersSquad = Found(*stranger, {.name = "Strangers", .icon = "SquadSymbols_03", .openEnrollment = false});
        officer->Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", Me()}});
        fetch();
        // By the accept button of the invitation's row, as on the other ways back in.
        if (!soak::CanAcceptTheInvitation(squadId)) {
            ADD_FAILURE() << "the player, put out, is offered no invitation back into his squad to take up" << where;
            return;
        }
        Squads()->TakeAction(SquadMsgUtils::CreateAcceptSquadInviteMessage(squadId, nullptr, {}));
        game.WaitUntil(
            [this] {
                const Squad* squad = Squads()->StateManager->GetCurrentSquad();
                return squad && squad->SquadID == squadId;
            },
            "the way back in", 120s);
        AfterAPoll();
        // The word of the putting out asked for the squad once more, which the server refused while he was out.
        game.Log().Take("the player is in no squad");
        ++goneInvitationsShown;
        Compare("after the way back in from an invitation of a squad that went");
    }

    // A squad founded again and again, with what it costs.
    std::string Found(ProtocolPlayer& founder, const ProtocolPlayer::SquadFounding& squad) {
        game.Server().WithWorld([&](server::World& world) {
            Json document = world.Player(founder.Id());
            document["playerModel"]["inventory"]["storage"]["credits"]["amount"] = 100'000;
            world.SavePlayer(founder.Id(), document);
        });
        return founder.FoundSquad(squad);
    }

    bool IsMember(const std::string& playerId) {
        bool member = false;
        game.Server().WithWorld([&](server::World& world) {
            const std::optional<server::SquadMembership> membership = world.MembershipOf(playerId);
            member = membership && membership->squadId == squadId;
        });
        return member;
    }

    // How the running game shows a mate, if it shows him.
    static std::optional<SquadRole> ShownRoleOf(const std::string& playerId) {
        const Squad* shown = Squads()->StateManager->GetCurrentSquad();
        if (!shown) {
            return std::nullopt;
        }
        for (const Ref<SquadMember>& member : shown->MemberList) {
            if (member->MemberID == playerId) {
                return member->Role;
            }
        }
        return std::nullopt;
    }

    // The owner's game acts on the mate as it shows him, which another player has changed since its last poll: the
    // server refuses it as overtaken, and the game says in its words for the member that another came first, with no
    // desync dialog, and then shows the squad as it stands.
    void OvertakenOnTheMate(SquadMsg* action, const char* refused, const std::string& what) {
        Squads()->TakeAction(action);
        game.SyncWithServer();
        ++refusalsMet[refused];
        ++overtakenOnTheMate;
        ToldThatAnotherCameFirst(SquadUtils::OVERTAKEN_MEMBER, what);
    }

    // The alert in those words, which the player closes; the game has asked for the squad meanwhile, and shows it as
    // the server keeps it.
    void ToldThatAnotherCameFirst(const char* words, const std::string& what) {
        for (int32_t frame = 0; frame < 40 && !soak::IsToldShown(game, {words}); ++frame) {
            // A celebration of the squad's new level may stand over it.
            TapIfShown("ButtonPrimaryAction");
            game.Advance(0.25s);
        }
        EXPECT_TRUE(soak::IsToldShown(game, {words}))
            << what << " within one poll is not told as overtaken in the words \"" << Service::Lang->Get(words)
            << "\": " << Text::Join(game.VisibleTexts(), " | ") << ", step " << current << ", seed " << SoakSeed();
        TapIfShown("BtnPrimary");
        game.SyncWithServer();
        game.Advance(1s);
        const std::string when = Concat("after being told that another came first: ", what);
        CompareTheSquad(when);
        AfterAPoll();
        Compare(when);
    }

    // No application of a member stands: the server keeps none and its feed tells of none, and the running game
    // offers to let in none.
    void NoApplicationOfAMember(const std::string& when) {
        const std::string where = Concat(when, ", step ", current, ", seed ", SoakSeed());
        std::set<std::string> members;
        std::vector<std::string> standing;
        game.Server().WithWorld([&](server::World& world) {
            for (const server::SquadMembership& member : world.MembersOf(squadId)) {
                members.insert(member.playerId);
            }
            for (const Json& applicant : world.ExistingSquad(squadId).extra.value("applications", Json::array())) {
                if (members.contains(applicant.get<std::string>())) {
                    standing.push_back(Concat("the application of ", applicant.get<std::string>(), " kept"));
                }
            }
            for (const server::SquadMessage& message : world.MessagesSince(squadId, Me(), 0, server::World::ALL)) {
                if (message.type == "joinRequest" && members.contains(message.senderId)) {
                    standing.push_back(Concat("the feed's application ", message.id, " of ", message.senderId));
                }
            }
        });
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            if (message->Type != SquadMsgType::JoinRequest || !message->OwnerData) {
                continue;
            }
            for (const std::string& member : members) {
                if (message->OwnerData->PlayerId == member ||
                    message->OwnerData->PlayerId == ChatCryptographyUtils::GetSHA256Hash(member)) {
                    standing.push_back(Concat("the game's application ", message->NotifId, " of ", member));
                }
            }
        }
        EXPECT_EQ(standing, std::vector<std::string>()) << "applications of members" << where;
    }

    // Whether the squad's row offers the player what the soak is about to send, as its button would: a failure where
    // it does not.
    bool IsOffered(const std::string& squad, soak::JoinOffer offer, const std::string& what) {
        const soak::OfferedJoin offered = soak::OfferedJoinTo(game, squad);
        EXPECT_TRUE(offered.offer == offer) << what << ": the squad's row does not offer it, " << offered.why
                                            << ", step " << current << ", seed " << SoakSeed();
        return offered.offer == offer;
    }

    // The stranger refuses the player's application; the refusal rides on the answer of the player's next command.
    void ApplyElsewhereAndBeRefused() {
        const bool applied = !Contains(Squads()->StateManager->SquadJoinRequestsPending, strangersSquad);
        if (applied && !IsOffered(strangersSquad, soak::JoinOffer::Apply, "his application to the strangers")) {
            return;
        }
        if (applied) {
            Squads()->TakeAction(SquadMsgUtils::CreateApplyToJoinSquadMessage(strangersSquad, "me", nullptr, {}));
            game.SyncWithServer();
        }
        game.Advance(1s);
        // The application that the player has just sent stands; one that his game showed as standing had been
        // refused by the stranger already, which he was told of.
        const int32_t status = stranger->StatusOf(ServerAction::GUILD_JOIN_REJECT, {{"memberId", Me()}});
        EXPECT_EQ(status, applied ? ServerConstants::STATUS_CODE_SUCCESS : ServerConstants::STATUS_CODE_GUILD_OVERTAKEN)
            << "the stranger's refusal of an application " << (applied ? "just sent" : "that he had refused")
            << ", step " << current << ", seed " << SoakSeed();
        Met(status, "Refused guild.join.reject");
        Squads()->ServerManager->UpdateSquadInvitesReceived();
        game.SyncWithServer();
    }

    // The player's game is closed until the seconds after his round of objectives has gone into its grace, when the
    // mate whose clock lags the most gives to his troop request, stamped by that clock before the grace: the server
    // counts the gift for the objective of troops received by its own clock, as nothing once the grace has begun, and
    // the game starts again.
    void GiveAcrossTheRoundsEnd() {
        const std::string recipient = games[playing].playerId;
        const std::string requestId = RequestId(recipient);
        const auto received = [&] {
            std::optional<std::pair<int64_t, int64_t>> kept;
            game.Server().WithWorld([&](server::World& world) {
                const Json round = world.Player(recipient)
                                       .at("playerModel")
                                       .value("playerObjectives", Json::object())
                                       .value("planet1", Json::object());
                for (const Json& objective : round.value("progress", Json::array())) {
                    if (objective.value("uid", "") == RECEIVING) {
                        kept = {round.at("graceTime").get<int64_t>(), objective.value("count", int64_t{0})};
                    }
                }
            });
            return kept;
        };
        const std::optional<std::pair<int64_t, int64_t>> before = received();
        ProtocolPlayer& giver = behind.first > behind.second ? *officer : *mate;
        const int64_t lag = std::max(behind.first, behind.second);
        // A gift that the request and the building take.
        if (requestId.empty() || !before || before->first <= game.ServerNow() || lag < 1 ||
            RoomOf(recipient) < 2 * riflemanSize || givenToRequests[requestId][giver.Id()] + 2 > mostForOneRequest) {
            return;
        }
        game.ServeWhileAway();
        // Past the round's last counted second, by no more than the giver's clock lags.
        game.Clock().Advance(
            static_cast<double>(before->first + 1 - game.ServerNow() + static_cast<int64_t>(random() % lag)));
        const int64_t given = givenToRequests[requestId][giver.Id()];
        Give(giver, recipient, requestId);
        const std::optional<std::pair<int64_t, int64_t>> after = received();
        ASSERT_TRUE(after) << "step " << current << ", seed " << SoakSeed();
        EXPECT_EQ(after->second, before->second)
            << "the objective of troops received, for a gift of " << givenToRequests[requestId][giver.Id()] - given
            << " at " << game.ServerNow() << ", the round's grace from " << before->first << " on, stamped " << lag
            << " s earlier, step " << current << ", seed " << SoakSeed();
        ++giftsAcrossTheRoundsEnd;
        game.Start();
        WatchTheLooks();
        game.WaitUntil([] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
        CloseTheConflictsEnd();
        AfterAPoll();
        Compare("after a start past the round's end");
        LookAtTheNews("after a start past the round's end");
    }

    // The result of the batch's command of that action, if the batch holds one and was answered.
    static std::optional<Json> ResultOf(const engine::HttpRequest& request, const engine::HttpResponse& response,
                                        const char* action) {
        if (!Text::Contains(request.body, action) || response.status != 200) {
            return std::nullopt;
        }
        const Json batch = server::ParseBatchForm(request.body);
        const Json answers = Json::parse(response.body, nullptr, false);
        if (!batch.contains("commands") || !answers.is_object() || !answers.contains("data")) {
            return std::nullopt;
        }
        const Json& commands = batch.at("commands");
        const Json& results = answers.at("data");
        for (size_t i = 0; i < commands.size() && i < results.size(); ++i) {
            if (commands[i].value("action", "") == action) {
                return results[i].value("result", Json());
            }
        }
        return std::nullopt;
    }

    // The news of the conflict's end in the player's messages as the server keeps them; null without it.
    static Json ConflictNewsIn(const Json& playerModel) {
        for (const Json& message : playerModel.value("telvaneMessages", Json::array())) {
            if (message.value("eventType", "") == "Conflict" && message.value("uid", "") == CONFLICT) {
                return message;
            }
        }
        return nullptr;
    }

    Json ConflictNewsOf(const std::string& playerId) {
        Json news;
        game.Server().WithWorld(
            [&](server::World& world) { news = ConflictNewsIn(world.Player(playerId).at("playerModel")); });
        return news;
    }

    // The player's record of the conflict as the server keeps it; null without one.
    Json ConflictRecordOf(const std::string& playerId) {
        Json record;
        game.Server().WithWorld([&](server::World& world) {
            record =
                world.Player(playerId).at("playerModel").value("tournaments", Json::object()).value(CONFLICT, Json());
        });
        return record;
    }

    // The running game's player searches for an opponent on his planet while its conflict is live, which enters him in
    // it, and lands a trooper: the server keeps his record of the conflict from then on.
    void TakePartInTheConflict() {
        ASSERT_LT(game.ServerNow(), conflictEnd) << "seed " << SoakSeed();
        game.Tap("ButtonBattle");
        game.Tap("BtnBattleAction");
        game.Advance(1s);
        TapIfShown("BtnPay");
        game.WaitForState<BattleStartState>(60s);
        game.Advance(2s);
        game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", RIFLEMAN));
        game.TapCell(-4, -21);
        game.Tap("ButtonEndBattle");
        game.Tap("BtnPrimary");
        game.WaitForState<BattleEndState>(60s);
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the way home", 60s);
        game.Tap("ButtonPrimaryAction");
        game.WaitForState<HomeState>(90s);
        // The celebration of a new tier goes by itself.
        game.Advance(8s);
        EXPECT_TRUE(ConflictRecordOf(Me()).is_object())
            << "the player's record of the conflict after a battle in it, seed " << SoakSeed();
    }

    // Once the conflict is over, the game hears of it at home and shows its end, with the tier and the crate, by
    // itself: the player closes it.
    void CloseTheConflictsEnd() {
        const auto redeemed = [] {
            const Tournament* record = Service::CurrentPlayer->TournamentProgress->GetTournament(CONFLICT);
            return !record || record->FinalRank;
        };
        if (game.ServerNow() >= conflictEnd && Service::GameStateMachine->IsIn<HomeState>()) {
            game.WaitUntil(redeemed, "the redemption of the conflict that has ended", 60s);
            game.Advance(0.5s);
        }
        if (Service::ScreenController->GetHighestLevelScreen<TournamentEndedScreen>()) {
            game.Tap("BtnClose");
            game.Advance(0.5s);
        }
    }

    // Both players have fought in the conflict as the soak began, and their games have looked at their transmissions
    // since. The running game looks once more, and the conflict ends while both games are closed; then one of them
    // starts again, and the other after it: each is told of the end when it next asks for its news, at its start, and
    // shows it as new, with the tier and the crate of the player's.
    void TheConflictEnds() {
        if (game.ServerNow() >= conflictEnd) {
            return;
        }
        LookAtTheNews("just before the conflict's end");
        game.ServeWhileAway();
        game.Clock().Advance(
            static_cast<double>(conflictEnd - game.ServerNow() + 1 + static_cast<int64_t>(random() % 600)));
        // Not told yet, to either player.
        WatchTheNews();
        if (random() % 2 == 0) {
            PlayNext(1 - playing);
            warAsPolled.clear();
            ++turnsBetweenGames;
        }
        game.Start();
        WatchTheLooks();
        game.WaitUntil([] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
        CloseTheConflictsEnd();
        // At once, while the news of the end is seconds old.
        LookAtTheNews("after the conflict's end");
        AfterAPoll();
        Compare("after a start past the conflict's end");
        // Again, and then the other player's game, each looking after its start.
        Restart(false, false);
        Restart(false, true);
        ++conflictEnds;
    }

    // The player opens his news feed at home. What it marks new, read off the screen, is what the server answered at
    // his game's last ask for his news and his last look did not show (ExpectedNews): the incoming transmissions
    // that the feed plays as it opens, one after another, or else the count on the log's tab. The news of the
    // conflict's end shows as the server posted it. He then opens the log, and what it holds is what he has seen.
    // With `answeredIn`, the game's answer to its last ask for the news is still on its way, and what it shows is
    // judged by the war as the game held it when the answer before came.
    void LookAtTheNews(const std::string& when, const SquadWarData* answeredIn = nullptr) {
        const std::string where = Concat(" ", when, ", step ", current, ", seed ", SoakSeed());
        CloseTheConflictsEnd();
        for (int32_t screen = 0; screen < 3 && game.CanTap("ButtonPrimaryAction"); ++screen) {
            TapIfShown("ButtonPrimaryAction");
        }
        TapIfShown("BtnPrimary");
        TapIfShown("BtnCloseSquad");
        if (!Service::GameStateMachine->IsIn<HomeState>() || !game.CanTap("Newspaper")) {
            ++newsLooksMissed;
            return;
        }
        // What the game has to send, an ask for the news among it, goes first, unless its answer is on its way.
        if (!answeredIn) {
            game.SyncWithServer();
        }
        std::set<std::string> either;
        const std::vector<Ref<TransmissionVO>> fresh = ExpectedNews(either, answeredIn);
        std::set<std::string> incoming;
        std::set<std::string> levelUps;
        for (const Ref<TransmissionVO>& vo : fresh) {
            if (IsPlayedAsItComes(vo->Type())) {
                (vo->Type() == TransmissionType::GuildLevelUp ? levelUps : incoming).insert(vo->Uid());
            }
        }

        game.Tap("Newspaper");
        game.Advance(2s);
        TelvaneScreen* screen = Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>();
        ASSERT_NE(screen, nullptr) << "the news feed" << where;
        const bool played = game.IsShown("IncomingTransmissionsGroup");
        std::set<std::string> playedOthers;
        std::set<std::string> playedLevelUps;
        int32_t playedAll = 0;
        for (int32_t shown = 0; shown < 10 && game.IsShown("IncomingTransmissionsGroup"); ++shown) {
            const TransmissionsTelvanePopupView* popup = screen->IncomingTransmissions();
            const TransmissionVO* vo = popup ? popup->CurrentTransmission() : nullptr;
            ASSERT_NE(vo, nullptr) << "the incoming transmission on the screen" << where;
            const std::string uid = vo->Uid();
            if (vo->Type() != TransmissionType::Battle && !either.contains(uid)) {
                (vo->Type() == TransmissionType::GuildLevelUp ? playedLevelUps : playedOthers).insert(uid);
                ++playedAll;
            }
            if (vo->Type() == TransmissionType::Conflict) {
                TheConflictsEndAsShown(*vo, where);
            }
            // On to the next; the last one is dismissed, or where it offers only to go where it tells of, the feed is
            // closed and opened again.
            const std::string dismiss = Concat("00000001_", uid, TransmissionsTelvanePopupView::DISMISS_BTN_ID_POSTFIX);
            if (game.CanTap("BtnTransmissionNext")) {
                game.Tap("BtnTransmissionNext");
            } else if (game.CanTap(dismiss)) {
                game.Tap(dismiss);
            } else {
                CloseTheFeed();
                game.Tap("Newspaper");
                game.Advance(2s);
                screen = Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>();
                ASSERT_NE(screen, nullptr) << "the news feed opened again" << where;
                EXPECT_FALSE(game.IsShown("IncomingTransmissionsGroup"))
                    << "the incoming transmissions played again after the feed was closed" << where;
                break;
            }
            game.Advance(1s);
        }
        std::vector<std::string> listed;
        for (const Ref<TransmissionVO>& vo : Service::TelvaneController->TransmissionsController->Transmissions()) {
            listed.push_back(Concat(vo->Uid(), " of ", vo->StartTime()));
        }
        const std::string told =
            Concat(" of ", fresh.size(), " new, ", either.size(), " either way; the log holding ",
                   Text::Join(listed, ", "), ", the last look's newest of ", games[playing].news.newest, where);
        if (played) {
            // The feed plays as many as it has room for, the newest first, and of the squad's new levels only one.
            const size_t room = static_cast<size_t>(GameConstants::TELVANE_MAX_INCOMING_TRANSMISSIONS);
            if (incoming.size() + (levelUps.empty() ? 0 : 1) <= room) {
                EXPECT_EQ(playedOthers, incoming) << "the incoming transmissions played" << told;
            } else {
                EXPECT_EQ(static_cast<size_t>(playedAll), room) << "the incoming transmissions played" << told;
                EXPECT_TRUE(std::ranges::includes(incoming, playedOthers)) << "the incoming transmissions" << told;
            }
            EXPECT_LE(playedLevelUps.size(), 1u) << "the squad's new levels played" << told;
            EXPECT_TRUE(std::ranges::includes(levelUps, playedLevelUps)) << "the squad's new levels played" << told;
        } else {
            EXPECT_TRUE(incoming.empty() || Service::TelvaneController->CommandCenterController->HasNewPromoEntry())
                << Text::Join(std::vector<std::string>(incoming.begin(), incoming.end()), ", ")
                << " not played as incoming" << told;
            const std::string tab = "TransmissionsLogTab";
            const int32_t count =
                game.IsShown(UXUtils::FormatAppendedName("BadgeGroup", tab))
                    ? ParseInt(game.TextOf(UXUtils::FormatAppendedName("BadgeLabel", tab))).value_or(-1)
                    : 0;
            EXPECT_TRUE(static_cast<size_t>(count) >= fresh.size() &&
                        static_cast<size_t>(count) <= fresh.size() + either.size())
                << "the log's tab counts " << count << told;
        }
        ++newsLooks;
        newsLooksPlayed += played ? 1 : 0;

        game.Tap(UXUtils::FormatAppendedName("NavTapProperties", "TransmissionsLogTab"));
        game.Advance(1s);
        NewsLook& look = games[playing].news;
        look.made = true;
        look.shown.clear();
        for (const Ref<TransmissionVO>& vo : Service::TelvaneController->TransmissionsController->Transmissions()) {
            if (vo->Type() == TransmissionType::Conflict && vo->TransData() == CONFLICT) {
                TheConflictsEndInTheLog(*vo, where);
            }
            look.shown.insert(ShownAs(*vo));
            look.newest = std::max<int64_t>(look.newest, vo->StartTime());
        }
        CloseTheFeed();
    }

    void CloseTheFeed() {
        game.Tap("BtnClose");
        game.WaitUntil([] { return !Service::ScreenController->GetHighestLevelScreen<TelvaneScreen>(); },
                       "the news feed's close");
        game.Advance(1s);
    }

    // The kinds of transmissions that the feed plays as they come in.
    static bool IsPlayedAsItComes(TransmissionType type) {
        static constexpr TransmissionType PLAYED[] = {TransmissionType::Generic,         TransmissionType::Conflict,
                                                      TransmissionType::WarPreparation,  TransmissionType::WarStart,
                                                      TransmissionType::WarEnded,        TransmissionType::GuildLevelUp,
                                                      TransmissionType::DailyCrateReward};
        return std::ranges::find(PLAYED, type) != std::end(PLAYED);
    }

    // A transmission as a look shows it: the server posts the same news again, such as an application accepted once
    // more, with the date of its posting, and it is news again.
    static std::string ShownAs(const TransmissionVO& vo) { return Concat(vo.Uid(), " of ", vo.StartTime()); }

    static bool IsOfAWar(TransmissionType type) {
        return type == TransmissionType::WarPreparation || type == TransmissionType::WarStart ||
               type == TransmissionType::WarEnded;
    }

    // What a look at the feed marks new: the content's transmissions of the player's side and the newest messages
    // that the server last answered his game with, as many as the log holds, that his last look did not show; a war's
    // only while it is dated inside the war's phase as the game holds it, as news of a phase gone by is no news. One
    // dated in the very second of the newest that the last look showed may have been posted just after it, and goes
    // to `either`.
    std::vector<Ref<TransmissionVO>> ExpectedNews(std::set<std::string>& either,
                                                  const SquadWarData* answeredIn = nullptr) {
        const MembersGame& mine = games[playing];
        const NewsLook& last = mine.news;
        std::vector<Ref<TransmissionVO>> fresh;
        const FactionType faction = Service::CurrentPlayer->Faction();
        const int64_t now = static_cast<int64_t>(ServerTime::Time());
        for (TransmissionVO* vo : Service::StaticDataController->GetAll<TransmissionVO>()) {
            // The daily crate's lesson has been had.
            if (vo->Faction() == faction && vo->StartTime() > 0 && vo->StartTime() <= now && now < vo->EndTime() &&
                !vo->Uid().starts_with("transm_tut_daily_crate") && !last.shown.contains(ShownAs(*vo))) {
                fresh.emplace_back(vo);
            }
        }
        std::vector<Ref<TransmissionVO>> told;
        for (const Json& message : mine.answeredNews.is_array() ? mine.answeredNews : Json::array()) {
            if (TransmissionVO* vo = TransmissionVO::CreateFromServerObject(kelvos::Json::Parse(message.dump()))) {
                told.emplace_back(vo);
            }
        }
        std::ranges::stable_sort(told, std::ranges::greater(),
                                 [](const Ref<TransmissionVO>& vo) { return vo->StartTime(); });
        std::set<std::string> listed;
        for (const Ref<TransmissionVO>& vo : told) {
            if (static_cast<int32_t>(listed.size()) >= GameConstants::TELVANE_EVENT_MESSAGE_MAX_COUNT ||
                !listed.insert(vo->Uid()).second || last.shown.contains(ShownAs(*vo))) {
                continue;
            }
            const uint32_t date = static_cast<uint32_t>(vo->StartTime());
            if (IsOfAWar(vo->Type()) &&
                !(answeredIn ? SquadUtils::IsTimeWithinSquadWarPhase(answeredIn, date)
                             : War().WarExists() && War().IsTimeWithinCurrentSquadWarPhase(date))) {
                continue;
            }
            if (last.made && vo->StartTime() == last.newest) {
                either.insert(vo->Uid());
                continue;
            }
            fresh.push_back(vo);
        }
        return fresh;
    }

    // The news of the conflict's end as the feed plays it: dated as the server posted it, in the tier that the server
    // ranked the player in, with the crate that it gave him for it.
    void TheConflictsEndAsShown(const TransmissionVO& vo, const std::string& where) {
        const Json posted = ConflictNewsOf(Me());
        const Json record = ConflictRecordOf(Me());
        ASSERT_TRUE(posted.is_object()) << "the news of the end of " << vo.TransData() << " is shown, not kept"
                                        << where;
        EXPECT_EQ(vo.StartTime(), posted.value("postingDate", int64_t{0})) << "the date of the conflict's end" << where;
        const std::string tier = posted.value("tier", "");
        EXPECT_EQ(record.value("tier", ""), tier) << "the tier of the conflict's end" << where;
        const Lang& lang = *Service::Lang;
        const TournamentTierVO* tierShown = Service::StaticDataController->GetOptional<TournamentTierVO>(tier);
        ASSERT_NE(tierShown, nullptr) << "the tier " << tier << where;
        EXPECT_EQ(game.TextOf("LabelFinalTier"),
                  lang.Get("CONFLICT_LEAGUE_AND_DIVISION", lang.Get(tierShown->RankName()),
                           lang.Get(tierShown->DivisionSmall())))
            << "the tier shown of the conflict's end" << where;
        const Json rewards = record.value("redeemedRewards", Json::array());
        const CrateVO* crate =
            rewards.empty() ? nullptr
                            : Service::StaticDataController->GetOptional<CrateVO>(rewards.at(0).get<std::string>());
        ASSERT_NE(crate, nullptr) << "the crate of the conflict's end, given " << rewards.dump() << where;
        EXPECT_EQ(game.TextOf("LabelReward"), LangUtils::GetCrateDisplayName(crate))
            << "the crate shown of the conflict's end" << where;
        ++conflictEndsShown;
    }

    // The log's entry of the conflict's end: dated as the server posted it, and naming the tier that it gave.
    void TheConflictsEndInTheLog(const TransmissionVO& vo, const std::string& where) {
        const Json posted = ConflictNewsOf(Me());
        ASSERT_TRUE(posted.is_object()) << "the news of the end of " << vo.TransData() << " is logged, not kept"
                                        << where;
        EXPECT_EQ(vo.StartTime(), posted.value("postingDate", int64_t{0}))
            << "the logged date of the conflict's end" << where;
        const TournamentTierVO* tier =
            Service::StaticDataController->GetOptional<TournamentTierVO>(posted.value("tier", ""));
        ASSERT_NE(tier, nullptr) << "the tier of " << posted.dump() << where;
        // The entry's body has a label of its own where the entry has a button.
        std::string body;
        for (const char* label : {"TransmissionsLogItemLabelBody", "TransmissionsLogItemLabelBodyNoBtn"}) {
            const std::string name = UXUtils::FormatAppendedName(label, vo.Uid());
            body += game.IsShown(name) ? game.TextOf(name) : std::string();
        }
        EXPECT_TRUE(Text::Contains(body, Service::Lang->Get(tier->RankName())))
            << "the log's entry of the conflict's end, \"" << body << "\", does not name the tier "
            << posted.value("tier", "") << where;
        ++conflictEndsLogged;
    }

    // The player opens the investment in the next tier of a perk that his game shows the squad's level allowing,
    // and the officer unlocks that tier before the player taps to invest: the server refuses the investment as
    // overtaken, and the game gives the reputation back, says that a mate came first and shows the perks as the
    // squad holds them.
    void InvestInATierThatTheOfficerUnlocks() {
        static constexpr const char* GROUPS[] = {"creditGen", "materialGen", "troopTime", "relocation"};
        AfterAPoll();
        const Squad* shown = Squads()->StateManager->GetCurrentSquad();
        if (!shown) {
            return;
        }
        const std::string group = GROUPS[random() % std::size(GROUPS)];
        std::string unlocked;
        for (const auto& [each, perk] : shown->Perks->Available) {
            unlocked = each == group ? perk : unlocked;
        }
        const int32_t tier = unlocked.empty() ? 1 : ParseInt(unlocked.substr(unlocked.size() - 1)).value_or(0) + 1;
        const std::string perkId = Concat("perk_", group, tier);
        const PerkVO* perk = Service::StaticDataController->GetOptional<PerkVO>(perkId);
        if (!perk || shown->Level < perk->SquadLevelUnlock()) {
            return;
        }
        const std::string card = Concat("BtnUpCardPerks (PerkCard_", group, ")");
        for (const char* button : {"ButtonChat", "SocialPerksBtn", "TabUpgradePerks"}) {
            TapIfShown(button);
        }
        if (!game.CanTap(card)) {
            TapIfShown("BtnCloseSquad");
            return;
        }
        game.Tap(card);
        game.Advance(0.5s);
        if (!game.CanTap("BtnInvestPerks")) {
            TapIfShown("BtnCloseSquad");
            return;
        }
        const auto reputation = [] { return Service::CurrentPlayer->Inventory->GetItemAmount("reputation"); };
        const int32_t before = reputation();
        // Just after a poll, so that the next one, which would bring the officer's unlock, comes after the tap.
        AfterTheNextSquadPoll(game);
        EXPECT_EQ(officer->StatusOf(ServerAction::PLAYER_PERKS_INVEST,
                                    {{"perkId", perkId}, {"repToInvest", std::to_string(perk->ReputationCost())}}),
                  ServerConstants::STATUS_CODE_SUCCESS)
            << "the officer's investment of the whole of " << perkId << ", step " << current << ", seed " << SoakSeed();
        game.Tap("BtnInvestPerks");
        game.SyncWithServer();
        ++refusalsMet["Refused player.perks.invest"];
        ++investmentsOvertaken;
        ToldThatAnotherCameFirst(SquadUtils::OVERTAKEN_PERK,
                                 Concat("an investment in ", perkId, " that the officer had just unlocked"));
        EXPECT_EQ(reputation(), before) << "the player's reputation after an investment refused as overtaken, step "
                                        << current << ", seed " << SoakSeed();
        for (int32_t back = 0; back < 3 && !game.CanTap("BtnCloseSquad"); ++back) {
            game.Back();
            game.Advance(0.5s);
        }
        TapIfShown("BtnCloseSquad");
    }

    // The player's game again, or the other player's in its place; with a gift given in the second of the login,
    // while the game is between the login and its first poll.
    void Restart(bool giftAtTheLogin, bool theOtherPlayersGame) {
        if (theOtherPlayersGame) {
            PlayNext(1 - playing);
            warAsPolled.clear();
            ++turnsBetweenGames;
        }
        const std::string recipient = games[playing].playerId;
        const std::string requestId = giftAtTheLogin ? RequestId(recipient) : std::string();
        bool given = false;
        game.interceptor = [&](const engine::HttpRequest& request,
                               const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
            if (!given && !requestId.empty() && Text::Contains(request.body, ServerAction::PLAYER_LOGIN)) {
                given = true;
                Give(*mate, recipient, requestId);
            }
            return watchTheWar(request, serve);
        };
        game.Restart();
        WatchTheLooks();
        game.interceptor = watchTheWar;
        game.WaitUntil([] { return Squads()->ServerManager->CanPublishMessage(); }, "the squad's channel");
        // At once, while what the start was told is seconds old.
        LookAtTheNews("after a restart");
        AfterAPoll();
        game.Advance(10s);
        giftsAtTheLogin += given;
        Compare(given ? "after a restart with a gift in the login's second" : "after a restart");
        CompareTheBadges("after a start");
    }

    // What the chat's badges count as new, of what the feed shows, is what the server holds beyond the player's last
    // look: the squad's messages of other players by their ids, and the lines of others by the hub's order of them,
    // whatever the clocks that stamped them, a line that the hub has let go by whether a look showed it; before any
    // look, all of them. So after a start, and while the game runs.
    int32_t ExpectedChatNews(std::vector<std::string>* held = nullptr) {
        const ChatLook& look = games[playing].look;
        std::vector<std::string> history;
        const std::string key =
            officer->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        game.Server().WithWorld([&](server::World& world) {
            for (const std::string& envelope : world.ChatHistory(squadId)) {
                const Json line = Json::parse(ChatCryptographyUtils::DecryptMessageWithIV(
                    Json::parse(envelope).at("message").get<std::string>(), key));
                history.push_back(line.at("text"));
            }
        });
        // The place of the newest line shown in the hub's history; before the first one that it holds when that one
        // has gone from it.
        ptrdiff_t seenUpTo = -1;
        for (size_t i = 0; i < history.size(); ++i) {
            if (look.lines.contains(history[i])) {
                seenUpTo = static_cast<ptrdiff_t>(i);
            }
        }
        int32_t expected = 0;
        const std::string hashedMe = ChatCryptographyUtils::GetSHA256Hash(Me());
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            if (!message->OwnerData || message->OwnerData->PlayerId == Me() ||
                message->OwnerData->PlayerId == hashedMe || !CountedByTheBadges(message->Type)) {
                continue;
            }
            bool fresh = false;
            if (message->Type != SquadMsgType::Chat) {
                fresh = !look.made || ParseInt64(message->NotifId).value_or(0) > look.newestId;
            } else {
                const std::string text = message->ChatData ? message->ChatData->Message : "";
                const auto place = std::ranges::find(history, text);
                fresh = !look.made ||
                        (place == history.end() ? !look.lines.contains(text) : place - history.begin() > seenUpTo);
            }
            expected += fresh ? 1 : 0;
            if (held) {
                held->push_back(Concat(ToString(message->Type), " ", message->NotifId,
                                       message->ChatData ? message->ChatData->Message : "", " of ", message->TimeSent,
                                       message->Seen ? " seen" : "", fresh ? " new" : ""));
            }
        }
        return expected;
    }

    // The chat's badges as the game counts them, and the squad panel's handle on the base, which shows them with the
    // perks' and the squad level's news, or a mark for a war's rewards to claim.
    void CompareTheBadges(const std::string& when) {
        const std::string where = Concat(" ", when, ", step ", current, ", seed ", SoakSeed());
        const ChatLook& look = games[playing].look;
        std::vector<std::string> held;
        const int32_t expected = ExpectedChatNews(&held);
        ++badgeComparisons;
        const Ref<SquadScreenChatFilterView> badges = New<SquadScreenChatFilterView>(nullptr);
        EXPECT_EQ(badges->UpdateBadges(), expected)
            << "the chat's badges, " << look.lines.size() << " lines and messages up to " << look.newestId
            << " seen, of " << Text::Join(held, ", ") << where;
        SquadSlidingScreen* panel = Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>();
        if (!panel || panel->IsOpen() || panel->IsOpening() || !Service::GameStateMachine->IsIn<HomeState>() ||
            !game.IsShown("ButtonChat")) {
            return;
        }
        const int32_t advancement = panel->AdvancementView() ? panel->AdvancementView()->UpdateBadge() : 0;
        const int32_t warLog = panel->WarLogView() ? panel->WarLogView()->RefreshBadge() : 0;
        const std::string shown = game.IsShown("ContainerJewelChat") ? game.TextOf("LabelMessageCountChat") : "0";
        EXPECT_EQ(shown, warLog > 0 ? std::string("!") : std::to_string(expected + advancement))
            << "the squad panel's badge, of " << expected << " in the chat and " << advancement
            << " of the squad's advancement" << where;
        ++panelBadgesRead;
    }

    static bool CountedByTheBadges(SquadMsgType type) {
        static constexpr SquadMsgType COUNTED[] = {SquadMsgType::Chat,
                                                   SquadMsgType::TroopRequest,
                                                   SquadMsgType::TroopDonation,
                                                   SquadMsgType::ShareBattle,
                                                   SquadMsgType::Join,
                                                   SquadMsgType::JoinRequest,
                                                   SquadMsgType::JoinRequestAccepted,
                                                   SquadMsgType::JoinRequestRejected,
                                                   SquadMsgType::InviteAccepted,
                                                   SquadMsgType::Leave,
                                                   SquadMsgType::Ejected,
                                                   SquadMsgType::Promotion,
                                                   SquadMsgType::Demotion,
                                                   SquadMsgType::WarMatchMakingBegin};
        return std::ranges::find(COUNTED, type) != std::end(COUNTED);
    }

    static SquadWarManager& War() { return *Squads()->WarManager; }

    static bool WarIsIn(std::initializer_list<SquadWarStatusType> phases) {
        return War().WarExists() && std::ranges::find(phases, War().GetCurrentStatus()) != phases.end();
    }

    static int32_t TurnsLeft() {
        const SquadWarParticipantState* mine = War().WarExists() ? War().GetCurrentParticipantState() : nullptr;
        return mine ? mine->TurnsLeft : 0;
    }

    // Moves the war on by so many seconds on the server, and the game fetches it again; now and then the player
    // looks at his news while that of the war's new phase is seconds old, and his game starts again.
    void AgeTheWar(int64_t seconds) {
        WatchTheNews();
        soak::AgeWar(game, seconds);
        WatchTheNews();
        Squads()->UpdateCurrentSquadWar();
        game.SyncWithServer();
        game.Advance(2s);
        if (random() % 3 == 0) {
            LookAtTheNews("just after a war's phase moved on");
            Restart(false, false);
        }
    }

    // A war in its action, in which the player has a turn left: one whose turns he has spent, or whose action comes
    // within minutes to the grace at its end, in which the game begins no attack, is let end first, the officer signs
    // the three up for the next, and its preparation is let pass. Answers whether there is one now.
    bool IntoTheWarsAction() {
        const auto IN_ACTION = {SquadWarStatusType::PhaseAction, SquadWarStatusType::PhaseActionGrace};
        const auto IN_PREPARATION = {SquadWarStatusType::PhasePrep, SquadWarStatusType::PhasePrepGrace};
        // By the game's count of the server's time, which lags the server's.
        const auto now = [] { return static_cast<int64_t>(ServerTime::Time()); };
        // Time enough for the way to the board, a scouting and the attack.
        constexpr int64_t TIME_TO_ATTACK = 10 * 60;
        const auto attackable = [&] {
            return WarIsIn({SquadWarStatusType::PhaseAction}) && TurnsLeft() > 0 &&
                   War().CurrentSquadWar->ActionGraceStartTimeStamp - now() > TIME_TO_ATTACK;
        };
        if (attackable()) {
            return true;
        }
        if (WarIsIn(IN_ACTION)) {
            AgeTheWar(War().CurrentSquadWar->ActionEndTimeStamp - now() + 2);
            game.WaitUntil([] { return War().GetCurrentStatus() == SquadWarStatusType::PhaseCooldown; },
                           "the war's end", 60s);
        }
        if (!WarIsIn(IN_ACTION) && !WarIsIn(IN_PREPARATION)) {
            const std::string last = War().WarExists() ? War().CurrentSquadWar->WarId : std::string();
            // Refused while the last war has not given out its rewards yet.
            warMate = random() % 2 == 0 ? officer.get() : mate.get();
            if (officer->StatusOf(ServerAction::GUILD_WAR_MATCHMAKING_START,
                                  {{"participantIds", {warMate->Id(), games[0].playerId, games[1].playerId}}}) != 0) {
                EXPECT_EQ(game.Log().Take("Refused guild.war.matchmaking.start"), 1)
                    << "the officer's refused sign-up, step " << current << ", seed " << SoakSeed();
                return false;
            }
            game.Advance(3min);
            game.WaitUntil([&] { return War().WarExists() && War().CurrentSquadWar->WarId != last; }, "the war", 5min);
            ++wars;
        }
        // Of every third war, the first of them too, nobody looks for the whole of its action: its start is told only
        // once it is over.
        if (WarIsIn(IN_PREPARATION) && wars % 3 == 1 && !unseenWars.contains(War().CurrentSquadWar->WarId)) {
            unseenWars.insert(War().CurrentSquadWar->WarId);
            AgeTheWar(War().CurrentSquadWar->ActionEndTimeStamp - now() + 2);
            ++actionsUnseen;
            return false;
        }
        if (WarIsIn({SquadWarStatusType::PhasePrep}) && Service::GameStateMachine->IsIn<HomeState>()) {
            LookAsThePreparationsGraceComes();
        }
        if (WarIsIn(IN_PREPARATION)) {
            AgeTheWar(War().CurrentSquadWar->PrepEndTimeStamp - now() + 2);
        }
        return attackable();
    }

    // The preparation's grace comes while the player's game runs, the news of the war's preparation brought and not
    // looked at unless a look came since: the game hears of the new phase and asks for his news again, and he opens
    // his news feed before the answer comes, as over a slow connection. What that look showed is no news in the
    // answer, which his next look tells.
    void LookAsThePreparationsGraceComes() {
        const int64_t now = static_cast<int64_t>(ServerTime::Time());
        const int32_t unlooked = Service::TelvaneController->TabCount(TelvaneControllerType::Transmissions);
        // The war's times as the game counted its news by them, which the ageing moves back.
        const Ref<SquadWarData> answeredIn = New<SquadWarData>();
        for (int32_t SquadWarData::* time : {&SquadWarData::StartTimeStamp, &SquadWarData::PrepGraceStartTimeStamp,
                                             &SquadWarData::PrepEndTimeStamp, &SquadWarData::ActionGraceStartTimeStamp,
                                             &SquadWarData::ActionEndTimeStamp, &SquadWarData::CooldownEndTimeStamp}) {
            answeredIn.Get()->*time = War().CurrentSquadWar.Get()->*time;
        }
        WatchTheNews();
        newsHeld = true;
        newsAskedWhileHeld = 0;
        soak::AgeWar(game, War().CurrentSquadWar->PrepGraceStartTimeStamp - now + 2);
        WatchTheNews();
        Squads()->UpdateCurrentSquadWar();
        game.WaitUntil([this] { return newsAskedWhileHeld > 0; }, "the game's ask for the news as the grace came", 60s);
        EXPECT_EQ(War().GetCurrentStatus(), SquadWarStatusType::PhasePrepGrace)
            << "the war's phase as the news is asked for again, step " << current << ", seed " << SoakSeed();
        LookAtTheNews("as the news asked again is on its way", answeredIn);
        newsHeld = false;
        game.SyncWithServer();
        game.Advance(1s);
        LookAtTheNews("after the news asked again came");
        ++looksAsTheNewsCame;
        looksAsTheNewsCameOnNews += unlooked > 0 ? 1 : 0;
    }

    // What the player may attack as the board offers it: a rival's base with uplinks left, or an outpost that the
    // squad does not hold; nobody attacks either.
    std::vector<std::pair<bool, std::string>> TargetsOnTheBoard() const {
        std::vector<std::pair<bool, std::string>> targets;
        for (const Ref<SquadWarParticipantState>& rival :
             War().GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants) {
            if (std::string why; War().CanScoutWarMember(rival->SquadMemberId, why) &&
                                 War().CanAttackOpponent(rival) == SquadWarScoutState::AttackAvailable) {
                targets.emplace_back(false, rival->SquadMemberId);
            }
        }
        for (const Ref<SquadWarBuffBaseData>& outpost : War().CurrentSquadWar->BuffBases) {
            if (std::string why; outpost->OwnerId != squadId && War().CanScoutBuffBase(outpost, why) &&
                                 War().CanAttackBuffBase(outpost) == SquadWarScoutState::AttackAvailable) {
                targets.emplace_back(true, outpost->BuffBaseId);
            }
        }
        return targets;
    }

    // A mate's war battle, begun and reported at once, against a rival's base or an outpost other than the player's
    // target; refused when none is free, or when the mate has no turn left.
    void MateAttacks(ProtocolPlayer& attacker, const std::string& playersTarget) {
        const Json war = KeptWar();
        if (war.is_null()) {
            return;
        }
        const int64_t now = game.ServerNow();
        std::vector<std::pair<bool, std::string>> targets;
        for (const Json& side : war.at("sides")) {
            for (const Json& rival : side.at("participants")) {
                if (rival.at("id") == attacker.Id() && rival.value("turns", 0) < 1) {
                    return;
                }
                if (side.at("guildId") != squadId && rival.value("victoryPoints", 0) > 0 &&
                    rival.value("defending", int64_t{0}) < now && rival.at("id") != playersTarget) {
                    targets.emplace_back(false, rival.at("id"));
                }
            }
        }
        for (const Json& outpost : war.at("buffBases")) {
            if (outpost.at("ownerId") != squadId && outpost.value("defending", int64_t{0}) < now &&
                outpost.at("buffUid") != playersTarget) {
                targets.emplace_back(true, outpost.at("buffUid"));
            }
        }
        if (targets.empty()) {
            return;
        }
        const auto& [outpost, target] = targets[random() % targets.size()];
        if (const std::optional<Json> begun = MateBegins(attacker, outpost, target)) {
            MateReports(attacker, outpost, *begun);
        }
    }

    // Whether the mate has a turn of the war left, as the server keeps it.
    bool HasATurn(const ProtocolPlayer& attacker) {
        const Json war = KeptWar();
        if (war.is_null()) {
            return false;
        }
        for (const Json& side : war.at("sides")) {
            for (const Json& member : side.at("participants")) {
                if (member.at("id") == attacker.Id()) {
                    return member.value("turns", 0) >= 1;
                }
            }
        }
        return false;
    }

    // A mate's war battle begun against a free target of the war as the server keeps it, which nobody attacks
    // meanwhile: taken in the war's action, and refused as out of its phase otherwise. Answers the battle begun.
    std::optional<Json> MateBegins(ProtocolPlayer& attacker, bool outpost, const std::string& target) {
        const Json war = KeptWar();
        const int64_t now = game.ServerNow();
        const bool inAction = !war.is_null() && war.at("prepEndTime").get<int64_t>() < now &&
                              now <= war.at("actionEndTime").get<int64_t>();
        const Json begun = attacker.Answer(
            outpost ? ServerAction::GUILD_WAR_ATTACK_BASE_START : ServerAction::GUILD_WAR_ATTACK_PLAYER_START,
            outpost ? Json{{"buffBaseUid", target}} : Json{{"opponentId", target}});
        EXPECT_EQ(begun.value("status", 0),
                  inAction ? ServerConstants::STATUS_CODE_SUCCESS : ServerConstants::STATUS_CODE_GUILD_WAR_WRONG_PHASE)
            << "a mate's attack on " << (outpost ? "the outpost " : "the base of ") << target << ", free as kept"
            << (inAction ? " in the war's action" : " out of the war's action") << ", step " << current << ", seed "
            << SoakSeed();
        Met(begun.value("status", 0), "Refused guild.war.attack");
        return begun.value("status", 0) == 0 ? std::optional(begun) : std::nullopt;
    }

    void MateReports(ProtocolPlayer& attacker, bool outpost, const Json& begun) {
        const int64_t stars = static_cast<int64_t>(random() % 4);
        attacker.Do(
            outpost ? ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE : ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE,
            {{"battleId", begun.at("result").at("battleId")},
             {"stars", stars},
             {"baseDamagePercent", stars == 3 ? 100 : 30 * stars},
             {"replayData", Json::object()}});
        ++mateAttacks;
    }

    // The news of each war's start and end in each player's transmissions, as the server keeps them, each dated
    // inside the phase that it opens, and when it was posted: no earlier than the last look of the soak's that found
    // the transmissions without it, unless it came only once its phase was over, when it is dated at the phase's last
    // second. Looked at before and after every move of a war's times and after every step.
    void WatchTheNews() {
        const int64_t now = game.ServerNow();
        if (const Json current = KeptWar(); !current.is_null()) {
            warsSeen.insert(current.at("id").get<std::string>());
        }
        struct Phase {
            const char* news;
            const char* from;
            const char* to;
        };
        static constexpr Phase PHASES[] = {{"WarStart", "prepEndTime", "actionEndTime"},
                                           {"WarEnded", "actionEndTime", "cooldownEndTime"}};
        game.Server().WithWorld([&](server::World& world) {
            // The conflict's end, told to each player when he next asks for his news after it, and dated then.
            for (const MembersGame& each : games) {
                WarNews& news = warNews[Concat(each.playerId, " ", CONFLICT, " Conflict")];
                if (news.seen) {
                    continue;
                }
                const Json model = world.Player(each.playerId).at("playerModel");
                const Json told = ConflictNewsIn(model);
                if (told.is_null()) {
                    news.absentAt = now;
                    continue;
                }
                news.seen = true;
                ++conflictNewsSeen;
                const int64_t date = told.value("postingDate", int64_t{0});
                EXPECT_TRUE(conflictEnd <= date && news.absentAt <= date && date <= now)
                    << "the news of the conflict's end to " << each.playerId << " dated " << date << ", its end at "
                    << conflictEnd << ", not there at " << news.absentAt << " and there at " << now << ", step "
                    << current << ", seed " << SoakSeed();
                const Json record = model.value("tournaments", Json::object()).value(CONFLICT, Json());
                EXPECT_TRUE(record.is_object() &&
                            (!record.value("collected", false) || record.value("tier", "") == told.value("tier", "")))
                    << "the tier of the news of the conflict's end to " << each.playerId << ": " << told.dump()
                    << ", the record " << record.dump() << ", step " << current << ", seed " << SoakSeed();
            }
            for (const std::string& warId : warsSeen) {
                const std::string setting = world.Setting("war." + warId);
                if (setting.empty()) {
                    continue;
                }
                const Json war = Json::parse(setting);
                for (const MembersGame& each : games) {
                    const Json player = world.Player(each.playerId);
                    const Json messages = player.at("playerModel").value("telvaneMessages", Json::array());
                    for (const Phase& phase : PHASES) {
                        WarNews& news = warNews[Concat(each.playerId, " ", warId, " ", phase.news)];
                        if (news.seen) {
                            continue;
                        }
                        const auto told = std::ranges::find_if(messages, [&](const Json& message) {
                            return message.value("eventType", "") == phase.news && message.value("uid", "") == warId;
                        });
                        if (told == messages.end()) {
                            news.absentAt = now;
                            continue;
                        }
                        news.seen = true;
                        ++warNewsSeen;
                        const int64_t date = told->value("postingDate", int64_t{0});
                        const int64_t from = war.at(phase.from).get<int64_t>();
                        const int64_t lastSecond = war.at(phase.to).get<int64_t>() - 1;
                        EXPECT_TRUE(from <= date && date <= lastSecond && std::min(news.absentAt, lastSecond) <= date &&
                                    date <= now)
                            << "the news " << phase.news << " of war " << warId << " to " << each.playerId << " dated "
                            << date << ", its phase from " << from << " to " << lastSecond << ", not there at "
                            << news.absentAt << " and there at " << now << ", step " << current << ", seed "
                            << SoakSeed();
                    }
                }
            }
        });
    }

    // Whether the war as the server keeps it leaves the target to an attack now: a rival's base with uplinks left, or
    // an outpost that the squad does not hold, that nobody attacks.
    bool IsFreeAsKept(bool outpost, const std::string& target) {
        const Json war = KeptWar();
        const int64_t now = game.ServerNow();
        const auto unheld = [&](const Json& base) {
            const int64_t defending = base.value("defending", int64_t{0});
            return defending == 0 || defending < now;
        };
        if (outpost) {
            for (const Json& base : war.at("buffBases")) {
                if (base.at("buffUid") == target) {
                    return base.at("ownerId") != squadId && unheld(base);
                }
            }
            return false;
        }
        for (const Json& side : war.at("sides")) {
            for (const Json& rival : side.at("participants")) {
                if (side.at("guildId") != squadId && rival.at("id") == target) {
                    return rival.value("victoryPoints", 0) > 0 && unheld(rival);
                }
            }
        }
        return false;
    }

    // The player goes to the war board, scouts a target by its controllers and attacks it, and a mate attacks within a
    // second of him, just before or just after; the player lands a trooper, calls the battle's end and goes home by the
    // board.
    void AttackInTheWar() {
        const bool mateFirst = random() % 2 == 0;
        const GameHarness::Duration within(static_cast<double>(random() % 10) / 10);
        if (!IntoTheWarsAction()) {
            return;
        }
        ProtocolPlayer& attacker = *warMate;
        const std::vector<std::pair<bool, std::string>> targets = TargetsOnTheBoard();
        if (targets.empty()) {
            MateAttacks(attacker, "");
            return;
        }
        const auto& [outpost, target] = targets[random() % targets.size()];
        // A celebration of the squad's new level may stand over the squad's screen.
        for (int32_t screen = 0; screen < 3 && game.CanTap("ButtonPrimaryAction"); ++screen) {
            TapIfShown("ButtonPrimaryAction");
        }
        TapIfShown("BtnCloseSquad");
        game.Tap("ButtonWar");
        game.WaitForState<WarBoardState>(60s);
        game.Advance(1s);
        if (!(outpost ? War().ScoutBuffBase(target) : War().ScoutWarMember(target))) {
            return;
        }
        game.WaitForState<BattleStartState>(60s);
        game.Advance(2s);
        // Now and then the mate takes the player's own target just before the tap, and reports his battle after it.
        std::optional<Json> taken;
        if (mateFirst && random() % 3 == 0 && HasATurn(attacker) && IsFreeAsKept(outpost, target)) {
            taken = MateBegins(attacker, outpost, target);
            game.Advance(within);
        } else if (mateFirst) {
            MateAttacks(attacker, target);
            game.Advance(within);
        }
        const bool free = IsFreeAsKept(outpost, target);
        game.Tap("BtnSquadwarAttack");
        // A mate may have taken the outpost or the last uplinks since the game's last poll: the attack is refused,
        // the game says why, and the player goes back to the board.
        const auto refused = [this] {
            return std::ranges::any_of(game.Log().Lines(), [](const std::string& line) {
                return Text::Contains(line, "Refused guild.war.attack");
            });
        };
        game.WaitUntil([&] { return Service::GameStateMachine->IsIn<BattlePlayState>() || refused(); },
                       "the war battle", 60s);
        EXPECT_EQ(Service::GameStateMachine->IsIn<BattlePlayState>(), free)
            << "the player's attack on " << (outpost ? "the outpost " : "the base of ") << target
            << (free ? ", free" : ", taken") << " as kept, step " << current << ", seed " << SoakSeed();
        if (taken) {
            MateReports(attacker, outpost, *taken);
        }
        if (!Service::GameStateMachine->IsIn<BattlePlayState>()) {
            ++refusedAttacks;
            ++refusalsMet["Refused guild.war.attack"];
            game.Tap("BtnSquadwarBack");
            LeaveTheBoard();
            return;
        }
        if (!mateFirst) {
            game.Advance(within);
            MateAttacks(attacker, target);
        }
        game.Tap(UXUtils::FormatAppendedName("CheckboxTroop", RIFLEMAN));
        game.TapCell(-4, -21);
        game.Tap("ButtonEndBattle");
        game.Tap("BtnPrimary");
        game.WaitForState<BattleEndState>(60s);
        game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the way back", 60s);
        game.Tap("ButtonPrimaryAction");
        LeaveTheBoard();
        ++playerAttacks;
    }

    // From the board, or on the way to it, home.
    void LeaveTheBoard() {
        game.WaitUntil(
            [] {
                return Service::GameStateMachine->IsIn<WarBoardState>() || Service::GameStateMachine->IsIn<HomeState>();
            },
            "the board", 90s);
        if (Service::GameStateMachine->IsIn<WarBoardState>()) {
            game.WaitUntil([this] { return game.CanTap("BtnCloseSquadWar"); }, "the way home from the board", 60s);
            game.Tap("BtnCloseSquadWar");
        }
        game.WaitForState<HomeState>(90s);
        game.Advance(1s);
    }

    // The war of the squad as the server keeps it, by what the board shows of it: each side's score, each member's
    // turns left and score and the uplinks left on his base, and who holds each outpost. Empty without a war.
    std::map<std::string, std::string> WarAsKept() {
        std::map<std::string, std::string> kept;
        const Json war = KeptWar();
        if (!war.is_null()) {
            kept["war"] = war.at("id");
            for (const Json& side : war.at("sides")) {
                int64_t score = 0;
                for (const Json& member : side.at("participants")) {
                    kept[Concat("member ", member.at("id").get<std::string>())] =
                        Concat(member.at("turns").get<int64_t>(), " turns, ", member.at("score").get<int64_t>(),
                               " taken, ", member.at("victoryPoints").get<int64_t>(), " uplinks left");
                    score += member.at("score").get<int64_t>();
                }
                kept[Concat("score of ", side.at("guildId").get<std::string>())] = std::to_string(score);
            }
            for (const Json& outpost : war.at("buffBases")) {
                kept[Concat("outpost ", outpost.at("buffUid").get<std::string>())] = outpost.at("ownerId");
            }
        }
        return kept;
    }

    // Each entry of either that the other lacks or holds otherwise.
    static std::vector<std::string> Differences(const std::map<std::string, std::string>& shown,
                                                const std::map<std::string, std::string>& kept) {
        std::vector<std::string> differences;
        for (const auto& [what, value] : shown) {
            if (!kept.contains(what) || kept.at(what) != value) {
                differences.push_back(Concat(what, ": shown \"", value, "\", kept \"",
                                             kept.contains(what) ? kept.at(what) : "nothing", "\""));
            }
        }
        for (const auto& [what, value] : kept) {
            if (!shown.contains(what)) {
                differences.push_back(Concat(what, ": not shown, kept \"", value, "\""));
            }
        }
        return differences;
    }

    // The newest of the squad's messages that the running game's player may see.
    int64_t NewestMessageId() {
        int64_t newest = 0;
        const std::string playerId = Service::CurrentPlayer ? Me() : std::string();
        game.Server().WithWorld([&](server::World& world) {
            if (world.Squad(squadId)) {
                for (const server::SquadMessage& message :
                     world.MessagesSince(squadId, playerId, 0, server::World::ALL)) {
                    newest = std::max(newest, message.id);
                }
            }
        });
        return newest;
    }

    // The squad's current war as the server keeps it; null without one.
    Json KeptWar() {
        Json war;
        game.Server().WithWorld([&](server::World& world) {
            const std::optional<server::SquadRecord> squad = world.Squad(squadId);
            const std::string warId = squad ? squad->extra.value("currentWarId", "") : std::string();
            if (const std::string setting = warId.empty() ? std::string() : world.Setting("war." + warId);
                !setting.empty()) {
                war = Json::parse(setting);
            }
        });
        return war;
    }

    static std::map<std::string, std::string> WarAsShown() {
        std::map<std::string, std::string> shown;
        const SquadWarData* war = War().WarExists() ? War().CurrentSquadWar.Get() : nullptr;
        if (!war) {
            return shown;
        }
        shown["war"] = war->WarId;
        for (const SquadWarSquadType side : {SquadWarSquadType::PLAYER_SQUAD, SquadWarSquadType::OPPONENT_SQUAD}) {
            const SquadWarSquadData* squad = War().GetSquadData(side);
            for (const Ref<SquadWarParticipantState>& member : squad->Participants) {
                shown[Concat("member ", member->SquadMemberId)] =
                    Concat(member->TurnsLeft, " turns, ", member->Score, " taken, ", member->VictoryPointsLeft,
                           " uplinks left");
            }
            shown[Concat("score of ", squad->SquadId)] = std::to_string(War().GetCurrentSquadScore(side));
        }
        for (const Ref<SquadWarBuffBaseData>& outpost : war->BuffBases) {
            shown[Concat("outpost ", outpost->BuffBaseId)] = outpost->OwnerId;
        }
        return shown;
    }

    server::SquadMembership MembershipOf(const std::string& playerId) {
        server::SquadMembership member;
        game.Server().WithWorld([&](server::World& world) { member = *world.MembershipOf(playerId); });
        return member;
    }

    // The squad's members and their ranks, its settings, level and perks as the game shows them and as the server
    // keeps them.
    void CompareTheSquad(const std::string& when) {
        const std::string where = Concat(" ", when, ", step ", current, ", seed ", SoakSeed());
        const Squad* shown = Squads()->StateManager->GetCurrentSquad();
        ASSERT_NE(shown, nullptr) << where;
        server::SquadRecord kept;
        std::map<std::string, int32_t> keptRanks;
        game.Server().WithWorld([&](server::World& world) {
            kept = world.ExistingSquad(squadId);
            for (const server::SquadMembership& member : world.MembersOf(squadId)) {
                keptRanks[member.playerId] = static_cast<int32_t>(member.rank);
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
    }

    // The squad as CompareTheSquad holds it, and its feed, chat, troops and war board.
    void Compare(const std::string& when) {
        ++comparisons;
        CompareTheSquad(when);
        const std::string where = Concat(" ", when, ", step ", current, ", seed ", SoakSeed());
        const Squad* shown = Squads()->StateManager->GetCurrentSquad();
        ASSERT_NE(shown, nullptr) << where;
        std::vector<std::pair<int64_t, std::string>> keptItems;
        std::vector<std::string> keptLines;
        int32_t keptTroops = 0;
        game.Server().WithWorld([&](server::World& world) {
            const std::vector<server::SquadMessage> messages =
                world.MessagesSince(squadId, Me(), 0, server::World::ALL);
            // A player's newest join and newest leave stand in the feed for his earlier ones, which it lets go: the
            // player's own join before he was put out and let back in, too.
            std::map<std::pair<std::string, std::string>, int64_t> newestComingOrGoing;
            for (const server::SquadMessage& message : messages) {
                if (message.type == "join" || message.type == "leave") {
                    int64_t& newest = newestComingOrGoing[{message.type, message.senderId}];
                    newest = std::max(newest, message.id);
                }
            }
            for (const server::SquadMessage& message : messages) {
                const auto comingOrGoing = newestComingOrGoing.find({message.type, message.senderId});
                const bool letGo = comingOrGoing != newestComingOrGoing.end() && message.id < comingOrGoing->second;
                if (message.type != "troopDonation" && !letGo && message.id <= feedBeforeThePoll) {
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

        // The newest messages and chat lines that the server holds for the player, by their times as the feed orders
        // them, each once in the feed that the game shows, which keeps fifty of them. A gift is left out, as the feed
        // lets it go with its request: what it gave is counted below.
        std::set<std::string> shownItems;
        for (const Ref<SquadMsg>& message : Squads()->MsgManager->GetExistingMessages()) {
            const std::string item = message->NotifId.empty()
                                         ? Concat("chat ", message->ChatData ? message->ChatData->Message : "")
                                         : message->NotifId;
            EXPECT_TRUE(!message->NotifId.empty() || message->Type == SquadMsgType::Chat)
                << ToString(message->Type) << where;
            EXPECT_TRUE(shownItems.insert(item).second) << item << " twice" << where;
        }
        const std::string key =
            officer->Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
        games[playing].countedBehind = game.ServerNow() - static_cast<int64_t>(ServerTime::Time());
        const int64_t gamesClockBehind = games[playing].countedBehind + 1;
        for (const std::string& sealed : keptLines) {
            const Json line = Json::parse(ChatCryptographyUtils::DecryptMessageWithIV(sealed, key));
            // A game pulls a line stamped ahead of its own count of the server's time, some seconds behind the
            // server's, back to that count: the line sorts as if said that much earlier.
            keptItems.push_back({ParseInt64(line.at("timestamp").get<std::string>()).value_or(0) - gamesClockBehind,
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
        // The war board, once the game has heard of the war that the server keeps.
        const std::map<std::string, std::string> shownWar = WarAsShown();
        if (!shownWar.empty() || !warAsPolled.empty()) {
            ++warComparisons;
            EXPECT_EQ(Differences(shownWar, warAsPolled), std::vector<std::string>()) << "the war board" << where;
        }
    }

    GameHarness game;
    std::mt19937 random{SoakSeed()};
    std::unique_ptr<ProtocolPlayer> officer;
    // Another client of the owner's, the first player's, made anew for each use as his login stands then.
    std::unique_ptr<ProtocolPlayer> ownersOtherClient;
    std::unique_ptr<ProtocolPlayer> mate;
    std::unique_ptr<ProtocolPlayer> stranger;
    // Of the players' side, in no squad but for his ways in by an application.
    std::unique_ptr<ProtocolPlayer> newcomer;
    // Of the players' side too, who found a squad with the newcomer for a war of their own and leave it.
    std::pair<std::unique_ptr<ProtocolPlayer>, std::unique_ptr<ProtocolPlayer>> passers;
    // The mate of the war's party.
    ProtocolPlayer* warMate = nullptr;
    std::vector<MembersGame> games;
    // The index of the game that runs.
    size_t playing = 0;
    std::string squadId;
    std::string strangersSquad;
    // How far the officer's and the mate's clocks count behind the server's.
    std::pair<int64_t, int64_t> behind;
    int32_t lines = 0;
    int32_t current = 0;
    int32_t comparisons = 0;
    int32_t giftsAtTheLogin = 0;
    int32_t turnsBetweenGames = 0;
    int32_t editRaces = 0;
    int32_t demotions = 0;
    int32_t reentries = 0;
    int32_t wars = 0;
    int32_t playerAttacks = 0;
    int32_t mateAttacks = 0;
    int32_t refusedAttacks = 0;
    int32_t applicantsIn = 0;
    int32_t goneInvitations = 0;
    int32_t goneInvitationsShown = 0;
    int32_t emptiedAtWar = 0;
    int32_t giftsAcrossTheRoundsEnd = 0;
    int32_t actionsUnseen = 0;
    int32_t warNewsSeen = 0;
    // The news of a war's phase to a player, by his id, the war's and the news' kind: whether the soak has seen it in
    // his transmissions, and when it last found them without it.
    struct WarNews {
        int64_t absentAt = 0;
        bool seen = false;
    };
    std::map<std::string, WarNews> warNews;
    std::set<std::string> warsSeen;
    std::set<std::string> unseenWars;
    int32_t overtakenOnTheMate = 0;
    int32_t investmentsOvertaken = 0;
    // When the conflict ends, and how often it has been seen to.
    int64_t conflictEnd = 0;
    int32_t conflictEnds = 0;
    int32_t conflictEndsShown = 0;
    int32_t conflictEndsLogged = 0;
    int32_t conflictNewsSeen = 0;
    int32_t newsLooks = 0;
    int32_t newsLooksPlayed = 0;
    int32_t newsLooksMissed = 0;
    int32_t requests = 0;
    int32_t refusedRequests = 0;
    int32_t investments = 0;
    int32_t refusedInvestments = 0;
    int32_t warComparisons = 0;
    GameHarness::Interceptor watchTheWar;
    // Whether the answer to the game's ask for the news is held on its way, and how often the game has sent it since.
    bool newsHeld = false;
    int32_t newsAskedWhileHeld = 0;
    // The looks at the news while it was asked for again, and of them those with news to mark.
    int32_t looksAsTheNewsCame = 0;
    int32_t looksAsTheNewsCameOnNews = 0;
    Ref<ChatLooks> looks;
    int32_t chatLooks = 0;
    int32_t badgeComparisons = 0;
    int32_t panelBadgesRead = 0;
    // The player's lines typed, his game's lines sent, and what the hub made of them otherwise than expected.
    int32_t playersLines = 0;
    int32_t linesSent = 0;
    std::vector<std::string> unheldLines;
    int32_t chatRoadsMissed = 0;
    int32_t marksOnOwnLines = 0;
    int32_t marksOnMatesLines = 0;
    int32_t newestLinesLetGo = 0;
    // The passer's ways through the squad after a look at what the feed still showed of the chat.
    int32_t passings = 0;
    std::map<std::string, std::string> warAsPolled;
    int64_t feedBeforeThePoll = 0;
    std::vector<int32_t> kinds = std::vector<int32_t>(24);
    // What each mate has given to each of the players' troop requests, by the request's id, as the server took it.
    std::map<std::string, std::map<std::string, int64_t>> givenToRequests;
    // The refusals that the soak's own sends met, by the start of their line, since the log was last read.
    std::map<std::string, int32_t> refusalsMet;
    // The housing of the players' squad buildings and of a rifleman, and the most that a giver may give to one request.
    int64_t squadStorage = 0;
    int64_t riflemanSize = 0;
    int64_t mostForOneRequest = 0;
};

TEST(Soak, SquadAsShownIsWhatTheServerKeeps) {
    SquadViewSoak soak;
    const int32_t count = SoakCount(40);
    for (int32_t step = 0; step < count; ++step) {
        // A wait in vain says where it stopped.
        try {
            soak.Step(step);
        } catch (const std::exception& stop) {
            FAIL() << stop.what() << " Seed " << SoakSeed() << ", step " << step;
        }
        ASSERT_FALSE(HasFailure()) << "seed " << SoakSeed() << ", step " << step;
    }
    soak.Finish();
}

}  // namespace
}  // namespace kelvos
