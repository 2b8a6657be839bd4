// Writes seed streams for the fuzzer with the library's own writer: FOLDER/*.nrbf.
#include <fstream>
#include <iostream>
#include <string>

#include "nrbf/binding.hpp"
#include "sample_records.hpp"

namespace {

// Serializes the sample garage, save and primitives into one file each, under the folder named by
// the single argument. The folder must exist beforehand, since opening an ofstream creates a file
// but no directories. A wrong argument count prints the usage and exits with 2.
void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: nrbf-fuzz-seeds FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  save(folder + "/garage.nrbf", nrbf::serialize(sample::make_garage()));
  save(folder + "/save.nrbf", nrbf::serialize(sample::make_save()));
  save(folder + "/primitives.nrbf", nrbf::serialize(sample::make_primitives()));
  return 0;
}
