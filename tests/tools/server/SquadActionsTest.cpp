#include "game/battle/record/BattleRecord.h"
#include "game/server/ServerActions.h"
#include "runtime/base/Files.h"
#include "server/BattleActions.h"
#include "server/Residents.h"
#include "server/Squads.h"
#include "server/World.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Json = ProtocolPlayer::Json;

// Players who meet in squads on one server, each speaking the protocol.
class SquadActions : public ServerFixture {
protected:
    ProtocolPlayer NewPlayer(const std::string& faction = "empire") {
        ProtocolPlayer player(*server, "key", [this] { return now; });
        player.SignUp(faction);
        return player;
    }

    // A squad building of the first level, and troops to give.
    void Equip(const ProtocolPlayer& player, int64_t riflemen) {
        server->WithWorld([&](World& world) {
            Json document = world.Player(player.Id());
            Json& model = document["playerModel"];
            model["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 20}, {"z", 20}});
            model["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", riflemen},
                                                                                       {"capacity", -1}};
            world.SavePlayer(player.Id(), document);
        });
    }

    Json Document(const ProtocolPlayer& player) {
        Json document;
        server->WithWorld([&](World& world) { document = world.Player(player.Id()); });
        return document;
    }

    std::string Create(ProtocolPlayer& owner, const std::string& name, bool open = true) {
        return owner.FoundSquad({.name = name, .openEnrollment = open, .description = "a squad"});
    }

    static std::vector<std::string> TypesOf(const Json& notifications) {
        std::vector<std::string> types;
        for (const Json& notification : notifications) {
            types.push_back(notification.at("type"));
        }
        return types;
    }

    static int64_t Credits(const Json& document) {
        return document.at("playerModel").at("inventory").at("storage").at("credits").at("amount");
    }
};

TEST_F(SquadActions, ASquadIsFoundedPaidForOnlyOnceAndJoinedByAnotherPlayer) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer other = NewPlayer();
    const int64_t credits = Credits(Document(owner));
    const std::string squadId = Create(owner, "Iron+Ash");
    EXPECT_EQ(Credits(Document(owner)), credits - 5000);

    // A second squad of the same name is refused, and costs nothing.
    EXPECT_EQ(other.StatusOf(ServerAction::GUILD_CREATE, {{"openEnrollment", true},
                                                          {"minScoreAtEnrollment", 0},
                                                          {"icon", ""},
                                                          {"name", "iron%2Bash"},
                                                          {"description", ""}}),
              2301);
    // A member's record names the level of the headquarters on his base.
    server->WithWorld([&](World& world) {
        Json document = world.Player(other.Id());
        for (Json& building : document["playerModel"]["map"]["buildings"]) {
            if (building.value("uid", "").starts_with("empireHQ")) {
                building["uid"] = "empireHQ3";
            }
        }
        world.SavePlayer(other.Id(), document);
    });
    const Json joined = other.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    EXPECT_EQ(joined.at("name"), "Iron%2bAsh");
    EXPECT_EQ(joined.at("members").size(), 2u);
    const auto joiner = std::ranges::find_if(joined.at("members"),
                                             [&](const Json& member) { return member.at("playerId") == other.Id(); });
    ASSERT_NE(joiner, joined.at("members").end());
    EXPECT_EQ(joiner->at("hqLevel"), "3");
    EXPECT_EQ(Document(other).at("playerModel").at("guildInfo").at("guildId"), squadId);
    EXPECT_EQ(TypesOf(owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})),
              (std::vector<std::string>{"join"}));

    other.Do(ServerAction::GUILD_LEAVE);
    EXPECT_FALSE(Document(other).at("playerModel").contains("guildInfo"));
    // The last to leave takes the squad with him.
    owner.Do(ServerAction::GUILD_LEAVE);
    EXPECT_EQ(other.StatusOf(ServerAction::GUILD_GET_PUBLIC, {{"guildId", squadId}}), 2307);
}

// A squad's name and description go to other players' games: the server judges them as the squad screens judge what
// was typed, by the censored words, and the name by the reserved words, its length and the characters that the name's
// field does not take, a space among them.
TEST_F(SquadActions, ASquadsNameAndDescriptionAreJudgedAsTheSquadScreensJudgeThem) {
    ProtocolPlayer owner = NewPlayer();
    // As typed; the form's escapes come off on the way in.
    const auto founding = [](const std::string& name, const std::string& description) {
        return Json{{"openEnrollment", true},
                    {"minScoreAtEnrollment", 0},
                    {"icon", ""},
                    {"name", Text::UrlEscape(name)},
                    {"description", Text::UrlEscape(description)}};
    };
    const std::pair<const char*, const char*> refused[] = {
        {"TheAdmins", ""}, {"d.a.m.n.crew", ""},         {"Iron Wolves", ""},
        {"Iron&Ash", ""},  {"FineCrew", "no crap here"}, {"FineCrew", "c_r_a_p"}};
    const Json before = Document(owner);
    for (const auto& [name, description] : refused) {
        EXPECT_EQ(owner.StatusOf(ServerAction::GUILD_CREATE, founding(name, description)), 701)
            << name << " " << description;
    }
    EXPECT_EQ(Document(owner), before);

    // Sixteen characters as typed, the most, and more as the form escapes them on the way.
    EXPECT_EQ(owner.StatusOf(ServerAction::GUILD_CREATE, founding("Iron+Ash=Guard:1", "clean words")), 0);
    EXPECT_EQ(owner.StatusOf(ServerAction::GUILD_EDIT, {{"description", Text::UrlEscape("what crap")}}), 701);
    EXPECT_EQ(owner.StatusOf(ServerAction::GUILD_EDIT, {{"description", Text::UrlEscape("fresh words")}}), 0);
    std::vector<SquadRecord> squads;
    server->WithWorld([&](World& world) { squads = world.Squads(); });
    const auto squad =
        std::ranges::find_if(squads, [](const SquadRecord& record) { return record.name == "Iron+Ash=Guard:1"; });
    ASSERT_NE(squad, squads.end());
    EXPECT_EQ(squad->description, "fresh words");
}

