#pragma once
// The language files' format: a header line, then one "key text" or "key,text" line per entry
// (split at the first comma or space; the rest of the line is the text). A doubled double
// quote stands for one.
#include <string>
#include <string_view>
#include <vector>

namespace wrenchly::CSVReader {

// At most two non-empty parts: the key and the rest of the line.
std::vector<std::string> SplitCsvLine(std::string_view line);

// Grid indexed [column][line]: one column more than the most parts of any line, one line more
// than there are lines; missing cells are empty.
std::vector<std::vector<std::string>> SplitCsvGrid(std::string_view csvText);

}  // namespace wrenchly::CSVReader
