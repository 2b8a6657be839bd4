#include "engine/ui/imgui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_textures.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

ImU32 ToImColor(Color c, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Mathf::Clamp01(c.a * alpha)));
}

// Where the DejaVu faces are: the game's own content first, then the system's font folder.
std::optional<std::string> FindFont(const char* file) {
  if (auto p = Resources::Locate(std::string("fonts/") + file)) return p->string();
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/local/share/fonts/"}) {
    std::filesystem::path p = std::filesystem::path(dir) / file;
    // With an error code, a folder that cannot be read counts as not found instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p.string();
  }
  return std::nullopt;
}

// What the game's texts and a player's typing use: Latin with Latin-1, the Russian alphabet,
// the usual punctuation and signs. Every glyph is drawn at every size, so the list stays short.
const ImWchar* GlyphRanges() {
  // Inclusive pairs ended by a zero. The array is static because ImGui keeps the pointer and reads
  // it when the atlas is built.
  static const ImWchar ranges[] = {
      0x0020, 0x00FF,  // Basic Latin, Latin-1
      0x0400, 0x045F,  // Cyrillic
      0x2010, 0x205E,  // dashes, quotes, bullets, ellipsis
      0x20A0, 0x20CF,  // currency signs
      0x2116, 0x2122,  // numero, trade mark
      0x2713, 0x2714,  // the task list's ticks
      0,
  };
  return ranges;
}

std::vector<char> ReadWhole(const std::string& path) {
  // A file that cannot be opened gives an empty buffer, which Load treats like a missing font.
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

void UiFonts::Load() {
  ImGuiIO& io = ImGui::GetIO();
  // The atlas is as tall as its glyphs need: rounded up to a power of two it would be 1024x2048
  // for 1024x1199 of glyphs, most of a megabyte of texture that holds nothing.
  io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  auto regularFile = FindFont("DejaVuSans.ttf"), boldFile = FindFont("DejaVuSans-Bold.ttf");
  // Each face's file is read once and shared by its sizes; the atlas keeps no copies of its own.
  if (regularFile) regularData_ = ReadWhole(*regularFile);
  if (boldFile) boldData_ = ReadWhole(*boldFile);
  if (regularData_.empty()) {
    Log::Warning("The DejaVu Sans font is missing (install fonts-dejavu-core); texts use a plain font without Cyrillic");
    ImFont* f = io.Fonts->AddFontDefault();
    regular_ = {{13, f}};
    bold_ = regular_;
    return;
  }
  // Glyphs land on whole pixels, so no oversampling is needed for them to stay sharp, and the
  // atlas is half as wide.
  ImFontConfig config;
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  config.FontDataOwnedByAtlas = false;
  auto add = [&](std::vector<char>& data, float size) {
    return io.Fonts->AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), size, &config, GlyphRanges());
  };
  // The first face added is ImGui's default: the developer overlay's body size.
  for (float size : {16.0f, 20.0f, 26.0f, 34.0f, 48.0f}) regular_.push_back({size, add(regularData_, size)});
  if (!boldData_.empty())
    for (float size : {22.0f, 34.0f, 48.0f}) bold_.push_back({size, add(boldData_, size)});
  if (bold_.empty()) bold_ = regular_;
}

void UiFonts::UploadAtlas() {
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  GLint unpack = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // ImGui's shader multiplies the vertex colour by the texture: white glyphs with coverage in alpha.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(atlas_)));
  // The texture holds the only copy the frames need; the faces' files are needed only to build.
  io.Fonts->ClearTexData();
  io.Fonts->ClearInputData();
  // Swapped with empty ones: assigning {} would clear them and keep their capacity.
  std::vector<char>().swap(regularData_);
  std::vector<char>().swap(boldData_);
  Log::Debugf("Font atlas {}x{}, one byte a pixel", width, height);
}

void UiFonts::ReleaseAtlas() {
  if (atlas_ != 0) glDeleteTextures(1, &atlas_);
  atlas_ = 0;
}

// Accepts a face up to 5% too small before moving to the next: 21 pixels needs 19.95, so the 20
// face serves, while 22 needs 20.9 and takes the 26 one, scaled down. Above the largest size the
// last face is stretched.
ImFont* UiFonts::Pick(float pixels, bool bold) const {
  const auto& faces = bold ? bold_ : regular_;
  if (faces.empty()) return ImGui::GetFont();
  for (const Face& f : faces)
    if (f.size >= pixels * 0.95f) return f.font;
  return faces.back().font;
}

