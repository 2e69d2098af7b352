/*
 * Checks how assets are requested, shared, held back and let go, against a content host that runs
 * inside the process. The Assets fixture answers web requests through Serve, which builds bundles
 * in memory and counts downloads, while the callbacks of its load helpers append names to the
 * string answers. A test asks for assets, runs frames, then compares answers, downloads and the
 * captured log. Answers arrive while frames run, so a check made straight after a request sees
 * nothing. The last tests cover the scan of a file manifest and the interface scale for a screen
 * height.
 */
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/startup/Splash.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/assets/AssetManifest.h"
#include "game/startup/assets/GameShaders.h"
#include "game/startup/content/ContentManager.h"
#include "game/startup/content/RemoteFileManifest.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/scene/EngineObject.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// The handler stands in for the network, and assetDelay gives, by asset name, the frames for which
// an asset is held back. Both are moved into the backend, so whatever they capture has to outlive
// their last call.
engine::Backend BackendServing(engine::InProcessTransport::Handler handler,
                               std::function<int32_t(const std::string&)> assetDelay) {
    engine::Backend backend;
    backend.transport = std::make_shared<engine::InProcessTransport>(std::move(handler));
    backend.shippedFolder = "/shipped";
    backend.assetDelayFrames = std::move(assetDelay);
    return backend;
}

// A content host with one bundle of two models, "tower" and "gate", and a bundle of one, "solo".
class Assets : public CoreFixture {
protected:
    // Both lambdas capture this while the base class is being built, before members such as delays
    // and downloads exist. That works as long as they are merely stored there and first called
    // once the fixture is complete.
    Assets()
        : CoreFixture(BackendServing([this](const engine::HttpRequest& request) { return Serve(request); },
                                     [this](const std::string& name) { return GetOr(delays, name); })) {
        New<ContentManager>(ContentManagerOptions{.ContentBaseUrl = "http://host"});
        New<StaticDataController>();
        assets = New<AssetManager>();
        // "ghost" is listed under the models bundle, but Serve never packs it. A request for it
        // therefore downloads the bundle successfully and fails at the later step of taking the
        // asset out.
        for (const char* name : {"tower", "gate", "ghost"}) {
            assets->AddToManifest(AssetType::ClonedEngineObject, name, AssetPaths::RemotePath("models"));
        }
    }

    // Runs once per web request and counts it whatever the outcome, so downloads includes those
    // answered with 404. The URL's ending picks the bundle, and delays and bigBundle are read
    // live, so a test can change them between requests.
    engine::HttpResponse Serve(const engine::HttpRequest& request) {
        ++downloads;
        const bool solo = request.url.ends_with("/solo.assetbundle");
        engine::BundleContents bundle{.name = solo ? "solo.assetbundle" : "models.assetbundle"};
        for (const char* name : solo ? std::vector<const char*>{"solo"} : std::vector<const char*>{"tower", "gate"}) {
            bundle.Add(name, "object", engine::PropertyBag().Set("name", name));
        }
        // Padding that no test asks for by name: it makes unpacking long enough to be spread over
        // frames.
        if (bigBundle) {
            bundle.AddBytes("score.bytes", std::string(BIG_BUNDLE_BYTES, 'm'));
        }
        // An unknown URL gets a body as well, so the status alone tells the client that the bundle
        // is absent.
        return {.status = solo || request.url.ends_with("/models.assetbundle") ? 200 : 404, .body = bundle.Encode()};
    }

    // Music asks for its asset in this way: unpacked a slice a frame.
    void LoadUnhurried(AssetHandle& handle, const std::string& name) {
        // The handle belongs to the caller, which must release it. Unlike Request, this keeps no
        // reference to the asset in delivered, so the fixture does not keep an asset alive after
        // its handle is released.
        assets->LoadUnhurried(handle, name, Callback([this](engine::EngineObject* asset, const Cookie&) {
                                  answers += asset->Name() + " ";
                              }),
                              Callback([this, name] { answers += "no-" + name + " "; }));
    }

    // Returns before the answer is in: the success callback adds the name and a blank, the failure
    // callback adds "no-" and the name. For "ghost" that reads "no-ghost ". The name is captured
    // by value because the callback runs after this call has ended.
    AssetHandle Request(const std::string& name) {
        AssetHandle handle = AssetHandle::Invalid;
        assets->Load(handle, name, Callback([this](engine::EngineObject* asset, const Cookie&) {
                         delivered.emplace_back(asset);
                         answers += asset->Name() + " ";
                     }),
                     Callback([this, name] { answers += "no-" + name + " "; }));
        return handle;
    }

