/*
 * Exercises the squad chat, from the sealing of one line up to a whole adapter, against a chat
 * service that lives in memory. The fixture puts a fake kit in the place of the platform's, so
 * outgoing lines run from the adapter through its queue, its timer and the wrapper into lists of
 * the fake client. Incoming lines are sealed by a test, handed to the wrapper's callback and come
 * back in a list that the adapter fills. The fake reports nothing by itself: tests call the
 * wrapper's callbacks and run the frames that move the queue.
 */
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/squads/ChatServerAdapter.h"
#include "game/squads/ProfanityController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/chat/ChatCryptographyUtils.h"
#include "game/squads/chat/ChatTimeConversionUtils.h"
#include "game/squads/chat/ChatWrapper.h"
#include "game/squads/chat/SwearFilter.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "runtime/base/MultiPatternMatcher.h"
#include "runtime/kits/IChat.h"
#include "runtime/kits/Kits.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"
#include "support/SignedIn.h"

namespace kelvos {
namespace {

// Keys are handed over as Base64 text. Its 24 characters with two padding signs hold 24 / 4 * 3 -
// 2 = 16 bytes.
constexpr const char* KEY = "AAXJHhBBTgyDSWcUGS6IDw==";  // 16 bytes
// As long as KEY, so a failure to open with it comes from the wrong content and not from a refused
// key size.
constexpr const char* OTHER_KEY = "DwAODQwLCgkIBwYFBAMCAQ==";

// A chat service that does what it is told when the test says so.
class FakeChatClient final : public Object, public virtual kits::IChatClient {
public:
    // The listener is only remembered. Nothing here calls it, so a test that wants a callback has
    // to call the wrapper itself.
    explicit FakeChatClient(kits::IChatClientListener* listener) : listener(listener) {}

    void SetRegion(const std::string& newRegion) override { region = newRegion; }
    // Accepts at once and leaves the state as it is, so a client goes on as Connecting until a
    // test assigns another state. The two strings are dropped; the auth values are kept for the
    // test to read.
    bool Connect(const std::string&, const std::string&, const kits::ChatAuthValues& newAuth) override {
        auth = newAuth;
        return true;
    }
    void Service() override { ++steps; }
    void Disconnect() override { state = kits::ChatClientState::Disconnected; }
    kits::ChatClientState State() const override { return state; }
    // Adds one entry for each channel and keeps repeats, so a channel joined twice shows in the
    // size of the list.
    bool Subscribe(const std::vector<std::string>& channels, int32_t history) override {
        for (const std::string& channel : channels) {
            subscribed.emplace_back(channel, history);
        }
        return true;
    }
    // Keeps the message just as it was sent, still sealed, so that a test can open it with the key
    // or play it back as the service's echo.
    bool PublishMessage(const std::string& channel, const std::string& message) override {
        published.emplace_back(channel, message);
        return true;
    }
    void SendNow() override {}

    Weak<kits::IChatClientListener> listener;
    kits::ChatClientState state = kits::ChatClientState::Connecting;
    std::string region;
    kits::ChatAuthValues auth;
    // Counts the calls of Service(), which show that the frames keep the client running.
    int steps = 0;
    std::vector<std::pair<std::string, int32_t>> subscribed;
    std::vector<std::pair<std::string, std::string>> published;
};

class FakeChatKit final : public Object, public virtual kits::IChatKit {
public:
    // The list holds a reference to the client, so the plain pointer that is returned stays valid
    // as long as the kit does. The newest client is last, and Client() relies on that.
    kits::IChatClient* NewClient(kits::IChatClientListener* listener, kits::ChatTransport) override {
        clients.emplace_back(New<FakeChatClient>(listener));
        return clients.back();
    }

    std::vector<Ref<FakeChatClient>> clients;
};

class SquadChat : public CoreFixture {
protected:
    // Large enough for the ages in the tests to be taken off without falling below zero in an
    // unsigned number: the longest, 172,800, leaves 827,200.
    static constexpr uint32_t NOW = 1'000'000;

    SquadChat() {
        CurrentPlayer* player = SignInOverSampleData(NOW);
        player->SetPlayerName("Me");
        // A line stamped before NOW - 100 is older than the login. EachLineShowsOnceByItsEnvelope
        // uses NOW - 500 for one of the player's own lines from an earlier session.
        player->LoginTime = NOW - 100;
        New<LeaderboardController>();
        // kit already holds its object here, because member initialisers run before the
        // constructor's body.
        kits::Chat = kit;
    }

