#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>

#include "game/staticdata/records/RecordEnums.h"
#include "runtime/engine/Application.h"
#include "runtime/engine/io/Clock.h"
#include "runtime/engine/io/WebTransport.h"
#include "server/LocalServer.h"
#include "support/ProtocolPlayer.h"
#include "support/SampleData.h"
#include "support/TestBasics.h"

namespace kelvos {

class BuildingTypeVO;
class SimTrace;
class SmartEntity;

using namespace std::chrono_literals;

// The whole game without a window: the real engine, widgets, content and local server, on a clock of
// its own, driven by touches. A step that cannot be done throws, which ends the test, and any warning
// or error that the test did not take from Log() fails it.
//
// Plain pointers into the game last only until the next step; keep a Ref or ask again.
class GameHarness {
public:
    using Duration = std::chrono::duration<double>;
    // Stands between client and server. Nothing as a result keeps the request waiting for another frame.
    using Serve = std::function<engine::HttpResponse(const engine::HttpRequest&)>;
    using Interceptor =
        std::function<std::optional<engine::HttpResponse>(const engine::HttpRequest&, const Serve& serve)>;
    // Serves every request at once, and lets `edit` change the server's answer to a batch that holds the action:
    // the whole answer, whose "data" has an entry for each command.
    static Interceptor EditAnswer(std::string action, std::function<void(nlohmann::json& answer)> edit);
    // The same, for the result of the batch's first command.
    static Interceptor EditResult(std::string action, std::function<void(nlohmann::json& result)> edit);

    struct Options {
        FactionType faction = FactionType::Empire;
        // A new player then starts in the first-time story, without a side, and `faction` is what the test chooses.
        bool firstTime = false;
        int32_t width = 1280;
        int32_t height = 720;
        double framesPerSecond = 30.0;
        bool termsAccepted = true;
        bool showSplash = false;
        // Shipped bundles that the client is not given, by the start of their file names.
        std::vector<std::string> withheldBundles;
        // How far the server's clock runs ahead of the device's; negative when it lags behind.
        int64_t serverAheadSeconds = 0;
        // The folder of the game's own data within the harness's: another name is another player's game, with his
        // own preferences and credentials, on the same server. A test takes turns between several players' games by
        // changing it before a start; the one that it names last is the one that plays.
        std::string clientFolder = "client";
        // How long the login's answer takes to reach the game, in seconds. The game counts the server's time from
        // that answer, and so counts this much further behind the server than it means to, as over a slow connection.
        double loginLatencySeconds = 0;
        // Whether the game posts its analytics events to the server's collector, as `./run` has it.
        bool analytics = false;
        // Rows of sheets that the game and its server read over the sample content's, for what the sample content
        // does not reach: a content copy, made at the first launch.
        CsvSheets contentPatch;
    };

    GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;
    ~GameHarness();

    // Starts client and server, and nothing more.
    void Launch();
    // Launches, and waits until the base can be touched.
    void Start();
    // Closes the window and stops the server; their files stay.
    void Quit();
    // Quits and starts again.
    void Restart();
    // Closes the game and runs the server alone, as it runs while the player is away: other players may meet him
    // there through OtherPlayer. Start brings the game back.
    void ServeWhileAway();
    // Serves while away until the server no longer counts the player in the game: his game has been closed for
    // longer than a running game is ever silent, and other players may attack him.
    void StayAway();

    // Makes the player if need be, lets `edit` change the saved "playerModel" (an nlohmann::json), and starts.
    // `inWorld` then changes the rest of the server's world before the game signs in, such as a squad of his.
    void StartWith(const std::function<void(nlohmann::json& playerModel)>& edit,
                   const std::function<void(server::World& world)>& inWorld = {});

    // Time. Advance takes long strides for anything above a minute, and keeps the idle alert away.
    void Step(int32_t frames = 1);
    void Advance(Duration duration);
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, Duration limit = 30s);
    template <class State>
    void WaitForState(Duration limit = 30s) {
        WaitForState(TypeId::Of<State>(), limit);
    }
    // Until the state is current, its world has arrived and input is on.
    void WaitForState(TypeId state, Duration limit);
    // Sends the queued commands and waits for their answers.
    void SyncWithServer();

    // Touches, in pixels from the lower left. Each ends after a short pause, for screens to react.
    void Tap(std::string_view elementName);  // waits for it to become touchable
    // As Tap, but gives up as soon as `over` holds, such as a battle that ends while a card of it is being touched;
    // answers whether it tapped.
    bool TapUnless(std::string_view elementName, const std::function<bool()>& over);
    void TapAt(Vec2 point);
    void TapBuilding(const std::string& key);
    void TapCell(float boardX, float boardZ);
    void Hold(Vec2 point, Duration duration);
    void Drag(Vec2 from, Vec2 to);
    void Back();
    // The raw parts of a gesture; each takes one frame.
    void Press(Vec2 point, int32_t finger = 0);
    void MoveTo(Vec2 point, int32_t finger = 0);
    void Release(Vec2 point, int32_t finger = 0);