    // Empties answers as it returns them, so that a following check sees just what came after this
    // one.
    std::string AwaitAnswers() {
        RunFrames(10);
        return std::exchange(answers, {});
    }

    // Some megabytes unpacked, as a bundle of music is.
    static constexpr size_t BIG_BUNDLE_BYTES = 3 << 20;

    // Frames from the request until the answer, with the bundle let go afterwards.
    int32_t FramesUntilAnswered(const std::string& name, bool unhurried) {
        // Precondition: answers is empty, since the loop below stops at the first text in it and
        // would otherwise report 0 frames. The text is left in place for the caller to check and
        // clear.
        AssetHandle handle = AssetHandle::Invalid;
        AssetSuccessDelegate onSuccess =
            Callback([this](engine::EngineObject* asset, const Cookie&) { answers += asset->Name() + " "; });
        AssetFailureDelegate onFailure = Callback([this, name] { answers += "no-" + name + " "; });
        if (unhurried) {
            assets->LoadUnhurried(handle, name, onSuccess, onFailure);
        } else {
            assets->Load(handle, name, onSuccess, onFailure);
        }
        int32_t frames = 0;
        // The limit of 100 turns an answer that never comes into a failed expectation instead of
        // an endless loop.
        for (; frames < 100 && answers.empty(); ++frames) {
            RunFrame();
        }
        // Releasing and then running frames gets rid of the bundle, so the next measurement starts
        // with a download of its own and the two counts can be compared.
        assets->Release(handle);
        RunFrames(10);
        return frames;
    }

    Ref<AssetManager> assets;
    // Read when a bundle is served, so it has to be set before the request that should get the
    // padding.
    bool bigBundle = false;
    std::map<std::string, int32_t> delays;  // frames by which the backend holds an asset back
    int downloads = 0;
    std::string answers;
    // Holding references keeps earlier clones alive, so two different pointers really mean two
    // objects and no address is reused.
    std::vector<Ref<engine::EngineObject>> delivered;
};

// Four requests for two assets of one bundle cost one download. The abandoned one gets neither a
// success nor a failure, which leaves two towers and a gate, in the order in which they were asked
// for.
TEST_F(Assets, OneDownloadServesAllRequestsEachWithACloneOfItsOwn) {
    Request("tower");
    const AssetHandle abandoned = Request("tower");
    Request("tower");
    Request("gate");
    // Unloaded before any frame has run, so the request is cancelled while it is still waiting for
    // the download.
    assets->Unload(abandoned);
    EXPECT_EQ(answers, "") << "never from inside Load";

    EXPECT_EQ(AwaitAnswers(), "tower tower gate ");
    // "tower" is registered as a ClonedEngineObject, so two requests must not share one object.
    EXPECT_NE(delivered[0], delivered[1]);
    EXPECT_EQ(downloads, 1);
}

// The second handle is taken before the first is given up, so the bundle is in use throughout and
// the count stays at 1. Once the second goes too, the next request has to download again.
TEST_F(Assets, ABundleStaysExactlyAsLongAsAHandleIsHeld) {
    const AssetHandle first = Request("tower");
    AwaitAnswers();
    const AssetHandle second = Request("tower");
    assets->Unload(first);
    EXPECT_EQ(AwaitAnswers(), "tower ");
    EXPECT_EQ(downloads, 1);

    assets->Unload(second);
    Request("tower");
    EXPECT_EQ(AwaitAnswers(), "tower ");
    EXPECT_EQ(downloads, 2);

    // This handle was already unloaded above. Using it again is logged and must not disturb the
    // request made since.
    assets->Unload(second);
    EXPECT_EQ(log.Take("Unload: invalid request handle"), 1);
}

// The delays count from the frame in which "gate", which has none, is answered. "ghost" follows 3
// frames later and "tower" after 6, which the steps below reach as 3 + 2 + 1.
TEST_F(Assets, ASlowBackendHoldsEachAnswerBackByItsOwnDelay) {
    delays = {{"tower", 6}, {"ghost", 3}};
    Request("tower");
    Request("gate");
    Request("ghost");
    // Stops in the very frame of the first answer, because the frame counts that follow are
    // measured from it.
    for (int frame = 0; frame < 10 && answers.empty(); ++frame) {
        RunFrame();
    }
    EXPECT_EQ(answers, "gate ") << "both came out of one bundle, in the frame after it arrived";
    RunFrames(3);
    EXPECT_EQ(answers, "gate no-ghost ") << "a failure is held back too";
    RunFrames(2);
    EXPECT_EQ(answers, "gate no-ghost ");
    RunFrame();
    EXPECT_EQ(answers, "gate no-ghost tower ");
    EXPECT_EQ(log.Take("Unable to load asset ghost"), 1);
}

