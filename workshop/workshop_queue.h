#pragma once
// The workshop's shortcuts for taps a player would repeat: taking off, in order, every part that
// sits on the one the player wants ("Take off what's in the way"), and putting back every loose
// part that has a free place on the car ("Put back"). Each step is the press and hold the player
// would make, with its rules, sounds and tips, one part every 0.3 s of game time; the first
// refusal ends the run, and so does any press of the pointer.
#include <string>
#include <vector>

#include "car/car_part.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class CarConstructorCore;

class WorkshopQueue : public engine::Component {
  WRENCHLY_COMPONENT(WorkshopQueue)
 public:
  enum class Job : int32_t { None = 0, ClearTheWay = 1, PutBack = 2 };

  static WorkshopQueue* Of(const engine::World& world);

  void Fields(engine::FieldList& f) override;
  void Start() override;
  // A press anywhere stops a run.
  void Update() override;

  // The part whose refusal tip is shown and can be answered by taking off what is in its way;
  // null when there is no such tip.
  CarPart* ClearWayOffer() const;
  // Takes the offer: the parts in the way come off, then the part is selected.
  bool ClearTheWay();
  bool ClearTheWayTo(CarPart& target);
  // In mount mode: whether a loose part has a free place on the car in work.
  bool CanPutBack() const;
  bool PutBack();
  void Stop();
  bool Busy() const { return _job != Job::None; }
  // The parts still to come off or go on, in order.
  std::vector<std::string> QueuedNames() const;

  // The mounted parts that must come off before `target` can, the ones on top first: every part
  // sitting on it, and every part sitting on those.
  static std::vector<CarPart*> PartsInTheWay(const CarConstructorCore& core, const CarPart& target);

 private:
  struct Step {
    engine::Ref<CarPart> part;
    engine::Ref<CarPart> place;  // putting back: the placeholder of the empty place
  };
  enum class Outcome { Done, Skipped, Refused };

  CarConstructorCore* Core() const;
  void OfferClearWay(CarPart* refused);
  std::vector<Step> PutBackPlan() const;
  bool Begin(Job job, std::vector<Step> steps);
  engine::Routine Run();
  Outcome Perform(const Step& step);
  bool StillOnTheJob() const;

  float _stepInterval = 0.3f;
  Job _job = Job::None;
  std::vector<Step> _steps;
  engine::Ref<CarPart> _target;
  engine::Ref<engine::SceneObject> _car;
  engine::Ref<CarPart> _offer;
  std::string _offerTip;
};

WRENCHLY_ENUM_NAMES(WorkshopQueue::Job, "None", "ClearTheWay", "PutBack")

}  // namespace wrenchly
