#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/ambient_light.h"

namespace engine {
namespace {

void NormalMatrix(const Matrix4x4& model, float out[9]) {
  // The inverse transpose keeps normals upright under uneven scale.
  Matrix4x4 inv = model.Inverse();
  // out is filled column by column, as glUniformMatrix3fv reads it without its transpose flag;
  // reading inv at (c, r) does the transposing.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[c * 3 + r] = inv.At(c, r);
}

template <typename Instance>
Instance MakeInstance(const Matrix4x4& model) {
  Instance i;
  std::copy(std::begin(model.m), std::end(model.m), i.model);
  NormalMatrix(model, i.normal);
  return i;
}

// Converts from gamma 2.2 to linear light and then multiplies by k: 0.5 becomes about 0.218, and
// with k = 2 about 0.435. Negative channels are raised to 0 first, as pow would give NaN for them.
Vector3 Linear(Color c, float k = 1) {
  auto f = [](float v) { return std::pow(std::max(0.0f, v), 2.2f); };
  return {f(c.r) * k, f(c.g) * k, f(c.b) * k};
}

// The lamps of `all` whose range reaches the sphere; the sun's slot and directional lights stay.
// A lamp gives nothing beyond its range, so a vertex out of every lamp's reach is lit the same
// with fewer of them to add up: far fewer on the test track than the workshop's lamps. The other
// directional lights come first, then the lamps, as the lit programs take them.
template <typename Lights>
Lights Reaching(const Lights& all, Vector3 centre, float radius) {
  Lights u;
  u.count = 0;
  u.extraDirectional = 0;
  auto copySlot = [&](int from) {
    std::copy_n(all.pos + from * 4, 4, u.pos + u.count * 4);
    std::copy_n(all.color + from * 4, 4, u.color + u.count * 4);
    std::copy_n(all.dir + from * 4, 4, u.dir + u.count * 4);
    ++u.count;
  };
  if (all.count > 0) copySlot(0);
  auto isLamp = [&](int i) { return all.pos[i * 4 + 3] > 0.5f; };
  for (int i = 1; i < all.count; ++i)
    if (!isLamp(i)) {
      copySlot(i);
      ++u.extraDirectional;
    }
  for (int i = 1; i < all.count; ++i) {
    const float* p = all.pos + i * 4;
    const float range = all.color[i * 4 + 3];
    Vector3 d{p[0] - centre.x, p[1] - centre.y, p[2] - centre.z};
    if (isLamp(i) && d.Magnitude() < range + radius) copySlot(i);
  }
  return u;
}

// A sphere around every item of a batch.
std::pair<Vector3, float> BatchSphere(const std::vector<DrawItem>& items, const DrawBatch& batch) {
  const DrawItem& first = items[batch.items.front()];
  Vector3 lo = first.centre, hi = first.centre;
  for (size_t i : batch.items) {
    Vector3 c = items[i].centre;
    float r = items[i].radius;
    lo = {std::min(lo.x, c.x - r), std::min(lo.y, c.y - r), std::min(lo.z, c.z - r)};
    hi = {std::max(hi.x, c.x + r), std::max(hi.y, c.y + r), std::max(hi.z, c.z + r)};
  }
  return {(lo + hi) * 0.5f, ((hi - lo) * 0.5f).Magnitude()};
}

// Every item alone, in the list's order: what must not be regrouped.
std::vector<DrawBatch> OneByOne(size_t count) {
  std::vector<DrawBatch> batches(count);
  for (size_t i = 0; i < count; ++i) batches[i].items = {i};
  return batches;
}

// Blended modes stop writing depth, so one see-through surface does not hide another drawn after
// it. The mask stays off until the next Opaque call, and glClear obeys it too.
void SetBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha adds up as coverage: over an opaque background it stays 1, since a + 1 * (1 - a) =
      // 1.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

}  // namespace

GlRenderer::GlRenderer() = default;

void GlRenderer::MakeShadowMap() {
  if (shadowFbo_ && shadowMadeSize_ == shadowMapSize) return;
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowDepth_);
  shadowMadeSize_ = shadowMapSize;
  shadowDrawn_ = false;
  glGenTextures(1, &shadowDepth_);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  // Sixteen bits hold the depth to a millimetre over the 60 m the light's box is deep, far below
  // the bias the look-up takes off, in half the memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Outside the map nothing is in shadow: the border is the far plane.
  const float far[4] = {1, 1, 1, 1};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteBuffers(1, &m.instances);
  }
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowDepth_) glDeleteTextures(1, &shadowDepth_);
}

GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  if (g.vao && g.version == mesh->version && !g.source.expired()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glGenBuffers(1, &g.instances);
  }
  g.source = mesh;
  g.version = mesh->version;
  std::vector<float> vertices;
  vertices.reserve(mesh->positions.size() * 8);
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    Vector3 p = mesh->positions[i];
    Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::Up();
    Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2{};
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  std::vector<uint32_t> indices;
  g.submeshes.clear();
  for (const auto& sub : mesh->submeshes) {
    g.submeshes.emplace_back(indices.size() * sizeof(uint32_t), static_cast<GLsizei>(sub.size()));
    indices.insert(indices.end(), sub.begin(), sub.end());
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // The model matrix's four columns, then the normal matrix's three, once per copy.
  glBindBuffer(GL_ARRAY_BUFFER, g.instances);
  const GLsizei instanceStride = sizeof(Instance);
  for (GLuint column = 0; column < 7; ++column) {
    const GLuint location = 3 + column;
    const size_t offset = column < 4 ? offsetof(Instance, model) + column * 4 * sizeof(float)
                                     : offsetof(Instance, normal) + (column - 4) * 3 * sizeof(float);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, column < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, instanceStride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return g;
}

void GlRenderer::ForgetDeadMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      glDeleteBuffers(1, &it->second.instances);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::Render(const World& world, RenderTarget& frame) {
  stats_ = {};
  if (++framesSincePurge_ >= 120) {
    framesSincePurge_ = 0;
    ForgetDeadMeshes();
  }
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindAllOf<Camera>(false))
    if (c->enabled()) cameras.push_back(c);
  // Higher depths land on top; the stable sort keeps cameras of equal depth in the order they were
  // found.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  for (Camera* c : cameras) {
    if (c->targetTexture.empty()) continue;
    RenderTarget& t = textures_.Target(c->targetTexture, static_cast<int>(c->targetSize.x), static_cast<int>(c->targetSize.y));
    DrawCamera(world, *c, t.framebuffer, 0, 0, t.width, t.height, false);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
  bool any = false;
  for (Camera* c : cameras) {
    if (!c->targetTexture.empty()) continue;
    any = true;
    // The viewport is a fraction of the frame: position 0.75 and size 0.25 on a width of 1280 give
    // x = 960 and w = 320. A size of at least 1 keeps the aspect ratio from dividing by zero.
    int x = static_cast<int>(c->viewportPosition.x * static_cast<float>(frame.width));
    int y = static_cast<int>(c->viewportPosition.y * static_cast<float>(frame.height));
    int w = std::max(1, static_cast<int>(c->viewportSize.x * static_cast<float>(frame.width)));
    int h = std::max(1, static_cast<int>(c->viewportSize.y * static_cast<float>(frame.height)));
    DrawCamera(world, *c, frame.framebuffer, x, y, w, h, true);
  }
  if (!any) {
    // No camera: an empty dark frame rather than last frame's leftovers.
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.05f, 0.05f, 0.06f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

void GlRenderer::RenderPicture(const World& world, const Camera& camera, std::string_view name, int width, int height) {
  GLint drawing = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
  RenderTarget& t = textures_.Target(name, width, height);
  DrawCamera(world, camera, t.framebuffer, 0, 0, t.width, t.height, false);
  DropDepth(t);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

GlRenderer::Shadow GlRenderer::ShadowPass(const RenderList& list, const Camera& camera) {
  Shadow s;
  if (list.lights.empty() || list.lights[0].type != LightType::Directional || !list.lights[0].shadows) return s;
  // An orthographic box along the light around what the camera looks at: the lift, the car
  // on it and the floor they stand on.
  const float radius = shadowRadius, depth = 60;
  Vector3 dir = list.lights[0].direction.Normalized();
  Vector3 centre = camera.transform().position() + camera.transform().forward() * 6.0f;
  Quaternion rot = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
  Matrix4x4 view = Matrix4x4::TRS(centre - dir * (depth * 0.5f), rot, Vector3::One()).Inverse();
  Matrix4x4 ortho;
  ortho.At(0, 0) = 1 / radius;
  ortho.At(1, 1) = 1 / radius;
  ortho.At(2, 2) = 2 / depth;
  ortho.At(2, 3) = -1;
  Matrix4x4 lightClip = ortho * view;
  Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});
  s.matrix = bias * lightClip;
  s.mapPerMetre = 0.5f / radius;
  s.on = true;
  MakeShadowMap();

  // The map stays as it is while the light and every caster stay where they were.
  std::vector<ShadowCaster> casters;
  casters.reserve(list.opaque.size());
  for (const DrawItem& item : list.opaque) {
    if (item.renderer->castShadows) casters.push_back({item.mesh.get(), item.mesh->version, item.submesh, item.model});
  }
  if (ShadowUnchanged(lightClip, casters)) return s;
  shadowLightClip_ = lightClip;
  shadowCasters_ = std::move(casters);
  shadowDrawn_ = true;
  ++stats_.shadowMaps;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowMapSize, shadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  const ShaderProgram& p = shaders_.Depth();
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, lightClip.m);
  // Depth alone: the copies of a submesh go together whatever they look like.
  std::vector<DrawItem> casting;
  casting.reserve(list.opaque.size());
  for (const DrawItem& item : list.opaque)
    if (item.renderer->castShadows) casting.push_back(item);
  std::stable_sort(casting.begin(), casting.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.mesh.get() != b.mesh.get() ? std::less<const Mesh*>{}(a.mesh.get(), b.mesh.get()) : a.submesh < b.submesh;
  });
  const RenderStats counted = stats_;
  for (size_t first = 0; first < casting.size();) {
    size_t last = first;
    instances_.clear();
    for (; last < casting.size() && casting[last].mesh == casting[first].mesh && casting[last].submesh == casting[first].submesh; ++last)
      instances_.push_back(MakeInstance<Instance>(casting[last].model));
    DrawInstances(casting[first].mesh, casting[first].submesh, instances_);
    first = last;
  }
  // The stats count what the camera shows.
  stats_.drawCalls = counted.drawCalls;
  stats_.triangles = counted.triangles;
  glDisable(GL_POLYGON_OFFSET_FILL);
  return s;
}