// A squad's symbol and the medals that it asks are shown to everybody who lists squads: the server takes them as the
// squad screen offers them, a common symbol or the side's own and a requirement of none or from the content's least
// to its most, and keeps nothing of a refused one.
TEST_F(SquadActions, ASquadsSymbolAndMedalsAreTakenAsTheSquadScreenOffersThem) {
    ProtocolPlayer owner = NewPlayer();
    const auto founding = [](const std::string& icon, int64_t medals) {
        return Json{{"openEnrollment", true},
                    {"minScoreAtEnrollment", medals},
                    {"icon", icon},
                    {"name", "Symbols"},
                    {"description", ""}};
    };
    const Json before = Document(owner);
    for (const auto& [icon, medals] :
         {std::pair{"SquadSymbols_17", 0}, std::pair{"SquadSymbols_00", 0}, std::pair{"SquadSymbols_MakerRovuz", 0},
          std::pair{"flag", 0}, std::pair{"SquadSymbols_01", 10001}, std::pair{"SquadSymbols_01", 100}}) {
        EXPECT_EQ(owner.StatusOf(ServerAction::GUILD_CREATE, founding(icon, medals)), 701) << icon << " " << medals;
    }
    EXPECT_EQ(Document(owner), before);
    EXPECT_EQ(owner.StatusOf(ServerAction::GUILD_CREATE, founding("SquadSymbols_MakerEmpire", 10000)), 0);

    const auto edit = [&](const Json& change) { return owner.StatusOf(ServerAction::GUILD_EDIT, change); };
    EXPECT_EQ(edit({{"icon", "SquadSymbols_MakerRovuz"}}), 701);
    EXPECT_EQ(edit({{"minScoreAtEnrollment", 20000}}), 701);
    // The screen's first step from none is to the least.
    EXPECT_EQ(edit({{"minScoreAtEnrollment", 199}}), 701);
    EXPECT_EQ(edit({{"icon", "SquadSymbols_16"}, {"minScoreAtEnrollment", 200}}), 0);
    server->WithWorld([&](World& world) {
        for (const SquadRecord& squad : world.Squads()) {
            if (squad.name == "Symbols") {
                EXPECT_EQ(squad.icon, "SquadSymbols_16");
                EXPECT_EQ(squad.minScore, 200);
            }
        }
    });
}

// The search term comes as it was typed, while names are kept as they read: a "+" is a plus.
TEST_F(SquadActions, ASquadIsFoundByWhatItsNameHolds) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer seeker = NewPlayer();
    const std::string squadId = Create(owner, "C++Crew");
    const std::pair<const char*, bool> cases[] = {{"C++Crew", true}, {"c++", true}, {"Crew", true}, {"C  Crew", false}};
    for (const auto& [term, found] : cases) {
        const Json listed = seeker.Do(ServerAction::GUILD_SEARCH_BY_NAME, {{"searchTerm", term}});
        EXPECT_EQ(std::ranges::count_if(listed, [&](const Json& squad) { return squad.at("_id") == squadId; }),
                  found ? 1 : 0)
            << term;
    }
}

TEST_F(SquadActions, AnApplicantHearsOfHisAcceptanceInHisOwnAnswers) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer applicant = NewPlayer();
    const std::string squadId = Create(owner, "Closed", false);
    EXPECT_EQ(applicant.StatusOf(ServerAction::GUILD_JOIN, {{"guildId", squadId}}), 2303);
    applicant.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "let+me+in"}});
    const Json feed = owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    ASSERT_EQ(TypesOf(feed), (std::vector<std::string>{"joinRequest"}));
    EXPECT_EQ(feed[0].at("message"), "let+me+in");

    const Json member = owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", applicant.Id()}});
    EXPECT_EQ(member.at("playerId"), applicant.Id());
    applicant.Do(ServerAction::GUILD_GET);
    ASSERT_EQ(applicant.Pushed().size(), 1u);
    const Json& pushed = applicant.Pushed()[0];
    EXPECT_EQ(pushed.at("guildId"), squadId);
    EXPECT_EQ(pushed.at("notification").at("type"), "joinRequestAccepted");
    EXPECT_EQ(pushed.at("notification").at("playerId"), applicant.Id());
    // Only once.
    applicant.Do(ServerAction::GUILD_GET);
    EXPECT_EQ(applicant.Pushed().size(), 1u);
    // The feed tells the applicant of it once too, as the message that was pushed to him.
    const Json applicantsFeed =
        applicant.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    EXPECT_EQ(std::ranges::count(TypesOf(applicantsFeed), "joinRequestAccepted"), 1);
    EXPECT_EQ(applicantsFeed.back().at("id"), applicant.Pushed()[0].at("notification").at("id"));
}

// A batch whose answer was lost on the way goes again as it was; its answer brings again what the lost one pushed,
// also for a keep-alive alone, which has no token: an applicant who never heard of his acceptance stays out of the
// squad in his game.
TEST_F(SquadActions, ABatchSentAgainBringsWhatItsLostAnswerPushed) {
    for (const bool keepAlive : {true, false}) {
        SCOPED_TRACE(keepAlive ? "a keep-alive" : "a command");
        ProtocolPlayer owner = NewPlayer();
        ProtocolPlayer applicant = NewPlayer();
        const std::string squadId = Create(owner, keepAlive ? "Lost" : "Found", false);
        applicant.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", ""}});
        owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", applicant.Id()}});

        Json command = keepAlive ? applicant.Command(ServerAction::PLAYER_KEEP_ALIVE)
                                 : applicant.Command(ServerAction::PLAYER_NAME_SET, {{"playerName", "Newcomer"}});
        if (keepAlive) {
            command.erase("token");
        }
        const Json first = applicant.Post({command});
        ASSERT_EQ(first.at(0).at("status"), 0);
        ASSERT_TRUE(first.at(0).at("messages").is_object());
        const Json again = applicant.Post({command});
        EXPECT_EQ(again, first);
        if (!keepAlive) {
            // A batch of the same ids after a new start, before its login, is another.
            Json another = command;
            another["token"] = Crypto::NewGuid();
            EXPECT_TRUE(applicant.Post({another}).at(0).at("messages").is_null());
        }
        // The next batch is another, and hears nothing again.
        EXPECT_TRUE(
            applicant.Post({applicant.Command(ServerAction::PLAYER_KEEP_ALIVE)}).at(0).at("messages").is_null());
    }
}

// An answered application leaves the squad's feed, whatever the answer, so that no officer's game offers it again.
// A member who has just joined is given the whole feed at each poll until a newer message comes. Each sender's
// document is read once for it, not once for each of his messages, so that a batch of such polls is answered whole
// within what one batch may read.
TEST_F(SquadActions, AFeedReadsEachOfItsSendersOnce) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer member = NewPlayer();
    const std::string squadId = Create(owner, "Chatter");
    member.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    size_t records = 0;
    server->WithWorld([&](World& world) {
        for (size_t message = 0; message < World::FEED_LENGTH; ++message) {
            world.PostMessage({.squadId = squadId, .type = "chat", .senderId = owner.Id(), .time = now});
        }
        records = world.RecordCount();
    });
    // More polls than the batch's reads would allow if each message read its sender.
    const size_t count = (4 * records + 2000) / World::FEED_LENGTH + 10;
    ASSERT_LE(count, World::MOST_BATCH_COMMANDS);
    std::vector<Json> polls;
    for (size_t poll = 0; poll < count; ++poll) {
        polls.push_back(
            member.Command(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}}));
    }
    const Json answers = member.Post(polls);
    ASSERT_EQ(answers.size(), count);
    for (const Json& answer : answers) {
        ASSERT_EQ(answer.at("status"), 0);
        const Json& newest = answer.at("result").back();
        EXPECT_EQ(newest.at("playerId"), owner.Id());
        EXPECT_FALSE(newest.at("name").get<std::string>().empty());
    }
}

