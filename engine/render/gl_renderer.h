#pragma once
// The OpenGL 3.3 renderer: draws what each enabled camera sees (render_queue.h) with the
// material's shader, lights and the main light's shadow. Cameras with a target picture draw
// into it; the others draw into the frame the window shows, in order of their depth.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl_shaders.h"
#include "engine/render/gl_textures.h"
#include "engine/render/render_queue.h"

namespace engine {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  size_t triangles = 0;
  size_t culled = 0;
  int shadowMaps = 0;  // shadow maps drawn again (one that nothing moved in is kept)
};

class GlRenderer {
 public:
  // Needs a current OpenGL 3.3 core context.
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Render(const World& world, RenderTarget& frame);
  // Renders `camera` once into a kept picture of that name (car pictures, part icons).
  void RenderPicture(const World& world, const Camera& camera, std::string_view name, int width, int height);

  TextureLibrary& textures() { return textures_; }
  ShaderLibrary& shaders() { return shaders_; }
  const RenderStats& stats() const { return stats_; }
  int shadowMapSize = 1024;
  float shadowRadius = 7;  // metres the main light's shadow covers around what the camera looks at

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLuint instances = 0;  // where the copies drawn stand, filled before each draw
    size_t instanceRoom = 0;  // copies the instance buffer has room for
    std::vector<std::pair<size_t, GLsizei>> submeshes;  // byte offset, index count
  };
  struct ShadowCaster {
    const Mesh* mesh;
    uint64_t version;
    int submesh;
    Matrix4x4 model;
  };
  struct LightUniforms {
    int count = 0;
    int extraDirectional = 0;  // directional lights after the sun's slot, before the lamps
    float pos[32] = {}, color[32] = {}, dir[32] = {};
  };
  // One drawn copy of a mesh: its model matrix and the matrix its normals turn by.
  struct Instance {
    float model[16];
    float normal[9];
  };
  struct Shadow {
    bool on = false;
    Matrix4x4 matrix;  // world to shadow-map texture space
    float mapPerMetre = 0;  // texture-space units a metre across the light takes
    // Whether a sphere lies wholly beside the map, where nothing is in shadow.
    bool Misses(Vector3 centre, float radius) const;
  };

  void DrawCamera(const World& world, const Camera& camera, GLuint framebuffer, int x, int y, int w, int h, bool shadows);
  Shadow ShadowPass(const RenderList& list, const Camera& camera);
  bool ShadowUnchanged(const Matrix4x4& lightClip, const std::vector<ShadowCaster>& casters) const;
  static LightUniforms PackLights(const RenderList& list);
  // Each batch in one draw, with the look of its first item.
  void DrawItems(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches, const LightUniforms& lights,
                 const Matrix4x4& viewProj, Vector3 cameraPos, const Shadow& shadow, Color sky, Color ground);
  // The outlines of the highlights: each one's back faces, grown by a few pixels at its depth, in
  // its outline colour; the highlight drawn over them leaves only a rim around its edge.
  void DrawOutlines(const std::vector<DrawItem>& items, const Matrix4x4& viewProj, float metresPerPixelAtOne);
  // Copies of one submesh with the program and uniforms already set, counted in the stats.
  void DrawInstances(const std::shared_ptr<Mesh>& mesh, int submesh, const std::vector<Instance>& instances);
  GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh);
  void ForgetDeadMeshes();
  void MakeShadowMap();

  ShaderLibrary shaders_;
  TextureLibrary textures_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  GLuint shadowFbo_ = 0, shadowDepth_ = 0;
  // What the shadow map holds now.
  int shadowMadeSize_ = 0;
  bool shadowDrawn_ = false;
  Matrix4x4 shadowLightClip_;
  std::vector<ShadowCaster> shadowCasters_;
  std::vector<Instance> instances_;  // kept from draw to draw so it is not allocated each time
  RenderStats stats_;
  long framesSincePurge_ = 0;
};

}  // namespace engine
