#pragma once
// Tip boxes are sized by characters, not bytes, so a Cyrillic name gets the room it needs.
#include <string>

namespace wrenchly {

inline int TipTextLength(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace wrenchly
