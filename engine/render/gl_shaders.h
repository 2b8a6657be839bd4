#pragma once
// Shader programs by name: "Standard" (lit), "Unlit", "Particles/Additive" (an additive
// see-through glow) and "Transparent" (lit, alpha-blended). An unknown name falls back to
// "Standard" with one warning.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/render/gl_api.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

struct ShaderProgram {
  GLuint id = 0;
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;
  bool twoSided = false;
  // Uniform locations, looked up once.
  GLint viewProj = -1, color = -1, emission = -1, tint = -1, shininess = -1,
        metallic = -1, hasTexture = -1, texture = -1, cameraPos = -1, ambientSky = -1, ambientGround = -1,
        lampCount = -1, lightPos = -1, lightColor = -1, lightDir = -1, shadowMat = -1, shadowMap = -1,
        shadowOn = -1;
};

class ShaderLibrary {
 public:
  ShaderLibrary();
  ~ShaderLibrary();
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;

  // Parts of the lit shader a draw may leave out; a lit program without them costs less per pixel.
  static constexpr int kShadowed = 1, kTextured = 2, kEverything = kShadowed | kTextured;
  // The directional lights a lit program adds up, compiled in: the sun's slot, then
  // `extraDirectional` more; the lamps follow them, as many as the draw's uLampCount says.
  static constexpr int WithLights(int variant, int extraDirectional) { return (variant & kEverything) | extraDirectional << 2; }
  static constexpr int ExtraDirectionalIn(int variant) { return variant >> 2 & 7; }
  // The program of that name, with what `variant` asks for compiled in.
  const ShaderProgram& Find(std::string_view name, int variant = kEverything);
  // The depth-only program of the shadow pass.
  const ShaderProgram& Depth() const { return depth_; }

 private:
  struct Kind {
    const char* fragment = nullptr;
    BlendMode blend = BlendMode::Opaque;
    bool lit = true, twoSided = false;
  };
  std::map<std::string, Kind, std::less<>> kinds_;
  // Keyed by what the program is made of, so kinds alike (Standard and Highlight, a fallback)
  // share one: each program costs a software rasteriser its machine code.
  using ProgramKey = std::tuple<const char*, BlendMode, bool, bool, int>;
  std::map<ProgramKey, ShaderProgram> programs_;
  ShaderProgram depth_;
};

// Compiles and links; throws with the driver's message when the source is wrong.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
