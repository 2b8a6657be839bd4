#include "engine/render/gl_shaders.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Lights as the renderer hands them over to the vertex stage. Slot 0 is the sun (the main
// directional light, whose shadow falls per pixel; an empty slot has no colour), then
// EXTRA_DIRECTIONAL more directional lights, then uLampCount lamps. Which slots are directional
// is compiled in: a software rasteriser runs the vertex stage on the thread that issues the
// draws, and slots of known kinds cost it less than asking each slot. The number of lamps stays a
// uniform: compiled in too it saves a little more, but each count is a program of its own, and a
// software rasteriser's programs cost over a megabyte each of machine code.
//   uLightPos:   xyz where a lamp is, or where a directional light shines; w 0 directional, 1 lamp
//   uLightColor: rgb colour times intensity, a range
//   uLightDir:   xyz where a spot shines, w the cosine of its half angle (-2: all round)
// A software rasteriser pays for every instruction of every pixel, so light is worked out at
// the vertices (long faces come cut into a grid for it, see mesh.cpp) and a pixel only looks up
// the sun's shadow.
constexpr const char* kLights = R"(
uniform int uLampCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform vec3 uCameraPos;
uniform float uShininess;

// How much of lamp i arrives at `world`, and the direction towards it.
float lampAt(int i, vec3 world, out vec3 l) {
  vec3 d = uLightPos[i].xyz - world;
  float dist2 = max(dot(d, d), 1e-8);
  l = d * inversesqrt(dist2);
  float range = max(uLightColor[i].a, 1e-3);
  float r2 = dist2 / (range * range);
  float atten = clamp(1.0 - r2, 0.0, 1.0) / (1.0 + 25.0 * r2);
  float edge = uLightDir[i].w;
  return atten * smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, uLightDir[i].xyz));
}

// Blinn-Phong, normalised so a tighter highlight is a brighter one.
float highlight(vec3 n, vec3 l, vec3 v) {
  return pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * (uShininess + 8.0) / 25.0;
}
)";

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Where each drawn copy stands: one per instance, so identical parts go in one draw.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMat;
uniform mat4 uViewProj;
uniform mat4 uShadowMat;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec2 vUv;
out vec3 vShadow;  // the shadow map is orthographic: no division per pixel
// The surface's colour as sky, bounce and the lamps light it, and as the sun does, apart for
// its shadow to darken per pixel.
out vec3 vLit;
out vec3 vSunLit;
out vec3 vNormal;  // world space, for shaders that shade without the lights
uniform vec4 uColor;
uniform float uMetallic;

// Light i arriving from direction l, weakened by atten.
void addLight(int i, vec3 l, float atten, vec3 n, vec3 v, out vec3 diffuse, out vec3 specular) {
  float ndl = dot(n, l);
#ifdef TWO_SIDED
  // A see-through surface shows its inside too, lit from whichever side the light is on.
  if (ndl < 0.0) {
    n = -n;
    ndl = -ndl;
  }
#endif
  diffuse = uLightColor[i].rgb * (max(ndl, 0.0) * atten);
  specular = diffuse * highlight(n, l, v);
}

void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vUv = aUv;
  vShadow = (uShadowMat * w).xyz;
  gl_Position = uViewProj * w;
  vec3 n = normalize(aNormalMat * aNormal);
  vNormal = n;
  vec3 v = normalize(uCameraPos - w.xyz);
  // Sky light from above, bounce from the floor below.
  vec3 fillDiffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 fillSpecular = vec3(0.0);
  vec3 sunDiffuse, sunSpecular;
  addLight(0, -uLightPos[0].xyz, 1.0, n, v, sunDiffuse, sunSpecular);
  for (int i = 1; i <= EXTRA_DIRECTIONAL; ++i) {
    vec3 diffuse, specular;
    addLight(i, -uLightPos[i].xyz, 1.0, n, v, diffuse, specular);
    fillDiffuse += diffuse;
    fillSpecular += specular;
  }
  for (int i = EXTRA_DIRECTIONAL + 1; i <= EXTRA_DIRECTIONAL + uLampCount; ++i) {
    vec3 l, diffuse, specular;
    float atten = lampAt(i, w.xyz, l);
    addLight(i, l, atten, n, v, diffuse, specular);
    fillDiffuse += diffuse;
    fillSpecular += specular;
  }
  vec3 specColor = mix(vec3(0.04), uColor.rgb, uMetallic);
  vec3 diffColor = uColor.rgb * (1.0 - uMetallic * 0.9);
  vLit = diffColor * fillDiffuse + specColor * fillSpecular;
  vSunLit = diffColor * sunDiffuse + specColor * sunSpecular;
}
)";

// Colours arrive linear (the renderer converts the artist's sRGB once per draw); light adds
// up in linear space and goes back to sRGB at the end. A software rasteriser runs both sides of
// a branch, so the shadow and the picture are compiled in only for the draws that have them
// (SHADOWED, TEXTURED).
constexpr const char* kLitFragment = R"(
in vec2 vUv;
in vec3 vShadow;
in vec3 vLit;
in vec3 vSunLit;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uShadowOn;
out vec4 fragColor;

