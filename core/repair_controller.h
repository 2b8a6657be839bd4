#pragma once
// Colours the listed broken parts red through their emission, for a control in the scene.
#include <vector>

#include "engine/scene/scene.h"

namespace wrenchly {

class CarPart;

class RepairController : public engine::Component {
  WRENCHLY_COMPONENT(RepairController)
 public:
  void Fields(engine::FieldList& f) override;
  void SetBrokenColor();

  engine::Color _brokenColor = engine::Color::Red();
  std::vector<engine::Ref<CarPart>> _brokenParts;
};

}  // namespace wrenchly
