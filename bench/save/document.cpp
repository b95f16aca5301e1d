// The save document's writer and reader against nlohmann::ordered_json's dump and parse of
// the same content, and the writer against a hand loop of std::to_chars, in the same run; the
// ratios are printed at the end (ours / peer).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "bench/alloc_counter.h"
#include "save/document/document_format.h"

namespace {

using EntitySaveSystem::SaveData;
using EntitySaveSystem::SavedEntityData;
using Json = nlohmann::ordered_json;

// Builds one document of 10,000 entities, keeps it with its text and its parsed JSON in a shared
// constant fixture, and times writers and readers over that same data. The hand loop and
// nlohmann's dump must first reproduce the fixture's text exactly, so that their times stand for
// equal output. The benchmarks hand their byte and allocation counts to Report. The reporter that
// main passes to the library stores times by benchmark name as runs finish, and divides them at
// the end.
std::string RandomId(std::mt19937& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // A dash goes in before digits 8, 12, 16 and 20, giving groups of 8-4-4-4-12 and 36
        // characters in all.
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        id.push_back(kHex[random() % 16]);
    }
    return id;
}

// The shape the game writes: per entity a level (int) and two amounts (float).
SaveData MakeDocument(int entities) {
    // The fixed seed gives the same document on each run with the same standard library. The
    // generator is shared by the levels, amounts and ids, so adding or reordering a draw changes
    // everything after it.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> amount(0.f, 1e7f);
    SaveData document;
    for (int i = 0; i < entities; ++i) {
        auto record = std::make_shared<SavedEntityData>();
        record->SetValue<int>("level", static_cast<int>(random() % 500));
        record->SetValue<float>("xp", amount(random));
        record->SetValue<float>("gold_amount", amount(random));
        document.entities.Set(RandomId(random), std::move(record));
    }
    return document;
}

// Members are initialised in declaration order and each is made from the one above it, so their
// order must stay. The JSON type keeps keys in the order read; one that sorted them would put the
// random ids in another order and Dump's text check would fail.
struct Fixture {
    SaveData document = MakeDocument(10000);
    std::string text = EntitySaveSystem::WriteDocument(document);
    Json json = Json::parse(text);
};

// Built on the first call and shared from then on. main makes that call before the benchmarks run,
// so building it falls in no benchmark's time.
const Fixture& Data() {
    static const Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state, size_t bytes, uint64_t allocations) {
    // The library wants the total over the run, hence the multiplication; the allocation counter
    // is divided by the iterations through its flag instead. Both need the final iteration count,
    // so call this after the loop.
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void Serialize(benchmark::State& state) {
    const auto& data = Data();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // The string is new in each iteration, so growing and freeing it are part of the time,
        // unlike in SerializeReused.
        std::string text = EntitySaveSystem::WriteDocument(data.document);
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, data.text.size(), allocations.Count());
}

// The buffer of the last save reused, as the save manager does.
void SerializeReused(benchmark::State& state) {
    const auto& data = Data();
    std::string text;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // clear() drops the text but keeps the capacity, which is what lets a later iteration
        // write without growing the buffer again.
        text.clear();
        EntitySaveSystem::WriteDocument(data.document, text);
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, data.text.size(), allocations.Count());
}