TEST_F(SquadActions, AnAnsweredApplicationLeavesTheFeed) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer accepted = NewPlayer();
    ProtocolPlayer declined = NewPlayer();
    const std::string squadId = Create(owner, "Door", false);
    for (ProtocolPlayer* applicant : {&accepted, &declined}) {
        applicant->Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", ""}});
    }
    const auto applications = [&] {
        const Json feed = owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
        return std::ranges::count(TypesOf(feed), "joinRequest");
    };
    ASSERT_EQ(applications(), 2);
    owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", accepted.Id()}});
    owner.Do(ServerAction::GUILD_JOIN_REJECT, {{"memberId", declined.Id()}});
    EXPECT_EQ(applications(), 0);
    // The refusal is the squad's news, naming the applicant, by which every officer's game drops his application;
    // the applicant hears of it without an owner, as his own.
    const Json feed = owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    ASSERT_EQ(TypesOf(feed).back(), "joinRequestRejected");
    EXPECT_EQ(feed.back().at("playerId"), declined.Id());
    declined.Do(ServerAction::PLAYER_GET);
    ASSERT_EQ(declined.Pushed().size(), 1u);
    EXPECT_EQ(declined.Pushed()[0].at("notification").at("type"), "joinRequestRejected");
    EXPECT_FALSE(declined.Pushed()[0].at("notification").contains("playerId"));
}

// An application stays in the feed for as long as it stands, however busy the feed, so that an officer may still see
// and answer it; one whose message an older world let go is posted again when its applicant applies again.
TEST_F(SquadActions, AStandingApplicationStaysInTheFeed) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer applicant = NewPlayer();
    const std::string squadId = Create(owner, "Door", false);
    const auto apply = [&] {
        applicant.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "me"}});
    };
    const auto kept = [&] {
        std::vector<int64_t> ids;
        server->WithWorld([&](World& world) {
            for (const SquadMessage& message : world.MessagesSince(squadId, owner.Id(), 0, 1'000)) {
                if (message.type == "joinRequest") {
                    ids.push_back(message.id);
                }
            }
        });
        return ids;
    };
    apply();
    server->WithWorld([&](World& world) {
        for (size_t line = 0; line <= World::FEED_LENGTH; ++line) {
            squads::Post(world, squadId, "chat", owner.Id(), now, Json::object(), "busy");
        }
    });
    ASSERT_EQ(kept().size(), 1u);
    apply();
    EXPECT_EQ(kept().size(), 1u) << "the squad has heard of it";

    const int64_t told = kept().front();
    server->WithWorld([&](World& world) { world.RemoveMessage(told); });
    apply();
    EXPECT_EQ(kept().size(), 1u);
    owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", applicant.Id()}});
    EXPECT_TRUE(kept().empty());
}

// A running game's poll brings all that came since its last one, however busy the squad: the feed keeps for it what
// it has still to bring, where a burst of more than a feed shows took a promotion from it for good.
TEST_F(SquadActions, ABurstBetweenTwoPollsTakesNothingFromARunningGame) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer member = NewPlayer();
    const std::string squadId = Create(owner, "Busy");
    member.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    const auto poll = [&](int64_t afterId) {
        return member.Do(ServerAction::GUILD_NOTIFICATIONS_GET,
                         {{"since", 0}, {"afterId", afterId}, {"battleVersion", "32.0"}});
    };
    const std::string last = poll(0).back().at("id");
    owner.Do(ServerAction::GUILD_PROMOTE, {{"memberId", member.Id()}});
    server->WithWorld([&](World& world) {
        for (size_t line = 0; line <= World::FEED_LENGTH; ++line) {
            squads::Post(world, squadId, "chat", owner.Id(), now, Json::object(), "busy");
        }
    });
    const Json brought = poll(ParseInt64(last).value_or(0));
    EXPECT_EQ(brought.size(), World::FEED_LENGTH + 2);
    EXPECT_EQ(TypesOf(brought).front(), "promotion");
}

// Two officers may answer one application, as a resident officer lets in whoever meets the rules: the second
// answer is refused as overtaken, which the client forgives; an answer to an application that nobody made is not.
TEST_F(SquadActions, AnApplicationThatAnotherOfficerAnsweredIsRefusedAsOvertaken) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer officer = NewPlayer();
    const std::string squadId = Create(owner, "Gate", false);
    officer.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", ""}});
    owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", officer.Id()}});
    owner.Do(ServerAction::GUILD_PROMOTE, {{"memberId", officer.Id()}});

    for (const char* first : {ServerAction::GUILD_JOIN_ACCEPT, ServerAction::GUILD_JOIN_REJECT}) {
        ProtocolPlayer applicant = NewPlayer();
        applicant.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", ""}});
        owner.Do(first, {{"memberId", applicant.Id()}});
        for (const char* answer : {ServerAction::GUILD_JOIN_ACCEPT, ServerAction::GUILD_JOIN_REJECT}) {
            EXPECT_EQ(officer.StatusOf(answer, {{"memberId", applicant.Id()}}), 2310) << first << ", then " << answer;
        }
        const bool letIn = std::string(first) == ServerAction::GUILD_JOIN_ACCEPT;
        EXPECT_EQ(Document(applicant).at("playerModel").value("guildInfo", Json::object()).value("guildId", ""),
                  letIn ? squadId : "");
    }
    ProtocolPlayer stranger = NewPlayer();
    EXPECT_EQ(officer.StatusOf(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", stranger.Id()}}), 701);
}

// A rank change that others made first is refused as overtaken, whether another officer made the same change or a
// promotion and the owner's leave then made the member the owner; a change of one's own rank is not.
TEST_F(SquadActions, ARankThatOthersChangedMeanwhileIsRefusedAsOvertaken) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer member = NewPlayer();
    ProtocolPlayer officer = NewPlayer();
    const std::string squadId = Create(owner, "Heirs");
    member.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    now += 1;
    officer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    owner.Do(ServerAction::GUILD_PROMOTE, {{"memberId", officer.Id()}});

    // The officer's game still shows a member when the owner promotes him first, and then when the owner leaves and
    // the longest-serving officer, that member, takes the squad over.
    owner.Do(ServerAction::GUILD_PROMOTE, {{"memberId", member.Id()}});
    EXPECT_EQ(officer.StatusOf(ServerAction::GUILD_PROMOTE, {{"memberId", member.Id()}}), 2310);
    owner.Do(ServerAction::GUILD_LEAVE);
    EXPECT_EQ(officer.StatusOf(ServerAction::GUILD_PROMOTE, {{"memberId", member.Id()}}), 2310);

    std::map<std::string, std::pair<bool, bool>> ranks;
    const Json squad = member.Do(ServerAction::GUILD_GET);
    for (const Json& seen : squad.at("members")) {
        ranks[seen.at("playerId")] = {seen.at("isOwner"), seen.at("isOfficer")};
    }
    EXPECT_EQ(ranks, (std::map<std::string, std::pair<bool, bool>>{{member.Id(), {true, false}},
                                                                   {officer.Id(), {false, true}}}));
    EXPECT_EQ(officer.StatusOf(ServerAction::GUILD_PROMOTE, {{"memberId", officer.Id()}}), 701);
}