void ImGuiPainter::Paint(const World& world, int screenWidth, int screenHeight) {
  list_ = ImGui::GetBackgroundDrawList();
  width_ = screenWidth;
  height_ = screenHeight;
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindAllOf<Canvas>(false)) {
    const Transform* p = c->transform().parent();
    // A canvas placed directly under a RectTransform is left out here, because the recursion from
    // its root paints it.
    if (c->enabled() && !(p && p->gameObject().GetComponent<RectTransform>())) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // AlphaAt includes the canvas's own group and those above it; below that, PaintObject multiplies
  // the groups in one by one.
  for (Canvas* c : canvases) PaintObject(c->gameObject(), CanvasGroup::AlphaAt(c->gameObject()), c->ScaleFactor());
  // Open lists cover all canvases, matching PointerDown, which asks the open list before any
  // widget.
  PaintOpenLists(world);
  PaintGuiPass();
}

// Paints the object's own image, text and input field, then its children over them. The alpha
// passed in already contains this object's group, so it is not applied again here. An object
// without a RectTransform draws nothing itself, but its children are still visited.
void ImGuiPainter::PaintObject(const SceneObject& o, float alpha, float scale) {
  if (!o.activeInHierarchy()) return;
  auto* rt = o.GetComponent<RectTransform>();
  Rect r = rt ? rt->ScreenRect() : Rect{};
  float h = static_cast<float>(height_);
  // On a screen 1080 high, a rectangle with y 100 and height 50 runs from 930 to 980 in ImGui's
  // coordinates.
  ImVec2 lo(r.x, h - r.yMax()), hi(r.xMax(), h - r.y);
  auto* selectable = o.GetComponent<Selectable>();
  Color tint = selectable ? selectable->StateTint() : Color::White();

  if (auto* img = o.GetComponent<Image>(); img && img->enabled() && rt) {
    Color c{img->color.r * tint.r, img->color.g * tint.g, img->color.b * tint.b, img->color.a * tint.a};
    ImU32 col = ToImColor(c, alpha);
    float radius = img->cornerRadius * scale;
    ImVec2 fillHi = hi, fillLo = lo;
    float fill = Mathf::Clamp01(img->fillAmount);
    if (img->fillMethod == ImageFill::Horizontal) fillHi.x = lo.x + (hi.x - lo.x) * fill;
    // A vertical bar fills from the bottom, so its top edge moves: between 100 and 200, a fill of
    // 0.25 starts at 175.
    if (img->fillMethod == ImageFill::Vertical) fillLo.y = hi.y - (hi.y - lo.y) * fill;
    GlTexture tex = textures_.Find(img->ShownSprite());
    if (img->fillMethod == ImageFill::Radial360) {
      ImVec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
      float outer = std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f;
      // Angles start at twelve o'clock and, with y pointing down, grow clockwise: a fill of 0.25
      // ends at three o'clock.
      float a0 = -Mathf::PI * 0.5f, a1 = a0 + 2 * Mathf::PI * fill;
      if (fill > 0) {
        if (img->ringThickness > 0) {
          float t = img->ringThickness * scale;
          // A stroke is centred on its path, so the radius shrinks by half the thickness to keep
          // the ring inside: outer 40 with thickness 8 runs at 36 and covers 32 to 40.
          list_->PathArcTo(centre, outer - t * 0.5f, a0, a1, 48);
          list_->PathStroke(col, 0, t);
        } else {
          // A pie in quarter slices, each convex.
          for (float a = a0; a < a1 - 1e-4f; a += Mathf::PI * 0.5f) {
            // A fill of 0.6 is 216 degrees, drawn as slices of 90, 90 and 36. The small slack in
            // the loop's test keeps rounding from adding an empty slice at the end.
            list_->PathLineTo(centre);
            list_->PathArcTo(centre, outer, a, std::min(a1, a + Mathf::PI * 0.5f), 12);
            list_->PathFillConvex(col);
          }
        }
      }
    } else if (tex.id) {
      ImVec2 a = fillLo, b = fillHi;
      if (img->preserveAspect && tex.width > 0 && tex.height > 0) {
        // The smaller ratio makes the whole picture fit: a 50x50 picture in a 200x100 area is
        // scaled by 2 to 100x100 and moved in 50 from the left.
        float w = b.x - a.x, hh = b.y - a.y, k = std::min(w / static_cast<float>(tex.width), hh / static_cast<float>(tex.height));
        float fw = static_cast<float>(tex.width) * k, fh = static_cast<float>(tex.height) * k;
        a = {a.x + (w - fw) * 0.5f, a.y + (hh - fh) * 0.5f};
        // Uses the corner just moved, so it has to follow the line above.
        b = {a.x + fw, a.y + fh};
      }
      // Pictures stored bottom row first have v swapped, or they would appear upside down.
      ImVec2 uv0(0, tex.bottomUp ? 1.0f : 0.0f), uv1(1, tex.bottomUp ? 0.0f : 1.0f);
      list_->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex.id)), a, b, uv0, uv1, col, radius);
    } else {
      ImU32 plate = col;
      // The plate's alpha is multiplied by the image's tinted alpha, so fading the image's colour
      // fades its plate too.
      if (img->plateColor.a > 0)
        plate = ToImColor({img->plateColor.r * tint.r, img->plateColor.g * tint.g, img->plateColor.b * tint.b,
                           img->plateColor.a * c.a},
                          alpha);
      list_->AddRectFilled(fillLo, fillHi, plate, radius);
    }
    // The border follows the full rectangle, even when the image is only partly filled.
    if (img->borderWidth > 0 && img->borderColor.a > 0)
      list_->AddRect(lo, hi, ToImColor(img->borderColor, alpha), radius, 0, img->borderWidth * scale);
  }
  if (auto* text = o.GetComponent<Text>(); text && text->enabled() && rt && !text->text.empty())
    DrawText(text->text, r, text->fontSize * scale, text->bold, static_cast<int>(text->alignment), text->wrap,
             ToImColor(text->color, alpha));
  if (auto* field = o.GetComponent<InputField>(); field && field->enabled() && rt) {
    bool empty = field->text.empty();
    const std::string& shown = empty ? field->placeholder : field->text;
    Rect inner{r.x + 10 * scale, r.y, r.width - 20 * scale, r.height};
    std::string withCaret = shown;
    // The caret shows for the first half of each second. Being part of the string, it sits right
    // after the last character.
    if (field->isFocused() && !empty && std::fmod(ImGui::GetTime(), 1.0) < 0.5) withCaret += "|";
    DrawText(withCaret, inner, field->fontSize * scale, false, static_cast<int>(TextAnchor::MiddleLeft), false,
             ToImColor(empty ? field->placeholderColor : field->textColor, alpha));
  }

  bool clips = false;
  if (auto* scroll = o.GetComponent<ScrollRect>(); scroll && scroll->enabled() && rt) {
    // Pushed after the object's own drawing, so just the children are clipped, the same rule as
    // InsideClips. Passing true intersects with the outer clip, so a nested view cannot draw
    // outside its parent's.
    list_->PushClipRect(lo, hi, true);
    clips = true;
  }
  float childAlpha = alpha;
  for (Transform* child : o.transform().children()) {
    const SceneObject& c = child->gameObject();
    float a = childAlpha;
    if (auto* g = c.GetComponent<CanvasGroup>(); g && g->enabled()) a *= Mathf::Clamp01(g->alpha);
    // The root canvas's scale is handed down unchanged, so a nested canvas is painted at its
    // root's scale.
    PaintObject(c, a, scale);
  }
  if (clips) list_->PopClipRect();
}

