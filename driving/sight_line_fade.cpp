/*
 * Makes scenery see-through while it blocks the camera's view of its orbit centre, and gives it
 * its own materials back afterwards. Start collects the renderers under the named paths once, so
 * ones added later are not considered. LateUpdate tests each box against the sight line and the
 * camera's position, and calls Fade or Restore only when the answer changes. The list of faded
 * renderers holds both that state and the saved materials, and disabling the component puts
 * everything back.
 */
#include "driving/sight_line_fade.h"

#include <algorithm>
#include <cmath>

#include "driving/cam_control.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"

namespace wrenchly {

namespace {

// Whether the segment from `a` to `b` passes through `box` grown by `margin` on every side.
bool SegmentCrosses(engine::Vector3 a, engine::Vector3 b, const engine::Bounds& box, float margin) {
  // Narrows the stretch of the segment, as fractions 0 to 1, that lies inside the box on each axis
  // in turn; an empty stretch means a miss. Along x from 0 to 10, a box from 4 to 6 with margin
  // 0.5 leaves 0.35 to 0.65.
  float enter = 0, leave = 1;
  const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
  const engine::Vector3 lo3 = box.min(), hi3 = box.max();
  const float lo[3] = {lo3.x - margin, lo3.y - margin, lo3.z - margin};
  const float hi[3] = {hi3.x + margin, hi3.y + margin, hi3.z + margin};
  for (int axis = 0; axis < 3; ++axis) {
    float d = to[axis] - from[axis];
    // A segment that barely moves along this axis cannot be divided by its length there: it either
    // lies between the two faces all the way or misses.
    if (std::fabs(d) < 1e-6f) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - from[axis]) / d, t1 = (hi[axis] - from[axis]) / d;
    // Travelling towards the negative side meets the high face first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Clamping the point into the box gives the box's nearest point, so a point inside is at distance
// 0.
float DistanceToBox(engine::Vector3 p, const engine::Bounds& box) {
  engine::Vector3 lo = box.min(), hi = box.max();
  engine::Vector3 nearest{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
  return (p - nearest).Magnitude();
}

}  // namespace

void SightLineFade::Fields(engine::FieldList& f) {
  f("Fading", Fading);
  f("FadedAlpha", FadedAlpha);
  f("Clearance", Clearance);
  f("NearDistance", NearDistance);
}

void SightLineFade::Start() { FindRenderers(); }

void SightLineFade::FindRenderers() {
  _renderers.clear();
  for (const std::string& path : Fading) {
    engine::SceneObject* root = world().Find(path);
    // A scene without the room (the headless game) has nothing to fade.
    if (!root) {
      engine::Log::Debugf("Nothing to fade at '{}'", path);
      continue;
    }
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(false)) _renderers.emplace_back(r);
  }
}

bool SightLineFade::IsFaded(const engine::MeshRenderer& renderer) const {
  return std::any_of(_faded.begin(), _faded.end(), [&](const Faded& f) { return f.renderer.Get() == &renderer; });
}

void SightLineFade::LateUpdate() {
  auto* cam = GetComponent<CamControl>();
  if (!cam || _renderers.empty()) return;
  engine::Vector3 eye = transform().position(), centre = cam->OrbitCentre();
  for (const auto& ref : _renderers) {
    engine::MeshRenderer* r = ref.Get();
    if (!r) continue;
    std::optional<engine::Bounds> box = engine::WorldBounds(r->gameObject());
    // The second test catches a post beside or behind the camera that the sight line does not
    // cross.
    bool inTheWay = box && (SegmentCrosses(eye, centre, *box, Clearance) || DistanceToBox(eye, *box) < NearDistance);
    bool faded = IsFaded(*r);
    if (inTheWay && !faded) Fade(*r);
    if (!inTheWay && faded) {
      auto it = std::find_if(_faded.begin(), _faded.end(), [&](const Faded& f) { return f.renderer.Get() == r; });
      Restore(*it);
      _faded.erase(it);
    }
  }
}

void SightLineFade::Fade(engine::MeshRenderer& renderer) {
  // The materials are copied before the loop below changes them. Fading a renderer twice would
  // save the faded look as its own, so the caller checks IsFaded first.
  _faded.push_back({&renderer, renderer.materials});
  for (engine::Material& m : renderer.materials) {
    engine::Color c = m.color();
    m.shader = "Transparent";
    // The alpha replaces the material's own instead of scaling it.
    m.SetMainColor({c.r, c.g, c.b, FadedAlpha});
  }
}

void SightLineFade::Restore(Faded& faded) {
  // A renderer destroyed while faded has nothing to restore; its entry is simply dropped by the
  // caller.
  if (engine::MeshRenderer* r = faded.renderer.Get()) r->materials = faded.own;
}

void SightLineFade::RestoreAll() {
  for (Faded& f : _faded) Restore(f);
  _faded.clear();
}

void SightLineFade::OnDisable() { RestoreAll(); }

}  // namespace wrenchly
