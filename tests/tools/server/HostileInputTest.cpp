/*
 * Sends a server malformed, oversized, slow or unauthorised input and checks both the answer and
 * what is kept afterwards. Commands go through ProtocolPlayer clients, chat and analytics bodies
 * straight into Handle, and the timing and connection tests through real loopback sockets to a
 * SocketListener. Most tests follow one path: set up players or a squad, take a snapshot through
 * WithWorld, send what must be refused, then compare the snapshot or ask a bystander for an
 * ordinary answer. The players and the fixture share the clock `now`, so moving it forward makes
 * timed work fall due. Helpers that write straight into the world create states that the commands
 * themselves would refuse.
 */
#include <filesystem>
#include <thread>

#include "game/server/ServerActions.h"
#include "server/AnalyticsCollector.h"
#include "server/SocketListener.h"
#include "server/Squads.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/LoopbackClient.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;
using namespace std::chrono_literals;

// What a player who means harm, or an outsider who does not hold the key, can send: each is refused or bounded,
// changes nothing that it should not, and leaves everybody else answered.
class HostileInput : public ServerFixture {
protected:
    // The player's clock reads the fixture's `now` through `this`, so a test that advances `now`
    // moves every player made here as well. A level above 1 is not earned by play but written into
    // the saved document.
    ProtocolPlayer NewPlayer(int64_t hqLevel = 1) {
        ProtocolPlayer player(*server, "key", [this] { return now; });
        player.SignUp("empire");
        if (hqLevel > 1) {
            server->WithWorld([&](World& world) {
                Json document = world.Player(player.Id());
                // The loop takes each building by reference; a copy would leave the document as it
                // was.
                for (Json& building : document["playerModel"]["map"]["buildings"]) {
                    if (building["uid"].get<std::string>().starts_with("empireHQ")) {
                        // The whole uid is replaced, so a level of 3 gives "empireHQ3" whatever
                        // level the sign-up gave.
                        building["uid"] = "empireHQ" + std::to_string(hqLevel);
                    }
                }
                // `document` is a local value, so the new level counts only once it is saved back.
                world.SavePlayer(player.Id(), document);
            });
        }
        // The clock's lambda captured the fixture and not this local player, so it stays valid
        // after the return.
        return player;
    }

    // Both texts go into the arguments exactly as given. A caller that wants a form-escaped text,
    // such as "%FF", must pass it already escaped.
    static Json Founding(const std::string& name, const std::string& description = "") {
        return {{"openEnrollment", true},
                {"minScoreAtEnrollment", 0},
                {"icon", "SquadSymbols_01"},
                {"name", name},
                {"description", description}};
    }

    std::vector<SquadRecord> Squads() {
        std::vector<SquadRecord> squads;
        // The records are copied out within the callback, so the caller holds a snapshot and can
        // go on sending commands while it looks at them.
        server->WithWorld([&](World& world) { squads = world.Squads(); });
        return squads;
    }

    // Gives the player's whole saved document, so comparing two dumps of it shows a change in any
    // field and not just in the one a command names.
    Json Document(const ProtocolPlayer& player) {
        Json document;
        server->WithWorld([&](World& world) { document = world.Player(player.Id()); });
        return document;
    }

    // Passes the request to the server without a socket, so the status is the server's own and no
    // limit of a listener plays a part. Token and body are separate parameters so that a test can
    // spoil one and keep the other.
    LocalServer::Response Chat(const std::string& token, const std::string& body) {
        return server->Handle({"POST", "http://localhost/kelvos/chat", {{"X-Player-Token", token}}, body});
    }

    // The key is right here, so a refusal comes from the body alone.
    int PostAnalytics(const std::string& body) {
        return server->Handle({"POST", "http://localhost/kelvos/analytics", {{"Authorization", "GAE key"}}, body})
            .status;
    }
};

// A typed text arrives form-escaped, and its escapes may stand for any bytes at all.
TEST_F(HostileInput, ATypedTextThatIsNoUtf8IsRefusedAndNothingIsKept) {
    ProtocolPlayer founder = NewPlayer();
    const size_t squadsBefore = Squads().size();
    // Each breaks UTF-8 in its own way: bytes that never occur in it, an overlong form of "/", a
    // surrogate (U+D800), a value past the last code point (U+110000), and a three-byte sequence
    // cut off after two.
    const std::string notUtf8[] = {"%FF%FE%FD%FC", "Ok%C0%AF", "Ok%ED%A0%80", "Ok%F4%90%80%80", "Ok%E2%82"};
    for (const std::string& text : notUtf8) {
        EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_CREATE, Founding(text)), 701) << text;
        // The name is good here, so the refusal can only come from the description.
        EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_CREATE, Founding("FineName", text)), 701) << text;
    }
    EXPECT_EQ(Squads().size(), squadsBefore);

    // Multi-byte text that is valid is taken, which shows that the refusals above are not aimed at
    // everything beyond ASCII.
    const std::string squadId = founder.FoundSquad({.name = "ÜmlautsOk", .description = "Schön, 日本"});
    // Taken after the founding, as that may change the founder's own document.
    const std::string before = Document(founder).dump();
    EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_EDIT, {{"description", "%FF"},
                                                          {"icon", "SquadSymbols_02"},
                                                          {"openEnrollment", true},
                                                          {"minScoreAtEnrollment", 0}}),
              701);
    EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "%FF"}}), 701);
    // Somebody outside the squad has to apply, as the founder is already in it.
    ProtocolPlayer applicant = NewPlayer();
    EXPECT_EQ(applicant.StatusOf(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "%FE"}}), 701);
    for (const SquadRecord& squad : Squads()) {
        // The world may hold other squads, so the description is compared for the founded one
        // alone, while no squad at all may have an application.
        EXPECT_TRUE(squad.id != squadId || squad.description == "Schön, 日本") << squad.description;
        EXPECT_FALSE(squad.extra.contains("applications")) << squad.name;
    }
    EXPECT_EQ(Document(founder).dump(), before);
}

