/*
 * Plays the whole game client against a server in the same process, on a clock that only the
 * harness moves. Launch starts the server and then the application, whose requests go through
 * Deliver, where a test may intercept or delay them, and on to ServeRequest. WaitForBase runs
 * frames until the home base takes input. The touch methods queue input and step frames, and the
 * inspecting ones read what the interface's cameras draw. Quit ends the application, the services,
 * the kits and the server, and must come between two launches.
 */
#include "support/GameHarness.h"
#include "support/SimTrace.h"

#include "server/World.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/TransformComponent.h"
#include "game/core/Engine.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/economy/rules/Units.h"
#include "game/player/Building.h"
#include "game/server/Dispatcher.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/startup/Scenes.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/elements/UXAnchor.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/MainCamera.h"
#include "game/views/camera/input/UserInputInhibitor.h"
#include "game/views/camera/input/UserInputManager.h"
#include "packer/Diagnostics.h"
#include "packer/sheets/SheetTable.h"
#include "packer/sheets/SheetWriter.h"
#include "runtime/base/Crypto.h"
#include "runtime/base/Files.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/io/Preferences.h"
#include "runtime/engine/io/Random.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/RenderTexture.h"
#include "runtime/engine/render/Texture.h"
#include "runtime/engine/scene/BoxCollider.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/kits/Kits.h"
#include "runtime/widgets/Atlas.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Opacity.h"
#include "runtime/widgets/Picture.h"
#include "runtime/widgets/Pivot.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/Widget.h"
#include "runtime/widgets/camera/UiCamera.h"

