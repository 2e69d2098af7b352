/*
 * Checks how downloaded sheets become game data, using an in-process host that can fail a request
 * or keep it waiting. The Downloads fixture packs each text in files into a bundle when its URL is
 * asked for, and tests run enough frames for retries to finish before they look at the result.
 * Catalog patches must merge in the order of their requests, and a missing translation must end in
 * English. A separate test measures the bounds of a generated ring mesh.
 */
#include "game/core/Service.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/startup/assets/AssetManager.h"
#include "game/startup/content/ContentManager.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/Row.h"
#include "game/staticdata/sheets/Sheet.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/assets/BundleFormat.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/render/Mesh.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

engine::Backend BackendWithHost(engine::InProcessTransport::Handler handler) {
    engine::Backend backend;
    backend.transport = std::make_shared<engine::InProcessTransport>(std::move(handler));
    return backend;
}

// A content host of sheet files, any of which can be kept waiting.
class Downloads : public CoreFixture {
protected:
    Downloads() : CoreFixture(BackendWithHost([this](const engine::HttpRequest& request) { return Serve(request); })) {
        New<ContentManager>(ContentManagerOptions{.ContentBaseUrl = "http://host"});
        New<StaticDataController>();
        // Before this, a missing bundle ends in a fatal alert and nobody is answered.
        New<AssetManager>()->PreloadAssets(nullptr);
        Service::AssetManager->DonePreloading();
    }

    // Three outcomes: a bundle for a known file, no response for the delayed one, and 404 for the
    // rest. The fields are read at each call, so clearing delayed lets a later call succeed.
    std::optional<engine::HttpResponse> Serve(const engine::HttpRequest& request) {
        for (const auto& [name, bytes] : files) {
            // The slash and the ending enclose the name, so "base" would not match
            // "/database.json". The wanted part is put in lower case because names such as
            // "strings_en-US" contain capitals and the URL does not.
            if (!Text::Contains(request.url, Text::ToLower("/" + name + ".json"))) {
                continue;
            }
            if (name == delayed) {
                return std::nullopt;
            }
            engine::BundleContents bundle{.name = name};
            bundle.AddBytes(name + ".json.ruz.bytes", bytes);
            return engine::HttpResponse{.status = 200, .body = bundle.Encode()};
        }
        return engine::HttpResponse{.status = 404};
    }

    // Long enough for a download to use up its retries.
    void AwaitDownloads() { RunFrames(600); }

    std::map<std::string, std::string> files;
    std::string delayed;
};

// "base" is held back while the others get their outcome. "absent" has nothing to merge and is
// reported at once; "damaged" and "patch" have to wait their turn behind "base".
TEST_F(Downloads, PatchesMergeInTheOrderOfTheirRequestsAndFailuresAreReported) {
    files = {{"base", SheetFileOf({{"Units", "uid,health:int,speed:int\na,1,5"}})},
             {"damaged", "not a sheet file"},
             {"patch", SheetFileOf({{"Units", "uid,health:int\na,2"}})}};
    delayed = "base";

    const Ref<Catalog> catalog = New<Catalog>();
    std::vector<std::string> reports;
    for (const char* name : {"base", "damaged", "absent", "patch"}) {
        // The name is captured by value, since the loop variable is gone by the time the report
        // arrives.
        catalog->PatchData(Concat("patches/", name, ".json"), Callback([&, name](bool success, const std::string&) {
                               reports.push_back(Concat(name, success ? " merged" : " failed"));
                           }));
    }
    AwaitDownloads();
    EXPECT_EQ(Text::Join(reports, ", "), "absent failed");
    // The patch has data for this sheet, but merging it before "base" would let the older values
    // win.
    EXPECT_EQ(catalog->GetSheet("Units"), nullptr);

    delayed.clear();
    AwaitDownloads();
    EXPECT_EQ(Text::Join(reports, ", "), "absent failed, base merged, damaged failed, patch merged");
    // The base row gives health 1 and speed 5. The patch has no speed column, so it changes health
    // to 2 and leaves speed at 5.
    const Row& row = catalog->GetSheet("Units")->GetAllRows()->front();
    EXPECT_EQ(row.TryGetInt("health"), 2);
    EXPECT_EQ(row.TryGetInt("speed"), 5);

    EXPECT_EQ(log.Take("RuzFile: invalid"), 2);
    log.Take("absent");
}

// The parameter is the one German file that the host has.
class MissingTranslation : public Downloads, public testing::WithParamInterface<const char*> {};

// One German file out of two is not enough: the language as a whole goes back to English, so both
// texts come out as "Game" and "News". The vector has exactly one element, which shows a single
// completion with both files already loaded.
TEST_P(MissingTranslation, FallsBackToEnglishAndCompletesOnce) {
    const auto table = [](const char* line) { return SheetFileOf({{"LocalizedStrings", Concat("uid,text\n", line)}}); };
    // The host has both English files in every case, so the fallback can succeed.
    files = {{"strings_en-US", table("game,Game")},
             {"strings-tq_en-US", table("news,News")},
             {GetParam(), table("other,Anderes")}};
    New<SharedPlayerPrefs>();
    const Ref<Lang> lang = New<Lang>("de_DE");

    std::vector<std::string> textsAtCompletion;
    LangUtils::LoadStringData(Callback([&] { textsAtCompletion.push_back(lang->Get("game") + lang->Get("news")); }));
    AwaitDownloads();

    EXPECT_EQ(textsAtCompletion, std::vector<std::string>{"GameNews"});
    EXPECT_EQ(lang->Locale(), "en_US");
    // Takes out the messages about the German files without checking how many there were.
    log.Take("de-");
}

// "neither" is a file name that is not asked for, so in that case both German files are missing.
INSTANTIATE_TEST_SUITE_P(Files, MissingTranslation, testing::Values("strings_de-DE", "strings-tq_de-DE", "neither"));

class RingMesh : public CoreFixture {};

// A width of 20 is twice 9 + 1, so the bounds must reach the outer edge of the ring; twice 9 alone
// would give 18.
TEST_F(RingMesh, HasBoundsThatSpanTheWholeRing) {
    auto* ring = New<engine::SceneObject>("ring");
    CircleMeshUtils::AddCircleMesh(ring, 9.0f, 1.0f, 1.0f);
    const Vec3 size = ring->GetComponent<engine::MeshFilter>()->SharedMesh()->LocalBounds().Size();
    EXPECT_NEAR(size.x, 20.0f, 0.2f);
    EXPECT_NEAR(size.z, 20.0f, 0.3f);
}

}  // namespace
}  // namespace kelvos