    // The kit pointer is global and the fake belongs to the fixture, so it must not outlive the
    // test. The constants are cleared because a test here changes one of them.
    ~SquadChat() override {
        kits::Chat = nullptr;
        GameConstants::Clear();
    }

    // Connected and subscribed to the squad's channel, with its key.
    ChatServerAdapter* ConnectedAdapter() {
        // Connecting comes first, since Client() needs a client that the kit has made. Key,
        // callback and session follow, and then the service's part is played by hand: the state is
        // assigned and OnConnected is called.
        auto* adapter = New<ChatServerAdapter>();
        adapter->Connect("app", "1.0", 50, 0.1f, "me");
        // The sample content ships no word list to a test.
        log.Take("words");
        log.Take("chat is not filtered");
        adapter->SetMessageEncryptionKey(KEY);
        // The messages are put into received as references, so that they are still there to be
        // checked after the callback has returned.
        adapter->Enable(Bind(adapter, [this](const std::vector<SquadMsg*>& messages) {
            for (SquadMsg* message : messages) {
                received.emplace_back(message);
            }
        }));
        adapter->StartSession(ChatType::Alliance, "squad1");
        Client().state = kits::ChatClientState::ConnectedToFrontEnd;
        adapter->Wrapper()->OnConnected();
        return adapter;
    }

    // The client made last, so a test that connects a second time sees the new connection. One
    // must exist already, for back() on an empty list is undefined.
    FakeChatClient& Client() { return *kit->clients.back(); }

    // Builds a line as another player's game would send it, sealed with KEY. Name and text go into
    // the JSON unescaped, so they must hold no quote or backslash. Each call gives a new envelope,
    // even for the same words.
    static std::string Line(const std::string& name, const std::string& text, uint32_t time) {
        return ChatCryptographyUtils::GetEncryptedMessageWithIV(
            Concat(R"({"userName":")", name, R"(","text":")", text, R"(","timestamp":")", time, R"("})"), KEY);
    }

    // Hands all lines over as one batch on the selected channel. A session must have been started,
    // because the channel's name is dereferenced. The two lists grow together: the wrapper pairs
    // them and refuses lists of different length.
    void Hear(ChatServerAdapter* adapter, const std::vector<std::pair<std::string, std::string>>& lines) {
        std::vector<std::string> senders;
        std::vector<Cookie> messages;
        for (const auto& [sender, envelope] : lines) {
            // The chat knows a player by the hash of his id, so the plain id from the test is
            // hashed before it goes in.
            senders.push_back(ChatCryptographyUtils::GetSHA256Hash(sender));
            messages.emplace_back(envelope);
        }
        adapter->Wrapper()->OnGetMessages(*adapter->Wrapper()->SelectedChannelName(), senders, messages);
    }