namespace kelvos {
namespace {

// Only the form of an address: the transport set in Launch hands the requests to Deliver within
// the process.
constexpr const char* HARNESS_ORIGIN = "http://127.0.0.1:8080";
constexpr const char* HARNESS_ANALYTICS_OWNER_KEY =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQCwQbZ11tqMfsVB9j7vmxAZz+uoi9DXE7ykIuKFzQ22wjlAmindA/mc3ofJERhV"
    "VOho5FxCDQrdykWj/Nou77RC8f4MxF3eDVuRHtCB0P0oMpcP08o4xFGNVUlB64WLv/FWMMkEmM5Ple7R+v6Ug6VhE3hQOLu9Vay4"
    "KyXRy6bH4QIDAQAB";
// Server and clients must agree on this: StartServer, Launch and OtherPlayer all pass the same
// one.
constexpr const char* HARNESS_AUTH_HEADER = "harness";
// What the local store signs receipts with, here.
constexpr const char* HARNESS_RECEIPT_KEY = "harness-receipt-key";

// The patch file that a content copy adds beside the base one, as the content's answer lists them.
constexpr const char* HARNESS_PATCH = "patches/harness.json";

// The packed content with the rows of the patch: a patch file of the client's beside the base one, which the
// manifest lists, and the server's sheets, whose rows take the patch's cells.
void MakeContentCopy(const CsvSheets& patch, const std::filesystem::path& copy) {
    namespace fs = std::filesystem;
    const fs::path packed = fs::absolute(PackedContentFolder());
    // Copied, as the server serves no file from outside its folder.
    fs::create_directories(copy / "server");
    fs::copy(packed / "cdn", copy / "cdn", fs::copy_options::recursive);
    // The same sheet file goes out twice: inside a bundle for the client to load, and by its
    // digest in the manifest.
    const std::string sheetFile = SheetFileOf(patch);
    engine::BundleContents bundle;
    bundle.name = "harness.json.android.assetbundle";
    bundle.AddBytes("harness.json.ruz.bytes", sheetFile);
    const std::string bundleBytes = bundle.Encode();
    Files::WriteAtomically((copy / "cdn" / "patches" / bundle.name).string(), bundleBytes);
    nlohmann::json manifest = nlohmann::json::parse(Files::Read((packed / "cdn/manifest.json").string()).value());
    // The field named crc takes an MD5 digest in hex. It must be made from the very bytes written
    // above, so the bundle is encoded once and that result used for both.
    manifest["paths"][Concat(HARNESS_PATCH, ".android.assetbundle")] = {{"crc", Text::ToHex(Crypto::Md5(bundleBytes))},
                                                                        {"v", 1}};
    manifest["paths"][HARNESS_PATCH] = {{"crc", Text::ToHex(Crypto::Md5(sheetFile))}, {"v", 1}};
    Files::WriteAtomically((copy / "cdn/manifest.json").string(), manifest.dump());

    // The server gets the same changed cells as the client. Patching only one side would let the
    // two work from different numbers.
    Files::WriteAtomically((copy / "server/sheets.json").string(),
                           PatchServerSheets(Files::Read((packed / "server/sheets.json").string()).value(), patch));
}

// Null when the variable is not set, which turns pictures off altogether: Launch then asks for no
// offscreen graphics, and Screenshot writes nothing.
const char* ScreenshotFolder() {
    return std::getenv("KELVOS_SCREENSHOTS");
}

// Gives nothing for a null object, for one without an interface camera above it, and for one the
// camera finds no touchable point on, so callers can pass on the result of a search unchecked.
std::optional<Vec2> TouchPointOf(engine::SceneObject* object) {
    const widgets::UiCamera* camera = object ? widgets::UiCamera::Above(object) : nullptr;
    return camera ? camera->FindTouchPoint(object) : std::nullopt;
}

std::vector<engine::SceneObject*> ActiveObjects() {
    std::vector<engine::SceneObject*> objects;
    for (engine::SceneObject* root : engine::SceneObject::Roots()) {
        if (root->ActiveInHierarchy()) {
            Append(objects, root->SelfAndDescendants(false));
        }
    }
    return objects;
}

// Several screens may have an element of one name, such as "BtnClose"; only the top one can be touched.
std::optional<Vec2> TouchPointOf(std::string_view nameOrPath) {
    // A path stands for one object, and no other is tried if that one cannot be touched. A bare
    // name goes through the active objects until one of that name can be.
    if (Text::Contains(nameOrPath, "/")) {
        return TouchPointOf(engine::SceneObject::Find(nameOrPath));
    }
    for (engine::SceneObject* object : ActiveObjects()) {
        if (const std::optional<Vec2> point = object->Name() == nameOrPath ? TouchPointOf(object) : std::nullopt) {
            return point;
        }
    }
    return std::nullopt;
}

// What each interface camera that is drawing shows, from the back to the front.
std::vector<widgets::DrawOrder> DrawnOrders() {
    std::vector<widgets::DrawOrder> orders;
    for (engine::Drawable* drawable : engine::Drawable::All()) {
        const auto* camera = Cast<widgets::UiCamera>(drawable);
        const auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        if (camera && camera->IsActiveAndEnabled() && lens && lens->IsActiveAndEnabled()) {
            orders.push_back(camera->Order());
        }
    }
    return orders;
}

// The pixels that an item covers on the screen, inside its clip; empty when none are seen.
Rect SeenArea(const widgets::DrawOrder& order, const widgets::DrawOrder::Item& item, const Rect& local) {
    // An item without a clip of its own is cut by the screen alone.
    const Rect screen = Rect::FromMinMax({}, engine::Screen::Size());
    const Rect area = widgets::TransformRect(local, order.lens.ToPixels(item.object->LocalToWorld()));
    return area.Intersection(item.clip.value_or(screen)).Intersection(screen);
}

// The three factors multiply: a colour at 0.5 with a tint at 0.5 gives 0.25, which
// OverlappingTexts takes for a fading text. The item must have a widget, which callers check
// first.
float SeenAlpha(const widgets::DrawOrder::Item& item) {
    return item.widget->GetColor().a * item.widget->Tint.a * item.alpha;
}

// Whether a sprite or picture hides all that was drawn before it in that rectangle of the screen: it
// covers the rectangle, is nearly opaque, and so is the middle of its picture.
bool Hides(const widgets::DrawOrder& order, const widgets::DrawOrder::Item& item, const Rect& rect) {
    constexpr float OPAQUE = 0.9f;
    if (!item.widget || item.widget->IsBare() || SeenAlpha(item) < OPAQUE) {
        return false;
    }
    const Rect area = SeenArea(order, item, item.widget->LocalRect());
    // The overlap equals the rectangle only when the area contains all of it, so covering a part
    // does not count.
    if (area.IsEmpty() || area.Intersection(rect) != rect) {
        return false;
    }
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    // A sprite that is filled only in part, such as a progress bar, leaves some of its rectangle
    // open and cannot count as a cover.
    if (const auto* sprite = Cast<widgets::Sprite>(item.widget)) {
        if (!sprite->IsValid() || sprite->FillAmount() < 1.0f) {
            return false;
        }
        uv = sprite->GetAtlas()->FindSprite(sprite->SpriteName())->uv;
    } else if (!Cast<widgets::Picture>(item.widget)) {
        return false;
    }
    // Only a plain texture has pixels to look at here. A picture drawn from a camera's target, for
    // one, counts as not hiding.
    const auto* texture = Cast<const engine::Texture2D>(item.widget->GetTexture());
    const engine::Image* image = texture ? &texture->Pixels() : nullptr;
    if (!image || image->pixels.empty()) {
        return false;
    }
    // One pixel stands for the whole picture. A sprite whose uv runs from 0.5 to 1 across an image
    // 256 wide is sampled at 0.75 * 256 = 192. The clamp keeps the index inside the image when the
    // middle falls on its far edge.
    const Vec2 middle = uv.Center() * Vec2(static_cast<float>(image->width), static_cast<float>(image->height));
    const int32_t x = std::clamp(FloorToInt(middle.x), 0, image->width - 1);
    const int32_t y = std::clamp(FloorToInt(middle.y), 0, image->height - 1);
    // 0.9 of 255 is 229.5, so an alpha of 230 passes and 229 does not.
    return static_cast<float>(image->At(x, y).a) >= OPAQUE * 255.0f;
}

std::string PathOf(const engine::SceneObject* object) {
    std::string path = object->Name();
    for (const engine::SceneObject* above = object->Parent(); above; above = above->Parent()) {
        path = Concat(above->Name(), "/", path);
    }
    return path;
}

bool AreWidgetsListening() {
    const engine::SceneObject* camera = engine::SceneObject::Find("UX Camera");
    // A camera that is not there yet counts as not listening, so a wait for an element can begin
    // before the interface exists.
    return camera && camera->GetComponent<widgets::UiCamera>()->EventMask != 0;
}

}  // namespace

GameHarness::GameHarness() {
    // The ids of players, squads, requests and sessions, which reach the names of elements and the order of
    // lists: the same in every process, so that a run repeats. Once a process, so that two harnesses in one test,
    // or one after another, never share one.
    static const bool repeatable = (Crypto::UseRepeatableRandom(1), true);
    (void)repeatable;
    // The content spaces the requests for offers, and one asked for sooner is dropped with this line, as a burst of
    // building or squad events brings in any play.
    log.Ignore("Querying GetNewOffers too frequently");
}

// The packed shipped folder, or a folder of links to all of it but the withheld bundles.
std::string GameHarness::ShippedFolderWithout(const std::vector<std::string>& withheld) const {
    const std::filesystem::path packed = PackedContentFolder() + "/shipped";
    if (withheld.empty()) {
        return packed.string();
    }
    const std::filesystem::path shipped = folder.Path() + "/shipped";
    // Built anew at each call, so a bundle withheld at one launch is back at the next unless it is
    // withheld again.
    std::filesystem::remove_all(shipped);
    std::filesystem::create_directories(shipped);
    for (const auto& entry : std::filesystem::directory_iterator(packed)) {
        const std::string name = entry.path().filename().string();
        // The dot makes the whole name match: withholding "hud" removes "hud.assetbundle" but
        // leaves "hud_extra.assetbundle".
        const auto isWithheld = [&](const std::string& bundle) { return name.starts_with(bundle + "."); };
        if (std::ranges::none_of(withheld, isWithheld)) {
            // The link's target is made absolute, because a relative one would be resolved from
            // the folder that holds the link.
            std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), shipped / name);
        }
    }
    return shipped.string();
}

