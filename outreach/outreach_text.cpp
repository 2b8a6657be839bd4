/*
 * Looks up a text by key and, for a count of zero or more, puts the number in: "{0} left" with 3
 * gives "3 left". A negative count returns the text unformatted.
 */
#include "outreach/outreach_text.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "localization/localization_service.h"

namespace wrenchly {

std::string OutreachText(engine::World& world, const std::string& key, long count) {
  std::string text = LocalizationService::Instance(world).GetTextByKey(key);
  if (count < 0) return text;
  try {
    return engine::Format(text, count);
  } catch (const std::invalid_argument& e) {
    engine::Log::Warningf("The text of {} is no format for a number: {}", key, e.what());
    return std::to_string(count);
  }
}

}  // namespace wrenchly