void ImGuiPainter::PaintOpenLists(const World& world) {
  for (Dropdown* d : world.FindAllOf<Dropdown>(false)) {
    if (!d->expanded()) continue;
    auto* rt = d->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    float h = static_cast<float>(height_);
    // Lists are drawn with full alpha, whatever groups stand above the drop-down.
    for (int i = 0; i < static_cast<int>(d->options.size()); ++i) {
      Rect r = d->ItemScreenRect(i);
      bool chosen = i == d->value;
      list_->AddRectFilled({r.x, h - r.yMax()}, {r.xMax(), h - r.y}, ToImColor(Color::FromHex(chosen ? "#3A4654" : "#2A3440")));
      Rect inner{r.x + 12 * scale, r.y, r.width - 24 * scale, r.height};
      DrawText(d->options[static_cast<size_t>(i)], inner, 20 * scale, chosen, static_cast<int>(TextAnchor::MiddleLeft), false,
               ToImColor(Color::FromHex("#F2F4F7")));
    }
  }
}

void ImGuiPainter::PaintGuiPass() {
  float h = static_cast<float>(height_);
  for (const GuiCommand& c : Gui::Commands()) {
    // Remembers where this command's vertices begin, so that the rotation below leaves earlier
    // drawing alone.
    int first = list_->VtxBuffer.Size;
    ImVec2 lo(c.rect.x, c.rect.y), hi(c.rect.xMax(), c.rect.yMax());
    switch (c.kind) {
      case GuiCommand::Label: {
        // The label's rectangle comes top-left based; DrawText wants bottom-left.
        Rect r{c.rect.x, h - c.rect.yMax(), c.rect.width, c.rect.height};
        DrawText(c.text, r, c.style.fontSize, c.style.bold, static_cast<int>(c.style.alignment), c.style.wrap,
                 ToImColor(c.style.color));
        break;
      }
      case GuiCommand::Texture: {
        GlTexture tex = textures_.Find(c.text);
        if (tex.id)
          list_->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex.id)), lo, hi,
                          ImVec2(0, tex.bottomUp ? 1.0f : 0.0f), ImVec2(1, tex.bottomUp ? 0.0f : 1.0f), ToImColor(c.color));
        break;
      }
      case GuiCommand::Box: list_->AddRectFilled(lo, hi, ToImColor(c.color)); break;
    }
    if (c.rotation != 0) {
      // Turn what was just drawn about the pivot (clockwise on screen for positive angles).
      float s = std::sin(c.rotation * Mathf::Deg2Rad), co = std::cos(c.rotation * Mathf::Deg2Rad);
      for (int i = first; i < list_->VtxBuffer.Size; ++i) {
        ImVec2& p = list_->VtxBuffer[i].pos;
        // The offsets are taken before p is overwritten, since p refers to the vertex itself. At
        // 90 degrees a point 10 to the right of the pivot ends up 10 below it.
        float dx = p.x - c.pivot.x, dy = p.y - c.pivot.y;
        p = ImVec2(c.pivot.x + dx * co - dy * s, c.pivot.y + dx * s + dy * co);
      }
    }
  }
}