GameHarness::~GameHarness() {
    // The picture must be taken before Quit, which destroys the application that draws it.
    if (application && testing::Test::HasFailure()) {
        Screenshot("failure");
    }
    Quit();
    // Checked after Quit, so that warnings during the shutdown count too. GoogleTest evaluates the
    // streamed message only when the check fails, so front() is not asked of an empty log.
    EXPECT_EQ(log.Lines().size(), 0u) << "Unexpected warnings or errors, the first being: " << log.Lines().front();
}

// The server handles the request before the edit, so only what the client hears is changed and not
// what the server stores. The action is looked for anywhere in the request's body, and the edit
// receives the answer to the whole batch.
GameHarness::Interceptor GameHarness::EditAnswer(std::string action, std::function<void(nlohmann::json&)> edit) {
    return
        [action = std::move(action), edit = std::move(edit)](const engine::HttpRequest& request, const Serve& serve) {
            engine::HttpResponse response = serve(request);
            if (Text::Contains(request.body, action)) {
                nlohmann::json answer = nlohmann::json::parse(response.body);
                edit(answer);
                response.body = answer.dump();
            }
            return std::optional(response);
        };
}

GameHarness::Interceptor GameHarness::EditResult(std::string action, std::function<void(nlohmann::json&)> edit) {
    // Reaches the result of the first command only, so the action should be the first of its
    // batch.
    return EditAnswer(std::move(action),
                      [edit = std::move(edit)](nlohmann::json& answer) { edit(answer["data"][0]["result"]); });
}

std::string GameHarness::ServerAccessKey() {
    return HARNESS_AUTH_HEADER;
}

// The server's time follows the harness's clock at a fixed distance: with 60 seconds ahead, a
// clock at 1000 makes it 1060. Advancing the clock therefore ages the server's world as well.
int64_t GameHarness::ServerNow() const {
    return clock->UtcNow().UnixSeconds() + options.serverAheadSeconds;
}

std::string GameHarness::ContentFolder() {
    if (options.contentPatch.empty()) {
        return PackedContentFolder();
    }
    const std::filesystem::path copy = folder.Path() + "/content";
    // Made once and used again by later launches, so the patch has to be set before the first one;
    // a change after that does not reach the copy.
    if (!std::filesystem::exists(copy)) {
        MakeContentCopy(options.contentPatch, copy);
    }
    return copy.string();
}

void GameHarness::StartServer() {
    // One server holds a data folder at a time.
    localServer.reset();
    // Each line the server logs becomes a warning, and the destructor's check turns that into a
    // failure of the test. The time is asked for at every call, so it keeps up with the clock.
    localServer = std::make_unique<server::LocalServer>(server::LocalServer::Options{
        .contentFolder = ContentFolder(),
        .dataFolder = ServerFolder(),
        .accessKey = HARNESS_AUTH_HEADER,
        .receiptKey = HARNESS_RECEIPT_KEY,
        .newPlayerFaction = options.firstTime ? std::string() : Text::ToLower(ToString(options.faction)),
        .clock = [this] { return ServerNow(); },
        .log = [](const std::string& line) { RuntimeLog::Warn("Server: " + line); },
        // What the residents do is the same in every run.
        .residentSeed = 1});
}

// Quit stops the server along with the client, so a server is started again alone, on the same
// data folder. Tests can then act on the world while the player is offline.
void GameHarness::ServeWhileAway() {
    Quit();
    StartServer();
}

void GameHarness::StayAway() {
    ServeWhileAway();
    // The clock jumps in one go. No frames run, as there is no application to step.
    clock->Advance(static_cast<double>(localServer->InTheGameSeconds()));
}

