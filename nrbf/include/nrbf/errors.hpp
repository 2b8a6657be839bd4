#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace nrbf {

// A stream refused by the reader: where, in which record, and why.
class ReadError : public std::runtime_error {
 public:
  ReadError(std::size_t offset, std::string record, std::string reason);
  std::size_t offset() const { return offset_; }
  const std::string& record() const { return record_; }
  const std::string& reason() const { return reason_; }

 private:
  std::size_t offset_;
  std::string record_;
  std::string reason_;
};

// A graph the writer cannot express as a stream (a member holding the wrong type, an
// unresolved node, value types nested too deeply).
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A graph that does not fit the C++ record it is read into (wrong class, wrong member type).
class BindError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nrbf
