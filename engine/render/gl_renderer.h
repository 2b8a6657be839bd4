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
  int shadowMapSize = 2048;

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<std::pair<size_t, GLsizei>> submeshes;  // byte offset, index count
  };
  struct Shadow {
    bool on = false;
    Matrix4x4 matrix;  // world to shadow-map texture space
  };

  void DrawCamera(const World& world, const Camera& camera, GLuint framebuffer, int x, int y, int w, int h);
  Shadow ShadowPass(const RenderList& list, const Camera& camera);
  void DrawItems(const std::vector<DrawItem>& items, const RenderList& list, const Matrix4x4& viewProj,
                 Vector3 cameraPos, const Shadow& shadow, Color sky, Color ground);
  GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh);
  void ForgetDeadMeshes();

  ShaderLibrary shaders_;
  TextureLibrary textures_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  GLuint shadowFbo_ = 0, shadowDepth_ = 0;
  RenderStats stats_;
  long framesSincePurge_ = 0;
};

}  // namespace engine