void GameHarness::Launch() {
    StartServer();

    engine::Backend backend;
    backend.clock = clock;
    backend.audio = audio ? audio : backend.audio;
    // Graphics set by the test win. Otherwise offscreen graphics are made only when screenshots
    // are wanted, so that a plain run does not need a machine that has them.
    backend.graphics = graphics || !ScreenshotFolder() ? graphics : engine::OffscreenGraphics();
    backend.screenWidth = options.width;
    backend.screenHeight = options.height;
    // Lies in the harness's own folder and keeps its name between launches, so what the client
    // saved is found again after a Restart. Another clientFolder acts as a second device.
    backend.dataFolder = Concat(folder.Path(), "/", options.clientFolder);
    backend.shippedFolder = ShippedFolderWithout(options.withheldBundles);
    backend.assetDelayFrames = assetDelay;
    backend.settings = {{"REMOTE_PRIMARY", Concat(HARNESS_ORIGIN, "/kelvos")},
                        {"CLIENT_GAE_AUTH_HEADER", HARNESS_AUTH_HEADER}};
    // The hosted analytics service's owner, for the tests: its private half is in the tests of the wrapping.
    backend.settings["HOSTED_ANALYTICS_PUBLIC_KEY"] = HARNESS_ANALYTICS_OWNER_KEY;
    if (options.analytics) {
        backend.settings["ANALYTICS_COLLECTOR_URL"] = Concat(HARNESS_ORIGIN, "/kelvos/analytics");
        backend.settings["ANALYTICS_COLLECTOR_CREDENTIAL"] = Concat("GAE ", HARNESS_AUTH_HEADER);
    }
    // The transport holds this harness, which is why the application must end first; the
    // destructor sees to it through Quit.
    backend.transport = std::make_shared<engine::InProcessTransport>(
        [this](const engine::HttpRequest& request) { return Deliver(request); });

    application = std::make_unique<engine::Application>(std::move(backend));
    // The idle animations, the effects and the waits before a retry draw from it: the same in every run.
    engine::Random::Seed(1);
    kits::InstallLocalKits("");
    Scenes::Register(*application);
    PlayerSettings::PresetDesktopHardwareProfile();
    if (options.termsAccepted) {
        engine::Preferences().SetInt("prefAcceptedTOS", 1);
    }
    // Comes last, as the scenes, kits and preferences above must be in place before the first
    // scene starts. No frame has run when Launch returns.
    engine::Application::LoadScene(options.showSplash ? Scenes::SPLASH : Engine::MAIN_SCENE_NAME);
}

// An empty result means that no answer has come yet, and the request is expected to be offered
// again. Requests other than logins, and logins without a latency, go straight through.
std::optional<engine::HttpResponse> GameHarness::Deliver(const engine::HttpRequest& request) {
    const Serve serve = [this](const engine::HttpRequest& passed) { return ServeRequest(passed); };
    const auto answer = [&] { return interceptor ? interceptor(request, serve) : std::optional(serve(request)); };
    if (options.loginLatencySeconds <= 0 || !Text::Contains(request.body, ServerAction::PLAYER_LOGIN)) {
        return answer();
    }
    // Answered at once, and handed over once its time has come.
    auto onItsWay = loginsOnTheirWay.find(request.body);
    // The body of the request is the key by which a login is known again. With a latency of 2
    // seconds, one first offered at 10.0 is served then, and its answer is held until the clock
    // reaches 12.0.
    if (onItsWay == loginsOnTheirWay.end()) {
        // If the interceptor withholds the answer, nothing is stored, so it is asked again at the
        // next offer and the latency starts only once there is an answer.
        std::optional<engine::HttpResponse> response = answer();
        if (!response) {
            return std::nullopt;
        }
        onItsWay =
            loginsOnTheirWay
                .emplace(request.body, std::pair(std::move(*response), clock->Seconds() + options.loginLatencySeconds))
                .first;
    }
    if (clock->Seconds() < onItsWay->second.second) {
        return std::nullopt;
    }
    engine::HttpResponse response = std::move(onItsWay->second.first);
    // Forgotten once delivered, so that the same login sent later is served afresh.
    loginsOnTheirWay.erase(onItsWay);
    return response;
}

// Another player on the same server. Its requests go to the server directly, so the interceptor,
// the login latency and the list of sent actions do not touch them. The result refers to this
// harness and must not outlive it, and it needs a running server for its calls.
ProtocolPlayer GameHarness::OtherPlayer(Carrier carry, int64_t secondsBehind) {
    ProtocolPlayer::Transport serve = [this](const server::LocalServer::Request& request) {
        return localServer->Handle(request);
    };
    if (carry) {
        // The inner capture copies the plain transport before the assignment replaces it, so the
        // carrier's second argument leads to the server and not back to the carrier.
        serve = [carry = std::move(carry), serve](const server::LocalServer::Request& request) {
            return carry(request, serve);
        };
    }
    return ProtocolPlayer(
        std::move(serve), HARNESS_AUTH_HEADER, [this, secondsBehind] { return ServerNow() - secondsBehind; },
        [this](const std::string& playerId) { ProtocolPlayer::BeginTheStory(*localServer, playerId); },
        [this](const std::string& playerId) { ProtocolPlayer::ArmForAnAttack(*localServer, playerId); });
}

// A second device of an existing player. It takes over the time of the last login from the server
// instead of logging in itself, since the credentials alone would not tell it. A player who has
// never logged in counts as 0.
ProtocolPlayer GameHarness::OtherClientOf(const std::string& playerId, const std::string& secret) {
    int64_t loginTime = 0;
    localServer->WithWorld([&](server::World& world) {
        const nlohmann::json player = world.Player(playerId);
        loginTime = player.at("liveness").value("lastLoginTime", int64_t{0});
    });
    ProtocolPlayer client = OtherPlayer();
    client.ShareTheLogin(playerId, secret, loginTime);
    return client;
}

void GameHarness::Start() {
    Launch();
    WaitForBase();
}

