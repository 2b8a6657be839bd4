#pragma once
// What widgets draw: pictures and coloured panels (Image) and text labels (Text). A graphic
// with raycastTarget set takes the pointer: a press on it never reaches the 3D scene behind.
#include <string>

#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  void Fields(FieldList& f) override {
    f("color", color);
    f("raycastTarget", raycastTarget);
  }
  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
};

enum class ImageFill { None, Horizontal, Vertical, Radial360 };
WRENCHLY_ENUM_NAMES(ImageFill, "None", "Horizontal", "Vertical", "Radial360")

// A rectangle filled with a colour or a picture (tinted by the colour), optionally with rounded
// corners and a border, or partly filled (bars, timers, the press ring).
class Image : public Graphic {
  WRENCHLY_COMPONENT(Image)
 public:
  std::string sprite;          // picture by name: a content path, or an offscreen picture's name
  std::string overrideSprite;  // shown instead of `sprite` while set
  float cornerRadius = 0;      // canvas units
  Color borderColor = Color::Clear();
  float borderWidth = 0;
  bool preserveAspect = false;
  ImageFill fillMethod = ImageFill::None;
  float fillAmount = 1;  // 0..1, for a fill method other than None
  float ringThickness = 0;  // Radial360 only: draw a ring of this width instead of a pie
  // Filled instead of the picture while it is not there (a card's quiet plate), so that the
  // picture itself can keep an untinted colour; clear: the colour fills.
  Color plateColor = Color::Clear();

  void Fields(FieldList& f) override {
    Graphic::Fields(f);
    f("sprite", sprite);
    f("overrideSprite", overrideSprite);
    f("cornerRadius", cornerRadius);
    f("borderColor", borderColor);
    f("borderWidth", borderWidth);
    f("preserveAspect", preserveAspect);
    f("fillMethod", fillMethod);
    f("fillAmount", fillAmount);
    f("ringThickness", ringThickness);
    f("plateColor", plateColor);
  }
  const std::string& ShownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
WRENCHLY_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                    "LowerLeft", "LowerCenter", "LowerRight")

// A label: UTF-8 text (Latin and Cyrillic) in its rectangle.
class Text : public Graphic {
  WRENCHLY_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 20;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width

  Text() { raycastTarget = false; }
  void Fields(FieldList& f) override {
    Graphic::Fields(f);
    f("text", text);
    f("fontSize", fontSize);
    f("bold", bold);
    f("alignment", alignment);
    f("wrap", wrap);
  }
};

// Fades and locks a whole widget subtree: its alpha multiplies every graphic's below it, a group
// that is not interactable disables the controls below it, and one that does not block raycasts
// lets the pointer through.
class CanvasGroup : public Component {
  WRENCHLY_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  void Fields(FieldList& f) override {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
  }
  // The combined effect of every group from `object` up to the root.
  static float AlphaAt(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
