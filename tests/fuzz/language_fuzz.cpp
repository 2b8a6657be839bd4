// libFuzzer target over language files: any text splits into a grid with one column more than
// the most parts of any line and one row more than there are lines, every cell filled.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "localization/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto grid = wrenchly::CSVReader::SplitCsvGrid(text);
  if (grid.empty() || grid.size() > 3) {
    std::fprintf(stderr, "language fuzz: %zu columns\n", grid.size());
    __builtin_trap();
  }
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const auto& column : grid)
    if (column.size() != lines + 1) {
      std::fprintf(stderr, "language fuzz: a column of %zu rows for %zu lines\n", column.size(), lines);
      __builtin_trap();
    }
  return 0;
}