void GameHarness::StartWith(const std::function<void(nlohmann::json& playerModel)>& edit,
                            const std::function<void(server::World& world)>& inWorld) {
    // A fresh launch gives the edit its moment: no frame has run, so the client has not yet asked
    // for its player and will receive the edited one.
    Quit();
    Launch();
    // On a first start no player exists to be edited, so one is made on the server and its
    // credentials are stored where the client looks for them.
    if (PlayerCredentials::PlayerId().empty()) {
        const auto [playerId, secret] = localServer->CreatePlayer();
        PlayerCredentials::SetSecret(secret);
        PlayerCredentials::SetPlayerId(playerId);
    }
    localServer->WithWorld([&](server::World& world) {
        // This is a copy, so the edit reaches the world only through SavePlayer. The second
        // callback runs after that and sees the edited player.
        nlohmann::json player = world.Player(PlayerCredentials::PlayerId());
        edit(player["playerModel"]);
        world.SavePlayer(PlayerCredentials::PlayerId(), player);
        if (inWorld) {
            inWorld(world);
        }
    });
    WaitForBase();
}

void GameHarness::WaitForBase() {
    WaitForState<HomeState>(60s);
    // The loading screen fades, and the camera comes down.
    Advance(2s);
}

void GameHarness::Quit() {
    // Makes a second call harmless. It also means that a server started by ServeWhileAway runs on
    // until the next launch replaces it.
    if (!application) {
        return;
    }
    // Answers still on their way belong to the old client and must not reach the next one.
    loginsOnTheirWay.clear();
    // The application hears of the quit and is destroyed while the services still exist, as its
    // objects may use them on the way out. The server goes last, so that a parting request can
    // still be answered.
    application->NotifyQuit();
    application.reset();
    Service::ResetAll();
    kits::UninstallKits();
    localServer.reset();
}

void GameHarness::Restart() {
    Quit();
    clock->Advance(5.0);
    Start();
}

engine::HttpResponse GameHarness::ServeRequest(const engine::HttpRequest& request) {
    constexpr std::string_view ACTION_KEY = "\"action\":\"";
    const std::vector<std::string> pieces = Text::Split(Text::UrlUnescape(request.body), ACTION_KEY);
    // The first piece is what stands before the first key and holds no action, so it is skipped.
    // Each other piece starts with the action's name, which ends at the next quote: from
    // a.b","args" remains a.b.
    for (const std::string& piece : std::span(pieces).subspan(1)) {
        // A battle record has actions too, but without dots in their names.
        if (const std::string action = piece.substr(0, piece.find('"')); Text::Contains(action, ".")) {
            sentActions.push_back(action);
        }
    }
    auto [status, body] = localServer->Handle({request.method, request.url, request.headers, request.body});
    // The content copy's patch file comes after the base one.
    if (!options.contentPatch.empty() && Text::Contains(request.body, ServerAction::PLAYER_CONTENT_GET)) {
        nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
        for (nlohmann::json& command : answer["data"]) {
            if (nlohmann::json& result = command["result"]; result.is_object() && result.contains("patches")) {
                result["patches"].push_back(HARNESS_PATCH);
            }
        }
        body = answer.dump();
    }
    return {.status = status, .body = std::move(body)};
}

void GameHarness::RunFrame(double seconds) {
    // Traces are recorded only when a folder for them is given. The recorder is made at the first
    // such frame and attached before each one.
    if (const char* traceFolder = SimTrace::Folder()) {
        if (!simTrace) {
            simTrace = New<SimTrace>(traceFolder);
        }
        simTrace->Attach();
    }
    // The clock moves before the step, so the frame already sees its own time.
    clock->Advance(seconds);
    application->Step();
}

void GameHarness::Step(int32_t frames) {
    for (int32_t frame = 0; frame < frames; ++frame) {
        RunFrame(1.0 / options.framesPerSecond);
    }
}

// Runs whole frames, rounded to the nearest: at 30 frames a second 200ms are 6 frames, and 0s are
// none.
void GameHarness::Advance(Duration duration) {
    // A wait of more than a minute uses the longest frame that the engine accepts, to keep the
    // count of frames low. Exactly one minute still runs at the normal rate.
    const double stride = duration > 1min ? engine::CurrentBackend().maxFrameSeconds : 1.0 / options.framesPerSecond;
    for (int32_t frames = RoundToInt(duration.count() / stride); frames > 0; --frames) {
        // Done before each frame, so that a long wait in a test does not look like a player who
        // has left. The service is missing until the game has booted.
        if (Service::GameIdleController) {
            Service::GameIdleController->ForceResetInactivityTimer();
        }
        RunFrame(stride);
    }
}

void GameHarness::Settle() {
    Advance(200ms);
}

void GameHarness::WaitUntil(const std::function<bool()>& condition, std::string_view what, Duration limit) {
    // The condition is tested before any frame runs, so a wait for something already true costs no
    // time. It is also tested before the limit, so becoming true on the last frame still counts.
    for (const double end = clock->Seconds() + limit.count(); !condition();
         Advance(Duration(1.0 / options.framesPerSecond))) {
        if (clock->Seconds() > end) {
            Screenshot("failure");
            throw std::runtime_error(Concat("Waited in vain for ", what, ". ", DescribeSituation()));
        }
    }
}

void GameHarness::WaitForState(TypeId state, Duration limit) {
    // Being in the state is not enough: during the transition, or with input off, a tap would be
    // lost. The state machine is tested first because the wait may begin before the game has
    // booted.
    const auto hasArrived = [state] {
        return Service::GameStateMachine && TypeId::Of(Service::GameStateMachine->CurrentState()) == state &&
               !Service::WorldTransitioner->IsTransitioning() && Service::UserInputManager->Enabled();
    };
    WaitUntil(hasArrived, state.Name(), limit);
}

void GameHarness::SyncWithServer() {
    WaitUntil(
        [] {
            // Sent at every check and not just once, because an answer or a frame in between may
            // queue further commands.
            Service::ServerAPI->Sync();
            return Service::ServerAPI->GetQueue().empty() && Service::ServerAPI->GetDispatcher()->IsFree();
        },
        "the server's answers");
}

