// nrbf-dump: shows what an MS-NRBF stream (a save file, for instance) holds, as JSON, or why it
// is refused; with --rewrite, reads a stream and writes it back with the library's writer.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "nrbf/json.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"

namespace {

// Reads the whole input into memory and parses it with nrbf::read, then either prints the document
// as JSON or passes its graph to nrbf::write. Both modes share load() and report through the exit
// status: a stream the library refuses gives 1, a file that cannot be read or written gives 3.
// Warnings and errors go to stderr, so stdout carries nothing but JSON. Exceptions that the two
// modes do not catch end in main, which also returns 3.
constexpr int kRefused = 1;
constexpr int kUsage = 2;
constexpr int kIoFailure = 3;

int usage() {
  std::cerr << "usage: nrbf-dump FILE            print the stream in FILE as JSON\n"
               "       nrbf-dump --rewrite IN OUT  read IN and write it back to OUT\n"
               "Exit status: 0 read, 1 refused (the reason is printed), 2 usage, 3 file error.\n";
  return kUsage;
}

// Reaching the end of the file sets eofbit and not badbit, so an empty file loads as zero bytes
// and it is left to the parser to judge it.
bool load(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

int dump(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!load(path, bytes)) {
    std::cerr << "nrbf-dump: cannot read " << path << "\n";
    return kIoFailure;
  }
  const std::string name = std::filesystem::path(path).filename().string();
  try {
    const nrbf::Document document = nrbf::read(bytes);
    for (const auto& warning : document.warnings) std::cerr << "nrbf-dump: " << path << ": warning: " << warning << "\n";
    std::cout << nrbf::to_json(document, name);
    return 0;
  } catch (const nrbf::ReadError& error) {
    // A refusal is still a JSON result on stdout, so a caller that parses the output gets an
    // answer in both cases; the line on stderr is for people.
    std::cout << nrbf::refusal_json(name, bytes.size(), error.what());
    std::cerr << "nrbf-dump: " << path << ": refused: " << error.what() << "\n";
    return kRefused;
  }
}

int rewrite(const std::string& in, const std::string& out) {
  std::vector<std::uint8_t> bytes;
  if (!load(in, bytes)) {
    std::cerr << "nrbf-dump: cannot read " << in << "\n";
    return kIoFailure;
  }
  std::vector<std::uint8_t> written;
  try {
    const nrbf::Document document = nrbf::read(bytes);
    for (const auto& warning : document.warnings) std::cerr << "nrbf-dump: " << in << ": warning: " << warning << "\n";
    written = nrbf::write(document.graph);
  } catch (const nrbf::ReadError& error) {
    std::cerr << "nrbf-dump: " << in << ": refused: " << error.what() << "\n";
    return kRefused;
  } catch (const nrbf::WriteError& error) {
    std::cerr << "nrbf-dump: " << in << ": cannot be written back: " << error.what() << "\n";
    return kRefused;
  }
  // OUT is opened, and so truncated, only after reading and writing in memory have both succeeded.
  // A refused stream therefore leaves an existing OUT as it was, and IN and OUT may name the same
  // file.
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
  if (!file) {
    std::cerr << "nrbf-dump: cannot write " << out << "\n";
    return kIoFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A single argument with a leading dash counts as a mistyped option and gets the usage text; a
    // file named that way can be given as ./-name.
    if (args.size() == 1 && !args[0].starts_with("-")) return dump(args[0]);
    if (args.size() == 3 && args[0] == "--rewrite") return rewrite(args[1], args[2]);
    return usage();
  } catch (const std::exception& error) {
    std::cerr << "nrbf-dump: " << error.what() << "\n";
    return kIoFailure;
  }
}
