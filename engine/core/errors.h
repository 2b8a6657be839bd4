#pragma once
// Errors the runtime raises on a caller's mistake. An enumeration value or index outside its
// range names the parameter and the value, so the log line says exactly what was wrong.
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class ArgumentOutOfRange : public std::out_of_range {
 public:
  template <class T>
  ArgumentOutOfRange(std::string_view parameter, const T& value)
      : std::out_of_range(fmt::format(
            "Specified argument was out of the range of valid values. Parameter name: {}. Actual value was {}.",
            parameter, value)),
        parameter_(parameter) {}
  const std::string& Parameter() const { return parameter_; }

 private:
  std::string parameter_;
};

}  // namespace engine