// Used for failure messages, which may be wanted before the game has booted, so each service is
// tested before it is read.
std::string GameHarness::DescribeSituation() const {
    std::vector<std::string> screens;
    if (Service::ScreenController) {
        for (const UXElement* screen : Service::ScreenController->ScreensFromTop()) {
            screens.push_back(screen->RootName());
        }
    }
    return Concat(
        "State: ", Service::GameStateMachine ? TypeId::Of(Service::GameStateMachine->CurrentState()).Name() : "none",
        "; input ", Service::UserInputManager && Service::UserInputManager->Enabled() ? "on" : "off",
        Service::UserInputInhibitor && Service::UserInputInhibitor->IsDenying() ? ", denied" : "",
        "; screens from the top: ", Text::Join(screens, ", "), "; touchable: ", Text::Join(TappableElements(), ", "));
}

// Each of the three touch calls runs one frame, so the game sees press, move and release in
// separate frames.
void GameHarness::Press(Vec2 point, int32_t finger) {
    engine::Input::QueueTouch(finger, engine::TouchPhase::Began, point);
    Step();
}

void GameHarness::MoveTo(Vec2 point, int32_t finger) {
    engine::Input::QueueTouch(finger, engine::TouchPhase::Moved, point);
    Step();
}

void GameHarness::Release(Vec2 point, int32_t finger) {
    engine::Input::QueueTouch(finger, engine::TouchPhase::Ended, point);
    Step();
}

void GameHarness::Tap(std::string_view elementName) {
    TapUnless(elementName, [] { return false; });
}

// Returns true once it has tapped, and false if the other condition came true first. That
// condition is tested at each check and wins even when the element is ready.
bool GameHarness::TapUnless(std::string_view elementName, const std::function<bool()>& over) {
    // Not while it is still sliding in, or the finger would come up beside it.
    std::optional<Vec2> point;
    bool stopped = false;
    WaitUntil(
        [&] {
            stopped = over();
            // Puts the new point in place and hands back the one before. Two equal points in a row
            // mean that the element rests: with x at 700, 660, 640 and 640 the fourth check
            // passes. While the widgets do not listen the point is cleared, so the count starts
            // over.
            const std::optional<Vec2> before =
                std::exchange(point, AreWidgetsListening() ? TouchPointOf(elementName) : std::nullopt);
            return stopped || (point && point == before);
        },
        Concat("the element ", elementName), 10s);
    if (stopped) {
        return false;
    }
    TapAt(*point);
    return true;
}

void GameHarness::TapAt(Vec2 point) {
    Hold(point, 0s);
}

void GameHarness::TapBuilding(const std::string& key) {
    // The building's place on the screen is worked out from the camera, and would be out of date
    // by the release if the camera still moved.
    WaitUntil([] { return !Service::CameraManager->MainCamera()->IsStillMoving(); }, "the camera to rest");
    TapAt(PointOfBuilding(key));
}

void GameHarness::TapCell(float boardX, float boardZ) {
    TapAt(PointOfCell(boardX, boardZ));
}

// Even with no duration the press and the release have a frame each, which is how TapAt makes a
// tap.
void GameHarness::Hold(Vec2 point, Duration duration) {
    Press(point);
    Advance(duration);
    Release(point);
    Settle();
}

void GameHarness::Drag(Vec2 from, Vec2 to) {
    constexpr int32_t MOVES = 10;
    Press(from);
    // Ten equal moves, one a frame: over 100 pixels the finger is seen at 10, 20 and so on to 100.
    // A single jump would give the game no path to follow.
    for (int32_t move = 1; move <= MOVES; ++move) {
        MoveTo(Lerp(from, to, static_cast<float>(move) / MOVES));
    }
    // Rests first, so that nothing is flung.
    Step(3);
    Release(to);
    Settle();
}

void GameHarness::Back() {
    engine::Input::QueueKey(engine::InputKey::Escape);
    Settle();
}

// Looks at one object of that name and asks whether any widget in or below it is visible. This
// says nothing of touching: a shown button beneath another screen fails CanTap.
bool GameHarness::IsShown(std::string_view elementName) const {
    engine::SceneObject* object = engine::SceneObject::Find(elementName);
    return object &&
           std::ranges::any_of(object->GetComponentsInChildren<widgets::Widget>(), &widgets::Widget::IsVisible);
}

bool GameHarness::CanTap(std::string_view elementName) const {
    return TouchPointOf(elementName).has_value();
}

std::string GameHarness::TextOf(std::string_view elementName) const {
    engine::SceneObject* object = engine::SceneObject::Find(elementName);
    const widgets::Label* label = object ? object->GetComponentInChildren<widgets::Label>() : nullptr;
    // Throws instead of giving an empty text, so a misspelt name is not taken for an empty label.
    if (!label) {
        throw std::runtime_error(Concat("No label is shown in ", elementName));
    }
    return label->GetText();
}

std::vector<std::string> GameHarness::TappableElements() const {
    std::vector<std::string> names;
    for (engine::SceneObject* object : ActiveObjects()) {
        if (object->GetComponent<engine::BoxCollider>() && TouchPointOf(object)) {
            names.push_back(object->Name());
        }
    }
    return names;
}

std::vector<std::string> GameHarness::VisibleTexts() const {
    std::vector<std::string> texts;
    for (const engine::SceneObject* object : ActiveObjects()) {
        if (const auto* label = object->GetComponent<widgets::Label>();
            label && label->IsVisible() && !label->GetText().empty()) {
            texts.push_back(label->GetText());
        }
    }
    return texts;
}