// Casters are compared pairwise, so the same ones in another order count as a change. The kept
// mesh pointers are only compared, never followed, as their meshes may be gone.
bool GlRenderer::ShadowUnchanged(const Matrix4x4& lightClip, const std::vector<ShadowCaster>& casters) const {
  // Within a tenth of a millimetre: a body at rest still wobbles by float rounding.
  auto same = [](const Matrix4x4& a, const Matrix4x4& b) {
    for (int k = 0; k < 16; ++k)
      if (std::fabs(a.m[k] - b.m[k]) > 1e-4f) return false;
    return true;
  };
  if (!shadowDrawn_ || !same(lightClip, shadowLightClip_) || casters.size() != shadowCasters_.size()) return false;
  for (size_t i = 0; i < casters.size(); ++i) {
    const ShadowCaster &a = casters[i], &b = shadowCasters_[i];
    if (a.mesh != b.mesh || a.version != b.version || a.submesh != b.submesh || !same(a.model, b.model)) return false;
  }
  return true;
}

void GlRenderer::DrawCamera(const World& world, const Camera& camera, GLuint framebuffer, int x, int y, int w, int h,
                            bool shadows) {
  ++stats_.cameras;
  float aspect = static_cast<float>(w) / static_cast<float>(h);
  RenderList list = CollectRenderList(world, camera, aspect);
  stats_.culled += list.culled;
  // The sun's shadow falls in the room the window shows; pictures and live previews (drawn each
  // frame too) are lit without it, so the one shadow map stays valid from frame to frame.
  Shadow shadow = shadows ? ShadowPass(list, camera) : Shadow{};

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  Color bg = camera.background;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  Color sky{0.35f, 0.37f, 0.42f}, ground{0.22f, 0.2f, 0.17f};
  if (auto* ambient = world.FindFirst<AmbientLight>(); ambient && ambient->enabled()) {
    sky = ambient->sky;
    ground = ambient->ground;
    sky = {sky.r * ambient->intensity, sky.g * ambient->intensity, sky.b * ambient->intensity};
    ground = {ground.r * ambient->intensity, ground.g * ambient->intensity, ground.b * ambient->intensity};
  }
  Matrix4x4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  Vector3 eye = camera.transform().position();
  LightUniforms lights = PackLights(list);
  DrawItems(list.opaque, BatchDraws(list.opaque), lights, viewProj, eye, shadow, sky, ground);
  // See-through surfaces take no shadow: a shadow on glass or a ghost is hardly seen, and the
  // look-up would be paid for every layer of them.
  DrawItems(list.transparent, OneByOne(list.transparent.size()), lights, viewProj, eye, Shadow{}, sky, ground);
  if (!list.overlay.empty()) {
    SetBlend(BlendMode::Opaque);
    float metresPerPixel = 2 * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad) / static_cast<float>(h);
    DrawOutlines(list.overlay, viewProj, metresPerPixel);
    DrawItems(list.overlay, OneByOne(list.overlay.size()), lights, viewProj, eye, shadow, sky, ground);
  }
  SetBlend(BlendMode::Opaque);
  glBindVertexArray(0);
  glUseProgram(0);
}

