/*
 * Posts analytics documents to the server and reads back the file they are kept in, then fills a
 * collector with a small size limit to see how it changes files. A document is kept as compact
 * JSON on a line of its own.
 */
#include "server/AnalyticsCollector.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

using Collector = ServerFixture;

TEST_F(Collector, KeepsTheEventsOfThoseWhoHoldTheKeyOneALine) {
    const auto post = [&](const std::string& key, const std::string& body) {
        return server->Handle({"POST", "http://localhost/kelvos/analytics", {{"Authorization", key}}, body}).status;
    };
    EXPECT_EQ(post("GAE key", R"({"events": [{"event": {"n": "action"}}]})"), 200);
    EXPECT_EQ(post("GAE other", R"({"events": []})"), 403);
    EXPECT_EQ(post("GAE key", "not json"), 400);
    EXPECT_EQ(post("GAE key", "[1, 2]"), 400);
    // Valid JSON, but the text around the filler takes it past the limit, so size alone refuses
    // it.
    EXPECT_EQ(post("GAE key", "{\"x\": \"" + std::string(AnalyticsCollector::MAX_DOCUMENT_BYTES, 'a') + "\"}"), 400);
    EXPECT_EQ(Files::Read(folder.Path() + "/analytics.log"), R"({"events":[{"event":{"n":"action"}}]})"
                                                             "\n");
    // Neither the refused events nor the key are written anywhere the log reaches.
    for (const std::string& line : logLines) {
        EXPECT_FALSE(Text::Contains(line, "GAE key")) << line;
    }
}

TEST(AnalyticsCollection, AFullFileMakesWayAndKeepsOneOlderFile) {
    const TemporaryFolder folder;
    // Two lines of some 40 bytes fit into 100, three do not. The third and fifth events therefore
    // each start a new file, and the second change replaces the older file, leaving events three
    // and four there and the fifth in the current one.
    AnalyticsCollector collector(folder.Path(), 100);
    const std::string event = R"({"n":"a-forty-byte-event-.............."})";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(collector.Take(event));
    }
    const std::string line = event + "\n";
    EXPECT_EQ(Files::Read(collector.FilePath()), line);
    EXPECT_EQ(Files::Read(collector.FilePath() + ".1"), line + line);
}

}  // namespace
}  // namespace kelvos::server