std::vector<std::string> GameHarness::OverlappingTexts() const {
    // Below this a text is fading in or out, and a crossing with another is fleeting.
    constexpr float OPAQUE_ENOUGH = 0.3f;
    // Glyphs do not fill their line's box to the edge, so a touch of a pixel or two is not a crossing.
    constexpr float TOLERANCE = 2.0f;
    struct Printed {
        const widgets::Label* label;
        Rect area;
        size_t drawn;  // its place in the draw order
    };
    // Building tooltips, health bars and collection labels stand over the world, where they may
    // cover one another as the buildings beneath them do; only the screen's own texts are compared.
    const engine::SceneObject* world = Service::UXController && Service::UXController->WorldAnchor
                                           ? Service::UXController->WorldAnchor->Root()
                                           : nullptr;
    std::vector<std::string> findings;
    for (const widgets::DrawOrder& order : DrawnOrders()) {
        // Gathered for each camera apart, so texts of different cameras are not compared with one
        // another.
        std::vector<Printed> printed;
        for (size_t drawn = 0; drawn < order.items.size(); ++drawn) {
            const widgets::DrawOrder::Item& item = order.items[drawn];
            auto* label = Cast<widgets::Label>(item.widget);
            if (!label || Text::Trim(label->GetText()).empty() || SeenAlpha(item) < OPAQUE_ENOUGH ||
                (world && item.object->IsChildOf(world))) {
                continue;
            }
            // The text as laid out, which a label's box may be much larger than.
            const Vec2 size = label->PrintedSize();
            // The lower corner as seen from the pivot: with the pivot in the centre, a text of 100
            // by 20 starts at -50, -10.
            const Vec2 low = -widgets::PivotShare(label->GetPivot()) * size;
            if (const Rect area = SeenArea(order, item, {low.x, low.y, size.x, size.y}); !area.IsEmpty()) {
                printed.push_back({label, area, drawn});
            }
        }
        for (size_t a = 0; a < printed.size(); ++a) {
            // Starting after the first index compares each pair once and no text with itself.
            for (size_t b = a + 1; b < printed.size(); ++b) {
                const Rect crossing = printed[a].area.Intersection(printed[b].area);
                if (crossing.width <= TOLERANCE || crossing.height <= TOLERANCE) {
                    continue;
                }
                // A screen over another, or a list that drops down over a window, hides the texts beneath.
                const size_t lower = std::min(printed[a].drawn, printed[b].drawn);
                // The search starts just after the lower text, as whatever is drawn later can lie
                // over it. A cover may stand between the two texts or above both. One item has to
                // hide the whole crossing; two that hide half each do not add up.
                const bool covered = std::ranges::any_of(
                    order.items.begin() + static_cast<ptrdiff_t>(lower) + 1, order.items.end(),
                    [&](const widgets::DrawOrder::Item& item) { return Hides(order, item, crossing); });
                if (!covered) {
                    findings.push_back(Concat("\"", printed[a].label->GetText(), "\" (",
                                              PathOf(printed[a].label->GetSceneObject()), ") and \"",
                                              printed[b].label->GetText(), "\" (",
                                              PathOf(printed[b].label->GetSceneObject()), ")"));
                }
            }
        }
    }
    return findings;
}

std::vector<std::string> GameHarness::BlankPictures() const {
    std::vector<std::string> findings;
    for (const widgets::DrawOrder& order : DrawnOrders()) {
        for (const widgets::DrawOrder::Item& item : order.items) {
            // What the player cannot see is left out: items without a widget, bare ones, faded
            // ones, and those outside their clip or the screen.
            if (!item.widget || item.widget->IsBare() || SeenAlpha(item) < widgets::MIN_VISIBLE_ALPHA ||
                SeenArea(order, item, item.widget->LocalRect()).IsEmpty()) {
                continue;
            }
            std::string missing;
            if (const auto* sprite = Cast<widgets::Sprite>(item.widget)) {
                const widgets::Atlas* atlas = sprite->GetAtlas();
                const widgets::Atlas::Entry* frame = atlas ? atlas->FindSprite(sprite->SpriteName()) : nullptr;
                // Tested from the outside in, as each step needs the one before it: without an
                // atlas there is no texture or sprite to ask for. Only the first thing lacking is
                // named.
                missing = !atlas                 ? "its atlas"
                          : !atlas->GetTexture() ? "its atlas's texture"
                          : !frame               ? Concat("the sprite \"", sprite->SpriteName(), "\"")
                          : frame->uv.IsEmpty()  ? Concat("the pixels of the sprite \"", sprite->SpriteName(), "\"")
                                                 : "";
            } else if (const auto* picture = Cast<widgets::Picture>(item.widget)) {
                // A picture without a texture is an empty slot of a shared layout, such as the small
                // dialog's texture that most dialogs leave unused, and draws nothing at all; a texture
                // that fails to arrive is logged where it is loaded. A texture that came without pixels,
                // or a 3D icon whose picture was let go, leaves a hole where the player expects a picture.
                const engine::Texture* texture = picture->GetTexture();
                const auto* target = Cast<const engine::RenderTexture>(texture);
                missing = !texture                                          ? ""
                          : texture->Width() == 0 || texture->Height() == 0 ? "its texture's pixels"
                          : target && !target->IsCreated()                  ? "the picture of its camera"
                                                                            : "";
            }
            if (!missing.empty()) {
                findings.push_back(Concat(PathOf(item.object), " lacks ", missing));
            }
        }
    }
    return findings;
}