// The padding is 3 << 20 bytes, or six slices of half a megabyte, so the unhurried load must take
// at least five frames more than the one that unpacks in a single go. Both loads download the
// bundle, hence the count of 2.
TEST_F(Assets, AnUnhurriedBigBundleIsUnpackedOverSeveralFramesAndStillArrivesWhole) {
    bigBundle = true;
    const int32_t hurried = FramesUntilAnswered("tower", false);
    // Cleared here, or the next measurement would stop before its first frame.
    EXPECT_EQ(std::exchange(answers, {}), "tower ");
    const int32_t unhurried = FramesUntilAnswered("gate", true);
    EXPECT_EQ(answers, "gate ");
    // Half a megabyte a frame.
    EXPECT_GE(unhurried, hurried + 5);
    EXPECT_EQ(downloads, 2);
}

// Four names, of which three fail in different ways: "ghost" is missing from its bundle,
// "unhosted" is in the manifest but the host answers 404, and "unlisted" is not in the manifest.
// The completion must come once, after all three failures.
TEST_F(Assets, AMultiLoadCompletesOnceWhateverFails) {
    // Preloading has to be over before the request, so that a bundle that cannot be fetched is
    // reported to the failure callback.
    assets->PreloadAssets(nullptr);
    assets->DonePreloading();
    assets->Add3DModelToManifest("unhosted");

    const std::vector<std::string> names = {"tower", "ghost", "unhosted", "unlisted"};
    std::vector<AssetHandle> handles(names.size());
    int failures = 0;
    // The handles and cookies are sized to match the names, one for each. The callbacks capture
    // locals by reference, which holds because the frames that run them are run inside this test.
    assets->MultiLoad(handles, names, nullptr, Callback([&] { ++failures; }), std::vector<Cookie>(names.size()),
                      Callback([&] { answers += Concat("done after ", failures); }));

    EXPECT_EQ(AwaitAnswers(), "done after 3");
    for (const char* error : {"Unable to load asset ghost", "Failed to fetch asset", "Unable to load bundle",
                              "not found in the manifest"}) {
        EXPECT_EQ(log.Take(error), 1) << error;
    }
}

// A request made from inside the failure event, while a lazy load is under way, must still be
// answered. The lazy load itself writes nothing to answers, so the single "tower " can come from
// that request alone.
TEST_F(Assets, ARealRequestGetsWhatTheLazyLoadLeftInItsBundle) {
    struct Opportunist : Object, virtual IEventObserver {
        EatResponse OnEvent(EventId, const Cookie&) override {
            // The delegate is taken out of the field before it is called, so an event raised
            // during the call cannot start the same request again.
            std::exchange(request, nullptr)();
            return EatResponse::NotEaten;
        }
        Delegate<void()> request;
    };
    auto* opportunist = New<Opportunist>();
    opportunist->request = Callback([this] { Request("tower"); });
    Service::EventManager->RegisterObserver(opportunist, EventId::AssetHasFailedToLoad);

    // The record and the player are in place before SetupManifest runs, so that it can find the
    // asset and its lazy category among the static data.
    auto* record = New<AssetTypeVO>();
    record->SetAssetName("tower");
    record->SetCategory(AssetCategory::LazyloadStandard);
    Service::StaticDataController->Add("asset_tower", record);
    PlayerCredentials::SetPlayerId("player");
    New<CurrentPlayer>();
    assets->SetupManifest(false);
    assets->PreloadAssets(nullptr);
    assets->DonePreloading();

    RunFrames(100);
    EXPECT_EQ(AwaitAnswers(), "tower ");
}

// No frame is run here: the completion has to come during construction, since there is nothing to
// wait for.
TEST_F(Assets, WithoutShaderRowsTheShadersAreReadyAtOnce) {
    int completions = 0;
    New<GameShaders>(Callback([&](const Cookie&) { ++completions; }), Cookie());
    EXPECT_EQ(completions, 1);
}