    Ref<FakeChatKit> kit = New<FakeChatKit>();
    std::vector<Ref<SquadMsg>> received;
};

TEST_F(SquadChat, ALineTravelsSealedInItsEnvelopeAndOpensOnlyWithItsKey) {
    const std::string line = R"({"userName":"Me","text":"hi there","timestamp":"50000"})";
    const std::string first = ChatCryptographyUtils::GetEncryptedMessageWithIV(line, KEY);
    const std::string second = ChatCryptographyUtils::GetEncryptedMessageWithIV(line, KEY);
    // The same text under the same key gives two envelopes, as each carries its own iv. Both open
    // to the same line below.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.starts_with(R"({"msg":")"));
    EXPECT_NE(first.find(R"(","iv":")"), std::string::npos);
    EXPECT_EQ(ChatCryptographyUtils::DecryptMessageWithIV(first, KEY), line);
    EXPECT_EQ(ChatCryptographyUtils::DecryptMessageWithIV(second, KEY), line);

    // What a wrong key yields can differ with the iv: nothing at all, or garbage. So the test asks
    // only that no JSON object comes out, and takes the log line without checking that there was
    // one.
    const std::string other = ChatCryptographyUtils::DecryptMessageWithIV(first, OTHER_KEY);
    EXPECT_FALSE(other.starts_with('{'));
    log.Take("Failed to decrypt messageAndIV");
}

TEST_F(SquadChat, BadEnvelopesAndKeysGiveNothingAndSayWhy) {
    // Each row stops at another point: no iv, an empty msg, no JSON, a character outside Base64, a
    // key of 23 characters and an empty envelope. Each must give an empty string and exactly one
    // log line with its reason.
    const std::tuple<std::string, std::string, const char*> cases[] = {
        {R"({"msg":"AAAA"})", KEY, "Failed to decrypt message: "},
        {R"({"iv":"AAAA","msg":""})", KEY, "Failed to decrypt message: "},
        {"not json at all", KEY, "Failed to decrypt message: "},
        {R"({"msg":"A*A=","iv":"AAAAAAAAAAAAAAAAAAAAAA=="})", KEY, "Convert failed for non Base64 string"},
        {R"({"msg":"AAAAAAAAAAAAAAAAAAAAAA==","iv":"AAAAAAAAAAAAAAAAAAAAAA=="})", std::string(KEY).substr(1),
         "Convert failed for non Base64 string"},
        {"", KEY, "messageAndIV is empty"},
    };
    for (const auto& [envelope, key, why] : cases) {
        EXPECT_EQ(ChatCryptographyUtils::DecryptMessageWithIV(envelope, key), "") << envelope;
        EXPECT_EQ(log.Take(why), 1) << envelope;
    }
}

TEST_F(SquadChat, AFailedEncryptionKeepsTheLineOutOfTheLog) {
    // Base64 of 15 bytes: no size that the cipher takes.
    EXPECT_EQ(ChatCryptographyUtils::GetEncryptedMessageWithIV("my secret plans", "AAXJHhBBTgyDSWcUGS6I"), "");
    // Exactly one line is in the log, so looking through that one is enough to show that the text
    // is nowhere. Below, nothing stands between "message: " and ", error: ", where the text could
    // have been.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Failed to encrypt message: , error: "), std::string::npos);
    EXPECT_EQ(log.Lines()[0].find("secret"), std::string::npos);
    log.Take("Failed to encrypt");
    // Without its first character the key has 23, which is no multiple of four, so it fails as
    // Base64 before its size counts.
    EXPECT_EQ(ChatCryptographyUtils::GetEncryptedMessageWithIV("x", std::string(KEY).substr(1)), "");
    EXPECT_EQ(log.Take("not Base64"), 1);
}

TEST_F(SquadChat, TheChatIdsAreTheHashesOfTheIds) {
    const std::string id = ChatCryptographyUtils::GetSHA256Hash("me");
    // SHA-256 gives 32 bytes. Base64 turns them into 11 groups of four characters, which makes 44,
    // and the last group holds only two bytes, hence the single '=' at the end.
    EXPECT_EQ(id.size(), 44u);
    EXPECT_TRUE(id.ends_with('='));
    EXPECT_EQ(id, ChatCryptographyUtils::GetSHA256Hash("me"));
    EXPECT_NE(id, ChatCryptographyUtils::GetSHA256Hash("you"));
}

TEST_F(SquadChat, TheSwearFilterMasksWholeTokens) {
    auto* filter = New<SwearFilter>(std::vector<std::string>{"darn", "Heck"}, "**** ", Service::Logger);
    log.Take("censored words");
    // A hit anywhere in a token masks the whole token, and punctuation inside it does not hide the
    // word. The mask brings its own space, which stays between tokens but is gone at the end of
    // the line. A line without a hit keeps even its double spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"all  clean", "all  clean"},
        {"undarned", "****"},
        {"DARN it", "**** it"},
        {"d.a!r?n", "****"},
        {"so darn", "so ****"},
        // A listed word with capitals never matches: only the tokens are lower-cased.
        {"heck", "heck"},
        {"äpfel DÄRN darn", "äpfel DÄRN ****"},
    };
    for (const auto& [text, filtered] : cases) {
        EXPECT_EQ(filter->Filter(text), filtered) << text;
    }
    EXPECT_EQ(filter->Filter(""), "");
    EXPECT_EQ(log.Take("nothing to filter"), 1);
    // Without its trie the filter lets the line through unchanged and says so in the log, so chat
    // goes on unfiltered instead of stopping.
    filter->ResetTrie();
    EXPECT_EQ(filter->Filter("darn"), "darn");
    EXPECT_EQ(log.Take("Trie is null"), 1);
}

TEST_F(SquadChat, TheMatcherFindsOverlappingWords) {
    MultiPatternMatcher matcher;
    for (const char* word : {"he", "she", "his", "hers"}) {
        matcher.Add(word);
    }
    EXPECT_FALSE(matcher.ContainsAny("ushers"));  // not built yet
    matcher.Build();
    // Each pair is the position just behind the match and the index of the word in the order of
    // adding. In "ushers" both "she" (1) and "he" (0) end at 4, the longer one first, and "hers"
    // (3) ends at 6.
    EXPECT_EQ(matcher.FindAll("ushers"), (std::vector<std::pair<size_t, size_t>>{{4, 1}, {4, 0}, {6, 3}}));
    EXPECT_FALSE(matcher.ContainsAny("hxs"));
}

TEST_F(SquadChat, NamesAreRefusedByLooseStrictAndReservedWords) {
    // The three rows act differently: "darn" is refused anywhere in a name, "mist" only as the
    // whole name, and "admin" anywhere, but only when reserved words are asked for. The table is
    // loaded before the controller is made, so that it has its words.
    LoadSampleData({{"Profanity", "uid,words:list\nen,Darn\nde,mist\nreserved,Admin"}});
    auto* profanity = New<ProfanityController>();
    // Each row is the text, whether reserved words count, and whether the name is valid. Case,
    // separators and spaces do not hide a word. The last row has a zero-width joiner between two
    // emoji, which is allowed although the zero-width space above it is not.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"nice name", false, true},
        {"DARNED", false, false},
        {"d_a.r-n", false, false},
        {"mist", false, false},
        {"xmist", false, true},
        {"the admin", false, true},
        {"the ADMIN", true, false},
        {"a-d:m,i n", true, false},
        // What other players' games could not show as it is.
        {"two\nlines", false, false},
        {"over\u202Eride", false, false},
        {"zero\u200Bwidth", false, false},
        {"\U0001F44D\u200D\U0001F525", false, true},
    };
    for (const auto& [text, reserved, valid] : cases) {
        EXPECT_EQ(profanity->IsValid(text, reserved), valid) << text;
    }
}

