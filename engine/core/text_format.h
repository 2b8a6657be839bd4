#pragma once
// Text the way the game's labels write it: composite formats with numbered items
// ("{0:D2}:{1:D2}", "{0,5}", "{{" for a brace) and floats in the general format (shortest form
// with up to 7 significant digits: 87.5, 100, 1.5E-05).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using FormatArg = std::variant<int64_t, double, std::string>;

// Throws std::invalid_argument on a malformed format or an item number without an argument.
std::string CompositeFormat(std::string_view format, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  auto arg = [](const auto& v) -> FormatArg {
    using V = std::decay_t<decltype(v)>;
    if constexpr (std::is_integral_v<V>) return static_cast<int64_t>(v);
    else if constexpr (std::is_floating_point_v<V>) return static_cast<double>(v);
    else return std::string(v);
  };
  return CompositeFormat(format, std::vector<FormatArg>{arg(args)...});
}

// A single-precision float in the general format.
std::string FloatToText(float value);

// A duration split as a time span is: whole days dropped from the hours, the fraction of a
// second dropped from the seconds. Seconds are first rounded to the nearest millisecond.
struct TimeSpanParts {
  int64_t days = 0;
  int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
  static TimeSpanParts FromSeconds(double seconds);
};

}  // namespace engine
