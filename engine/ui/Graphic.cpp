/*
 * Turns images and texts into draw items in screen pixels. Each Emit colours the graphic through
 * the look handed down to it, gives up early if nothing would show, works out a rect in local
 * space and lets Place map that to the screen. Text first settles its font size, then its line
 * breaks, since where lines break depends on the size. Emit is const and caches nothing, so
 * fitting and wrapping are measured again on each call.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"

namespace engine {

// Greying comes before the tint, so a tint still colours a greyed graphic. The weights add up to
// 1, which leaves white and greys unchanged; pure red at full desaturation becomes 0.299 in each
// channel. Alpha is changed by the tint alone.
Color UiLook::Apply(Color c) const {
  if (desaturate > 0) {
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

// Splits the matrix into a centre, a size and an angle. The lengths of (a, b) and (c, d) are the
// scales of the two axes; a = 0, b = 2 gives a width scale of 2 and a rotation of 90 degrees.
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
  if (local.w <= 0 || local.h <= 0) return;
  // Other types ignore fillAmount and draw whole.
  float fill = type == Type::kFilled ? Clamp01(fillAmount) : 1.0f;
  if (fill <= 0) return;

  DrawItem item;
  item.color = c;
  if (sprite) {
    item.kind = DrawItem::Kind::kSprite;
    item.sprite = sprite;
    item.sliced = type == Type::kSliced;
    item.fillAmount = fill;
    if ((preserveAspect || coverAspect) && type == Type::kSimple && sprite->rect.w > 0 &&
        sprite->rect.h > 0) {
      float aspect = sprite->rect.w / sprite->rect.h;
      float w = local.w, h = local.h;
      // For a square sprite in a 200x100 rect, preserving narrows it to 100x100, while covering
      // grows it to 200x200, 50 over at top and bottom. If both flags are set, covering wins.
      if ((w / h > aspect) != coverAspect)
        w = h * aspect;
      else
        h = w / aspect;
      local = {local.x + (local.w - w) * 0.5f, local.y + (local.h - h) * 0.5f, w, h};
    }
  } else {
    // A plain bar fills by shrinking from the right; there is no texture to crop.
    item.kind = DrawItem::Kind::kRect;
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

// Fills lines greedily: a word joins the line unless the measured result would be too wide. Each
// paragraph between line breaks is wrapped on its own.
std::string Text::WrapWords(const std::string& text, float px, bool bold, float width) {
  std::string out, line;
  auto flush = [&] {
    if (!out.empty()) out += '\n';
    out += line;
    line.clear();
  };
  size_t start = 0;
  // The start may equal the size, so a trailing line break still yields its empty last line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
    size_t at = 0;
    while (at < paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      std::string word = paragraph.substr(at, space == std::string::npos ? space : space - at);
      at = space == std::string::npos ? paragraph.size() : space + 1;
      std::string candidate = line.empty() ? word : line + " " + word;
      // The check for an empty line lets a word that is too wide stand alone instead of looping or
      // being cut.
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
  // Wraps again at each size tried, since a smaller font changes the breaks. The small tolerance
  // absorbs rounding.
  auto fits = [&](float px) {
    Vector2 s = DrawList::MeasureText(LaidOut(px), px, bold);
    return s.x <= r.w + 0.01f && s.y <= r.h + 0.01f;
  };
  if (fits(fontSize)) return fontSize;
  if (r.w <= 0 || r.h <= 0) return std::min(fontSize, minFontSize);
  // Measured sizes grow about linearly with the font, so start from the ratio and step down.
  Vector2 s = DrawList::MeasureText(LaidOut(fontSize), fontSize, bold);
  // Text 200 wide at size 32 in a rect 100 wide has ratio 0.5, so the search starts at 16 and goes
  // down by 1 while it does not fit.
  float ratio = std::min(s.x > 0 ? r.w / s.x : 1.0f, s.y > 0 ? r.h / s.y : 1.0f);
  float px = std::floor(fontSize * ratio);
  for (int i = 0; i < 64 && px > minFontSize && !fits(px); ++i) px -= 1;
  // The lower bound is the smaller of the two sizes because clamp needs low <= high, even if
  // minFontSize exceeds fontSize.
  return std::clamp(px, std::min(minFontSize, fontSize), fontSize);
}

void Text::Emit(const UiMatrix& toScreen, const UiLook& look, std::vector<DrawItem>& out) const {
  if (text.empty() || visibleCharacters == 0) return;
  Color c = look.Apply(color);
  if (c.a <= 0) return;
  const RectTransform* rt = rectTransformIfAny();
  if (!rt) return;
  DrawItem item;
  item.kind = DrawItem::Kind::kText;
  float px = EffectiveFontSize();
  item.text = LaidOut(px);
  item.color = c;
  // Glyph height follows the matrix's vertical scale.
  item.fontPx = px * std::hypot(toScreen.c, toScreen.d);
  item.bold = bold;
  item.underline = underline;
  item.align = static_cast<int>(alignment);
  if (outlineColor.a > 0) item.outline = look.Apply(outlineColor);
  Rect box = rt->rect();
  // Wrapping swaps a space for a line break, one character either way, so the count holds for the
  // laid-out text.
  if (visibleCharacters < 0 || Utf8Length(item.text) <= static_cast<size_t>(visibleCharacters)) {
    Place(item, toScreen, box);
    out.push_back(std::move(item));
    return;
  }
  // Part of the text: each line's shown start drawn from where the whole line begins.
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    size_t end = item.text.find('\n', start);
    lines.push_back(item.text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  float blockHeight = DrawList::MeasureText(item.text, px, bold).y;
  float pitch = blockHeight / static_cast<float>(lines.size());
  float top = box.y + box.h * 0.5f + blockHeight * 0.5f;
  size_t left = static_cast<size_t>(visibleCharacters);
  for (size_t i = 0; i < lines.size() && left > 0; ++i) {
    const std::string& line = lines[i];
    size_t bytes = Utf8Prefix(line, left);
    // With lines "ab" and "cd" and 4 characters to show, the first line takes 2 + 1, leaving 1 for
    // "c".
    left -= std::min(left, Utf8Length(line.substr(0, bytes)) + 1);  // + its line break
    if (bytes == 0) continue;
    // Measures the whole line, not the shown part, so its start stays put while more is revealed.
    float width = DrawList::MeasureText(line, px, bold).x;
    float x = alignment == Align::kLeft    ? box.x
              : alignment == Align::kRight ? box.x + box.w - width
                                           : box.x + (box.w - width) * 0.5f;
    DrawItem part = item;
    part.text = line.substr(0, bytes);
    // x already accounts for the alignment; centring the part again would make it drift as it
    // grows.
    part.align = static_cast<int>(Align::kLeft);
    Place(part, toScreen, {x, top - pitch * static_cast<float>(i + 1), width, pitch});
    out.push_back(std::move(part));
  }
}

void Text::DescribeFields(nlohmann::json& out) const {
  Graphic::DescribeFields(out);
  out["text"] = text;
  out["fontSize"] = fontSize;
  if (bestFit) out["effectiveFontSize"] = EffectiveFontSize();
  if (visibleCharacters >= 0) out["visibleCharacters"] = visibleCharacters;
}

}  // namespace engine