TEST_F(SquadActions, AMemberOfAnotherSquadMayApplyAndLeavesItWhenLetIn) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer applicant = NewPlayer();
    ProtocolPlayer friendOfHis = NewPlayer();
    const std::string closedId = Create(owner, "Closed", false);
    const std::string oldId = Create(applicant, "Old");
    friendOfHis.Do(ServerAction::GUILD_JOIN, {{"guildId", oldId}});
    // Not to his own squad, though.
    EXPECT_EQ(applicant.StatusOf(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", oldId}, {"message", ""}}), 2300);
    applicant.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", closedId}, {"message", "let+me+in"}});
    EXPECT_EQ(Document(applicant).at("playerModel").at("guildInfo").at("guildId"), oldId) << "still his";

    owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", applicant.Id()}});
    EXPECT_EQ(Document(applicant).at("playerModel").at("guildInfo").at("guildId"), closedId);
    const Json old = friendOfHis.Do(ServerAction::GUILD_GET);
    EXPECT_EQ(old.at("members").size(), 1u);
    EXPECT_EQ(old.at("members")[0].at("playerId"), friendOfHis.Id()) << "the squad passed to the one who stayed";
    const Json feed = friendOfHis.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    EXPECT_EQ(TypesOf(feed).back(), "leave");
}

// A join by invitation is the squad's news, sent by the new member and naming his inviter, as the feed shows it.
TEST_F(SquadActions, AJoinByInvitationNamesTheInviterInTheFeed) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer invitee = NewPlayer();
    const std::string squadId = Create(owner, "Hosts");
    owner.Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
    invitee.Do(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", squadId}});
    const Json feed = owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    ASSERT_EQ(TypesOf(feed).back(), "inviteAccepted");
    EXPECT_EQ(feed.back().at("playerId"), invitee.Id());
    EXPECT_EQ(feed.back().at("data"), (Json{{"senderName", owner.Do(ServerAction::PLAYER_GET).at("name")}}));
}

// Its owner empties the squad that invited the player: its invitation is listed no more, where it stayed at every
// fetch and an accept was refused as if it could be tried again; the other squad's stays.
TEST_F(SquadActions, AnInvitationFromASquadThatIsNoMoreIsNotListed) {
    ProtocolPlayer gone = NewPlayer();
    ProtocolPlayer host = NewPlayer();
    ProtocolPlayer invitee = NewPlayer();
    const std::string goneId = Create(gone, "Leavers");
    const std::string hostId = Create(host, "Hosts");
    gone.Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
    host.Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
    ASSERT_EQ(invitee.Do(ServerAction::GUILD_INVITE_GET).size(), 2u);
    gone.Do(ServerAction::GUILD_LEAVE);

    EXPECT_EQ(invitee.StatusOf(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", goneId}}), 2307);
    for (int fetch = 0; fetch < 2; ++fetch) {
        const Json invites = invitee.Do(ServerAction::GUILD_INVITE_GET);
        ASSERT_EQ(invites.size(), 1u);
        EXPECT_EQ(invites.at(0).at("guildId"), hostId);
    }
    invitee.Do(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", hostId}});
}

// An officer who renames himself between invitations of the same player still invites him once, where each name
// added another to the player's record.
TEST_F(SquadActions, ASquadInvitesAPlayerOnceWhateverItsOfficersAreCalled) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer officer = NewPlayer();
    ProtocolPlayer invitee = NewPlayer();
    const std::string squadId = Create(owner, "Hosts");
    officer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    owner.Do(ServerAction::GUILD_PROMOTE, {{"memberId", officer.Id()}});
    for (const char* name : {"First", "Second", "Third"}) {
        officer.Do(ServerAction::PLAYER_NAME_SET, {{"playerName", name}});
        officer.Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
    }
    owner.Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
    EXPECT_EQ(Document(invitee).at("server").at("squadInvites").size(), 1u);
    EXPECT_EQ(invitee.Do(ServerAction::GUILD_INVITE_GET).size(), 1u);
}

// Each road into a squad answers its invitation: put out afterwards, the player has none to take him back in.
TEST_F(SquadActions, AnEntryByAnyRoadAnswersTheSquadsInvitation) {
    enum class Road { OwnJoin, Application };
    for (const Road road : {Road::OwnJoin, Road::Application}) {
        ProtocolPlayer owner = NewPlayer();
        ProtocolPlayer invitee = NewPlayer();
        const std::string squadId = Create(owner, road == Road::OwnJoin ? "Open" : "Closed", road == Road::OwnJoin);
        owner.Do(ServerAction::GUILD_INVITE, {{"recipientPlayerId", invitee.Id()}});
        if (road == Road::OwnJoin) {
            invitee.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        } else {
            invitee.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", ""}});
            owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", invitee.Id()}});
        }
        EXPECT_TRUE(invitee.Do(ServerAction::GUILD_INVITE_GET).empty());
        owner.Do(ServerAction::GUILD_EJECT, {{"memberId", invitee.Id()}});
        EXPECT_NE(invitee.StatusOf(ServerAction::GUILD_INVITE_ACCEPT, {{"guildId", squadId}}), 0);
        EXPECT_FALSE(Document(invitee).at("playerModel").contains("guildInfo"));
    }
}

TEST_F(SquadActions, RanksDecideWhoMayPromoteDemoteAndEject) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer officer = NewPlayer();
    ProtocolPlayer member = NewPlayer();
    ProtocolPlayer outsider = NewPlayer();
    ProtocolPlayer leaver = NewPlayer();
    const std::string squadId = Create(owner, "Ranks");
    officer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    member.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    leaver.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    owner.Do(ServerAction::GUILD_PROMOTE, {{"memberId", officer.Id()}});
    leaver.Do(ServerAction::GUILD_LEAVE);

    // A mate who has left, or risen to the actor's rank, since the actor's game last heard came first (2310).
    const std::tuple<ProtocolPlayer*, const char*, std::string, int32_t> cases[] = {
        {&member, ServerAction::GUILD_PROMOTE, member.Id(), 2309},
        {&member, ServerAction::GUILD_EJECT, officer.Id(), 2309},
        {&officer, ServerAction::GUILD_EJECT, owner.Id(), 2310},
        {&officer, ServerAction::GUILD_DEMOTE, officer.Id(), 2309},
        {&outsider, ServerAction::GUILD_EJECT, member.Id(), 2306},
        {&officer, ServerAction::GUILD_EJECT, outsider.Id(), 2315},
        {&officer, ServerAction::GUILD_EJECT, leaver.Id(), 2310},
        {&owner, ServerAction::GUILD_PROMOTE, leaver.Id(), 2310},
    };
    for (const auto& [actor, action, target, status] : cases) {
        EXPECT_EQ(actor->StatusOf(action, {{"memberId", target}}), status) << action << " by " << actor->Id();
    }

    officer.Do(ServerAction::GUILD_EJECT, {{"memberId", member.Id()}});
    member.Do(ServerAction::PLAYER_GET);
    ASSERT_EQ(member.Pushed().size(), 1u);
    EXPECT_EQ(member.Pushed()[0].at("notification").at("type"), "ejected");
    EXPECT_FALSE(member.Pushed()[0].at("notification").contains("playerId"));
    EXPECT_EQ(TypesOf(owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})),
              (std::vector<std::string>{"join", "join", "join", "promotion", "leave", "ejected"}));
}