bool GlRenderer::Shadow::Misses(Vector3 centre, float radius) const {
  Vector3 at = matrix.MultiplyPoint(centre);
  float r = radius * mapPerMetre;
  return at.x + r < 0 || at.x - r > 1 || at.y + r < 0 || at.y - r > 1;
}

GlRenderer::LightUniforms GlRenderer::PackLights(const RenderList& list) {
  // Slot 0 the sun, the first directional light (lights come directional first), empty when
  // there is none; then the rest, as many as the shader holds.
  std::vector<const LightItem*> slots(1, nullptr);
  // Further directional lights take ordinary slots, and lights past the eighth slot are dropped.
  // The count includes an empty slot 0: two point lights without a sun give 3.
  for (const LightItem& l : list.lights) {
    if (!slots[0] && &l == &list.lights.front() && l.type == LightType::Directional) slots[0] = &l;
    else if (slots.size() < 8) slots.push_back(&l);
  }
  LightUniforms u;
  u.count = static_cast<int>(slots.size());
  for (int i = 0; i < u.count; ++i) {
    const LightItem* l = slots[static_cast<size_t>(i)];
    if (!l) continue;
    Vector3 c = Linear(l->color, l->intensity);
    float* p = u.pos + i * 4;
    float* k = u.color + i * 4;
    float* d = u.dir + i * 4;
    bool directional = l->type == LightType::Directional;
    Vector3 where = directional ? l->direction.Normalized() : l->position;
    Vector3 aim = l->direction.Normalized();
    // The fourth floats carry extra data: in pos 0 marks a direction and 1 a position, in color it
    // is the range, in dir the cosine of half the cone. A spot of 30 degrees gives cos 15, about
    // 0.966; other lights get -2, below every cosine.
    p[0] = where.x, p[1] = where.y, p[2] = where.z;
    p[3] = directional ? 0.0f : 1.0f;
    k[0] = c.x, k[1] = c.y, k[2] = c.z, k[3] = l->range;
    d[0] = aim.x, d[1] = aim.y, d[2] = aim.z;
    d[3] = l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
  }
  return u;
}