// What a player types goes to other players' games, which show it as it is: a name, a squad's name and description
// and the message of an application or a troop request are one line of printable text, where marks of direction and
// the joiners of emoji are taken, and anything else is refused and nothing of it kept.
TEST_F(HostileInput, WhatOtherPlayersAreShownIsOneLineOfPrintableText) {
    ProtocolPlayer founder = NewPlayer();
    const size_t squadsBefore = Squads().size();
    // Form-escaped, as the game sends them: a tab, a line break, NUL, a right-to-left override, a zero-width space.
    const std::string unshown[] = {"Tab%09bed", "Two%0Alines", "Nul%00l", "Over%E2%80%AEride", "Zero%E2%80%8Bwidth"};
    const std::string squadId = founder.FoundSquad({.name = "Plain", .description = "Plain words"});
    const std::string before = Document(founder).dump();
    ProtocolPlayer applicant = NewPlayer();
    // `other` stays without a squad, so that nothing but the text stands in the way of his
    // founding one.
    ProtocolPlayer other = NewPlayer();
    for (const std::string& text : unshown) {
        EXPECT_EQ(other.StatusOf(ServerAction::GUILD_CREATE, Founding(text)), 701) << text;
        EXPECT_EQ(other.StatusOf(ServerAction::GUILD_CREATE, Founding("FineName", text)), 701) << text;
        EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_EDIT, {{"description", text},
                                                              {"icon", "SquadSymbols_02"},
                                                              {"openEnrollment", true},
                                                              {"minScoreAtEnrollment", 0}}),
                  701)
            << text;
        EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", text}}), 701)
            << text;
        EXPECT_EQ(applicant.StatusOf(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", text}}), 701)
            << text;
        // A player's name is sent as plain text, unlike a squad's texts, so the escapes are undone
        // first. Otherwise "Tab%09bed" would be tried as a percent sign and digits and not as a
        // tab.
        EXPECT_EQ(other.StatusOf(ServerAction::PLAYER_NAME_SET, {{"playerName", Text::UrlUnescape(text)}}), 701)
            << text;
    }
    // The one more is the founder's own "Plain"; none of the attempts in the loop added another.
    EXPECT_EQ(Squads().size(), squadsBefore + 1);
    EXPECT_EQ(Document(founder).dump(), before);
    for (const SquadRecord& squad : Squads()) {
        EXPECT_TRUE(squad.id != squadId || squad.description == "Plain words") << squad.description;
        EXPECT_FALSE(squad.extra.contains("applications")) << squad.name;
    }

    // A mark of direction within Hebrew, and an emoji of two joined.
    const std::string shown = "\u05E9\u05DC\u05D5\u05DD\u200F \U0001F44D\u200D\U0001F525";
    // Escaped, as a squad's description is sent, so that the server gets the marks themselves
    // after undoing it.
    EXPECT_EQ(founder.StatusOf(ServerAction::GUILD_EDIT, {{"description", Text::UrlEscape(shown)},
                                                          {"icon", "SquadSymbols_02"},
                                                          {"openEnrollment", true},
                                                          {"minScoreAtEnrollment", 0}}),
              0);
    // The right-to-left mark is let through here, while the override U+202E was refused above: the
    // two are told apart, not refused as one kind.
    EXPECT_EQ(other.StatusOf(ServerAction::PLAYER_NAME_SET, {{"playerName", "Ok\u200Fname"}}), 0);
}