// Without a precision, to_chars gives the shortest digits that read back as the same float. A
// whole number may then look like an integer, so 5 becomes "5.0", while 2.5 and 1e+07 already show
// a point or an exponent and stay as they are. Expects finite values.
void AppendShortest(std::string& out, float value) {
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    if (std::find_if(digits, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        out += ".0";
    }
}

// The floor: the same text from the same values by std::to_chars into a reused buffer, knowing
// the document's shape (no escapes, no checks of the strings, no other value types).
void HandLoop(std::string& out, const SaveData& document) {
    // Appends to what is in the buffer, so callers pass it empty. One entity with one value comes
    // out as {"entities":{"id":{"data":{"level":7}}}}.
    out += R"({"entities":{)";
    bool firstEntity = true;
    for (const auto& [id, record] : document.entities) {
        if (!firstEntity) out += ',';
        firstEntity = false;
        out += '"';
        out += id;
        out += R"(":{"data":{)";
        bool first = true;
        for (const auto& [key, value] : record->data) {
            if (!first) out += ',';
            first = false;
            out += '"';
            out += key;
            out += "\":";
            if (const int* level = std::get_if<int>(&value)) {
                char digits[16];
                out.append(digits, std::to_chars(digits, digits + sizeof digits, *level).ptr);
            } else {
                // std::get throws std::bad_variant_access if the value is neither int nor float,
                // so a new value type in MakeDocument needs a branch here.
                AppendShortest(out, std::get<float>(value));
            }
        }
        // Closes "data" and the entity; the pair after the loop closes "entities" and the
        // document.
        out += "}}";
    }
    out += "}}";
}

void ToCharsHandLoop(benchmark::State& state) {
    const auto& data = Data();
    std::string text;
    // This untimed pass supplies the text to compare and also grows the buffer to full size before
    // allocations are counted.
    HandLoop(text, data.document);
    // An error set before the loop keeps the loop from running, and the reporter then stores no
    // time, so no ratio is printed against a peer that writes something else.
    if (text != data.text) state.SkipWithError("the hand loop writes other text");
    bench::AllocationScope allocations;
    for (auto _ : state) {
        text.clear();
        HandLoop(text, data.document);
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, data.text.size(), allocations.Count());
}

void Dump(benchmark::State& state) {
    const auto& data = Data();
    if (data.json.dump() != data.text) state.SkipWithError("nlohmann writes other text");
    bench::AllocationScope allocations;
    for (auto _ : state) {
        std::string text = data.json.dump();
        benchmark::DoNotOptimize(text.data());
    }
    Report(state, data.text.size(), allocations.Count());
}

void Deserialize(benchmark::State& state) {
    const auto& data = Data();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // The result is destroyed at the end of each iteration, so its teardown is timed along
        // with the reading, as it is in Parse.
        auto document = EntitySaveSystem::ReadDocument(data.text);
        benchmark::DoNotOptimize(document.get());
    }
    Report(state, data.text.size(), allocations.Count());
}

void Parse(benchmark::State& state) {
    const auto& data = Data();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        Json json = Json::parse(data.text);
        benchmark::DoNotOptimize(&json);
    }
    Report(state, data.text.size(), allocations.Count());
}

// nlohmann's DOM with std::map objects, for scale: ordered_json's objects are vectors searched
// linearly, so its parse of 10,000 members is quadratic.
void ParseUnordered(benchmark::State& state) {
    const auto& data = Data();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        nlohmann::json json = nlohmann::json::parse(data.text);
        benchmark::DoNotOptimize(&json);
    }
    Report(state, data.text.size(), allocations.Count());
}

// The names here are the keys Finalize looks up, so change both together. Settings such as
// Iterations() or MinTime() add a suffix to the reported name and would also break the match.
BENCHMARK(Serialize)->Name("Serialize/10000_entities")->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeReused)
    ->Name("Serialize_reused_buffer/10000_entities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ToCharsHandLoop)
    ->Name("to_chars_hand_loop/10000_entities")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Dump)->Name("ordered_json_dump/10000_entities")->Unit(benchmark::kMillisecond);
BENCHMARK(Deserialize)->Name("Deserialize/10000_entities")->Unit(benchmark::kMillisecond);
BENCHMARK(Parse)->Name("ordered_json_parse/10000_entities")->Unit(benchmark::kMillisecond);
BENCHMARK(ParseUnordered)->Name("json_parse/10000_entities")->Unit(benchmark::kMillisecond);

// Prints ours / peer for each pair once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colour codes are used when the output is a terminal and left out when it goes to a file or
    // pipe.
    RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // Repeated runs share a name, so the last one's time is kept. The time is in the
            // benchmark's own unit; the ratios hold because both sides of each pair use
            // milliseconds.
            if (!run.error_occurred) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintRatio("Serialize (reused buffer) / to_chars hand loop",
                   "Serialize_reused_buffer/10000_entities", "to_chars_hand_loop/10000_entities");
        PrintRatio("Serialize / ordered_json dump", "Serialize/10000_entities",
                   "ordered_json_dump/10000_entities");
        PrintRatio("Deserialize / ordered_json parse", "Deserialize/10000_entities",
                   "ordered_json_parse/10000_entities");
        PrintRatio("Deserialize / json (std::map) parse", "Deserialize/10000_entities",
                   "json_parse/10000_entities");
    }

  private:
    void PrintRatio(const char* label, const std::string& ours, const std::string& peer) {
        // Either side may be absent, through a name filter or an error, and the line is then left
        // out. Checking with count() also keeps operator[] from inserting a zero time.
        if (times_.count(ours) && times_.count(peer)) {
            // Below 1 means ours is faster: 6 ms against 8 ms prints 0.75.
            std::printf("%s: %.2f\n", label, times_[ours] / times_[peer]);
        }
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistake, and the program
    // exits before spending time on the document.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("document: 10000 entities, %zu bytes\n", Data().text.size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
