#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// What the objects above a graphic do to its colour: canvas groups multiply alpha, buttons tint
// (pressed) or grey out (disabled) everything they contain, label included.
struct UiLook {
  Color tint = Color::White();
  float desaturate = 0;  // 0 own colour, 1 grey
  Color Apply(Color c) const;
};

// A component whose state changes how everything below it draws (a held button shrinks and
// darkens, a switched-off one greys out, its label and icon included). The UI's walk asks it, so
// the walk needs to know nothing of buttons.
class SubtreeLook : public Component {
 public:
  virtual UiLook Look() const = 0;
  virtual float LookScale() const { return 1; }
};

// Anything the UI draws inside its RectTransform. color.a is what fades animate.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Counted by the UI raycast (pointer hits), independent of alpha.
  bool raycastTarget = true;

  // The object's RectTransform, added when missing.
  RectTransform& rectTransform();
  const RectTransform* rectTransformIfAny() const;

  // Appends this graphic's items in screen pixels; toScreen maps the local space of the object.
  virtual void Emit(const UiMatrix& toScreen, const UiLook& look,
                    std::vector<DrawItem>& out) const = 0;

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  // Fills the geometry of an item covering `local` (a rect in the object's local space).
  static void Place(DrawItem& item, const UiMatrix& toScreen, const Rect& local);
};

// A sprite, or a plain colour rectangle without one.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { kSimple, kSliced, kFilled };

  SpritePtr sprite;
  Type type = Type::kSimple;
  float fillAmount = 1;         // kFilled: horizontal, from the left
  bool preserveAspect = false;  // kSimple with a sprite: fit inside the rect, centred
  // kSimple with a sprite: cover the whole rect, centred, the picture's shape kept (what sticks
  // out is cut off by the screen's edge). For backdrops on screens of any shape.
  bool coverAspect = false;

  // sizeDelta becomes the sprite's pixel size.
  void SetNativeSize();

  void Emit(const UiMatrix& toScreen, const UiLook& look,
            std::vector<DrawItem>& out) const override;
  void DescribeFields(nlohmann::json& out) const override;
};

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  enum class Align { kLeft = -1, kCenter = 0, kRight = 1 };

  Text() { color = Color::Black(); }
  explicit Text(std::string t) : text(std::move(t)) { color = Color::Black(); }

  std::string text;
  float fontSize = 32;  // canvas pixels
  bool bold = false;
  bool underline = false;
  Align alignment = Align::kCenter;
  Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline
  // Shrinks the font (not below minFontSize) until the text fits the rect.
  bool bestFit = false;
  float minFontSize = 12;
  // Breaks long lines between words to fit the rect's width.
  bool wrap = false;
  // Draws only the first this many characters (UTF-8 characters, line breaks count as one), laid
  // out where they sit in the whole text: a text revealed bit by bit neither moves nor shrinks.
  // -1 draws all.
  int visibleCharacters = -1;

  // fontSize after best fit, in canvas pixels.
  float EffectiveFontSize() const;
  // Size of the text at fontSize, in canvas pixels.
  Vector2 PreferredSize() const;
  // The text as it is drawn at that size: broken between words when wrap is set.
  std::string LaidOut(float px) const;
  // Breaks a text between words (keeping its own line breaks) so no line is wider than `width`;
  // a single word wider than that stays whole.
  static std::string WrapWords(const std::string& text, float px, bool bold, float width);

  void Emit(const UiMatrix& toScreen, const UiLook& look,
            std::vector<DrawItem>& out) const override;
  void DescribeFields(nlohmann::json& out) const override;
};

}  // namespace engine
