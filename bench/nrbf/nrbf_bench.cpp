// Reading and writing save-sized MS-NRBF streams (about 1 MB and 10 MB), in MB/s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nrbf/binding.hpp"

namespace {

// Times four paths through the library: reading a stream into a document, reading it into records,
// writing a ready graph, and writing straight from records. Each benchmark builds its input from
// make_store before calling measure, so that setup stays outside the timed loop. The work lambda
// returns the stream size it handled, and report turns that size and the iteration count into
// throughput. The nrbf_layout functions tie the C++ members to the names used in the stream.
constexpr std::string_view kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class Family : std::int32_t { Body, Engine, Suspension };
// The parameter has no name because its type alone selects this overload. The plus sign is how
// .NET writes a nested type, here Family inside Bench.Part.
constexpr nrbf::EnumName nrbf_enum(Family) { return {"Bench.Part+Family", kLibrary}; }

struct Vector {
  float x = 0, y = 0, z = 0;
  static constexpr auto nrbf_layout() {
    return nrbf::value_record<Vector>("Bench.Vector", kLibrary, nrbf::field("x", &Vector::x), nrbf::field("y", &Vector::y),
                                      nrbf::field("z", &Vector::z));
  }
};

// Shaped like a stored part of a save file: names, a few enums, vectors, flags.
struct Part {
  std::optional<std::string> name;
  std::optional<std::string> engine;
  Vector position;
  Vector rotation;
  Family family = Family::Body;
  Family fits = Family::Body;
  bool broken = false;
  float condition = 0;
  std::int32_t price = 0;
  static constexpr auto nrbf_layout() {
    return nrbf::record<Part>("Bench.Part", kLibrary, nrbf::field("name", &Part::name), nrbf::field("engine", &Part::engine),
                              nrbf::field("position", &Part::position), nrbf::field("rotation", &Part::rotation),
                              nrbf::field("family", &Part::family), nrbf::field("fits", &Part::fits),
                              nrbf::field("broken", &Part::broken), nrbf::field("condition", &Part::condition),
                              nrbf::field("price", &Part::price));
  }
};

struct Store {
  nrbf::List<Part> parts;
  std::vector<std::int32_t> history;
  static constexpr auto nrbf_layout() {
    return nrbf::record<Store>("Bench.Store", kLibrary, nrbf::field("parts", &Store::parts), nrbf::field("history", &Store::history));
  }
};

// A store whose stream is about `megabytes` MB: parts with distinct names (strings are not
// shared) and a primitive array of a tenth of the size.
Store make_store(double megabytes) {
  Store store;
  const auto target = static_cast<std::size_t>(megabytes * 1e6);
  // The other tenth is left for history. For 1 MB this gives 900000 / 115 = 7826 parts, the
  // integer division dropping the remainder.
  const std::size_t parts = target * 9 / 10 / 115;  // a part takes about 115 bytes
  for (std::size_t i = 0; i < parts; ++i) {
    const float f = static_cast<float>(i);
    // The index makes the data vary but repeat exactly between runs. Part 3 gets the engine "V8
    // engine 3", while part 4 has none, and family and fits always differ by one step modulo 3.
    store.parts.push_back({"Part number " + std::to_string(i), (i % 3 == 0) ? std::optional<std::string>("V8 engine " + std::to_string(i % 50)) : std::nullopt,
                           {f, f * 0.5f, -f}, {0, 90, 0}, static_cast<Family>(i % 3), static_cast<Family>((i + 1) % 3), i % 7 == 0,
                           100.0f - static_cast<float>(i % 100), static_cast<std::int32_t>(i * 13)});
  }
  // Four bytes an element, so 1 MB gives 25000 integers, or 100000 bytes.
  store.history.assign(target / 10 / 4, 42);
  return store;
}

void report(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  // kIsRate divides the total by the measured time: 10 iterations over 1000000 bytes in 0.05 s
  // show as 200. Here MB means 1e6 bytes, matching make_store.
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
  state.counters["stream_MB"] = static_cast<double>(bytes) / 1e6;
}

// Runs `work` (which returns the stream size it handled) for every iteration.
template <class Work>
void measure(benchmark::State& state, Work work) {
  std::size_t size = 0;
  // Each pass overwrites size, so report assumes that every iteration handles the same number of
  // bytes.
  for (auto _ : state) size = work();
  report(state, size);
}

double megabytes(const benchmark::State& state) { return static_cast<double>(state.range(0)); }

void BM_Read(benchmark::State& state) {
  const auto bytes = nrbf::serialize(make_store(megabytes(state)));
  measure(state, [&] {
    // The document is local to the lambda, so destroying it is part of the timed work.
    auto document = nrbf::read(bytes);
    benchmark::DoNotOptimize(document);
    return bytes.size();
  });
}

void BM_ReadIntoRecords(benchmark::State& state) {
  const auto bytes = nrbf::serialize(make_store(megabytes(state)));
  measure(state, [&] {
    auto store = nrbf::deserialize<Store>(bytes);
    benchmark::DoNotOptimize(store);
    return bytes.size();
  });
}

void BM_Write(benchmark::State& state) {
  // The graph is made once up front, so the loop times writing without the conversion from
  // records, which BM_WriteFromRecords includes.
  const auto graph = nrbf::to_graph(make_store(megabytes(state)));
  measure(state, [&] {
    auto bytes = nrbf::write(graph);
    benchmark::DoNotOptimize(bytes);
    return bytes.size();
  });
}

void BM_WriteFromRecords(benchmark::State& state) {
  const auto store = make_store(megabytes(state));
  measure(state, [&] {
    auto bytes = nrbf::serialize(store);
    benchmark::DoNotOptimize(bytes);
    return bytes.size();
  });
}

BENCHMARK(BM_Read)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoRecords)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFromRecords)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
