/*
 * Cuts a text into lines, each line into at most two parts, and lays the parts out as a grid
 * addressed by column first. Quotes are undoubled last, cell by cell, and do not protect a
 * separator.
 */
#include "localization/csv_reader.h"

#include <algorithm>

namespace wrenchly::CSVReader {
namespace {

std::string Undouble(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    // Skipping the second quote of a pair makes two quotes one, and three quotes two.
    if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
  }
  return out;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // With <= a text ending in a newline yields a final empty line, and an empty text yields one
  // line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // files written on Windows
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> parts;
  size_t cut = line.find_first_of(", ");
  std::string_view first = line.substr(0, cut);
  std::string_view rest = cut == std::string_view::npos ? std::string_view{} : line.substr(cut + 1);
  if (!first.empty()) parts.emplace_back(first);
  if (!rest.empty()) parts.emplace_back(rest);
  return parts;
}

std::vector<std::vector<std::string>> SplitCsvGrid(std::string_view csvText) {
  auto lines = Lines(csvText);
  size_t width = 0;
  std::vector<std::vector<std::string>> split;
  for (auto line : lines) {
    split.push_back(SplitCsvLine(line));
    width = std::max(width, split.back().size());
  }
  // The extra column and row stay empty, so the grid has a first column even when no line has
  // parts.
  std::vector<std::vector<std::string>> grid(width + 1, std::vector<std::string>(lines.size() + 1));
  for (size_t y = 0; y < split.size(); ++y)
    for (size_t x = 0; x < split[y].size(); ++x) grid[x][y] = Undouble(split[y][x]);
  return grid;
}

}  // namespace wrenchly::CSVReader
