/*
 * Builds the what() text before the strings move into the fields, as the base initialises first.
 */
#include "nrbf/errors.hpp"

namespace nrbf {

ReadError::ReadError(std::size_t offset, std::string record, std::string reason)
    : std::runtime_error("byte " + std::to_string(offset) + ", " + record + ": " + reason),
      offset_(offset),
      record_(std::move(record)),
      reason_(std::move(reason)) {}

}  // namespace nrbf
