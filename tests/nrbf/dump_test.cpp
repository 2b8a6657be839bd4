// nrbf-dump as a user runs it: JSON and exit 0 for a stream it reads, the reason and a
// non-zero exit for one it refuses, --rewrite writing the stream back.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "nrbf/binding.hpp"
#include "sample_records.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the nrbf-dump executable through a shell and checks its exit status, standard output and
// standard error. The fixture gives a test its own temporary folder, writes input streams into it,
// and collects one run into a ToolRun. The folder lives from SetUp to TearDown, and captured
// standard error goes there as well.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class Dump : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests of this fixture do not share files.
    dir_ = fs::temp_directory_path() / ("nrbf-dump-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const fs::path path = dir_ / name;
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before the tool opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // The shell sees args as written, so a caller must quote paths that need it. A pipe opened with
  // popen for reading carries only standard output, hence the redirect of standard error to a
  // file.
  ToolRun run(const std::string& args) const {
    const fs::path err = dir_ / "stderr";
    const std::string command = std::string("\"") + NRBF_DUMP + "\" " + args + " 2>\"" + err.string() + "\"";
    ToolRun result{};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads until end of file before pclose collects the exit status.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = pclose(pipe);
    // A tool killed by a signal has no exit code and is reported as -1, which matches none of the
    // expected statuses.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
  }

  fs::path dir_;
};

TEST_F(Dump, PrintsAStreamAsJson) {
  auto bytes = nrbf::serialize(sample::Customer{"Ann"});
  // One byte past MessageEnd is reported in both outputs but does not make the stream a refused
  // one.
  bytes.push_back(0x42);
  const ToolRun result = run(file("customer.dat", bytes).string());
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("\"file\": \"customer.dat\""), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"name\": \"Ann\""), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"trailing_bytes\": 1"), std::string::npos) << result.out;
  EXPECT_NE(result.err.find("1 bytes after MessageEnd"), std::string::npos) << result.err;
}

TEST_F(Dump, GivesTheReasonAStreamIsRefused) {
  auto bytes = nrbf::serialize(sample::Customer{"Ann"});
  bytes.pop_back();  // no MessageEnd
  const ToolRun result = run(file("cut.dat", bytes).string());
  EXPECT_EQ(result.status, 1);
  // After pop_back the size is also the offset at which MessageEnd was expected.
  const std::string reason = "byte " + std::to_string(bytes.size()) + ", stream: stream ends before MessageEnd";
  EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("\"ok\": false"), std::string::npos) << result.out;
}

TEST_F(Dump, RewritesAStreamWithTheWriter) {
  const auto bytes = nrbf::serialize(sample::make_save());
  const fs::path out = dir_ / "again.dat";
  EXPECT_EQ(run("--rewrite \"" + file("save.dat", bytes).string() + "\" \"" + out.string() + "\"").status, 0);
  std::ifstream in(out, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);
  // Missing paths are a usage error with status 2, distinct from the 1 given for a refused stream.
  EXPECT_EQ(run("--rewrite").status, 2);
}

}  // namespace