// Follows the middle of a label's text up through what is drawn over it by the same camera, to
// tell how dimmed it looks. Gives nothing when no label of that name is seen, and otherwise judges
// the first that is.
std::optional<float> GameHarness::SeenLightness(std::string_view labelName) const {
    const auto lightnessOf = [](const Color& color) {
        // The weights add up to 1, so white is 1 and black is 0.
        return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    };
    for (const widgets::DrawOrder& order : DrawnOrders()) {
        for (size_t drawn = 0; drawn < order.items.size(); ++drawn) {
            const widgets::DrawOrder::Item& item = order.items[drawn];
            auto* label = Cast<widgets::Label>(item.widget);
            if (!label || item.object->Name() != labelName || SeenAlpha(item) < widgets::MIN_VISIBLE_ALPHA) {
                continue;
            }
            const Vec2 size = label->PrintedSize();
            const Vec2 low = -widgets::PivotShare(label->GetPivot()) * size;
            const Rect area = SeenArea(order, item, {low.x, low.y, size.x, size.y});
            if (area.IsEmpty()) {
                continue;
            }
            const Vec2 middle = area.Center();
            // Starts from the text's own colour. Its alpha only decides whether it is seen at all,
            // and what lies behind it is not mixed in.
            float lightness = lightnessOf(item.widget->GetColor() * item.widget->Tint);
            for (size_t over = drawn + 1; over < order.items.size(); ++over) {
                const widgets::DrawOrder::Item& cover = order.items[over];
                // Other labels are passed over, since their boxes are mostly empty. A cover counts
                // only if it reaches the middle of the text.
                if (!cover.widget || cover.widget->IsBare() || Cast<widgets::Label>(cover.widget) ||
                    !SeenArea(order, cover, cover.widget->LocalRect()).Contains(middle)) {
                    continue;
                }
                const float alpha = std::clamp(SeenAlpha(cover), 0.0f, 1.0f);
                // Each cover is laid over the result so far, in drawing order: a white text under
                // a half-opaque black veil goes from 1 to 0.5, and under a second one to 0.25.
                // Only the cover's colour is used, not the pixels of its picture.
                lightness =
                    (1.0f - alpha) * lightness + alpha * lightnessOf(cover.widget->GetColor() * cover.widget->Tint);
            }
            return lightness;
        }
    }
    return std::nullopt;
}

std::optional<Vec2> GameHarness::PointOfElement(std::string_view elementName) const {
    return TouchPointOf(elementName);
}

// The areas are in pixels, cut to what is seen, and in the order drawn. The name has to match only
// at its start, so "Btn" also finds "BtnClose". Items under the given alpha are left out.
std::vector<Rect> GameHarness::AreasOf(std::string_view namePrefix, float minAlpha) const {
    std::vector<Rect> areas;
    for (const widgets::DrawOrder& order : DrawnOrders()) {
        for (const widgets::DrawOrder::Item& item : order.items) {
            if (!item.widget || !item.object || !item.object->Name().starts_with(namePrefix) ||
                SeenAlpha(item) < minAlpha) {
                continue;
            }
            // A label's box may be much larger than its text.
            Rect local = item.widget->LocalRect();
            if (auto* label = Cast<widgets::Label>(item.widget)) {
                const Vec2 size = label->PrintedSize();
                const Vec2 low = -widgets::PivotShare(label->GetPivot()) * size;
                local = {low.x, low.y, size.x, size.y};
            }
            if (const Rect area = SeenArea(order, item, local); !area.IsEmpty()) {
                areas.push_back(area);
            }
        }
    }
    return areas;
}

Vec2 GameHarness::PointOfCell(float boardX, float boardZ) const {
    // The point lies on the ground at height 0, so a tap there is right for the cell but may miss
    // the top of something tall.
    const Vec3 ground(Units::BoardToWorldX(boardX), 0.0f, Units::BoardToWorldZ(boardZ));
    return Vec2(Service::CameraManager->MainCamera()->WorldPositionToScreenPoint(ground));
}

Vec2 GameHarness::PointOfBuilding(const std::string& key) const {
    const TransformComponent* place = Entity(key)->TransformComp;
    // The centre of the building, so that a larger one is not touched at its corner.
    return PointOfCell(place->CenterX(), place->CenterZ());
}

void GameHarness::Screenshot(const std::string& name) {
    // Both are needed, a folder to write to and graphics to draw with. Otherwise the call does
    // nothing, so tests and failure paths may make it freely.
    if (ScreenshotFolder() && engine::CurrentBackend().graphics) {
        Files::WriteAtomically(Concat(ScreenshotFolder(), "/", name, ".png"), application->Screenshot().EncodePng());
    }
}

SmartEntity* GameHarness::Entity(const std::string& key) const {
    for (SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (entity->BuildingComp->BuildingTO->Key == key) {
            return entity;
        }
    }
    // Throws instead of returning null, which lets Building and PointOfBuilding use the result
    // directly.
    throw std::runtime_error("No building has the key " + key);
}

const BuildingTypeVO& GameHarness::Building(const std::string& key) const {
    return *Entity(key)->BuildingComp->BuildingType;
}

// Takes the first building whose uid contains the text, in the order of the node list. The part
// should be long enough to fit only one.
std::string GameHarness::KeyOf(std::string_view uidPart) const {
    for (const SmartEntity* entity : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        if (Text::Contains(entity->BuildingComp->BuildingTO->Uid, uidPart)) {
            return entity->BuildingComp->BuildingTO->Key;
        }
    }
    throw std::runtime_error(Concat("No building's uid contains ", uidPart));
}

}  // namespace kelvos