void GlRenderer::DrawInstances(const std::shared_ptr<Mesh>& mesh, int submesh, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  GpuMesh& g = Upload(mesh);
  glBindBuffer(GL_ARRAY_BUFFER, g.instances);
  // The buffer keeps its storage and grows only: storage made anew for every draw is what a
  // driver keeps and frees late.
  if (instances.size() > g.instanceRoom) {
    g.instanceRoom = std::max<size_t>(instances.size(), g.instanceRoom * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceRoom * sizeof(Instance)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data());
  glBindVertexArray(g.vao);
  auto [offset, n] = g.submeshes[static_cast<size_t>(submesh)];
  glDrawElementsInstanced(GL_TRIANGLES, n, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset), static_cast<GLsizei>(instances.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<size_t>(n) / 3 * instances.size();
}

void GlRenderer::DrawOutlines(const std::vector<DrawItem>& items, const Matrix4x4& viewProj, float metresPerPixelAtOne) {
  constexpr float kOutlinePixels = 3;
  const ShaderProgram& p = shaders_.Find("Unlit");
  glUseProgram(p.id);
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
  glUniform1i(p.hasTexture, 0);
  glUniform4f(p.emission, 0, 0, 0, 0);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  for (const DrawItem& item : items) {
    Color outline = item.material->GetColor("_OutlineColor");
    if (!item.material->HasProperty("_OutlineColor") || outline.a <= 0) continue;
    // Grown about the mesh's middle by the same width on every side, as wide on screen near
    // and far.
    const Bounds& b = item.mesh->bounds;
    float grow = kOutlinePixels * metresPerPixelAtOne * std::max(item.viewDepth, 0.1f);
    Vector3 scale{1 + grow / std::max(b.extents.x, 0.005f), 1 + grow / std::max(b.extents.y, 0.005f),
                  1 + grow / std::max(b.extents.z, 0.005f)};
    Matrix4x4 model = item.model * Matrix4x4::TRS(b.center, Quaternion::Identity(), scale) *
                      Matrix4x4::TRS(b.center * -1.0f, Quaternion::Identity(), Vector3::One());
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    glUniform4f(p.color, outline.r, outline.g, outline.b, 1);
    instances_.assign(1, MakeInstance<Instance>(model));
    DrawInstances(item.mesh, item.submesh, instances_);
  }
  glCullFace(GL_BACK);
  // The next pass sets its own program up again.
  glUseProgram(0);
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches,
                           const LightUniforms& lights, const Matrix4x4& viewProj, Vector3 eye, const Shadow& shadow,
                           Color sky, Color ground) {
  Vector3 skyLin = Linear(sky), groundLin = Linear(ground);
  const ShaderProgram* current = nullptr;
  LightUniforms last;
  int uploaded = -1;  // lamps in the current program's uniforms, -1 before the first upload
  for (const DrawBatch& batch : batches) {
    const DrawItem& item = items[batch.items.front()];
    const Material& m = *item.material;
    GlTexture tex = m.texture.empty() ? GlTexture{} : textures_.Find(m.texture);
    auto [centre, radius] = BatchSphere(items, batch);
    // A draw beside the shadow map reads only its lit border: it is drawn without the look-up.
    const bool shadowed = shadow.on && !shadow.Misses(centre, radius);
    const LightUniforms reaching = Reaching(lights, centre, radius);
    const int lamps = std::max(0, reaching.count - 1 - reaching.extraDirectional);
    const ShaderProgram& p = shaders_.Find(
        m.shader, ShaderLibrary::WithLights((shadowed ? ShaderLibrary::kShadowed : 0) | (tex.id ? ShaderLibrary::kTextured : 0),
                                            reaching.extraDirectional));
    if (&p != current) {
      current = &p;
      glUseProgram(p.id);
      SetBlend(p.blend);
      glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
      if (p.lit) {
        glUniform3f(p.cameraPos, eye.x, eye.y, eye.z);
        glUniform3f(p.ambientSky, skyLin.x, skyLin.y, skyLin.z);
        glUniform3f(p.ambientGround, groundLin.x, groundLin.y, groundLin.z);
        glUniform1i(p.shadowOn, shadow.on ? 1 : 0);
        glUniformMatrix4fv(p.shadowMat, 1, GL_FALSE, shadow.matrix.m);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowDepth_);
        glUniform1i(p.shadowMap, 1);
        glActiveTexture(GL_TEXTURE0);
      }
      glUniform1i(p.texture, 0);
      uploaded = -1;
    }
    if (p.lit) {
      // Uploaded again only when the lamps differ from the last batch's.
      if (uploaded < 0 || reaching.count != uploaded || std::memcmp(&reaching, &last, sizeof last) != 0) {
        glUniform1i(p.lampCount, lamps);
        glUniform4fv(p.lightPos, 8, reaching.pos);
        glUniform4fv(p.lightColor, 8, reaching.color);
        glUniform4fv(p.lightDir, 8, reaching.dir);
        last = reaching;
        uploaded = reaching.count;
      }
    }
    if (p.twoSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // Front faces run clockwise on screen; a mirrored object turns them round.
      glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    }
    Color c = m.GetColor("_Color"), e = m.GetColor("_EmissionColor"), t = m.GetColor("_TintColor");
    if (!m.HasProperty("_TintColor")) t = {0.5f, 0.5f, 0.5f, 0.5f};
    if (p.lit) {
      // Lit shaders add light up in linear space; the colours go over converted once per draw.
      Vector3 lc = Linear(c), le = Linear(e);
      c = {lc.x, lc.y, lc.z, c.a};
      e = {le.x, le.y, le.z, e.a};
      glUniform1f(p.shininess, std::exp2(m.smoothness * 10.0f + 1.0f));
    }
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    glUniform4f(p.emission, e.r, e.g, e.b, e.a);
    glUniform4f(p.tint, t.r, t.g, t.b, t.a);
    glUniform1f(p.metallic, m.metallic);
    glUniform1i(p.hasTexture, tex.id ? 1 : 0);
    if (tex.id) glBindTexture(GL_TEXTURE_2D, tex.id);
    instances_.clear();
    for (size_t i : batch.items) instances_.push_back(MakeInstance<Instance>(items[i].model));
    DrawInstances(item.mesh, item.submesh, instances_);
  }
}

}  // namespace engine