float TextLines::widest() const {
  float w = 0;
  for (const TextLine& l : lines) w = std::max(w, l.width);
  return w;
}

// The lines hold pointers into text, so the string must outlive the result and stay unchanged.
// Empty text or a size of zero or less gives no lines, though lineHeight is still set.
TextLines BreakText(const UiFonts& fonts, const std::string& text, float pixels, bool bold, float width, bool wrap) {
  TextLines out;
  out.lineHeight = pixels * 1.15f;
  if (pixels <= 0 || text.empty()) return out;
  ImFont* font = fonts.Pick(pixels, bold);
  // The wrap call wants a scale relative to the face's own size: 21-pixel text on the 20 face
  // gives 1.05.
  float k = pixels / font->FontSize;
  auto add = [&](const char* a, const char* b) {
    out.lines.push_back({a, b, font->CalcTextSizeA(pixels, FLT_MAX, 0, a, b).x});
  };
  const char* s = text.c_str();
  const char* end = s + text.size();
  while (s < end) {
    const char* nl = std::find(s, end, '\n');
    if (wrap && width > 0) {
      const char* lineStart = s;
      while (lineStart < nl) {
        const char* cut = font->CalcWordWrapPositionA(k, lineStart, nl, width);
        // When nothing fits the width, the cut would stay put and the loop would never end, so it
        // is pushed forward.
        if (cut == lineStart) cut = lineStart + 1;
        add(lineStart, cut);
        // Spaces at the break are skipped, so a wrapped line does not start indented.
        lineStart = cut;
        while (lineStart < nl && *lineStart == ' ') ++lineStart;
      }
      // An empty paragraph still takes up a line: "a\n\nb" gives three. A newline at the very end
      // adds none.
      if (s == nl) add(s, s);
    } else {
      add(s, nl);
    }
    s = nl < end ? nl + 1 : end;
  }
  return out;
}

void ImGuiPainter::DrawText(const std::string& text, const Rect& r, float pixels, bool bold, int alignment, bool wrap,
                            unsigned color) {
  if (pixels <= 0 || text.empty()) return;
  ImFont* font = fonts_.Pick(pixels, bold);
  float h = static_cast<float>(height_);
  TextLines broken = BreakText(fonts_, text, pixels, bold, r.width, wrap);
  float lineHeight = broken.lineHeight;
  float total = broken.height();
  // Relies on TextAnchor listing three columns for each row: MiddleRight is 5, so column 2 and row
  // 1. Reordering that enum would break alignment.
  int col = alignment % 3, row = alignment / 3;
  float top = h - r.yMax();  // ImGui's y grows downward
  // Middle-aligned text taller than its rectangle spills equally above and below: 46 pixels of
  // lines in a height of 30 start 8 above the top.
  float y = row == 0 ? top : (row == 1 ? top + (r.height - total) * 0.5f : top + r.height - total);
  for (const TextLine& line : broken.lines) {
    float x = col == 0 ? r.x : (col == 1 ? r.x + (r.width - line.width) * 0.5f : r.xMax() - line.width);
    // Half of the extra line height goes above the glyphs: at 20 pixels a line is 23 high, so they
    // start 1.5 down before rounding to a whole pixel.
    list_->AddText(font, pixels, ImVec2(std::round(x), std::round(y + (lineHeight - pixels) * 0.5f)), color, line.begin,
                   line.end);
    y += lineHeight;
  }
}

}  // namespace engine