// The member list tells each member's experience and his rating in every conflict he fought in.
// A member counts as active for a week after his last login; a resident, who takes his turns on the server's
// clock, always does. Every form of the squad says so: its own answer, the featured list and the leaderboard.
TEST_F(SquadActions, OnlyMembersWhoLoggedInWithinAWeekCountAsActive) {
    constexpr int64_t DAY = 24 * 3600;
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer away = NewPlayer();
    ProtocolPlayer lately = NewPlayer();
    const std::string squadId = Create(owner, "Wakers");
    for (ProtocolPlayer* member : {&away, &lately}) {
        member->Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    }
    server->WithWorld([&](World& world) {
        for (const auto& [member, daysAgo] : {std::pair{&away, 8}, std::pair{&lately, 6}}) {
            Json document = world.Player(member->Id());
            document["liveness"]["lastLoginTime"] = now - daysAgo * DAY;
            world.SavePlayer(member->Id(), document);
        }
        // A resident without a squad, whose login is the world's making, long ago.
        const std::string resident = ResidentIdOf("cass");
        Json document = world.Player(resident);
        document["liveness"]["lastLoginTime"] = now - 400 * DAY;
        world.SavePlayer(resident, document);
        world.AddMember(squadId, resident, SquadRank::Member, now);
    });

    const Json squad = owner.Do(ServerAction::GUILD_GET);
    EXPECT_EQ(squad.at("memberCount"), "4");
    EXPECT_EQ(squad.at("activeMemberCount"), "3");
    const Json featured = owner.Do(ServerAction::GUILD_LIST_OPEN);
    const auto listed = std::ranges::find_if(featured, [&](const Json& entry) { return entry.at("_id") == squadId; });
    ASSERT_NE(listed, featured.end());
    EXPECT_EQ(listed->at("activeMemberCount"), "3");
    const Json leaders = owner.Do(ServerAction::GUILD_LEADERBOARD_GET_LEADERS).at("surrounding");
    const auto ranked = std::ranges::find_if(leaders, [&](const Json& entry) { return entry.at("_id") == squadId; });
    ASSERT_NE(ranked, leaders.end());
    EXPECT_EQ(ranked->at("account").at("dravane").at("data").at("activeMemberCount"), "3");

    // A day on, the one who came six days ago is away too.
    now += DAY;
    EXPECT_EQ(NewPlayer().Do(ServerAction::GUILD_GET_PUBLIC, {{"guildId", squadId}}).at("activeMemberCount"), "2");
}

// Each row stands on the planet where the member's base stands, his own after his move too.
TEST_F(SquadActions, TheMemberListShowsEachMembersExperienceConflictRatingsAndPlanet) {
    ProtocolPlayer owner = NewPlayer();
    Create(owner, "Scorers");
    server->WithWorld([&](World& world) {
        Json document = world.Player(owner.Id());
        document["playerModel"]["inventory"]["storage"]["xp"]["amount"] = 40;
        document["playerModel"]["tournaments"]["conflictA"] = {{"uid", "conflictA"}, {"rating", 120}};
        document["playerModel"]["unlockedPlanets"] = {"planet2"};
        document["playerModel"]["relocationStarCount"] = battle_actions::FREE_RELOCATION;
        document["playerModel"]["map"]["buildings"].push_back(NavigationCenter());
        world.SavePlayer(owner.Id(), document);
    });
    Json member = owner.Do(ServerAction::GUILD_GET).at("members").at(0);
    EXPECT_EQ(member.at("xp"), "40");
    EXPECT_EQ(member.at("tournamentScores"), Json({{"conflictA", 120}}));
    EXPECT_EQ(member.at("planet"), "planet1");

    owner.Do(ServerAction::PLAYER_PLANET_RELOCATE, {{"planet", "planet2"}});
    EXPECT_EQ(owner.Do(ServerAction::GUILD_GET).at("members").at(0).at("planet"), "planet2");
}

// The squad's answer tells its place among the world's squads, and the best place that it has held.
TEST_F(SquadActions, ASquadKnowsItsPlaceOnTheLeaderboardAndTheBestThatItHeld) {
    ProtocolPlayer owner = NewPlayer();
    Create(owner, "Climbers");
    const auto setMedals = [&](int64_t medals) {
        server->WithWorld([&](World& world) {
            Json document = world.Player(owner.Id());
            document["scalars"]["attackRating"] = medals;
            world.SavePlayer(owner.Id(), document);
        });
    };
    const Json unknown = owner.Do(ServerAction::GUILD_GET);
    EXPECT_NE(unknown.at("rank"), "1") << "behind the residents' squads";
    setMedals(100000);
    EXPECT_EQ(owner.Do(ServerAction::GUILD_GET).at("rank"), "1");
    setMedals(0);
    const Json fallen = owner.Do(ServerAction::GUILD_GET);
    EXPECT_EQ(fallen.at("rank"), unknown.at("rank"));
    EXPECT_EQ(fallen.at("highestRankAchieved"), "1");
}

// A troop request waits the throttle's minutes after the last one, less what the player's active perks take off, as
// the game times it. One within its wait is refused with the status that the game knows and keeps nothing; one that
// pays to skip the wait, or comes once it is over, is taken and starts the wait again.
TEST_F(SquadActions, ATroopRequestWithinItsWaitIsRefusedAndKeepsNothing) {
    constexpr int64_t WAIT = 20 * 60;
    constexpr int64_t PERK_DISCOUNT = 300;
    // A perk of the sample content that shortens the wait instead of raising credits.
    JsonDocument sheets = JsonDocument::parse(Files::Read(PackedContentFolder() + "/server/sheets.json").value());
    for (JsonDocument& effect : sheets.at("PerkEffects")) {
        if (effect.at("uid") == "perkEffect_creditGen1") {
            effect = {{"uid", "perkEffect_creditGen1"},
                      {"type", "troopRequestTime"},
                      {"building", "squad"},
                      {"troopRequestTimeDiscount", std::to_string(PERK_DISCOUNT)}};
        }
    }
    std::filesystem::create_directories(contentCopy.Path() + "/server");
    Files::WriteAtomically(contentCopy.Path() + "/server/sheets.json", sheets.dump());
    std::filesystem::create_directory_symlink(PackedContentFolder() + "/cdn", contentCopy.Path() + "/cdn");
    contentFolder = contentCopy.Path();
    StartServer();

    ProtocolPlayer asker = NewPlayer();
    ProtocolPlayer giver = NewPlayer();
    Equip(asker, 0);
    giver.Do(ServerAction::GUILD_JOIN, {{"guildId", Create(asker, "Askers")}});
    const auto request = [&](bool pays) {
        return asker.StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", pays}, {"message", "help"}});
    };
    const auto requests = [&] {
        const JsonDocument feed =
            giver.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
        return std::ranges::count(TypesOf(feed), std::string("troopRequest"));
    };
    const auto askedAt = [&] { return Document(asker).value("lastTroopRequestTime", int64_t{0}); };
    // All but the server's own notes, such as when it last saw the player.
    const auto saved = [&] {
        JsonDocument document = Document(asker);
        document.erase("server");
        return document;
    };

    EXPECT_EQ(request(false), 0);
    int64_t asked = now;
    EXPECT_EQ(askedAt(), asked);
    now += WAIT - 1;
    const JsonDocument before = saved();
    EXPECT_EQ(request(false), 2320);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(requests(), 1);
    now += 1;
    EXPECT_EQ(request(false), 0);
    EXPECT_EQ(askedAt(), now);
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(request(true), 0);
    EXPECT_EQ(requests(), 3);

    // With the perk active, the wait is shorter by its discount.
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(asker.Id());
        document["playerModel"]["perksInfo"]["perks"]["activatedPerks"] = JsonDocument::array(
            {{{"perkId", "perk_creditGen1"}, {"startTime", now - 60}, {"endTime", now + 2 * WAIT}}});
        world.SavePlayer(asker.Id(), document);
    });
    asked = now;
    now += WAIT - PERK_DISCOUNT - 1;
    EXPECT_EQ(request(false), 2320);
    EXPECT_EQ(askedAt(), asked);
    now += 1;
    EXPECT_EQ(request(false), 0);
    EXPECT_EQ(requests(), 4);
}