// A shipped bundle's location is the backend's folder, the path and the ending ".assetbundle". A
// path that climbs upwards with ".." gets an empty result instead of a location outside that
// folder.
TEST_F(Assets, AShippedPathCannotLeaveItsFolder) {
    int32_t version = 0;
    EXPECT_EQ(AssetPaths::GetBundleUrl(AssetPaths::DeduceAssetPath("gui_shared"), version),
              "/shipped/gui_shared.local.android.assetbundle");
    EXPECT_EQ(AssetPaths::GetBundleUrl(AssetPaths::RemotePath("../../secret.local.android"), version), "");
}

// A bundle of one piece, as each piece of music is: let go as soon as that piece is out of it, so that the piece
// dropped and asked for again comes from a fresh copy of the bundle.
TEST_F(Assets, AnAssetDroppedFromABundleThatWasLetGoArrivesAgain) {
    // Registered as EngineObject, not as a ClonedEngineObject like the models, and alone in its
    // bundle.
    assets->AddToManifest(AssetType::EngineObject, "solo", AssetPaths::RemotePath("solo"));
    for (const bool big : {false, true}) {
        bigBundle = big;
        // Reset for each pass, since the small and the big bundle must both end at the same count.
        downloads = 0;
        AssetHandle solo = AssetHandle::Invalid;
        LoadUnhurried(solo, "solo");
        RunFrames(30);
        EXPECT_EQ(std::exchange(answers, {}), "solo ") << big;

        // Again in the same frame, and again once the bundle has gone.
        assets->Release(solo);
        LoadUnhurried(solo, "solo");
        RunFrames(30);
        EXPECT_EQ(std::exchange(answers, {}), "solo ") << big;
        assets->Release(solo);
        RunFrame();
        LoadUnhurried(solo, "solo");

        // Asked for meanwhile, while the bundle is still being unpacked.
        RunFrames(2);
        // The second handle joins a load that is still running, so both are answered from one
        // download. That makes four loads and three downloads: the first, the one after the
        // release in the same frame, and this shared one.
        AssetHandle meanwhile = AssetHandle::Invalid;
        LoadUnhurried(meanwhile, "solo");
        RunFrames(30);
        EXPECT_EQ(std::exchange(answers, {}), "solo solo ") << big;
        EXPECT_EQ(downloads, 3) << big;
        assets->Release(solo);
        assets->Release(meanwhile);
        RunFrames(2);
    }
}

using ContentManifest = CoreFixture;

// The entries "bad" and "text" lack a usable version and are logged and skipped, which gives the
// count of 2. The text breaks off inside "cut", yet what was read before it stays usable and the
// parse succeeds.
TEST_F(ContentManifest, IsScannedPastBadEntries) {
    RemoteFileManifest manifest;
    ASSERT_TRUE(manifest.ParseHashes(R"({"a":1,"paths":{"bad":{"c":"1","v":},"text":{"c":"1","v":"x"},)"
                                     R"("dir/file":{"c":"ab","v":012},"dir/file":{"c":"cd","v":3},"cut":{"c":)"));
    EXPECT_EQ(log.Take("no readable version"), 2);
    EXPECT_EQ(manifest.FindFile("bad"), nullptr);
    // The lookup ignores case. Of the two "dir/file" entries the first wins, and its version 012
    // is read as decimal 12, not as octal 10, with the original text kept beside it.
    const RemoteFileManifest::File* file = manifest.FindFile("Dir/File");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::tie(file->checksum, file->versionText, file->version), std::tuple("ab", "012", 12));

    // The scan looks for the paths key without a blank after the colon: an empty list is accepted,
    // while the same list after a blank is refused.
    EXPECT_TRUE(RemoteFileManifest().ParseHashes(R"({"paths":{}})"));
    EXPECT_FALSE(RemoteFileManifest().ParseHashes(R"({"paths": {}})"));
    EXPECT_EQ(log.Take("invalid json"), 1);
}

// The pairs sit around the steps: 639 and 640 fall on different sides of one, while 1080 and 1200
// share 1.5. The scales are quarters, which a float holds exactly, so an exact comparison is
// right.
TEST(Splash, ScalesTheInterfaceByTheScreensHeight) {
    const std::pair<int32_t, float> cases[] = {{639, 0.75f}, {640, 1.0f},  {769, 1.0f},  {1080, 1.5f},
                                               {1200, 1.5f}, {1440, 2.0f}, {2160, 2.75f}};
    for (const auto& [height, scale] : cases) {
        EXPECT_EQ(Splash::CalculateScale(height), scale) << height;
    }
}

}  // namespace
}  // namespace kelvos
