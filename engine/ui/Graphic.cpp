/*
 * Turns images and text into DrawItems in screen space. Emit applies the inherited look, leaves
 * early when nothing would show, and passes a local rectangle to Place, which maps it through the
 * matrix. Text first picks a font size by wrapping and measuring at each candidate, then wraps
 * again at the chosen size, so the lines drawn are the lines that were measured.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Color UiLook::Apply(Color c) const {
  if (desaturate > 0) {
    // The weights add up to 1, so greys and white keep their brightness. Pure red at desaturate
    // 0.5 becomes about (0.65, 0.15, 0.15). Tinting comes after, so the tint's own hue survives.
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c.r = Lerp(c.r, grey, desaturate);
    c.g = Lerp(c.g, grey, desaturate);
    c.b = Lerp(c.b, grey, desaturate);
  }
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

RectTransform& Graphic::rectTransform() {
  return *RectTransform::Of(gameObject());
}

const RectTransform* Graphic::rectTransformIfAny() const {
  return gameObject()->GetComponent<RectTransform>();
}

void Graphic::Awake() {
  RectTransform::Of(gameObject());
}

// DrawItem takes a centre, size and angle instead of a matrix, so the lengths of (a, b) and (c, d)
// become the scales and the direction of (a, b) the angle in degrees. With a=0, b=2, c=-2, d=0, a
// 100x50 rectangle becomes 200x100 turned by 90.
void Graphic::Place(DrawItem& item, const UiMatrix& m, const Rect& local) {
  item.center = m.Apply(local.Center());
  float sx = std::hypot(m.a, m.b);
  float sy = std::hypot(m.c, m.d);
  item.size = {local.w * sx, local.h * sy};
  item.pivot = {0.5f, 0.5f};
  item.rotation = (m.a == 0 && m.b == 0) ? 0 : std::atan2(m.b, m.a) / kDeg2Rad;
}

void Graphic::DescribeFields(nlohmann::json& out) const {
  out["color"] = {color.r, color.g, color.b, color.a};
  out["raycastTarget"] = raycastTarget;
}

void Image::SetNativeSize() {
  if (!sprite) return;
  rectTransform().sizeDelta = {sprite->rect.w, sprite->rect.h};
}

void Image::Emit(const UiMatrix& toScreen, const UiLook& look, std::vector<DrawItem>& out) const {
  Color c = look.Apply(color);
  if (c.a <= 0) return;
  const RectTransform* rt = rectTransformIfAny();
  if (!rt) return;
  Rect local = rt->rect();
  // Also keeps the aspect calculation below from dividing by zero.
  if (local.w <= 0 || local.h <= 0) return;
  float fill = type == Type::kFilled ? Clamp01(fillAmount) : 1.0f;
  if (fill <= 0) return;

  DrawItem item;
  item.color = c;
  if (sprite) {
    item.kind = DrawItem::Kind::kSprite;
    item.sprite = sprite;
    item.sliced = type == Type::kSliced;
    item.fillAmount = fill;
    if (preserveAspect && type == Type::kSimple && sprite->rect.w > 0 && sprite->rect.h > 0) {
      float aspect = sprite->rect.w / sprite->rect.h;
      float w = local.w, h = local.h;
      // A square sprite in a 200x100 rectangle gets w = 100 and moves 50 along x, which centres
      // it.
      if (w / h > aspect)
        w = h * aspect;
      else
        h = w / aspect;
      local = {local.x + (local.w - w) * 0.5f, local.y + (local.h - h) * 0.5f, w, h};
    }
  } else {
    // A plain bar fills by shrinking from the right; there is no texture to crop.
    item.kind = DrawItem::Kind::kRect;
    // Must precede Place, which takes the centre from this rectangle: 200 wide at fill 0.25
    // becomes 50 with the left edge unmoved.
    local.w *= fill;
  }
  Place(item, toScreen, local);
  out.push_back(std::move(item));
}

void Image::DescribeFields(nlohmann::json& out) const {
  Graphic::DescribeFields(out);
  out["sprite"] = sprite ? sprite->name : "";
  out["type"] = type == Type::kSimple ? "simple" : type == Type::kSliced ? "sliced" : "filled";
  if (type == Type::kFilled) out["fillAmount"] = fillAmount;
}

Vector2 Text::PreferredSize() const {
  return DrawList::MeasureText(text, fontSize, bold);
}

std::string Text::WrapWords(const std::string& text, float px, bool bold, float width) {
  std::string out, line;
  auto flush = [&] {
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
    size_t at = 0;
    while (at < paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      std::string word = paragraph.substr(at, space == std::string::npos ? space : space - at);
      at = space == std::string::npos ? paragraph.size() : space + 1;
      std::string candidate = line.empty() ? word : line + " " + word;
      // A word wider than `width` gets a line of its own and is not split; the empty check avoids
      // a blank line before it.
      if (!line.empty() && DrawList::MeasureText(candidate, px, bold).x > width)
        flush(), line = word;
      else
        line = candidate;
    }
    flush();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string Text::LaidOut(float px) const {
  if (!wrap) return text;
  const RectTransform* rt = rectTransformIfAny();
  return rt ? WrapWords(text, px, bold, rt->rect().w) : text;
}

float Text::EffectiveFontSize() const {
  if (!bestFit || text.empty()) return fontSize;
  const RectTransform* rt = rectTransformIfAny();
  if (!rt) return fontSize;
  Rect r = rt->rect();
  auto fits = [&](float px) {
    // Wraps again at each size tried, since a smaller font may fit more words on a line.
    Vector2 s = DrawList::MeasureText(LaidOut(px), px, bold);
    return s.x <= r.w + 0.01f && s.y <= r.h + 0.01f;
  };
  if (fits(fontSize)) return fontSize;
  if (r.w <= 0 || r.h <= 0) return std::min(fontSize, minFontSize);
  // Measured sizes grow about linearly with the font, so start from the ratio and step down.
  Vector2 s = DrawList::MeasureText(LaidOut(fontSize), fontSize, bold);
  float ratio = std::min(s.x > 0 ? r.w / s.x : 1.0f, s.y > 0 ? r.h / s.y : 1.0f);
  // A 200x40 text in a 100x50 rectangle has ratio 0.5, so size 40 is first tried at 20.
  float px = std::floor(fontSize * ratio);
  for (int i = 0; i < 64 && px > minFontSize && !fits(px); ++i) px -= 1;
  // The inner min keeps the lower bound from passing the upper, which std::clamp requires. At the
  // minimum the text may still overflow.
  return std::clamp(px, std::min(minFontSize, fontSize), fontSize);
}

void Text::Emit(const UiMatrix& toScreen, const UiLook& look, std::vector<DrawItem>& out) const {
  if (text.empty()) return;
  Color c = look.Apply(color);
  if (c.a <= 0) return;
  const RectTransform* rt = rectTransformIfAny();
  if (!rt) return;
  DrawItem item;
  item.kind = DrawItem::Kind::kText;
  float px = EffectiveFontSize();
  item.text = LaidOut(px);
  item.color = c;
  Place(item, toScreen, rt->rect());
  // The font follows the scale of the vertical axis: px 20 with c=0, d=2 gives 40 on screen.
  item.fontPx = px * std::hypot(toScreen.c, toScreen.d);
  item.bold = bold;
  item.underline = underline;
  item.align = static_cast<int>(alignment);
  if (outlineColor.a > 0) item.outline = look.Apply(outlineColor);
  out.push_back(std::move(item));
}

void Text::DescribeFields(nlohmann::json& out) const {
  Graphic::DescribeFields(out);
  out["text"] = text;
  out["fontSize"] = fontSize;
  if (bestFit) out["effectiveFontSize"] = EffectiveFontSize();
}

}  // namespace engine
