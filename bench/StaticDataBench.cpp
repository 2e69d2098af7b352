/*
 * Times the two ways static and server data enter the game, JSON text and sheet files, and the
 * lookup of a single record afterwards. The inputs are made up in memory before the timed loops,
 * so building them costs the results nothing. Both JSON benchmarks parse text from the same
 * builder, which makes their times comparable.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/store/CostVO.h"
#include "game/staticdata/sheets/Catalog.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// Mostly what a login answer is made of: a full base and a long battle log.
std::string BenchLoginAnswer() {
    nlohmann::ordered_json model;
    for (int i = 0; i < 300; ++i) {
        // Lays the buildings out in rows of 40: x runs from -20 to 19 and z from 0 to 7. Building
        // 299, for example, stands at x -1, z 7.
        model["map"]["buildings"].push_back({{"key", Concat("bld_", i)},
                                             {"x", i % 40 - 20},
                                             {"z", i / 40},
                                             {"uid", "rovuzCreditGenerator4"},
                                             {"lastCollectTime", 1700000000 + i},
                                             {"currentStorage", 17 * i}});
    }
    for (int i = 0; i < 30; ++i) {
        model["battleLogs"].push_back(
            {{"battleId", Concat("0f8fad5b-d9cb-469f-a165-", 708677289500 + i)},
             {"attacker", {{"name", "Captain \"Ilka\""}, {"attackRating", 120}, {"guildId", nullptr}}},
             {"troopsExpended", {{"rovuzRifleman2", 20}, {"rovuzHeavy1", 4}}},
             {"revenged", false}});
    }
    return nlohmann::ordered_json{{"firstTimePlayer", false}, {"playerModel", model}}.dump();
}

void ParseLoginAnswer(benchmark::State& state) {
    const std::string text = BenchLoginAnswer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Parse(text));
    }
}
BENCHMARK(ParseLoginAnswer)->Unit(benchmark::kMicrosecond);

// The mark that ParseLoginAnswer must not be slower than.
void ParseLoginAnswerWithNlohmann(benchmark::State& state) {
    const std::string text = BenchLoginAnswer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}
BENCHMARK(ParseLoginAnswerWithNlohmann)->Unit(benchmark::kMicrosecond);

// Writes a header and a single line whose braces stand for the whole range of rows. Every fourth
// column is text and the others are integers: with 5 columns the header is
// "uid,column1:int,column2:int,column3:int,column4" and the line ends in "text{n}".
std::string BenchSheetFile(int rows, int columns) {
    std::string header = "uid";
    std::string line = Concat("row{1..", rows, "}");
    for (int i = 1; i < columns; ++i) {
        header += Concat(",column", i, i % 4 == 0 ? "" : ":int");
        line += i % 4 == 0 ? ",text{n}" : ",{n}";
    }
    return SheetFileOf({{"Cost", header + "\n" + line}});
}

// 20,000 rows of 100 columns, patched by as many again, must take less than 100 ms.
void ParseAndMergeSheets(benchmark::State& state) {
    const std::string bytes = BenchSheetFile(20'000, 100);
    for (auto _ : state) {
        Catalog* catalog = New<Catalog>();
        catalog->ParseCatalog(New<RuzFile>(bytes));
        // The same bytes again, so the second file brings the same uids and has to be merged with
        // rows that are already there.
        catalog->ParseCatalog(New<RuzFile>(bytes));
        // Inside the loop, so the collection is part of the measured time.
        Object::CollectUnheld();
    }
}
BENCHMARK(ParseAndMergeSheets)->Unit(benchmark::kMillisecond);

// The time must not grow with the number of records.
void GetRecord(benchmark::State& state) {
    // Loaded once, outside the timing. "row77" exists at both sizes, 100 and 20,000, so the lookup
    // finds a record either way.
    LoadStaticData({{{"Cost", Concat("uid\nrow{1..", state.range(0), "}")}}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(Service::StaticDataController->Get<CostVO>("row77"));
    }
    // The services are reset before the objects are destructed, and both come after the loop,
    // untimed.
    Service::ResetAll();
    Object::DestructAll();
}
BENCHMARK(GetRecord)->Arg(100)->Arg(20'000);

}  // namespace
}  // namespace kelvos
