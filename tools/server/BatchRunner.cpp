/*
 * Runs a batch of commands against one player held in memory and answers each command with its own
 * status. Answer checks the shape, opens a session from the batch's key, sends the commands in
 * order through AnswerCommand, RunCommand and RunPlayerCommand, and saves the player at most once,
 * at the end. Each command sees what those before it changed. Without a session only the two
 * sign-in commands can succeed, and a new player is stored at once, apart from that final save.
 */
#include "server/BatchRunner.h"

#include "game/server/ServerActions.h"
#include "server/Actions.h"

namespace kelvos::server {

namespace {

constexpr size_t PLAYER_SECRET_BYTES = 16;

// A client resends its last batch, but a few others may have overtaken it.
constexpr const char* RECENT_BATCHES = "recentBatches";
// Counts batches, not commands, and a batch without kept results takes no place.
constexpr size_t RECENT_BATCH_COUNT = 8;

// Whoever knows the secret can be given the token, and the server need not remember it.
std::string AuthTokenOf(const std::string& playerId, const std::string& secret) {
    // OpenSession takes the player id back out as the text before the first dot, so an id must not
    // contain one.
    return playerId + "." + Text::ToHex(Crypto::HmacSha256(secret, "session of " + playerId));
}

// The values read here are thrown away; the reads are there to refuse a bad batch before any
// command runs. AnswerCommand relies on it, as it reads the action and the request id outside its
// try block.
void CheckShapeOf(const Document& batch) {
    const Document& commands = MemberOf(batch, "commands");
    if (!commands.is_array()) {
        throw Refusal("the batch has no commands");
    }
    NumberIn(batch, "lastLoginTime");
    for (const Document& command : commands) {
        TextIn(command, "action");
        NumberIn(command, "requestId");
        NumberIn(command, "time");
    }
}

// Request ids begin again at each login; only a command's token is its own.
const Document* FindKeptResult(const Document& player, const Document& currentBatch, const std::string& token) {
    // This batch's own results come first because they join the recent batches only when the
    // session closes. The pointer leads into one of the two documents, so it must be copied before
    // either changes.
    if (currentBatch.contains(token)) {
        return &currentBatch.at(token);
    }
    for (const Document& results : MemberOf(MemberOf(player, SERVER_NOTES), RECENT_BATCHES)) {
        if (results.contains(token)) {
            return &results.at(token);
        }
    }
    return nullptr;
}

// What a client sent may be anything, and must not forge lines of the log.
std::string ForTheLog(const std::string& text) {
    constexpr size_t LONGEST = 200;
    std::string line = text.substr(0, LONGEST);
    // Taken as unsigned, bytes above 127 are not below a space, so UTF-8 letters stay while a line
    // break becomes a question mark.
    std::ranges::replace_if(line, [](unsigned char character) { return character < ' '; }, '?');
    return line;
}

}  // namespace

Document LocalServer::Batches::Answer(const Document& batch, const std::string& origin) {
    CheckShapeOf(batch);
    std::optional<Session> session = OpenSession(batch, origin);
    // A full copy, against which CloseSession decides whether there is anything to save.
    const Document playerBefore = session ? session->player : Document();

    Document entries = Document::array();
    for (const Document& command : batch.at("commands")) {
        entries.push_back(AnswerCommand(command, session ? &*session : nullptr));
    }
    if (session) {
        CloseSession(*session, playerBefore);
    }
    const int64_t now = options.clock();
    return {{"protocolVersion", WIRE_VERSION},
            {"serverTime", std::to_string(now)},
            {"serverTimestamp", now},
            {"data", entries}};
}

std::optional<LocalServer::Batches::Session> LocalServer::Batches::OpenSession(const Document& batch,
                                                                               const std::string& origin) const {
    const std::string authKey = OptionalTextIn(batch, "authKey");
    // "abc.12ef" gives "abc". Without a dot the whole key is taken as the id, and the comparison
    // below then fails, since a real token has a dot.
    const std::string playerId = authKey.substr(0, authKey.find('.'));
    const std::optional<std::string> secret = saves.SecretOf(playerId);
    if (!secret || !Crypto::SecretsEqual(authKey, AuthTokenOf(playerId, *secret))) {
        return std::nullopt;
    }
    return Session{playerId, saves.LoadPlayer(playerId), NumberIn(batch, "lastLoginTime"), origin};
}

// The results are saved with the changes, so that a resent batch is known even after a crash.
void LocalServer::Batches::CloseSession(Session& session, const Document& playerBefore) const {
    if (!session.changes.empty()) {
        Document& recent = session.player[SERVER_NOTES][RECENT_BATCHES];
        recent.push_back(session.changes);
        // New results go to the end, so the first entry is the oldest: the ninth batch pushes out
        // the first.
        if (recent.size() > RECENT_BATCH_COUNT) {
            recent.erase(0);
        }
    }
    if (session.player != playerBefore) {
        saves.SavePlayer(session.playerId, session.player);
    }
}

Document LocalServer::Batches::AnswerCommand(const Document& command, Session* session) {
    const std::string action = TextIn(command, "action");
    WireStatus status = WireStatus::Success;
    Document result;
    try {
        // A refusal leaves the result null and the next command still runs. An exception of
        // another kind than the two caught here ends the whole batch before the session is saved.
        result = RunCommand(action, command, session);
    } catch (const Refusal& refusal) {
        status = refusal.status;
        options.log(ForTheLog(fmt::format("Refused {}: {}", action, refusal.what())));
    } catch (const Document::exception& error) {
        status = WireStatus::BadInput;
        options.log(ForTheLog(fmt::format("Refused {}: {}", action, error.what())));
    }
    return {{"requestId", command.at("requestId")},
            {"messages", nullptr},
            {"result", result},
            {"status", static_cast<int32_t>(status)}};
}

Document LocalServer::Batches::RunCommand(const std::string& action, const Document& command, Session* session) {
    if (action == ServerAction::AUTH_PREAUTH_GENERATE_PLAYER) {
        return GeneratePlayer(OptionalTextIn(command, "token"));
    }
    if (action == ServerAction::AUTH_GET_AUTH_TOKEN) {
        return IssueAuthToken(MemberOf(command, "args"));
    }
    if (!session) {
        throw Refusal("the batch has no valid token", WireStatus::NotAuthorized);
    }
    if (const Document& named = MemberOf(MemberOf(command, "args"), "playerId");
        !named.is_null() && named != session->playerId) {
        throw Refusal("the command is another player's", WireStatus::NotAuthorized);
    }
    // A client has no login time until it has logged in.
    const bool isLoggingIn = session->loginTime == 0 &&
                             (action == ServerAction::PLAYER_LOGIN || action == ServerAction::CONFIG_ENDPOINTS_GET);
    // The session keeps the login time that the batch was sent with, while the player's is read
    // afresh for each command. With 0 sent and 500 stored, only the two actions above pass; with
    // 400 sent, none does.
    if (!isLoggingIn && session->loginTime != NumberIn(session->player["liveness"], "lastLoginTime")) {
        throw Refusal("the player has logged in again since", WireStatus::LoggedInElsewhere);
    }
    return RunPlayerCommand(action, command, *session);
}

Document LocalServer::Batches::RunPlayerCommand(const std::string& action, const Document& command,
                                                Session& session) const {
    const std::string token = OptionalTextIn(command, "token");
    if (const Document* kept = FindKeptResult(session.player, session.changes, token)) {
        return *kept;
    }

    // On a copy, which a refusal leaves behind.
    Document player = session.player;
    const int64_t now = options.clock();
    const int64_t stamp = NumberIn(command, "time");
    // A command stamped 1000 that arrives at 1005 is run as of 1000; one stamped 0 is run as of
    // 1005.
    const int64_t time = stamp != 0 ? stamp : now;
    SavedBase base(player["playerModel"], rules);
    WorkSchedule schedule(base, time);
    ActionCall call = {
        MemberOf(command, "args"), time, now, session.playerId, player, base, schedule, rules, saves, session.origin};
    RunAction(action, call);

    // A login can safely be run again, and its answer is the whole player.
    if (!token.empty() && action != ServerAction::PLAYER_LOGIN && player != session.player) {
        session.changes[token] = call.result;
    }
    // Reached only if the action did not throw, and kept after the comparison above, which needs
    // the player as he was.
    session.player = std::move(player);
    return call.result;
}

LocalServer::Credentials LocalServer::Batches::CreatePlayer() {
    const Credentials credentials = {SaveFolder::NewId(), Text::ToHex(Crypto::RandomBytes(PLAYER_SECRET_BYTES))};
    const std::string faction =
        options.newPlayerFaction.empty() ? rules.ConstantText("new_player_faction") : options.newPlayerFaction;
    saves.AddPlayer(credentials.playerId, credentials.secret,
                    MakeNewPlayer(rules, credentials.playerId, faction, options.clock()));
    return credentials;
}

Document LocalServer::Batches::GeneratePlayer(const std::string& commandToken) {
    // Only the latest token is remembered, and only in memory: tokens a, a make one player, but a,
    // b, a make three. An empty token makes a new player each time.
    if (commandToken.empty() || commandToken != lastGenerated.first) {
        const Credentials credentials = CreatePlayer();
        lastGenerated = {commandToken, Document{{"playerId", credentials.playerId}, {"secret", credentials.secret}}};
    }
    return lastGenerated.second;
}

// The request token is Base64 of a signature, a dot and the signed JSON. Its "expires" is the client's present
// time, and so says nothing.
Document LocalServer::Batches::IssueAuthToken(const Document& args) const {
    const std::string playerId = TextIn(args, "playerId");
    const std::optional<std::string> secret = saves.SecretOf(playerId);
    // Text that is not Base64 becomes empty, has no dot, and so ends in the refusal below.
    const std::string signedText = Text::FromBase64(TextIn(args, "requestToken")).value_or("");
    // The first dot is the right one even if the JSON has dots too, as a hex signature has none.
    const size_t dot = signedText.find('.');
    if (secret && dot != std::string::npos) {
        const std::string payload = signedText.substr(dot + 1);
        const std::string signature = Text::ToUpper(Text::ToHex(Crypto::HmacSha256(*secret, payload)));
        // The signature covers the payload exactly as sent, so it is checked before the JSON is
        // parsed. The signed user id must also match the one in the arguments.
        if (Crypto::SecretsEqual(signedText.substr(0, dot), signature) &&
            MemberOf(Document::parse(payload, nullptr, false), "userId") == playerId) {
            return AuthTokenOf(playerId, *secret);
        }
    }
    throw Refusal("the player is unknown or the secret is wrong", WireStatus::NotAuthorized);
}

}  // namespace kelvos::server
