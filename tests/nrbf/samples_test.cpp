// The sample streams written by the platform serializer: each reads to the graph in the JSON
// beside it and is written back byte for byte up to MessageEnd.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "nrbf/json.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings and control bytes as they are. A file that cannot be opened gives
// an empty string, not an error, so a missing JSON file shows up as a failed comparison.
std::string load(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> sample_streams() {
  std::vector<fs::path> streams;
  for (const auto& entry : fs::directory_iterator(NRBF_SAMPLES_DIR)) {
    const fs::path& path = entry.path();
    if (path.extension() == ".dat" || path.extension() == ".bin") streams.push_back(path);
  }
  // The directory iterator gives no fixed order; sorting makes runs and their failure output
  // repeatable.
  std::sort(streams.begin(), streams.end());
  return streams;
}

class Samples : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so sample_streams never iterates over a
    // missing folder, which would throw.
    if (!fs::is_directory(NRBF_SAMPLES_DIR)) GTEST_SKIP() << "no sample folder at " << NRBF_SAMPLES_DIR;
  }
};

TEST_F(Samples, EachReadsToTheGraphBesideIt) {
  const auto streams = sample_streams();
  // Without this an empty folder would pass, since the loop would check nothing.
  ASSERT_FALSE(streams.empty());
  for (const fs::path& path : streams) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = load(path);
    const auto document = nrbf::read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // The expected file's name is the whole sample name plus a suffix: a.dat goes with
    // a.dat.expected.json.
    EXPECT_EQ(nrbf::to_json(document, path.filename().string()), load(path.string() + ".expected.json"));
  }
}

TEST_F(Samples, EachIsWrittenBackByteForByteUpToMessageEnd) {
  for (const fs::path& path : sample_streams()) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = load(path);
    const auto document = nrbf::read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const auto written = nrbf::write(document.graph);
    // stream_end counts the bytes up to and including MessageEnd, so the prefix is the complete
    // stream without whatever trails it.
    EXPECT_EQ(std::string(written.begin(), written.end()), bytes.substr(0, document.stream_end));
    // Whatever follows MessageEnd is ignored, and said so.
    EXPECT_EQ(document.warnings.size(), document.stream_end < bytes.size() ? 1u : 0u);
  }
}

}  // namespace