    // What the player sees. An element is the active scene object of that name or path.
    bool IsShown(std::string_view elementName) const;
    bool CanTap(std::string_view elementName) const;
    std::string TextOf(std::string_view elementName) const;  // of its first label
    std::vector<std::string> TappableElements() const;
    std::vector<std::string> VisibleTexts() const;
    // Pairs of interface texts whose printed text runs into each other, each described for a message.
    std::vector<std::string> OverlappingTexts() const;
    // The pictures on the screen that show nothing because their atlas, sprite or texture is missing.
    std::vector<std::string> BlankPictures() const;
    std::optional<Vec2> PointOfElement(std::string_view elementName) const;
    // Where on the screen the drawn parts whose names begin so are, each as far as its view lets it be seen;
    // parts fainter than `minAlpha`, such as those fading out, are left out.
    std::vector<Rect> AreasOf(std::string_view namePrefix, float minAlpha = 0.0f) const;
    // How light the text of that label looks, from 0 for black to 1 for white, once the translucent pictures drawn
    // over its middle, such as the shade over a card out of reach, are blended in as plain colours; nothing when
    // no such label is drawn.
    std::optional<float> SeenLightness(std::string_view labelName) const;
    Vec2 PointOfCell(float boardX, float boardZ) const;
    Vec2 PointOfBuilding(const std::string& key) const;
    // Writes NAME.png into the folder named by KELVOS_SCREENSHOTS, and does nothing without it.
    void Screenshot(const std::string& name);

    // The shown base.
    SmartEntity* Entity(const std::string& key) const;
    const BuildingTypeVO& Building(const std::string& key) const;
    // The key of the first building whose uid contains the text.
    std::string KeyOf(std::string_view uidPart) const;

    // The actions of all commands that reached the server, in order.
    const std::vector<std::string>& SentActions() const { return sentActions; }
    LogCapture& Log() { return log; }
    // Where the local server keeps its world.
    std::string ServerFolder() const { return folder.Path() + "/server"; }
    // While the game runs.
    server::LocalServer& Server() { return *localServer; }
    // What a client of the server must present with its batches.
    static std::string ServerAccessKey();
    // Somebody else on the game's server, on its clock or so many seconds behind it, who lasts through restarts. What
    // he sends goes through `carry` when there is one, which may pass it on to the server with `serve`.
    using Carrier = std::function<server::LocalServer::Response(const server::LocalServer::Request& request,
                                                                const ProtocolPlayer::Transport& serve)>;
    ProtocolPlayer OtherPlayer(Carrier carry = {}, int64_t secondsBehind = 0);
    // Another client of a player who plays a game of his own, on the game's clock: it shares the login that the
    // server holds for him last, so that what it sends crosses what his game sends.
    ProtocolPlayer OtherClientOf(const std::string& playerId, const std::string& secret);
    // The server's clock, in seconds.
    int64_t ServerNow() const;
    engine::Application& Application() { return *application; }
    engine::ManualClock& Clock() { return *clock; }

    Options options;
    Interceptor interceptor;
    // Frames by which each answer of the asset loader is held back, by asset name; read at launch.
    std::function<int32_t(const std::string& assetName)> assetDelay;
    // Set before launching, to listen or to draw.
    std::shared_ptr<engine::AudioDevice> audio;
    std::shared_ptr<engine::GraphicsDevice> graphics;

private:
    void StartServer();
    std::optional<engine::HttpResponse> Deliver(const engine::HttpRequest& request);
    std::string ShippedFolderWithout(const std::vector<std::string>& withheld) const;
    std::string ContentFolder();
    void WaitForBase();
    void RunFrame(double seconds);
    void Settle();
    engine::HttpResponse ServeRequest(const engine::HttpRequest& request);
    std::string DescribeSituation() const;

    TemporaryFolder folder;
    LogCapture log;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::unique_ptr<server::LocalServer> localServer;
    std::unique_ptr<engine::Application> application;
    std::vector<std::string> sentActions;
    // The answers to logins that are still on their way to the game, by request, and when each arrives.
    std::map<std::string, std::pair<engine::HttpResponse, double>> loginsOnTheirWay;
    // Made again after each reload, which ends it.
    Ref<SimTrace> simTrace;
};

// A test that begins in a new player's base.
class HomeBase : public testing::Test {
protected:
    void SetUp() override { game.Start(); }

    GameHarness game;
};

}  // namespace kelvos
