#include "engine/render/gl_textures.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/memory_pictures.h"
#include "engine/render/mip_chain.h"

namespace engine {

void ResizeTarget(RenderTarget& t, int width, int height) {
  if (t.framebuffer && t.width == width && t.height == height) {
    // A kept picture gave its depth back after it was drawn; drawing into it again needs one.
    if (!t.depth) AttachDepth(t);
    return;
  }
  DeleteTarget(t);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  AttachDepth(t);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Errorf("An offscreen picture of {}x{} could not be made", width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void AttachDepth(RenderTarget& t) {
  if (t.depth || !t.framebuffer) return;
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
}

void DropDepth(RenderTarget& t) {
  if (!t.depth) return;
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
  glDeleteRenderbuffers(1, &t.depth);
  t.depth = 0;
}

void DeleteTarget(RenderTarget& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  // Clearing the ids makes a second call do nothing, and makes ResizeTarget build afresh.
  t = {};
}

TextureLibrary::~TextureLibrary() {
  for (auto& [name, f] : files_)
    if (f.texture.id) glDeleteTextures(1, &f.texture.id);
  for (auto& [name, t] : targets_) DeleteTarget(t.target);
}

GlTexture TextureLibrary::Find(std::string_view name) {
  if (name.empty()) return {};
  auto shown = [this](TargetEntry& t) {
    t.lastAsked = frame_;
    return GlTexture{t.target.color, t.target.width, t.target.height, true};
  };
  if (auto t = targets_.find(name); t != targets_.end()) return shown(t->second);
  if (auto f = files_.find(name); f != files_.end()) {
    f->second.lastAsked = frame_;
    return f->second.texture;
  }
  auto path = Resources::Locate(name);
  if (!path && !MemoryPictures::Has(name) && makeMissing && makeMissing(name))
    if (auto t = targets_.find(name); t != targets_.end()) return shown(t->second);
  GlTexture tex = Load(name, path);
  files_.emplace(std::string(name), FileEntry{tex, frame_});
  return tex;
}

GlTexture TextureLibrary::Load(std::string_view name, const std::optional<std::filesystem::path>& path) {
  GlTexture tex;
  if (MemoryPicture held = MemoryPictures::Find(name); held.width > 0) {
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, held.width, held.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, held.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    tex.width = held.width;
    tex.height = held.height;
    return tex;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = path ? stbi_load(path->string().c_str(), &w, &h, &channels, 4) : nullptr;
  if (!pixels) {
    Log::Warningf("There is no picture '{}'{}", name, path ? std::string(" that can be read: ") + stbi_failure_reason() : "");
  } else {
    glGenTextures(1, &tex.id);
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The levels come from the CPU: glGenerateMipmap would make a software rasteriser compile
    // a shader for it, the slowest step of the first frame.
    int level = 0;
    for (const MipLevel& mip : MipLevelsBelow(pixels, w, h))
      glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, mip.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    stbi_image_free(pixels);
    tex.width = w;
    tex.height = h;
  }
  return tex;
}

RenderTarget& TextureLibrary::Target(std::string_view name, int width, int height) {
  auto it = targets_.find(name);
  if (it == targets_.end()) it = targets_.emplace(std::string(name), TargetEntry{}).first;
  it->second.lastAsked = frame_;
  ResizeTarget(it->second.target, std::max(1, width), std::max(1, height));
  return it->second.target;
}

const RenderTarget* TextureLibrary::FindTarget(std::string_view name) const {
  auto it = targets_.find(name);
  return it == targets_.end() ? nullptr : &it->second.target;
}

void TextureLibrary::EndFrame() {
  ++frame_;
  auto idle = [this](long lastAsked) { return frame_ - lastAsked > idleFramesKept; };
  for (auto f = files_.begin(); f != files_.end();) {
    if (f->second.texture.id && idle(f->second.lastAsked)) {
      glDeleteTextures(1, &f->second.texture.id);
      f = files_.erase(f);
    } else {
      ++f;
    }
  }
  for (auto t = targets_.begin(); t != targets_.end();) {
    if (idle(t->second.lastAsked)) {
      DeleteTarget(t->second.target);
      t = targets_.erase(t);
    } else {
      ++t;
    }
  }
}

std::vector<unsigned char> TextureLibrary::ReadTarget(std::string_view name) const {
  const RenderTarget* t = FindTarget(name);
  if (!t) return {};
  // Widened before multiplying, so the product is not worked out in int; 640 by 480 takes
  // 1,228,800 bytes.
  std::vector<unsigned char> rgba(static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return rgba;
}

}  // namespace engine