void main() {
  // One filtered look-up: the sampler compares the four nearest texels and blends them; beyond
  // the map's edge its border reads as lit.
#ifdef SHADOWED
  float sun = uShadowOn ? texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0) - 0.0015)) : 1.0;
#else
  float sun = 1.0;
#endif
  vec3 light = vLit + vSunLit * sun;
  float alpha = uColor.a;
#ifdef TEXTURED
  if (uHasTexture) {
    // A picture on a lit surface tints the light it gives back.
    vec4 t = texture(uTexture, vUv);
    light *= pow(t.rgb, vec3(2.2));
    alpha *= t.a;
  }
#endif
  light += uEmission.rgb;
  vec3 mapped = light / (1.0 + max(max(light.r, light.g), light.b) * 0.15);
  // x^(1/2.2) within a few thousandths, without its log and exp.
  fragColor = vec4(1.138 * sqrt(mapped) - 0.138 * mapped, alpha);
}
)";

// A faint see-through shape, shaded by which way its faces turn (tops lighter than sides) rather
// than by the lights: nothing of the lighting is worked out, so many layers of it stay cheap for
// a software rasteriser.
constexpr const char* kGhostFragment = R"(
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  float facing = abs(normalize(vNormal).y);
  fragColor = vec4(uColor.rgb * (0.65 + 0.35 * facing), uColor.a);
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

ShaderProgram Make(const char* fragment, BlendMode blend, bool lit, bool twoSided, int variant = 0) {
  const std::string version = "#version 330 core\n";
  const std::string vertex = version + (twoSided ? "#define TWO_SIDED\n" : "") +
                             "#define EXTRA_DIRECTIONAL " + std::to_string(ShaderLibrary::ExtraDirectionalIn(variant)) +
                             "\n" + kLights + kVertex;
  std::string litFragment;
  if (lit) {
    litFragment = version;
    if (variant & ShaderLibrary::kShadowed) litFragment += "#define SHADOWED\n";
    if (variant & ShaderLibrary::kTextured) litFragment += "#define TEXTURED\n";
    litFragment += fragment;
  }
  ShaderProgram p;
  p.id = BuildProgram(vertex.c_str(), lit ? litFragment.c_str() : fragment);
  p.blend = blend;
  p.lit = lit;
  p.twoSided = twoSided;
  auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.viewProj = at("uViewProj");
  p.color = at("uColor");
  p.emission = at("uEmission");
  p.tint = at("uTint");
  p.shininess = at("uShininess");
  p.metallic = at("uMetallic");
  p.hasTexture = at("uHasTexture");
  p.texture = at("uTexture");
  p.cameraPos = at("uCameraPos");
  p.ambientSky = at("uAmbientSky");
  p.ambientGround = at("uAmbientGround");
  p.lampCount = at("uLampCount");
  p.lightPos = at("uLightPos");
  p.lightColor = at("uLightColor");
  p.lightDir = at("uLightDir");
  p.shadowMat = at("uShadowMat");
  p.shadowMap = at("uShadowMap");
  p.shadowOn = at("uShadowOn");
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
  kinds_["Standard"] = {kLitFragment, BlendMode::Opaque, true, false};
  kinds_["Transparent"] = {kLitFragment, BlendMode::Alpha, true, true};
  kinds_["Ghost"] = {kGhostFragment, BlendMode::Alpha, true, true};
  kinds_["Unlit"] = {kUnlitFragment, BlendMode::Opaque, false, false};
  // Lit as Standard; the renderer draws it in a pass of its own after the see-through one.
  kinds_["Highlight"] = {kLitFragment, BlendMode::Opaque, true, false};
  kinds_["Particles/Additive"] = {kAdditiveFragment, BlendMode::Additive, false, true};
  depth_ = Make(kDepthFragment, BlendMode::Opaque, false, true);
}

ShaderLibrary::~ShaderLibrary() {
  glDeleteProgram(depth_.id);
  for (auto& [key, p] : programs_) glDeleteProgram(p.id);
}

const ShaderProgram& ShaderLibrary::Find(std::string_view name, int variant) {
  auto kind = kinds_.find(name);
  if (kind == kinds_.end()) {
    Log::Warningf("There is no shader named '{}'; drawing with 'Standard'", name);
    // Remember the fallback under the unknown name so the warning comes once.
    Kind fallback = kinds_.at("Standard");
    kind = kinds_.emplace(std::string(name), fallback).first;
  }
  // Only the lit surface shader has variants; the others look the same with every one (a ghost
  // is shaded without the lights).
  if (kind->second.fragment != kLitFragment) variant = 0;
  // Made when first drawn: a program nobody draws with costs nothing at start-up.
  const Kind& k = kind->second;
  const ProgramKey key{k.fragment, k.blend, k.lit, k.twoSided, variant};
  if (auto it = programs_.find(key); it != programs_.end()) return it->second;
  return programs_.emplace(key, Make(k.fragment, k.blend, k.lit, k.twoSided, variant)).first->second;
}

}  // namespace engine
