#include "engine/render/gl_shaders.h"

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uShadowMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv;
  vShadow = uShadowMat * w;
  gl_Position = uViewProj * w;
}
)";

// Colours arrive as the artist picked them (sRGB); light adds up in linear space.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform float uSmoothness;
uniform float uMetallic;
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // w: 0 directional (xyz = direction it shines), 1 point, 2 spot
uniform vec4 uLightColor[8];  // rgb: colour times intensity, a: range
uniform vec4 uLightDir[8];    // spot: direction, w = cosine of the half angle
uniform sampler2DShadow uShadowMap;
uniform int uShadowLight;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float shadowAt() {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float lit = 0.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0015));
  return lit / 9.0;
}

void main() {
  vec4 base = uColor;
  if (uHasTexture) base *= texture(uTexture, vUv);
  vec3 albedo = toLinear(base.rgb);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorld);
  float shininess = exp2(uSmoothness * 10.0 + 1.0);
  vec3 specColor = mix(vec3(0.04), albedo, uMetallic);
  vec3 diffColor = albedo * (1.0 - uMetallic * 0.9);
  // Sky light from above, bounce from the floor below.
  vec3 light = diffColor * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l;
    float atten = 1.0;
    if (uLightPos[i].w < 0.5) {
      l = -normalize(uLightPos[i].xyz);
      if (i == uShadowLight) atten = shadowAt();
    } else {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float r = dist / max(uLightColor[i].a, 1e-3);
      atten = clamp(1.0 - r * r, 0.0, 1.0) / (1.0 + 25.0 * r * r);
      if (uLightPos[i].w > 1.5) {
        float c = dot(-l, normalize(uLightDir[i].xyz));
        atten *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), c);
      }
    }
    float ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    light += (diffColor + specColor * spec) * uLightColor[i].rgb * ndl * atten;
  }
  light += toLinear(uEmission.rgb);
  vec3 mapped = light / (1.0 + max(max(light.r, light.g), light.b) * 0.15);
  fragColor = vec4(pow(mapped, vec3(1.0 / 2.2)), base.a);
}
)";

constexpr const char* kUnlitFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform bool uHasTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = uColor;
  if (uHasTexture) c *= texture(uTexture, vUv);
  fragColor = vec4(c.rgb + uEmission.rgb, c.a);
}
)";

// Glow that adds to what lies behind it: twice the tint, weighed by twice the tint's alpha
// (blended source-alpha, one), so the usual half-grey tint adds its texture once.
constexpr const char* kAdditiveFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uTint;
uniform bool uHasTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = 2.0 * uTint;
  if (uHasTexture) c *= texture(uTexture, vUv);
  fragColor = vec4(c.rgb, clamp(c.a, 0.0, 1.0));
}
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

GLuint Compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}

ShaderProgram Make(const char* fragment, BlendMode blend, bool lit, bool twoSided) {
  ShaderProgram p;
  p.id = BuildProgram(kVertex, fragment);
  p.blend = blend;
  p.lit = lit;
  p.twoSided = twoSided;
  auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.model = at("uModel");
  p.viewProj = at("uViewProj");
  p.normalMat = at("uNormalMat");
  p.color = at("uColor");
  p.emission = at("uEmission");
  p.tint = at("uTint");
  p.smoothness = at("uSmoothness");
  p.metallic = at("uMetallic");
  p.hasTexture = at("uHasTexture");
  p.texture = at("uTexture");
  p.cameraPos = at("uCameraPos");
  p.ambientSky = at("uAmbientSky");
  p.ambientGround = at("uAmbientGround");
  p.lightCount = at("uLightCount");
  p.lightPos = at("uLightPos");
  p.lightColor = at("uLightColor");
  p.lightDir = at("uLightDir");
  p.shadowMat = at("uShadowMat");
  p.shadowMap = at("uShadowMap");
  p.shadowLight = at("uShadowLight");
  return p;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glBindAttribLocation(prog, 0, "aPos");
  glLinkProgram(prog);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(prog, sizeof log, nullptr, log);
    glDeleteProgram(prog);
    throw std::runtime_error(std::string("shader does not link: ") + log);
  }
  return prog;
}

ShaderLibrary::ShaderLibrary() {
  programs_["Standard"] = Make(kLitFragment, BlendMode::Opaque, true, false);
  programs_["Transparent"] = Make(kLitFragment, BlendMode::Alpha, true, true);
  programs_["Unlit"] = Make(kUnlitFragment, BlendMode::Opaque, false, false);
  programs_["Particles/Additive"] = Make(kAdditiveFragment, BlendMode::Additive, false, true);
  depth_ = Make(kDepthFragment, BlendMode::Opaque, false, true);
}

ShaderLibrary::~ShaderLibrary() {
  // Fallback entries share the Standard program; each program goes once.
  std::set<GLuint> ids{depth_.id};
  for (auto& [name, p] : programs_) ids.insert(p.id);
  for (GLuint id : ids) glDeleteProgram(id);
}

const ShaderProgram& ShaderLibrary::Find(std::string_view name) {
  if (auto it = programs_.find(name); it != programs_.end()) return it->second;
  Log::Warningf("There is no shader named '{}'; drawing with 'Standard'", name);
  // Remember the fallback under the unknown name so the warning comes once.
  ShaderProgram fallback = programs_.at("Standard");
  return programs_.emplace(std::string(name), fallback).first->second;
}

}  // namespace engine
