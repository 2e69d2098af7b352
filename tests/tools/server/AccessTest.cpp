/*
 * Checks what a LocalServer refuses, mostly by handing it requests in process and once over a real
 * TCP connection. Several tests sign a player up, keep the saved text, send requests that must
 * fail and then compare the save with what was kept, so a refusal that still wrote something is
 * caught. The fixture's authKey, loginTime and now stand for the player's session and clock; a
 * test plays a forged or outdated session by overwriting them between requests.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "server/SocketListener.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using ServerAccess = ServerFixture;

TEST_F(ServerAccess, GivesATokenOnlyForThePlayersOwnSecret) {
    SignUp();
    const LocalServer::Credentials other = server->CreatePlayer();
    // Each entry spoils one thing: the secret is guessed, belongs to another player or is used for
    // another player's id, the id is spelt as a path, or the token is not Base64. The path entry
    // carries the right secret, so the form of the id alone has to get it refused.
    const JsonDocument refused[] = {
        TokenRequest(player.playerId, "guess", player.playerId),
        TokenRequest(player.playerId, other.secret, player.playerId),
        TokenRequest(player.playerId, player.secret, other.playerId),
        TokenRequest("../players/" + player.playerId, player.secret, "../players/" + player.playerId),
        {{"playerId", player.playerId}, {"requestToken", "not Base64"}},
    };
    for (const JsonDocument& request : refused) {
        EXPECT_NE(StatusOf("auth.getAuthToken", request), 0) << request;
    }
    for (const std::string& line : logLines) {
        EXPECT_FALSE(Text::Contains(line, player.secret) || Text::Contains(line, authKey)) << line;
    }
}

TEST_F(ServerAccess, RefusesWhatIsNotTheSessionsOwn) {
    SignUp();
    const std::string saved = SavedText();
    const std::string otherId = server->CreatePlayer().playerId;
    const JsonDocument rename = {{"playerName", "Intruder"}};

    EXPECT_NE(StatusOf("player.name.set", {{"playerId", otherId}, {"playerName", "Intruder"}}), 0);
    // The command itself is the player's own rename, but the key in the header is wrong, so the
    // whole request fails with HTTP 403 instead of a status for the command.
    EXPECT_EQ(
        server
            ->Handle(
                {"POST", BATCH_URL, {{"Authorization", "GAE other"}}, FormOf({MakeCommand("player.name.set", rename)})})
            .status,
        403);
    // The list is built before the loop first overwrites authKey, so the third entry is still the
    // player's real key with only the id exchanged.
    for (const std::string& forged :
         {std::string(), player.playerId, Text::Replace(authKey, player.playerId, otherId)}) {
        authKey = forged;
        EXPECT_NE(StatusOf("player.name.set", rename), 0) << forged;
    }
    EXPECT_EQ(SavedText(), saved);
}

// Whatever the second of the later login, also the same as the earlier's, so that two devices never both write.
TEST_F(ServerAccess, ALaterLoginEndsTheEarlierSession) {
    SignUp();
    // With 0 the clock stands still between two logins, yet their login times must differ, as
    // nothing else tells the two sessions apart below. The 1 after two zeros matters too: if login
    // times were kept apart by adding one, 100 would be followed by 101 and 102 while the clock
    // only reaches 101.
    for (const int64_t later : {10, 0, 0, 1}) {
        SCOPED_TRACE(Concat(later, " s later"));
        const int64_t firstLogin = loginTime;
        now += later;
        LogIn();
        const int64_t secondLogin = loginTime;
        loginTime = firstLogin;
        EXPECT_EQ(StatusOf("player.keepAlive"), 917);
        loginTime = secondLogin;
        EXPECT_EQ(StatusOf("player.keepAlive"), 0);
    }
}

TEST_F(ServerAccess, KeepsTheSecretsFromOtherUsers) {
    SignUp();
    using std::filesystem::perms;
    for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
        // Equality means exactly mode 0600, so whatever else the server comes to put directly into
        // this folder needs the same mode.
        EXPECT_EQ(file.status().permissions(), perms::owner_read | perms::owner_write) << file.path();
    }
}

TEST_F(ServerAccess, AMalformedBatchChangesNothing) {
    SignUp();
    const std::string saved = SavedText();
    const JsonDocument rename = MakeCommand("player.name.set", {{"playerName", "New"}});
    const std::string whole = FormOf({rename});
    // Two of the forms put a valid rename before a bad entry, so the batch has to be checked whole
    // before its first command runs, or the new name would be saved. The last form opens 100,000
    // arrays, which would exhaust the stack of a parser that recurses without a limit.
    for (const std::string& form :
         {std::string(), std::string("batch=[]"), std::string("batch={}"), whole.substr(0, whole.size() - 9),
          FormOf({rename, 7}), FormOf({rename, {{"action", "player.keepAlive"}}}),
          "batch={\"commands\":" + std::string(100'000, '[')}) {
        EXPECT_EQ(PostForm(form).status, 400) << form.substr(0, 80);
    }
    EXPECT_EQ(SavedText(), saved);
}

TEST_F(ServerAccess, ARefusedCommandIsLoggedAndChangesNothing) {
    SignUp();
    const std::string saved = SavedText();
    const JsonDocument place = {{"x", 1}, {"z", 1}};
    const std::pair<std::string, JsonDocument> refused[] = {
        {"guild.create", JsonDocument::object()},
        {"player.building.construct", {{"buildingUid", "castle1"}, {"position", place}}},
        {"player.building.construct",
         {{"buildingUid", "empireWall1"}, {"position", place}, {"cs", 1}, {"_credits", "many"}}},
        {"player.building.multimove", {{"positions", {{"bld_1", place}, {"bld_999", place}}}}},
        {"player.building.collect.all", {{"buildingIds", {1, 2}}}},
        {"player.building.buyout", {{"instanceId", "bld_1"}}},
        {"player.building.upgrade", nullptr},
        {"player.pvp.battle.complete", {{"battleId", "../secret"}}},
        {"player.battle.replay.get", {{"battleId", "../player"}}},
    };
    for (const auto& [action, args] : refused) {
        EXPECT_NE(StatusOf(action, args), 0) << action;
        // Looks at the newest line only, so each refusal has to log its action last.
        EXPECT_TRUE(Text::Contains(logLines.back(), action)) << logLines.back();
    }
    EXPECT_EQ(SavedText(), saved);
}

TEST_F(ServerAccess, ServesTheContentAndNothingBesideIt) {
    const auto get = [this](const std::string& path) {
        return server->Handle({"GET", "http://localhost/content/" + path});
    };
    const std::string camp = Files::Read(PackedContentFolder() + "/cdn/battles/camp.json").value();
    EXPECT_EQ(get("battles/camp.json").body, camp);
    // A leading number and a query do not change which file is served.
    EXPECT_EQ(get("12345/battles/camp.json?fresh=1").body, camp);
    // After its number, "1//etc/passwd" leaves an absolute path, which would replace the content
    // folder if joined to it by std::filesystem. The explicit length 15 keeps the zero byte and
    // the x after the 13 characters of manifest.json.
    for (const std::string& path :
         {std::string("../server/sheets.json"), std::string("1/../server/sheets.json"), std::string("1//etc/passwd"),
          std::string("battles"), std::string("manifest.json\0x", 15)}) {
        EXPECT_EQ(get(path).status, 404) << path;
    }
}

std::string ExchangeOverSocket(int32_t port, const std::string& request) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // MSG_NOSIGNAL turns a connection closed early into a failed send, where SIGPIPE would end the
    // test program. A failed connect or send leaves the answer empty.
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        send(connection, request.data(), request.size(), MSG_NOSIGNAL) == std::ssize(request)) {
        char buffer[4096];
        // Reads until the server closes the connection, since the answer's Content-Length is not
        // looked at.
        for (ssize_t count = 0; (count = read(connection, buffer, sizeof(buffer))) > 0;) {
            answer.append(buffer, count);
        }
    }
    close(connection);
    return answer;
}

TEST_F(ServerAccess, TakesALargeBatchOverASocketAndKeepsItsPortToItself) {
    SignUp();
    // Port 0 lets the system choose a free port, which Port() then tells. The listener lives to
    // the end of the test, so its port is still taken when the second one tries it.
    const SocketListener listener(*server, 0);
    // Several reads of the socket long, and within what a player's preferences may hold.
    const std::string diary(15'000, 'x');
    const std::string form = FormOf({MakeCommand(
        "player.preferences.set", {{"sharedPrefs", {{"diary", diary}, {"log", diary}, {"notes", diary + "!"}}}})});
    const std::string answer = ExchangeOverSocket(
        listener.Port(),
        Concat("POST /kelvos/batch/json HTTP/1.1\r\nAuthorization: GAE key\r\n",
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: ", form.size(), "\r\n\r\n", form));

    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(Text::Contains(SavedText(), diary + "!"));
    EXPECT_THROW(SocketListener(*server, listener.Port()), std::runtime_error);
}

}  // namespace
}  // namespace kelvos::server