TEST_F(SquadActions, DonatedTroopsMoveOnlyWhenTheWholeDonationFits) {
    ProtocolPlayer asker = NewPlayer();
    ProtocolPlayer giver = NewPlayer();
    Equip(asker, 0);
    Equip(giver, 10);
    const std::string squadId = Create(asker, "Givers");
    giver.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    asker.Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "help"}});
    const Json feed = giver.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    const Json request = feed.back();
    ASSERT_EQ(request.at("type"), "troopRequest");
    const std::string requestId = request.at("id");
    EXPECT_EQ(request.at("data").at("troopDonationLimit"), 4);

    const auto donate = [&](const Json& troops) {
        return giver.StatusOf(ServerAction::GUILD_TROOPS_DONATE,
                              {{"recipientId", asker.Id()}, {"requestId", requestId}, {"troopsDonated", troops}});
    };
    EXPECT_EQ(donate({{"empireRifleman1", 5}}), 2319);  // above the limit of one giver
    EXPECT_EQ(donate({{"empireRifleman1", -1}}), 2318);
    EXPECT_EQ(donate({{"empireHeavy9", 1}}), 2318);
    // The other side's troops, however they came into his storage, are not his squad's to meet.
    server->WithWorld([&](World& world) {
        Json document = world.Player(giver.Id());
        document["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["rovuzRifleman1"] = {{"amount", 2},
                                                                                                    {"capacity", -1}};
        world.SavePlayer(giver.Id(), document);
    });
    EXPECT_EQ(donate({{"rovuzRifleman1", 1}}), 701);
    EXPECT_FALSE(Document(asker).at("playerModel").at("donatedTroops").contains("empireRifleman1"));

    const Json answer =
        giver.Do(ServerAction::GUILD_TROOPS_DONATE,
                 {{"recipientId", asker.Id()}, {"requestId", requestId}, {"troopsDonated", {{"empireRifleman1", 3}}}});
    EXPECT_EQ(answer.at("troopsDonated"), (Json{{"empireRifleman1", 3}}));
    EXPECT_EQ(answer.at("troopDonationProgress").at("donationCount"), 3);
    // The squad's member list counts what each gave and received.
    const Json squad = asker.Do(ServerAction::GUILD_GET);
    for (const Json& member : squad.at("members")) {
        const bool isGiver = member.at("playerId") == giver.Id();
        EXPECT_EQ(member.at("troopsDonated"), isGiver ? "3" : "0");
        EXPECT_EQ(member.at("troopsReceived"), isGiver ? "0" : "3");
    }
    EXPECT_EQ(Document(asker).at("playerModel").at("donatedTroops").at("empireRifleman1").at(giver.Id()), 3);
    EXPECT_EQ(Document(giver)
                  .at("playerModel")
                  .at("inventory")
                  .at("subStorage")
                  .at("troop")
                  .at("storage")
                  .at("empireRifleman1")
                  .at("amount"),
              7);
    EXPECT_EQ(donate({{"empireRifleman1", 2}}), 2319);  // 3 and 2 are above the limit together
    // And stay so once a busy feed has let the gift's own message go, as it does an hour on, once no running game has
    // still to bring it: the request keeps what each gave.
    now += 3600;
    server->WithWorld([&](World& world) {
        for (size_t line = 0; line <= World::FEED_LENGTH; ++line) {
            squads::Post(world, squadId, "chat", asker.Id(), now, Json::object(), "busy");
        }
    });
    EXPECT_EQ(donate({{"empireRifleman1", 2}}), 2319);
    EXPECT_EQ(donate({{"empireRifleman1", 1}}), 0);
}

// A mate's game keeps the last request of each member that it has heard of on show, with its button to give, however
// far the feed has moved on since, and hears of a newer one only at its next poll: the request stays answerable until
// two newer ones of his have come, or he leaves.
TEST_F(SquadActions, AMembersLastTroopRequestStaysAnswerableAsTheFeedMovesOn) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer asker = NewPlayer();
    ProtocolPlayer giver = NewPlayer();
    Equip(asker, 0);
    Equip(giver, 10);
    const std::string squadId = Create(owner, "Keepers");
    asker.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    giver.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    const auto ask = [&] {
        asker.Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", true}, {"message", "help"}});
        const Json request =
            giver.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}}).back();
        EXPECT_EQ(request.at("type"), "troopRequest");
        return request.at("id").get<std::string>();
    };
    // An hour after the games' last polls, which no longer hold the feed for them.
    const auto chatter = [&] {
        server->WithWorld([&](World& world) {
            for (size_t line = 0; line < World::FEED_LENGTH + 10; ++line) {
                squads::Post(world, squadId, "chat", giver.Id(), now + 3600, Json::object(), Concat("line ", line));
            }
        });
    };
    const auto give = [&](const std::string& requestId) {
        return giver.StatusOf(
            ServerAction::GUILD_TROOPS_DONATE,
            {{"recipientId", asker.Id()}, {"requestId", requestId}, {"troopsDonated", {{"empireRifleman1", 1}}}});
    };
    const std::string first = ask();
    chatter();
    EXPECT_EQ(give(first), 0);

    const std::string second = ask();
    chatter();
    EXPECT_EQ(give(first), 0);  // to a game that has not polled since the second came
    EXPECT_EQ(give(second), 0);
    const std::string third = ask();
    chatter();
    EXPECT_EQ(give(third), 0);
    EXPECT_NE(give(first), 0);  // let go with the rest

    asker.Do(ServerAction::GUILD_LEAVE);
    chatter();
    size_t kept = 0;
    server->WithWorld([&](World& world) { kept = world.MessagesSince(squadId, giver.Id(), 0, 1'000).size(); });
    EXPECT_EQ(kept, World::FEED_LENGTH);
}

// The donation that completes the track earns its reputation only up to the room that the giver's squad building
// leaves him, as the game adds it: one of the first level holds 10.
TEST_F(SquadActions, TheDonationTracksReputationFillsOnlyTheGiversRoom) {
    ProtocolPlayer asker = NewPlayer();
    ProtocolPlayer giver = NewPlayer();
    Equip(asker, 0);
    Equip(giver, 10);
    server->WithWorld([&](World& world) {
        Json document = world.Player(giver.Id());
        document["playerModel"]["troopDonationProgress"] = {{"donationCount", 8}};
        document["playerModel"]["inventory"]["storage"]["reputation"] = {{"amount", 3}, {"capacity", 10}};
        world.SavePlayer(giver.Id(), document);
    });
    giver.Do(ServerAction::GUILD_JOIN, {{"guildId", Create(asker, "Earners")}});
    asker.Do(ServerAction::GUILD_TROOPS_REQUEST, {{"payToSkip", false}, {"message", "help"}});
    const Json request =
        giver.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}}).back();
    ASSERT_EQ(request.at("type"), "troopRequest");
    const Json answer = giver.Do(
        ServerAction::GUILD_TROOPS_DONATE,
        {{"recipientId", asker.Id()}, {"requestId", request.at("id")}, {"troopsDonated", {{"empireRifleman1", 2}}}});
    EXPECT_EQ(answer.at("reputationAwarded"), true);
    EXPECT_EQ(answer.at("troopDonationProgress").at("donationCount"), 10);
    EXPECT_EQ(Document(giver).at("playerModel").at("inventory").at("storage").at("reputation").at("amount"), 10);
    EXPECT_EQ(giver.Do(ServerAction::PLAYER_LOGIN, {{"playerId", giver.Id()}})
                  .at("playerModel")
                  .at("inventory")
                  .at("storage")
                  .at("reputation")
                  .at("amount"),
              10);
}