// As an older server kept it: a squad whose name nothing can write out, signed up for a war.
TEST_F(HostileInput, AWarThatCannotBeAdvancedIsSetAsideAndEverybodyElseIsAnswered) {
    // A war takes part in the test, so these are players with a raised headquarters; the bystander
    // below is an ordinary one.
    std::vector<ProtocolPlayer> party = {NewPlayer(3), NewPlayer(3), NewPlayer(3)};
    const std::string squadId = party[0].FoundSquad({.name = "Warband"});
    for (int i = 1; i < 3; ++i) {
        party[i].Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    }
    // Written straight into the world, since founding a squad with these bytes is refused with
    // 701.
    server->WithWorld([&](World& world) {
        SquadRecord squad = world.ExistingSquad(squadId);
        squad.name = "\xFF\xFE\xFD\xFC";
        world.SaveSquad(squad);
    });
    party[0].Do(
        ServerAction::GUILD_WAR_MATCHMAKING_START,
        {{"participantIds", {party[0].Id(), party[1].Id(), party[2].Id()}}, {"isSameFactionWarAllowed", false}});
    // The clock moves on before anybody sends another command, so the started war has work due
    // when the next ones are answered.
    now += 91;

    ProtocolPlayer bystander = NewPlayer();
    EXPECT_EQ(bystander.StatusOf(ServerAction::PLAYER_KEEP_ALIVE), 0);
    // Even a member of the squad with the unwritable name gets an answer.
    EXPECT_EQ(party[2].StatusOf(ServerAction::GUILD_GET), 0);
    now += 3600;
    EXPECT_EQ(bystander.StatusOf(ServerAction::PLAYER_KEEP_ALIVE), 0);
    // Exactly one line is wanted over all the requests, including the one an hour later: none
    // would mean that the war was never set aside, and two that it was tried again.
    const auto setAside = std::ranges::count_if(logLines, [&](const std::string& line) {
        return Text::Contains(line, "Set aside the war of squad " + squadId);
    });
    EXPECT_EQ(setAside, 1);
}