TEST_F(SquadChat, AgesAreShortWordsByTheirLargestUnit) {
    // These texts equal their ids, so an expected value names the id that was chosen.
    for (const char* id : {"LESS_MIN_AGO", "MIN_AGO", "HOUR_AGO", "DAY_AGO"}) {
        Service::Lang->AddIdText(id, id);
    }
    Service::Lang->AddIdText("s_MinsAgo", "{0} min");
    Service::Lang->AddIdText("s_HoursAgo", "{0} h");
    Service::Lang->AddIdText("s_DaysAgo", "{0} d");
    Service::Lang->AddIdText("s_ActiveMinsAgo", "active {0} min");
    // Ages are rounded down to their largest unit, and one of a unit has a text without a number.
    // So 119 seconds is one minute and 120 is "2 min"; 86,399 is still "23 h", and 172,799 is one
    // day, a second short of "2 d".
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "LESS_MIN_AGO"}, {119, "MIN_AGO"},    {120, "2 min"},  {7199, "HOUR_AGO"},
        {86399, "23 h"},     {172799, "DAY_AGO"}, {172800, "2 d"},
    };
    Lang* lang = Service::Lang;
    for (const auto& [age, text] : cases) {
        EXPECT_EQ(ChatTimeConversionUtils::GetFormattedAge(NOW - age, lang), text) << age;
    }
    // A time ahead of the clock and a time of zero both give an empty text, not an age.
    EXPECT_EQ(ChatTimeConversionUtils::GetFormattedAge(NOW + 1, lang), "");
    EXPECT_EQ(ChatTimeConversionUtils::GetFormattedAge(0, lang), "");
    EXPECT_EQ(ChatTimeConversionUtils::GetFormattedAgeSinceLogin(NOW - 600, lang), "active 10 min");
}

