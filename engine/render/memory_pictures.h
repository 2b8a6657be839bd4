#pragma once
// Pictures the game made at run time from bytes it holds (a downloaded picture, once decoded
// and checked), by name. The window's renderer looks here before the content files, so a widget
// shows such a picture by its name like any other.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MemoryPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, first row at the top
};

class MemoryPictures {
 public:
  // Keeps `picture` under `name`, replacing one of that name. Names start with "memory:" so
  // they never shadow a content file.
  static void Put(const std::string& name, MemoryPicture picture);
  static void Remove(std::string_view name);
  // A copy of the picture, or an empty one (width 0) when there is none of that name.
  static MemoryPicture Find(std::string_view name);
  static bool Has(std::string_view name);

 private:
  static std::mutex& Lock();
};

}  // namespace engine