TEST_F(SquadActions, TheChatKeyAndTheHubAreForTheSquadsMembersOnly) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer mate = NewPlayer();
    ProtocolPlayer stranger = NewPlayer();
    const std::string squadId = Create(owner, "Talkers");
    mate.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    const std::string key =
        owner.Do(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}).at("chatMessageEncryptionKey");
    EXPECT_TRUE(Contains(std::vector<size_t>{16, 24, 32}, Text::FromBase64(key).value_or("").size()));
    EXPECT_EQ(stranger.StatusOf(ServerAction::GUILD_GET_CHAT_KEY, {{"guildId", squadId}}), 2306);

    const std::string channel = ProtocolPlayer::ChatIdOf(squadId);
    const Json subscribe = {{"subscribe", {{{"channel", channel}, {"history", 50}}}}};
    EXPECT_EQ(stranger.Chat(subscribe).at("subscribed").at(channel), false);
    const Json joined = owner.Chat(subscribe);
    EXPECT_EQ(joined.at("subscribed").at(channel), true);
    EXPECT_EQ(joined.at("channels").at(channel).at("messages").size(), 0u);

    // Published, it comes back to its sender and reaches the other member, sealed as it was.
    const Json sent = owner.Chat({{"publish", {{{"channel", channel}, {"message", "sealed-1"}}}},
                                  {"since", {{channel, joined.at("channels").at(channel).at("next")}}}});
    const Json& echo = sent.at("channels").at(channel).at("messages");
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0].at("message"), "sealed-1");
    EXPECT_EQ(echo[0].at("sender"), owner.ChatUserId());
    stranger.Chat({{"publish", {{{"channel", channel}, {"message", "intruder"}}}}});
    const Json heard = mate.Chat(subscribe).at("channels").at(channel).at("messages");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].at("sender"), owner.ChatUserId());

    // A channel keeps its last fifty lines.
    for (int line = 0; line < 60; ++line) {
        owner.Chat({{"publish", {{{"channel", channel}, {"message", Concat("line", line)}}}}});
    }
    const Json history = mate.Chat(subscribe).at("channels").at(channel).at("messages");
    ASSERT_EQ(history.size(), 50u);
    EXPECT_EQ(history.back().at("message"), "line59");
}

TEST_F(SquadActions, TheHubRefusesATokenOfNobodyAndAnotherPlayersName) {
    ProtocolPlayer owner = NewPlayer();
    Create(owner, "Guarded");
    const auto post = [&](const std::string& token, const Json& body) {
        return server->Handle({"POST", "http://localhost/kelvos/chat", {{"X-Player-Token", token}}, body.dump()})
            .status;
    };
    EXPECT_EQ(post(owner.Token(), {{"userId", owner.ChatUserId()}}), 200);
    EXPECT_EQ(post(owner.Token() + "x", {{"userId", owner.ChatUserId()}}), 401);
    EXPECT_EQ(post(owner.Token(), {{"userId", ProtocolPlayer::ChatIdOf("somebody")}}), 401);
    EXPECT_EQ(post(owner.Token(), {{"userId", owner.ChatUserId()}, {"publish", "everything"}}), 400);
    EXPECT_EQ(logLines.size(), 3u);
}

TEST_F(SquadActions, TheLoginTellsOfTheSquadThePerksAndTheDonationTrack) {
    ProtocolPlayer owner = NewPlayer();
    const std::string squadId = Create(owner, "Loggers");
    const Json model = owner.Do(ServerAction::PLAYER_LOGIN, {{"playerId", owner.Id()}}).at("playerModel");
    EXPECT_EQ(model.at("guildInfo").at("guildId"), squadId);
    EXPECT_EQ(model.at("guildInfo").at("guildName"), "Loggers");
    EXPECT_TRUE(model.at("perksInfo").at("perks").at("activatedPerks").is_array());
    EXPECT_EQ(model.at("troopDonationProgress").at("donationCount"), 0);
}

// A shared battle tells the feed what its row shows, from the sharer's side of a battle of his own log; one that the
// server recorded for its own content bears that content's version. Its record is then the squad's to watch.
TEST_F(SquadActions, ASharedBattleCarriesWhatItsRowShowsAndItsRecordIsTheSquadsToWatch) {
    ProtocolPlayer sharer = NewPlayer();
    ProtocolPlayer mate = NewPlayer();
    ProtocolPlayer raider = NewPlayer("rovuz");
    mate.Do(ServerAction::GUILD_JOIN, {{"guildId", Create(sharer, "Watchers")}});
    server->WithWorld([&](World& world) {
        Json document = world.Player(sharer.Id());
        document["playerModel"]["battleLogs"].push_back(
            {{"battleId", "raid-1"},
             {"attacker", {{"playerId", raider.Id()}, {"name", "Raider"}, {"faction", "rovuz"}}},
             {"defender", {{"playerId", sharer.Id()}, {"name", "Keeper"}, {"faction", "empire"}}},
             {"stars", 2},
             {"baseDamagePercent", 61}});
        document["playerModel"]["battleLogs"].back()["defender"]["defenseRatingDelta"] = -20;
        world.SavePlayer(sharer.Id(), document);
        world.SaveReplay(sharer.Id(), "raid-1", {{"replayData", {{"simSeedA", 1}}}});
    });

    EXPECT_EQ(sharer.StatusOf(ServerAction::GUILD_BATTLE_SHARE, {{"battleId", "not-his"}, {"message", ""}}), 701);
    sharer.Do(ServerAction::GUILD_BATTLE_SHARE, {{"battleId", "raid-1"}, {"message", "held+them"}});
    const Json feed = mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    const auto shared = std::ranges::find_if(feed, [](const Json& entry) { return entry.at("type") == "shareBattle"; });
    ASSERT_NE(shared, feed.end());
    const Json manifest = Json::parse(*Files::Read(PackedContentFolder() + "/cdn/manifest.json"));
    EXPECT_EQ(shared->at("data"),
              (Json{{"battleId", "raid-1"},
                    {"battleVersion", BattleRecord::BATTLE_VERSION},
                    {"cmsVersion", std::to_string(manifest["paths"]["patches/base.json"]["v"].get<int64_t>())},
                    {"type", "defense"},
                    {"battleScoreDelta", -20},
                    {"damagePercent", 61},
                    {"stars", 2},
                    {"opponentId", raider.Id()},
                    {"opponentName", "Raider"},
                    {"opponentFaction", "rovuz"},
                    {"faction", "empire"}}));
    EXPECT_EQ(shared->at("message"), "held+them");

    const Json replay = {{"battleId", "raid-1"}, {"participantId", sharer.Id()}};
    EXPECT_EQ(mate.Do(ServerAction::PLAYER_BATTLE_REPLAY_GET, replay).at("replayData").at("simSeedA"), 1);
    EXPECT_EQ(raider.StatusOf(ServerAction::PLAYER_BATTLE_REPLAY_GET, replay), 2110) << "not of his squad";
}

