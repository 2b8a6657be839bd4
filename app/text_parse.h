#pragma once
// Numbers typed by people: on the command line and in scripts. The whole text must be the
// number; floats must be finite.
#include <charconv>
#include <cmath>
#include <string>

namespace wrenchly {

template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

inline bool ParseFiniteFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace wrenchly