TEST_F(SquadChat, TheWrapperJoinsChannelsAsItsConnectionAllows) {
    auto* wrapper = New<ChatWrapper>(nullptr, nullptr, nullptr);
    wrapper->StartSession(ChatType::Alliance, "early");
    EXPECT_EQ(log.Take("channelsToJoinOnConnect is null"), 1);

    // A history length of 0 is replaced by 50, which is also what the subscription below asks for.
    wrapper->InitAndConnect("app", "1.0", 0, 0, "user");
    EXPECT_EQ(wrapper->HistoryLengthToFetch(), 50);
    EXPECT_EQ(Client().region, "USW");
    EXPECT_EQ(Client().auth.UserId, "user");
    wrapper->StartSession(ChatType::Alliance, "c1");
    // Before the connection is up, channels are gathered and a repeat is dropped, so OnConnected
    // joins "c1" once. Once connected, each StartSession subscribes at once, so the same channel
    // makes a second entry.
    wrapper->StartSession(ChatType::Alliance, "c1");
    wrapper->OnConnected();
    EXPECT_EQ(Client().subscribed, (std::vector<std::pair<std::string, int32_t>>{{"c1", 50}}));
    wrapper->StartSession(ChatType::Alliance, "c1");
    EXPECT_EQ(Client().subscribed.size(), 2u);
    EXPECT_EQ(wrapper->SelectedChannelName(), "c1");

    // A refused selected channel stops publishing until another is chosen.
    wrapper->OnSubscribed({"c1"}, {false});
    wrapper->PublishMessage("x");
    EXPECT_EQ(log.Take("not subscribed to a channel"), 1);
    EXPECT_TRUE(Client().published.empty());

    wrapper->OnDisconnected();
    wrapper->StartSession(ChatType::Alliance, "c2");
    EXPECT_EQ(log.Take("after disconnecting from chat"), 1);
    // Two senders for one message: the lists are matched by index, so unequal lengths are
    // reported.
    wrapper->OnGetMessages("c1", {"a", "b"}, {Cookie("x")});
    EXPECT_EQ(log.Take("not equal to number of messages"), 1);
}

TEST_F(SquadChat, OwnLinesShowAtOnceAndLeaveOneEveryTwoSeconds) {
    ChatServerAdapter* adapter = ConnectedAdapter();
    // Both lines reach the callback at once, before any frame has run, while the client has been
    // sent nothing yet.
    adapter->PublishMessage("first");
    adapter->PublishMessage("second");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0]->OwnerData->PlayerId, "me");
    EXPECT_TRUE(Client().published.empty());

    // Sixty frames make up the two seconds between lines, as the second loop shows. The two more
    // here are slack for the first one.
    for (int frame = 0; frame < 62; ++frame) {
        RunFrame();
    }
    ASSERT_EQ(Client().published.size(), 1u);
    // The channel goes by the hash of the squad's id, so the plain id is not what the service
    // sees.
    const std::string channel = ChatCryptographyUtils::GetSHA256Hash("squad1");
    EXPECT_EQ(Client().published[0].first, channel);
    EXPECT_EQ(ChatCryptographyUtils::DecryptMessageWithIV(Client().published[0].second, KEY),
              Concat(R"({"userName":"Me","text":"first","timestamp":")", NOW, R"("})"));
    for (int frame = 0; frame < 60; ++frame) {
        RunFrame();
    }
    EXPECT_EQ(Client().published.size(), 2u);
    EXPECT_GT(Client().steps, 30);
}

TEST_F(SquadChat, DisablingDropsTheQueueAndStopsThePublishTimer) {
    ChatServerAdapter* adapter = ConnectedAdapter();
    adapter->PublishMessage("left behind");
    // One frame lets the timer be seen running first. Otherwise the check after Disable() would
    // hold even if nothing had ever been started.
    RunFrame();
    ASSERT_TRUE(adapter->IsPublishTimerRunning());
    adapter->Disable();
    EXPECT_EQ(adapter->QueuedMessageCount(), 0u);
    EXPECT_FALSE(adapter->IsPublishTimerRunning());
    // More than three times the wait for one line, so a queue or timer left alive would show.
    for (int frame = 0; frame < 200; ++frame) {
        RunFrame();
    }
    EXPECT_TRUE(Client().published.empty());
}

