// Conformance with the platform serializer: Mono's BinaryFormatter, driven by mono/Driver.cs.
// Our streams must be the ones it writes for the same graphs, it must read them and write them
// back unchanged, and our reader must read its streams to the same records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "nrbf/binding.hpp"
#include "sample_records.hpp"

namespace {

namespace fs = std::filesystem;

#ifdef NRBF_MONO_DRIVER

std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void save(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class MonoConformance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The test seed and the low 16 bits of a static's address go into the name to keep separate
    // runs apart.
    dir_ = fs::temp_directory_path() / ("nrbf-mono-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                        std::to_string(reinterpret_cast<std::uintptr_t>(&dir_) & 0xFFFF));
    fs::create_directories(dir_);
    save(dir_ / "garage.ours", nrbf::serialize(sample::make_garage()));
    save(dir_ / "save.ours", nrbf::serialize(sample::make_save()));
    save(dir_ / "primitives.ours", nrbf::serialize(sample::make_primitives()));
    const std::string command = std::string(NRBF_MONO) + " \"" + NRBF_MONO_DRIVER + "\" \"" + dir_.string() + "\"";
    // The .ours files must be in place before this call, since the driver is given only the
    // folder.
    status_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // A fatal failure in SetUp skips the test body, so a failed driver shows up as such and not as a
  // series of mismatched files.
  void SetUp() override { ASSERT_EQ(status_, 0) << "the conformance driver failed"; }

  static std::vector<std::uint8_t> file(const std::string& name) { return readBytes(dir_ / name); }

  static inline fs::path dir_;
  // Starts at -1 so that a driver that never ran counts as failed.
  static inline int status_ = -1;
};

const char* const kStreamNames[] = {"garage", "save", "primitives"};

TEST_F(MonoConformance, OurStreamsAreWhatThePlatformWrites) {
  for (const std::string name : kStreamNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(file(name + ".ours"), file(name + ".mono"));
  }
}

TEST_F(MonoConformance, ThePlatformWritesOurStreamsBackUnchanged) {
  for (const std::string name : kStreamNames) {
    SCOPED_TRACE(name);
    EXPECT_EQ(file(name + ".ours.again"), file(name + ".ours"));
  }
}

TEST_F(MonoConformance, OurReaderReadsThePlatformsStreamsToTheSameRecords) {
  EXPECT_EQ(nrbf::deserialize<sample::Garage>(file("garage.mono")), sample::make_garage());
  EXPECT_EQ(nrbf::deserialize<sample::SaveRoot>(file("save.mono")), sample::make_save());
  EXPECT_EQ(nrbf::deserialize<sample::Primitives>(file("primitives.mono")), sample::make_primitives());
  for (const std::string name : kStreamNames) {
    SCOPED_TRACE(name);
    const auto bytes = file(name + ".mono");
    EXPECT_EQ(nrbf::write(nrbf::read(bytes).graph), bytes) << "the graph as read, written back";
  }
}

TEST_F(MonoConformance, SharedObjectsStayShared) {
  const auto save = nrbf::deserialize<sample::SaveRoot>(file("save.mono"));
  // The sizes are asserted because the lines that follow index into the lists.
  ASSERT_EQ(save.stored.size(), 2u);
  EXPECT_EQ(save.stored[0].requirements, save.stored[1].requirements);
  ASSERT_EQ(save.places.size(), 3u);
  EXPECT_EQ(save.places[0].symptoms, save.places[2].symptoms);
}

#else

// Stands in for the whole suite so that a build without Mono reports a skipped test instead of
// nothing.
TEST(MonoConformance, NeedsMono) { GTEST_SKIP() << "mono and mcs were not found when the build was configured"; }

#endif

}  // namespace
