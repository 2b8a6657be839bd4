#pragma once
// What a camera sees this frame, without any graphics API: the shown, enabled renderers on the
// camera's layers inside its view, split into the opaque and the see-through pass, and the
// lights. The OpenGL renderer draws this list; headless runs can build it to ask what would
// be drawn.
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  std::shared_ptr<Mesh> mesh;
  int submesh = 0;
  const Material* material = nullptr;
  Matrix4x4 model;
  float viewDepth = 0;  // distance along the camera's forward, for sorting
  bool mirrored = false;  // an odd number of negative scales turns its faces round
  Vector3 centre;         // a sphere around it in the world, for the lamps that reach it
  float radius = 0;
};

// Draws that can go to the GPU as one: the same mesh, submesh and look, facing the same way.
struct DrawBatch {
  std::vector<size_t> items;  // indices into the list, in its order
};

struct LightItem {
  LightType type = LightType::Directional;
  Vector3 position;
  Vector3 direction;  // where the light shines
  Color color;
  float intensity = 1, range = 10, spotAngle = 30;
  bool shadows = false;
};

struct RenderList {
  std::vector<DrawItem> opaque;       // front to back
  std::vector<DrawItem> transparent;  // back to front
  std::vector<DrawItem> overlay;      // highlights, drawn last: front to back
  std::vector<LightItem> lights;      // directional lights first
  size_t culled = 0;                  // renderers outside the view
};

// Shaders drawn in the see-through pass: additive ones, "Transparent", "Ghost", and anything with
// a colour alpha below 1.
bool IsTransparent(const Material& material);
// The "Highlight" shader: a solid, lit surface drawn after the see-through pass, so nothing
// see-through in front of it veils it, with an outline in its "_OutlineColor" (none when that
// colour's alpha is 0).
bool IsHighlight(const Material& material);
RenderList CollectRenderList(const World& world, const Camera& camera, float aspect);
// Opaque items grouped into batches, each batch where its first item was: a list drawn front
// to back stays nearly so. See-through items keep their own order and are not batched.
std::vector<DrawBatch> BatchDraws(const std::vector<DrawItem>& items);
// Whether two materials draw the same: shader, picture, colours and surface.
bool SameLook(const Material& a, const Material& b);

}  // namespace engine