TEST_F(SquadChat, IncomingLinesAreCheckedAgainstTheSquadAndTheClock) {
    auto* squad = Service::LeaderboardController->GetOrCreateSquad("squad1");
    auto* mate = New<SquadMember>();
    mate->MemberID = "mate";
    mate->MemberName = "Mate";
    squad->MemberList.emplace_back(mate);
    Service::CurrentPlayer->Squad = squad;
    ChatServerAdapter* adapter = ConnectedAdapter();

    // The first line claims another name and a time 100,000 seconds ahead; it is shown, but
    // corrected. The second cannot be opened and is dropped without harm to the first.
    Hear(adapter,
         {{"mate", Line("Admin", "from the future", NOW + 100'000)}, {"mate", R"({"msg":"AAAA","iv":"AAAA"})"}});
    log.Take("Failed to decrypt messageAndIV");
    log.Take("Decrypted chat message is invalid");
    ASSERT_EQ(received.size(), 1u);
    // A member speaks under his own name, and no later than now.
    EXPECT_EQ(received[0]->OwnerData->PlayerName, "Mate");
    EXPECT_EQ(received[0]->TimeSent, NOW);
}

// Whatever the senders' clocks stamped: a line behind the one before, or in its second with the same text, shows;
// one that the history sends again, or the echo of the player's own, does not; his own from before does.
TEST_F(SquadChat, EachLineShowsOnceByItsEnvelope) {
    // The constant must make no difference to what is shown, so both settings run the same steps.
    // Each pass takes a new adapter, as one that had already met lines could hide them.
    for (const bool complexCompare : {true, false}) {
        GameConstants::HOSTED_CHAT_COMPLEX_COMPARE_ENABLED = complexCompare;
        received.clear();
        ChatServerAdapter* adapter = ConnectedAdapter();
        adapter->PublishMessage("mine");
        for (int frame = 0; frame < 62; ++frame) {
            RunFrame();
        }
        ASSERT_EQ(Client().published.size(), 1u);
        // The first and fourth line agree in sender, text and second, but were sealed apart, so
        // their envelopes differ and both count. The times run backwards from NOW to NOW - 8,
        // which must not hide a line either.
        const std::vector<std::pair<std::string, std::string>> lines = {
            {"mate", Line("Mate", "now", NOW)},
            {"other", Line("Other", "two seconds behind", NOW - 2)},
            {"other", Line("Other", "eight seconds behind", NOW - 8)},
            {"mate", Line("Mate", "now", NOW)},
            {"me", Line("Me", "from before the login", NOW - 500)},
        };
        Hear(adapter, lines);
        Hear(adapter, {{"me", Client().published[0].second}});
        Hear(adapter, lines);
        std::vector<std::string> texts;
        for (const Ref<SquadMsg>& message : received) {
            texts.push_back(message->ChatData->Message);
        }
        // One own line and five from the first batch make six. The echo and the second batch add
        // nothing, because their envelopes are known.
        EXPECT_EQ(texts, (std::vector<std::string>{"mine", "now", "two seconds behind", "eight seconds behind", "now",
                                                   "from before the login"}))
            << "complex compare " << complexCompare;
    }
}

// A mate's line stamped a few seconds ahead of the game's clock shows at once, and the same line that the channel's
// history sends again, once the connection is made anew a while later, is known for it.
TEST_F(SquadChat, ALineFromAheadThatTheHistorySendsAgainShowsOnce) {
    ChatServerAdapter* adapter = ConnectedAdapter();
    // Sealed once and sent three times. Sealing it anew would give another envelope and so another
    // line.
    const std::string ahead = Line("Mate", "a little ahead", NOW + 5);
    Hear(adapter, {{"mate", ahead}});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->TimeSent, NOW);
    // The clock stands at NOW + 2 and then at NOW + 10, once before the line's stamp of NOW + 5
    // and once past it. A time held back to the present would differ between the deliveries, so
    // the repeat has to be known by something else.
    for (const double later : {2.0, 8.0}) {
        clock->Advance(later);
        // No frame is run here, so the server API is stepped by hand after the clock has moved.
        Service::ServerAPI->OnViewFrameTime(0);
        Hear(adapter, {{"mate", ahead}});
    }
    EXPECT_EQ(received.size(), 1u);
    Hear(adapter, {{"mate", Line("Mate", "and then", NOW + 11)}});
    EXPECT_EQ(received.size(), 2u) << "a new line still shows";
}

}  // namespace
}  // namespace kelvos
