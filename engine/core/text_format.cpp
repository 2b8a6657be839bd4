/*
 * Expands numbered items in a format string and splits durations into parts. CompositeFormat scans
 * once from left to right, cuts each item into argument number, alignment and spec, formats the
 * argument by its variant type and pads the result. Errors are thrown, so a caller never receives
 * half-built text.
 */
#include "engine/core/text_format.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

// A positive alignment pads on the left and a negative one on the right: "7" becomes "  7" with 3
// and "7  " with -3. Longer text is never cut.
std::string Pad(std::string s, int alignment) {
  size_t width = static_cast<size_t>(std::abs(alignment));
  if (s.size() >= width) return s;
  std::string fill(width - s.size(), ' ');
  return alignment < 0 ? s + fill : fill + s;
}

std::string FormatInteger(int64_t v, std::string_view spec) {
  if (spec.empty() || spec == "G" || spec == "g") return std::to_string(v);
  char kind = spec[0];
  // -1 means that the spec gave no digit count; each kind then picks its own default.
  int digits = spec.size() > 1 ? std::stoi(std::string(spec.substr(1))) : -1;
  if (kind == 'D' || kind == 'd') {
    std::string body = std::to_string(v < 0 ? -v : v);
    // Zeros are counted without the sign, so -5 with "D3" gives "-005".
    if (digits > 0 && body.size() < static_cast<size_t>(digits)) body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
    return v < 0 ? "-" + body : body;
  }
  if (kind == 'N' || kind == 'n' || kind == 'F' || kind == 'f') {
    if (digits < 0) digits = 2;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    std::string s = buf;
    if (kind == 'N' || kind == 'n') {  // group thousands with commas, as the invariant culture does
      size_t dot = s.find('.');
      size_t end = dot == std::string::npos ? s.size() : dot;
      size_t start = s[0] == '-' ? 1 : 0;
      // Commas go in from the right so that positions still to come stay valid. For 1234567 with
      // "N0", i is 4 and then 1, giving "1,234,567". Starting after the minus sign keeps "-123"
      // from becoming "-,123".
      for (int i = static_cast<int>(end) - 3; i > static_cast<int>(start); i -= 3) s.insert(static_cast<size_t>(i), ",");
    }
    return s;
  }
  throw std::invalid_argument("unsupported format '" + std::string(spec) + "' for an integer");
}

std::string FormatFloating(double v, std::string_view spec) {
  if (spec.empty() || spec == "G" || spec == "g") return FloatToText(static_cast<float>(v));
  char kind = spec[0];
  int digits = spec.size() > 1 ? std::stoi(std::string(spec.substr(1))) : 2;
  if (kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
  }
  if (kind == 'D' || kind == 'd') throw std::invalid_argument("format 'D' needs an integer");
  throw std::invalid_argument("unsupported format '" + std::string(spec) + "' for a number");
}

}  // namespace

std::string FloatToText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which %G would print as "-0".
  if (value == 0) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  return buf;
}

std::string CompositeFormat(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw std::invalid_argument("a lone '}' in the format");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = format.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("an unclosed '{' in the format");
    std::string_view item = format.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The spec is cut off before the alignment is looked for, so a comma inside the spec is not
    // taken for one. "{0,5:D2}" gives spec "D2", alignment 5 and argument 0.
    if (size_t colon = item.find(':'); colon != std::string_view::npos) {
      spec = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (size_t comma = item.find(','); comma != std::string_view::npos) {
      alignment = std::stoi(std::string(item.substr(comma + 1)));
      item = item.substr(0, comma);
    }
    // Spaces are allowed around the number; a minus sign is refused here, before std::stoul could
    // wrap it to a huge index.
    if (item.empty() || item.find_first_not_of("0123456789 ") != std::string_view::npos)
      throw std::invalid_argument("a format item needs an argument number");
    size_t index = std::stoul(std::string(item));
    if (index >= args.size()) throw std::invalid_argument("format item {" + std::to_string(index) + "} has no argument");
    const FormatArg& a = args[index];
    std::string text;
    // String arguments ignore the spec; only the alignment affects them.
    if (auto* n = std::get_if<int64_t>(&a)) text = FormatInteger(*n, spec);
    else if (auto* d = std::get_if<double>(&a)) text = FormatFloating(*d, spec);
    else text = std::get<std::string>(a);
    out += Pad(text, alignment);
    i = close;
  }
  return out;
}

TimeSpanParts TimeSpanParts::FromSeconds(double seconds) {
  // Rounding comes before the split so that a carry reaches the larger parts: 59.9996 s becomes
  // 60000 ms, which is 1 minute and 0 seconds.
  auto ms = static_cast<int64_t>(std::llround(seconds * 1000.0));
  bool negative = ms < 0;
  int64_t a = negative ? -ms : ms;
  TimeSpanParts p;
  int sign = negative ? -1 : 1;
  // Each part carries the sign: -61.5 s gives -1 minute, -1 second and -500 milliseconds.
  p.milliseconds = sign * static_cast<int>(a % 1000);
  p.seconds = sign * static_cast<int>((a / 1000) % 60);
  p.minutes = sign * static_cast<int>((a / 60000) % 60);
  p.hours = sign * static_cast<int>((a / 3600000) % 24);
  p.days = sign * (a / 86400000);
  return p;
}

}  // namespace engine