// The sharer keeps a shared battle's record for his mates while the share can stand in their feeds, though his log
// has let the battle go, even after he has left; once the feeds have moved past it, his next save lets the record go.
TEST_F(SquadActions, ASharedBattlesRecordStaysForAsLongAsAFeedCanShowTheShare) {
    ProtocolPlayer sharer = NewPlayer();
    ProtocolPlayer mate = NewPlayer();
    const std::string squadId = Create(mate, "Watchers");
    sharer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
    const auto saveLog = [&](const Json& log) {
        server->WithWorld([&](World& world) {
            Json document = world.Player(sharer.Id());
            document["playerModel"]["battleLogs"] = log;
            world.SavePlayer(sharer.Id(), document);
        });
    };
    saveLog(Json::array({{{"battleId", "raid-1"},
                          {"attacker", {{"playerId", sharer.Id()}, {"name", "Raider"}, {"faction", "empire"}}},
                          {"defender", {{"playerId", "someone"}, {"name", "Keeper"}, {"faction", "rovuz"}}}}}));
    server->WithWorld(
        [&](World& world) { world.SaveReplay(sharer.Id(), "raid-1", {{"replayData", {{"simSeedA", 1}}}}); });
    sharer.Do(ServerAction::GUILD_BATTLE_SHARE, {{"battleId", "raid-1"}, {"message", ""}});
    saveLog(Json::array());
    sharer.Do(ServerAction::GUILD_LEAVE);
    const Json replay = {{"battleId", "raid-1"}, {"participantId", "someone"}};
    EXPECT_EQ(mate.StatusOf(ServerAction::PLAYER_BATTLE_REPLAY_GET, replay), 0);

    // A feed shows its newest rows, and gifts of troops and investments in perks add none of their own.
    const auto post = [&](const char* type, size_t count) {
        server->WithWorld([&](World& world) {
            for (size_t message = 0; message < count; ++message) {
                world.PostMessage({.squadId = squadId, .type = type, .senderId = mate.Id(), .time = now});
            }
        });
    };
    post("troopDonation", World::FEED_LENGTH);
    post("perkInvest", World::FEED_LENGTH);
    EXPECT_EQ(mate.StatusOf(ServerAction::PLAYER_BATTLE_REPLAY_GET, replay), 0);
    // An outsider who comes and goes again and again adds two rows' worth, however often.
    ProtocolPlayer outsider = NewPlayer();
    for (size_t time = 0; time < World::FEED_LENGTH; ++time) {
        outsider.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        outsider.Do(ServerAction::GUILD_LEAVE);
    }
    EXPECT_EQ(mate.StatusOf(ServerAction::PLAYER_BATTLE_REPLAY_GET, replay), 0);
    server->WithWorld([&](World& world) {
        for (size_t joiner = 0; joiner < World::FEED_LENGTH; ++joiner) {
            world.PostMessage({.squadId = squadId, .type = "join", .senderId = Concat("joiner-", joiner), .time = now});
        }
    });
    EXPECT_EQ(mate.StatusOf(ServerAction::PLAYER_BATTLE_REPLAY_GET, replay), 2110);
    saveLog(Json::array());
    server->WithWorld([&](World& world) { EXPECT_TRUE(world.ReplayIds(sharer.Id()).empty()); });
}

// A batch whose answer was lost goes again with the same tokens. Each command is applied once and answered as the
// first time, also one that changes only the squad's records and none of the sender's own.
TEST_F(SquadActions, ABatchSentAgainIsAppliedOnceAndAnsweredAsTheFirstTime) {
    ProtocolPlayer owner = NewPlayer();
    ProtocolPlayer officer = NewPlayer();
    ProtocolPlayer ejected = NewPlayer();
    ProtocolPlayer accepted = NewPlayer();
    ProtocolPlayer declined = NewPlayer();
    const std::string squadId = Create(owner, "Echo", false);
    for (ProtocolPlayer* applicant : {&officer, &ejected, &accepted, &declined}) {
        applicant->Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", ""}});
    }
    owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", officer.Id()}});
    owner.Do(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", ejected.Id()}});
    server->WithWorld([&](World& world) {
        Json document = world.Player(owner.Id());
        document["playerModel"]["battleLogs"].push_back(
            {{"battleId", "raid-1"},
             {"attacker", {{"playerId", "someone"}, {"name", "Raider"}, {"faction", "rovuz"}}},
             {"defender", {{"playerId", owner.Id()}, {"name", "Keeper"}, {"faction", "empire"}}},
             {"stars", 1}});
        world.SavePlayer(owner.Id(), document);
    });

    const std::vector<Json> batch = {
        owner.Command(ServerAction::GUILD_PROMOTE, {{"memberId", officer.Id()}}),
        owner.Command(ServerAction::GUILD_EJECT, {{"memberId", ejected.Id()}}),
        owner.Command(ServerAction::GUILD_JOIN_ACCEPT, {{"memberId", accepted.Id()}}),
        owner.Command(ServerAction::GUILD_JOIN_REJECT, {{"memberId", declined.Id()}}),
        owner.Command(ServerAction::GUILD_BATTLE_SHARE, {{"battleId", "raid-1"}, {"message", ""}}),
    };
    const Json first = owner.Post(batch);
    const Json again = owner.Post(batch);
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < batch.size(); ++i) {
        EXPECT_EQ(first[i].at("status"), 0) << batch[i].at("action");
        EXPECT_EQ(again[i].at("status"), first[i].at("status")) << batch[i].at("action");
        EXPECT_EQ(again[i].at("result"), first[i].at("result")) << batch[i].at("action");
    }

    std::map<std::string, bool> officers;
    const Json squad = owner.Do(ServerAction::GUILD_GET);
    for (const Json& member : squad.at("members")) {
        officers[member.at("playerId")] = member.at("isOfficer");
    }
    EXPECT_EQ(officers,
              (std::map<std::string, bool>{{owner.Id(), false}, {officer.Id(), true}, {accepted.Id(), false}}));
    const std::vector<std::string> types =
        TypesOf(owner.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}}));
    for (const char* type : {"promotion", "ejected", "shareBattle"}) {
        EXPECT_EQ(std::ranges::count(types, type), 1) << type;
    }
}

}  // namespace
}  // namespace kelvos::server