TEST_F(HostileInput, TheChatHubLooksAtTheTokenAndTheSizeBeforeTheBody) {
    ProtocolPlayer member = NewPlayer();
    member.FoundSquad({.name = "Chatters"});
    // Dumping the id as JSON adds its quotes and escapes, so it can be put into the bodies below
    // as it is.
    const std::string user = Json(member.ChatUserId()).dump();
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    // Each body has one thing wrong with it or with its token. The first has no token and is no
    // JSON either, and must get 401 and not 400; the second fails on the token alone. The third is
    // well-formed but over 300,000 characters long. The last is only some 2,000 characters long
    // but nested a thousand deep.
    const std::pair<std::string, std::string> refused[] = {
        {"", std::string(100'000, '[')},
        {member.Token() + "x", "{\"userId\": " + user + "}"},
        {member.Token(), "{\"userId\": " + user + ", \"padding\": \"" + std::string(300'000, 'x') + "\"}"},
        {member.Token(), "{\"userId\": " + user + ", \"deep\": " + deep + "}"},
    };
    // Paired by position with `refused`, so a case added there needs its status here.
    const int statuses[] = {401, 401, 413, 400};
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(Chat(refused[i].first, refused[i].second).status, statuses[i]) << i;
    }
    // The same member, token and user id go through, so each refusal above came from what was
    // changed and not from the member.
    EXPECT_EQ(Chat(member.Token(), "{\"userId\": " + user + "}").status, 200);
}

TEST_F(HostileInput, AnAnalyticsEventIsNestedNoDeeperThanABatch) {
    // The object around the sixty arrays counts as a level too, so this is nested 61 deep and
    // still accepted.
    EXPECT_EQ(PostAnalytics("{\"e\": " + std::string(60, '[') + std::string(60, ']') + "}"), 200);
    EXPECT_EQ(PostAnalytics("{\"e\": " + std::string(30'000, '[') + std::string(30'000, ']') + "}"), 400);
    // One line is one event, so the refused one left nothing behind. A log that can't be read
    // counts as empty and fails the check, as 0 is not 1.
    EXPECT_EQ(std::ranges::count(Files::Read(folder.Path() + "/analytics.log").value_or(""), '\n'), 1);
}

TEST_F(HostileInput, TheAnalyticsLogIsTheOwnersAlone) {
    using std::filesystem::perms;
    const std::string path = folder.Path() + "/" + AnalyticsCollector::FILE_NAME;
    ASSERT_EQ(PostAnalytics(R"({"n": "first"})"), 200);
    // The first event creates the log, so this is the mode it has from the start.
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
    // As an older server left it.
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    // Writing to a log that exists has to narrow its mode again; setting it at creation alone
    // would leave this file readable to others.
    ASSERT_EQ(PostAnalytics(R"({"n": "second"})"), 200);
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(HostileInput, APlayersPreferencesAreBoundedOneByOneAndTogether) {
    ProtocolPlayer player = NewPlayer();
    // Each call adds to the preferences already stored and does not replace them, which is what
    // makes the total grow from call to call below.
    const auto set = [&](const Json& preferences) {
        return player.StatusOf(ServerAction::PLAYER_PREFERENCES_SET, {{"sharedPrefs", preferences}});
    };
    EXPECT_EQ(set({{"long", std::string(16'380, 'x')}}), 0);
    EXPECT_EQ(set({{"longer", std::string(17'000, 'x')}}), 701);
    for (int i = 0; i < 3; ++i) {
        // With "long" this comes to 16,380 + 3 × 16,000 = 64,380 characters, besides the keys, and
        // all of it is accepted.
        EXPECT_EQ(set({{Concat("part", i), std::string(16'000, 'x')}}), 0) << i;
    }
    const Json before = Document(player).at("sharedPrefs");
    // Small enough by itself, as the 16,000 above were, but it would bring the total to about
    // 66,400. The refusal is therefore for the sum.
    EXPECT_EQ(set({{"one more", std::string(2'000, 'x')}}), 701);
    EXPECT_TRUE(Document(player).at("sharedPrefs") == before);
    // Taking some away, and putting in what fits again.
    EXPECT_EQ(set({{"long", nullptr}, {"short", "1"}}), 0);
    EXPECT_FALSE(Document(player).at("sharedPrefs").contains("long"));
    // Each counts as the answers write it, where a control character takes six bytes.
    EXPECT_EQ(set({{"escaped", std::string(3'000, '\x01')}}), 701);
    // 2,000 control characters count as 12,000 and fit, where the 3,000 above counted as 18,000
    // and were too long for one preference.
    EXPECT_EQ(set({{"escaped", std::string(2'000, '\x01')}}), 0);
    // At six bytes each these count as 6,000, which on top of about 60,000 is too much in all. The
    // same number of plain letters in the next line counts as 1,000 and fits.
    EXPECT_EQ(set({{"more", std::string(1'000, '\x01')}}), 701);
    EXPECT_EQ(set({{"more", std::string(1'000, 'x')}}), 0);
}

TEST_F(HostileInput, ABatchHoldsABoundedNumberOfCommands) {
    SignUp();
    const std::string saved = SavedText();
    const JsonDocument rename = MakeCommand("player.name.set", {{"playerName", "Flooder"}});
    // A thousand copies of a harmless command: the largest batch that this test expects to be
    // taken.
    std::vector<JsonDocument> commands(1'000, MakeCommand("player.keepAlive"));
    EXPECT_EQ(PostForm(FormOf(commands)).status, 200);
    // The rename is command 1,001 and the only one that leaves a mark, so its name would show in
    // the saved text if the batch were run in spite of the 400.
    commands.push_back(rename);
    EXPECT_EQ(PostForm(FormOf(commands)).status, 400);
    EXPECT_FALSE(Text::Contains(SavedText(), "Flooder"));
}

TEST_F(HostileInput, AnInvitationThatStandsIsNotPushedAgainAndWhatIsPushedIsBounded) {
    ProtocolPlayer officer = NewPlayer();
    ProtocolPlayer invitee = NewPlayer();
    officer.FoundSquad({.name = "Pushers"});
    const Json invite = officer.Command(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
    // One batch carries the same invitation thirty times.
    officer.Post(std::vector<Json>(30, invite));
    // The invitee gathers what was pushed to him when he next sends a command, so he has to send
    // one before Pushed() is looked at.
    invitee.Do(ServerAction::PLAYER_KEEP_ALIVE);
    EXPECT_EQ(std::ranges::count_if(invitee.Pushed(),
                                    [](const Json& pushed) { return pushed.value("event", "") == "invite"; }),
              1);
    EXPECT_EQ(invitee.Do(ServerAction::GUILD_INVITE_GET).size(), 1u);

    // Pushed directly, as repeated invitations would not pile up.
    server->WithWorld([&](World& world) {
        for (int i = 0; i < 150; ++i) {
            squads::PushTo(world, invitee.Id(), {{"event", "note"}, {"number", i}});
        }
    });
    // Pushed() keeps what earlier answers brought, the invitation among it, so only the difference
    // counts below.
    const size_t heardBefore = invitee.Pushed().size();
    invitee.Do(ServerAction::PLAYER_KEEP_ALIVE);
    EXPECT_EQ(invitee.Pushed().size() - heardBefore, 100u);
    // Of the 150 notes numbered 0 to 149 only 100 arrive, and the last of them is the newest: the
    // bound is not kept by dropping what came latest.
    EXPECT_EQ(invitee.Pushed().back().at("number"), 149);
}

TEST_F(HostileInput, AnOutsiderCannotWipeASquadsFeed) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer outsider = NewPlayer();
    const std::string squadId = owner.FoundSquad({.name = "Feeders", .openEnrollment = false});
    // The troop request is older than the flood of applications, so it is the one that would be
    // pushed out if each application took a place in the feed.
    server->WithWorld(
        [&](World& world) { squads::Post(world, squadId, "troopRequest", owner.Id(), now, {{"amount", 5}}, "help"); });
    const Json apply = outsider.Command(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "me"}});
    outsider.Post(std::vector<Json>(60, apply));
    const Json feed = owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    // The sixty applications of one player show as a single entry.
    EXPECT_EQ(std::ranges::count_if(feed, [](const Json& each) { return each.at("type") == "joinRequest"; }), 1);
    EXPECT_EQ(std::ranges::count_if(feed, [](const Json& each) { return each.at("type") == "troopRequest"; }), 1);

    // What nobody is shown any more is let go: for the whole squad, all but the last fifty of its own, and for one
    // player all but the last fifty that he sees; the owner's troop request stays, as his mates may still answer it,
    // and so does the outsider's application, which no officer has answered yet. The owner's game has not asked for
    // long, so it holds nothing back.
    size_t keptForAll = 0;
    // Counted separately because a message may be meant for one player, and then the others do not
    // see it.
    size_t keptForOne = 0;
    // An hour on: longer than a game waits in the background without starting again.
    const int64_t later = now + 3600;
    server->WithWorld([&](World& world) {
        for (int i = 0; i < 70; ++i) {
            squads::Post(world, squadId, "chat", owner.Id(), later, Json::object(), Concat("line ", i));
        }
        // The last argument names the outsider as the one player who is to see this message.
        squads::Post(world, squadId, "ejected", "", later, Json::object(), "", outsider.Id());
        keptForAll = world.MessagesSince(squadId, owner.Id(), 0, 1'000).size();
        keptForOne = world.MessagesSince(squadId, outsider.Id(), 0, 1'000).size();
    });
    // 50 of the 70 chat lines, the troop request and the application: 50 + 1 + 1 = 52.
    EXPECT_EQ(keptForAll, 52u);
    // The outsider sees the same 52 and the one message meant for him.
    EXPECT_EQ(keptForOne, 53u);
}

// As an older server or a hand edit may leave them: saved maps without a planet. The residents' turns, their
// attacks on each other and on a player who is away, and the world-wide lists go on around them.
TEST_F(HostileInput, ResidentsTurnsGoOnAgainstMapsWithoutAPlanet) {
    ProtocolPlayer away = NewPlayer();
    ProtocolPlayer bystander = NewPlayer();
    server->WithWorld([&](World& world) {
        for (const std::string& playerId : world.PlayerIds()) {
            Json document = world.Player(playerId);
            // Done to every player the world lists, the two made here included, so whoever is
            // picked as a target has such a map.
            document["playerModel"]["map"].erase("planet");
            world.SavePlayer(playerId, document);
        }
    });
    // Twelve steps of 600 seconds make two hours. Only the bystander sends anything in that time,
    // so `away` stays away.
    for (int step = 0; step < 12; ++step) {
        now += 600;
        EXPECT_EQ(bystander.StatusOf(ServerAction::PLAYER_KEEP_ALIVE), 0) << step;
    }
    EXPECT_EQ(bystander.StatusOf(ServerAction::PLAYER_LEADERBOARD_GET_LEADERS, {{"planetUid", "planet1"}}), 0);
    size_t defences = 0;
    server->WithWorld([&](World& world) { defences = world.Player(away.Id())["playerModel"]["battleLogs"].size(); });
    // Shows that attacks on the absent player really took place. Without it, the check of the log
    // below would also pass if nobody had taken a turn.
    EXPECT_GT(defences, 0u);
    for (const std::string& line : logLines) {
        EXPECT_FALSE(Text::Contains(line, "Set aside")) << line;
    }
}

// A newcomer to a full listener is answered, and of the connections held, the first (the one that has waited longest)
// alone is cut off. Closes them all.
void ExpectANewcomerServedAndOnlyTheOldestCutOff(int port, const std::vector<int>& held) {
    const int newcomer = ConnectFrom("127.0.0.1", port);
    SendText(newcomer, "GET /content/battles/camp.json HTTP/1.1\r\n\r\n");
    // With nothing more to send, Trickle just collects the answer.
    EXPECT_TRUE(Trickle(newcomer, "").answer.starts_with("HTTP/1.1 200"));
    close(newcomer);
    // `held` must be in the order in which the connections began to wait, the longest first, as
    // the index alone decides which one is expected to be closed.
    for (size_t i = 0; i < held.size(); ++i) {
        char byte = 0;
        pollfd waiting = {held[i], POLLIN, 0};
        // A readable socket from which recv gets 0 bytes has been closed by the other end. The
        // first is given up to five seconds for that, while the others are looked at without
        // waiting, so one that is still open costs no time.
        const bool closed = poll(&waiting, 1, i == 0 ? 5'000 : 0) == 1 && recv(held[i], &byte, 1, 0) == 0;
        EXPECT_EQ(closed, i == 0) << i;
        close(held[i]);
    }
}

TEST_F(HostileInput, ARequestThatIsNotWholeByItsDeadlineIsCutOff) {
    SignUp();
    // Port 0 lets the system choose a free one, which the clients then ask the listener for. The
    // short deadline keeps the test short.
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.requestDeadline = 1s});
    // Promises 1,000 bytes, of which no more than 100 are ever offered, so the body cannot become
    // whole.
    const std::string batchHead =
        "POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: 1000\r\n\r\n";
    // The first never finishes its head, since no blank line follows; the second finishes its head
    // but not its body. The deadline has to hold for both.
    const std::pair<std::string, std::string> slow[] = {
        {"GET /content/manifest.json HTTP/1.1\r\n", "X-Slow: " + std::string(100, 'a')},
        {batchHead, FormOf({MakeCommand("player.keepAlive")}) + std::string(1000, 'x')},
    };
    for (const auto& [sent, trickle] : slow) {
        const int connection = ConnectFrom("127.0.0.1", listener.Port());
        SendText(connection, sent);
        const Trickled trickled = Trickle(connection, trickle.substr(0, 100));
        close(connection);
        // Fewer than the 100 bytes went out, so the connection was ended while the sender was
        // still at it.
        EXPECT_LT(trickled.bytesSent, 100u) << sent;
        EXPECT_TRUE(trickled.answer.starts_with("HTTP/1.1 408")) << trickled.answer;
    }
    // A sender who is on time is answered.
    const int connection = ConnectFrom("127.0.0.1", listener.Port());
    SendText(connection, "GET /content/battles/camp.json HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(Trickle(connection, "").answer.starts_with("HTTP/1.1 200"));
    close(connection);
}

TEST_F(HostileInput, ARequestThatMayNotSendABodyIsRefusedBeforeIt) {
    const SocketListener listener(*server, 0);
    const std::string heads[] = {
        "POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE wrong\r\nContent-Length: 100000\r\n\r\n",
        "POST /kelvos/analytics HTTP/1.1\r\nContent-Length: 100000\r\n\r\n",
        "POST /kelvos/chat HTTP/1.1\r\nX-Player-Token: nobody.00\r\nContent-Length: 100000\r\n\r\n",
        // Nothing reads the body of any other request, which anybody may send.
        "GET /content/manifest.json HTTP/1.1\r\nContent-Length: 100000\r\n\r\n",
        "POST /content/manifest.json HTTP/1.1\r\nContent-Length: 100000\r\n\r\n",
        "PUT /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: 100000\r\n\r\n",
    };
    // Paired by position with `heads`. The first three lack the right key or a known token; the
    // other three are refused for bringing a body to a request that takes none, even the PUT,
    // whose key is right.
    const std::string statuses[] = {"HTTP/1.1 403", "HTTP/1.1 403", "HTTP/1.1 401",
                                    "HTTP/1.1 400", "HTTP/1.1 400", "HTTP/1.1 400"};
    for (size_t i = 0; i < std::size(heads); ++i) {
        const int connection = ConnectFrom("127.0.0.1", listener.Port());
        SendText(connection, heads[i]);
        // Only a small part of the 100,000 promised bytes is offered, so a listener that waited
        // for the whole body would not have answered yet.
        const Trickled trickled = Trickle(connection, std::string(100, 'x'));
        close(connection);
        EXPECT_LT(trickled.bytesSent, 100u) << heads[i];
        EXPECT_TRUE(trickled.answer.starts_with(statuses[i])) << trickled.answer;
    }
}

TEST_F(HostileInput, OneAddressHoldsNoMoreThanItsShareOfConnections) {
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.connectionsPerAddress = 2});
    std::vector<int> held;
    for (int i = 0; i < 2; ++i) {
        held.push_back(ConnectFrom("127.0.0.2", listener.Port()));
        // An unfinished head keeps the connection open and counted.
        SendText(held.back(), "GET /content/");
    }
    // Sends nothing at all, so a 503 here is given for the address alone, before any request is
    // read.
    const auto answerTo = [&](const char* source) {
        const int connection = ConnectFrom(source, listener.Port());
        char buffer[64] = {};
        const ssize_t count = recv(connection, buffer, sizeof(buffer) - 1, 0);
        close(connection);
        // recv returns -1 on failure, which as a size would be enormous; it is raised to 0 and
        // gives an empty answer.
        return std::string(buffer, static_cast<size_t>(std::max<ssize_t>(count, 0)));
    };
    EXPECT_TRUE(answerTo("127.0.0.2").starts_with("HTTP/1.1 503"));

    const int other = ConnectFrom("127.0.0.1", listener.Port());
    SendText(other, "GET /content/battles/camp.json HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(Trickle(other, "").answer.starts_with("HTTP/1.1 200"));
    close(other);
    for (const int connection : held) {
        close(connection);
    }
}

// Loopback addresses are many, and so may be those of a network: idle connections of enough of them take up all
// that the listener holds, and the one that has waited longest for its head makes room for a newcomer.
TEST_F(HostileInput, ConnectionsOfManyAddressesThatSendNothingLeaveRoomForOthers) {
    SignUp();
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.connectionsPerAddress = 2, .connections = 4});
    // The oldest, but its head has been let in, and it is not cut off for anybody.
    const std::string batch = FormOf({MakeCommand("player.keepAlive")});
    const int sending = ConnectFrom("127.0.0.4", listener.Port());
    SendText(sending, Concat("POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: ",
                             batch.size(), "\r\n\r\n"));
    // Gives the listener time to take in the head, and makes this connection clearly older than
    // the idle ones. If age alone decided, it would be the one cut off.
    std::this_thread::sleep_for(500ms);
    std::vector<int> idle;
    // Opened one after another, so the list is in the order of waiting that the check below relies
    // on.
    for (const char* source : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        idle.push_back(ConnectFrom(source, listener.Port()));
        SendText(idle.back(), "GET /content/");
    }

    ExpectANewcomerServedAndOnlyTheOldestCutOff(listener.Port(), idle);
    // The body follows only after the newcomer was let in, which shows that the connection was
    // still open and its request still being waited for.
    SendText(sending, batch);
    EXPECT_TRUE(Trickle(sending, "").answer.starts_with("HTTP/1.1 200"));
    close(sending);
}

// A player may hold his requests back from many addresses too, with a token or the key, and once every head is in
// the one that has waited longest for its body makes room.
TEST_F(HostileInput, ConnectionsThatHoldTheirBodiesBackLeaveRoomForOthers) {
    // Both places are taken by connections whose heads are complete, so there is no unfinished
    // head left to cut off first.
    const SocketListener listener(*server, 0, SocketListener::LOOPBACK, {.connectionsPerAddress = 2, .connections = 2});
    std::vector<int> holding;
    for (const char* source : {"127.0.0.2", "127.0.0.3"}) {
        holding.push_back(ConnectFrom(source, listener.Port()));
        SendText(holding.back(),
                 "POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: 1000\r\n\r\n");
        // Half a second between the two makes it plain which has waited longer.
        std::this_thread::sleep_for(500ms);
    }
    ExpectANewcomerServedAndOnlyTheOldestCutOff(listener.Port(), holding);
}

// What held already, and must go on holding.

// Everything of a squad that a refused action could have changed.
std::string SquadState(World& world, const std::string& squadId) {
    std::string state = world.ExistingSquad(squadId).extra.dump() + world.ExistingSquad(squadId).description;
    for (const SquadMembership& member : world.MembersOf(squadId)) {
        // The rank goes in as a number, so a promotion or demotion changes the text as surely as a
        // member who comes or goes.
        state += Concat(member.playerId, static_cast<int>(member.rank), member.extra.dump());
    }
    // Messages are part of the state because a refused action must not leave a notice in the
    // squad's feed either.
    for (const SquadMessage& message : world.MessagesSince(squadId, "", 0, 1'000)) {
        state += Concat(message.id, message.type, message.body.dump());
    }
    return state;
}

TEST_F(HostileInput, AnOutsiderOrALowerRankChangesNothingOfASquad) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer officer = NewPlayer();
    ProtocolPlayer member = NewPlayer();
    ProtocolPlayer outsider = NewPlayer();
    const std::string squadId = owner.FoundSquad({.name = "Keepers"});
    officer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    member.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    // Gives the squad three ranks, owner, officer and member, so that the table below can try each
    // one against those above it.
    owner.Do(ServerAction::GUILD_PROMOTE, {{"memberId", officer.Id()}});
    std::string before;
    server->WithWorld([&](World& world) { before = SquadState(world, squadId); });

    const Json edit = {
        {"description", "Taken"}, {"icon", "SquadSymbols_02"}, {"openEnrollment", false}, {"minScoreAtEnrollment", 9}};
    // Holds pointers, so that each command is sent by the player made above and not by a copy.
    // Some rows aim at the sender himself: the outsider accepting his own application, the member
    // promoting himself, the officer demoting himself.
    const std::tuple<ProtocolPlayer*, std::string, Json> refused[] = {
        {&outsider, ServerAction::GUILD_EDIT, edit},
        {&outsider, ServerAction::GUILD_PROMOTE, {{"memberId", member.Id()}}},
        {&outsider, ServerAction::GUILD_EJECT, {{"memberId", member.Id()}}},
        {&outsider, ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", outsider.Id()}}},
        {&outsider, ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}},
        {&outsider,
         ServerAction::GUILD_TROOPS_DONATE,
         {{"recipientId", member.Id()}, {"troopsDonated", Json::object()}}},
        {&member, ServerAction::GUILD_EDIT, edit},
        {&member, ServerAction::GUILD_PROMOTE, {{"memberId", member.Id()}}},
        {&member, ServerAction::GUILD_EJECT, {{"memberId", officer.Id()}}},
        {&member, ServerAction::GUILD_INVITE, {{"recipientPlayerId", outsider.Id()}}},
        {&officer, ServerAction::GUILD_DEMOTE, {{"memberId", officer.Id()}}},
        {&officer, ServerAction::GUILD_EJECT, {{"memberId", owner.Id()}}},
    };
    for (const auto& [player, action, args] : refused) {
        EXPECT_NE(player->StatusOf(action, args), 0) << action;
    }
    // Compared once after all the rows, so a difference here does not tell which action caused it;
    // a wrong status above does name its action.
    server->WithWorld([&](World& world) { EXPECT_EQ(SquadState(world, squadId), before); });
}

TEST_F(HostileInput, TextThatLooksLikeSqlIsKeptAsItStands) {
    ProtocolPlayer founder = NewPlayer();
    // Put into a statement by pasting, the quote would end the literal and the rest would be read
    // as SQL. Kept as a value, it comes back character for character.
    const std::string description = "x'); DROP TABLE squads; --";
    const std::string squadId = founder.FoundSquad({.name = "Bobby'--", .description = description});
    const std::vector<SquadRecord> squads = Squads();
    const auto founded = std::ranges::find(squads, squadId, &SquadRecord::id);
    // Has to stop the test, as the lines after it dereference the iterator.
    ASSERT_NE(founded, squads.end());
    EXPECT_EQ(founded->name, "Bobby'--");
    EXPECT_EQ(founded->description, description);
    // Pasted into a query, this term would make the condition true for every squad. Taken as text
    // it is found in no name, not even in "Bobby'--".
    EXPECT_EQ(founder.Do(ServerAction::GUILD_SEARCH_BY_NAME, {{"searchTerm", "' OR '1'='1"}}).size(), 0u);
}

TEST_F(HostileInput, TwoPlayersRacingForASquadsLastPlaceGetOnePlaceBetweenThem) {
    // The limit is set before the server starts, and the players are made after that, since
    // NewPlayer ties each one to the server there is at that moment.
    UseConstants({{"squad_member_limit", "2"}});
    StartServer();
    ProtocolPlayer owner = NewPlayer();
    // The owner takes the first of the two places, which leaves one for the two racers.
    const std::string squadId = owner.FoundSquad({.name = "Tight"});
    std::vector<ProtocolPlayer> racers = {NewPlayer(), NewPlayer()};
    // Sized beforehand, so each thread writes its own element and nothing moves while they run.
    // The index is captured by value, because the loop changes it before a thread may have read
    // it.
    std::vector<int32_t> statuses(racers.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < racers.size(); ++i) {
        threads.emplace_back(
            [&, i] { statuses[i] = racers[i].StatusOf(ServerAction::GUILD_JOIN, {{"guildId", squadId}}); });
    }
    // The statuses may be read only once both threads have ended.
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Either racer may win, so the order is removed before comparing: one got in with 0 and the
    // other was told 2302.
    std::ranges::sort(statuses);
    EXPECT_EQ(statuses, (std::vector<int32_t>{0, 2302}));
    size_t members = 0;
    server->WithWorld([&](World& world) { members = world.MembersOf(squadId).size(); });
    EXPECT_EQ(members, 2u);
}

// The listener names each batch's address, and the players that one address makes are bounded; another's are not.
TEST_F(HostileInput, PlayersMadeThroughTheListenerCountAgainstTheirAddress) {
    const SocketListener listener(*server, 0);
    // Makes one player over a new connection from the given address and tells whether the command
    // itself succeeded. It looks for the command's status in the body, not at the HTTP status
    // line.
    const auto generate = [&](const char* source) {
        const std::string form = FormOf({MakeCommand("auth.preauth.generatePlayer")});
        const int connection = ConnectFrom(source, listener.Port());
        SendText(connection, Concat("POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\nContent-Length: ",
                                    form.size(), "\r\n\r\n", form));
        const std::string answer = Trickle(connection, "").answer;
        close(connection);
        return Text::Contains(answer, R"("status":0)");
    };
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(generate("127.0.0.7")) << i;
    }
    // The eleventh from one address is refused after ten were made, while the next address can
    // still make its own.
    EXPECT_FALSE(generate("127.0.0.7"));
    EXPECT_TRUE(generate("127.0.0.8"));
}

TEST_F(HostileInput, TheListenerServesNoPathOutsideTheContent) {
    const SocketListener listener(*server, 0);
    // Once unescaped, the first three climb out of the content through "..", and the last hides a
    // NUL before its ending. They are written into the request as they stand, so that nothing on
    // the client's side tidies them up first.
    for (const std::string path : {"/content/..%2Fserver%2Fsheets.json", "/content/%2e%2e/server/sheets.json",
                                   "/content/1/..%2F..%2Fsettings.ini", "/content/manifest.json%00.png"}) {
        const int connection = ConnectFrom("127.0.0.1", listener.Port());
        SendText(connection, "GET " + path + " HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(Trickle(connection, "").answer.starts_with("HTTP/1.1 404")) << path;
        close(connection);
    }
}

// Every action, given what a hostile client may put in its place, is answered, and leaves the world answering.
TEST_F(HostileInput, NoActionFailsTheBatchOnHostileArguments) {
    ProtocolPlayer attacker = NewPlayer(3);
    ProtocolPlayer bystander = NewPlayer();
    const std::string squadId = attacker.FoundSquad({.name = "Fuzzers"});
    const std::string notUtf8 = "%FF%FE%ED%A0%80";
    // Covers arguments that are no object, texts that are not UTF-8, ids and paths that belong
    // elsewhere, and values of the wrong size or type: a negative amount, 4,294,967,296, which is
    // one more than 32 bits hold, a word for a time, and deep nesting.
    const Json hostile[] = {
        nullptr,
        Json::array({1, "x"}),
        {{"name", notUtf8},
         {"description", notUtf8},
         {"message", notUtf8},
         {"guildId", squadId},
         {"memberId", bystander.Id()},
         {"recipientId", bystander.Id()},
         {"battleId", "../../world.db"},
         {"instanceId", "bld_1"},
         {"uid", "'; DROP TABLE players; --"},
         {"sharedPrefs", {{"p", notUtf8}}}},
        {{"guildId", std::string(100'000, 'g')}, {"amount", -1}, {"count", 4'294'967'296}, {"time", "never"}},
        {{"deep", Json::parse(std::string(60, '[') + std::string(60, ']'))}, {"list", Json::array()}},
    };
    for (const std::string_view action : ServerAction::ALL) {
        // These two are left out, so the test says nothing of how they take such arguments.
        if (action == ServerAction::PLAYER_LOGIN || action == ServerAction::TEST_PLAYER_CONTENT_RESET) {
            continue;
        }
        // All five arguments for an action go in one batch, so one that failed the batch would
        // take the other four with it. The statuses are not checked, as an action may well accept
        // some of them.
        std::vector<Json> commands;
        for (const Json& args : hostile) {
            commands.push_back(attacker.Command(std::string(action), args));
        }
        EXPECT_NO_THROW(attacker.Post(commands)) << action;
    }
    // Lets work that the actions may have started fall due, so that trouble they left in the world
    // would show in the bystander's answer or in the log.
    now += 3600;
    EXPECT_EQ(bystander.StatusOf(ServerAction::PLAYER_KEEP_ALIVE), 0);
    for (const std::string& line : logLines) {
        EXPECT_FALSE(Text::Contains(line, "Set aside")) << line;
    }
}

}  // namespace
}  // namespace kelvos::server
