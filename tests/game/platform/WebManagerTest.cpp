/*
 * Checks how WebManager limits, reports, posts and cancels its fetches, using a transport that
 * stays silent until a test hands it an answer. A test starts fetches, answers one by its position
 * in Sent, and runs frames until the answer is polled and the recorder has noted the outcome in
 * results.
 */
#include "game/platform/WebManager.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "support/TestBasics.h"

namespace kelvos {

namespace {

// Answers only when told to.
class HeldTransport final : public engine::WebTransport {
public:
    void Send(uint64_t id, const engine::HttpRequest& request) override { Sent.emplace_back(id, request); }
    // Leaves the request in Sent, so a test can still answer a fetch that was cancelled.
    void Abort(uint64_t) override {}
    // Moves the answers out and leaves an empty list behind, so that an answer is delivered once.
    std::vector<Completion> Poll() override { return std::exchange(answers, {}); }
    // Replies with the id that the request was sent under. The index counts requests in sending
    // order, and at() throws if that request has not gone out yet.
    void Answer(size_t index, int status, const std::string& body) {
        answers.push_back({Sent.at(index).first, {status, body, ""}});
    }

    std::vector<std::pair<uint64_t, engine::HttpRequest>> Sent;

private:
    std::vector<Completion> answers;
};

class FetchRunner final : public engine::Component {};

class WebFetching : public CoreFixture {
protected:
    // The default argument is made before the base class is built, so the same transport can go to
    // CoreFixture and to the member.
    explicit WebFetching(std::shared_ptr<HeldTransport> held = std::make_shared<HeldTransport>())
        : CoreFixture({.transport = held}), transport(held) {}

    OnFetchDelegate Recorder() {
        return Callback([this](const Cookie& asset, const std::string& error, const Cookie&) {
            results.push_back(asset ? "got " + asset.As<std::string>() : "failed " + error);
        });
    }

    void Fetch(const std::string& url) { web->Fetch(url, WebAssetType::StandaloneText, 0, Recorder()); }

    std::shared_ptr<HeldTransport> transport;
    Ref<WebManager> web = New<WebManager>(New<engine::SceneObject>()->AddComponent<FetchRunner>());
    std::vector<std::string> results;
};

TEST_F(WebFetching, TheTwentyFirstFetchWaitsForAFreeConnection) {
    // The <= starts one fetch more than there are connections.
    for (size_t i = 0; i <= WebManager::MAX_CONNECTIONS; ++i) {
        Fetch("http://host/file");
    }
    RunFrames(3);
    EXPECT_EQ(transport->Sent.size(), WebManager::MAX_CONNECTIONS);
    // Frees one connection, so the fetch that waited goes out and the total rises by one.
    transport->Answer(0, 200, "");
    RunFrames(3);
    EXPECT_EQ(transport->Sent.size(), WebManager::MAX_CONNECTIONS + 1);
    EXPECT_EQ(results, std::vector<std::string>{"got "});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WebFetching, AFailureIsReportedWithoutTheAccessToken) {
    Fetch("");
    Fetch("http://host/manifest?access_token=secret");
    // Even the refused url is not reported from within Fetch; both callbacks come with later
    // frames.
    EXPECT_TRUE(results.empty());
    // The refused url never reached the transport, so index 0 is the manifest request.
    transport->Answer(0, 503, "");
    RunFrames(3);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], "failed Invalid url");
    EXPECT_TRUE(results[1].starts_with("failed 503"));
    EXPECT_EQ(log.Take("secret"), 0);
    EXPECT_EQ(log.Take("(Invalid url)"), 1);
    EXPECT_EQ(log.Take("Failed to fetch asset http://host/manifest (503"), 1);
}

TEST_F(WebFetching, FormFieldsArePostedAndACancelledFetchNeverCallsBack) {
    web->Fetch("http://host/form", WebManager::Fields{{"b", "x y"}, {"a", "&"}}, std::nullopt,
               WebAssetType::StandaloneText, 0, Recorder());
    RunFrame();
    EXPECT_EQ(transport->Sent.at(0).second.method, "POST");
    // The fields keep the order in which they were given, b before a; the space becomes + and the
    // ampersand %26.
    EXPECT_EQ(transport->Sent.at(0).second.body, "b=x+y&a=%26");
    // The request is already on its way, so the answer that follows belongs to a fetch that nobody
    // waits for any more.
    web->CancelAll();
    transport->Answer(0, 200, "late");
    RunFrames(3);
    EXPECT_TRUE(results.empty());
}

}  // namespace

}  // namespace kelvos
