/*
 * Draws text with inline tags as separately styled pieces and finds the link under a screen point.
 * Parse splits the markup into runs of one style; Layout regroups these into words, breaks lines
 * to the rect's width, shrinks the font until the text fits and gives the pieces local rectangles.
 * Emit turns the pieces into draw items, while LinkAt runs the same layout again and tests the
 * rectangles, so drawn links and their hit areas agree.
 */
#include "engine/ui/RichText.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::vector<RichText::Run> RichText::Parse(const std::string& markup) {
  std::vector<Run> runs;
  std::vector<std::string> links;
  // Counts, not flags, so nested tags work: in "<b>a<b>b</b>c</b>" the c is still bold. Links use
  // a stack for the same reason, with the innermost one winning.
  int bold = 0, underline = 0;
  std::string current;
  // Has to run before a tag changes the style, as the run takes the style of that moment.
  auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({current, bold > 0, underline > 0, links.empty() ? "" : links.back()});
    current.clear();
  };
  size_t at = 0;
  while (at < markup.size()) {
    if (markup[at] == '<') {
      size_t close = markup.find('>', at);
      if (close != std::string::npos) {
        std::string tag = markup.substr(at + 1, close - at - 1);
        bool known = true;
        if (tag == "b" || tag == "u") {
          flush();
          (tag == "b" ? bold : underline)++;
        } else if ((tag == "/b" && bold > 0) || (tag == "/u" && underline > 0)) {
          flush();
          (tag == "/b" ? bold : underline)--;
        } else if (tag.rfind("link=", 0) == 0 && tag.size() > 5) {
          flush();
          std::string id = tag.substr(5);
          if (id.size() >= 2 && id.front() == '"' && id.back() == '"')
            id = id.substr(1, id.size() - 2);
          links.push_back(id);
        } else if (tag == "/link" && !links.empty()) {
          flush();
          links.pop_back();
        } else {
          // For an unknown or unmatched tag only the '<' is copied and scanning goes on at the
          // next character, so "<<b>" gives a literal '<' and then opens bold.
          known = false;
        }
        if (known) {
          at = close + 1;
          continue;
        }
      }
    }
    current += markup[at++];
  }
  flush();
  return runs;
}

std::vector<RichText::Piece> RichText::Layout(float& px) const {
  const RectTransform* rt = rectTransformIfAny();
  Rect r = rt ? rt->rect() : Rect{};
  // Words keep their run's style; a run may end inside a word ("<b>big</b>ger").
  struct Word {
    std::vector<Piece> parts;
    bool spaceBefore = false;
  };
  std::vector<Word> words;
  bool pendingSpace = false;
  bool lineBreak = false;
  std::vector<size_t> breaksBefore;
  for (const Run& run : Parse(text)) {
    std::string chunk;
    auto flushChunk = [&] {
      if (chunk.empty()) return;
      // A new word starts only after a gap; otherwise the chunk joins the last word, even from
      // another run. Repeated spaces count as one gap.
      if (words.empty() || pendingSpace || lineBreak) {
        words.push_back({{}, pendingSpace});
        if (lineBreak) breaksBefore.push_back(words.size() - 1);
      }
      words.back().parts.push_back({run, chunk, {}});
      chunk.clear();
      pendingSpace = lineBreak = false;
    };
    for (char c : run.text) {
      if (c == ' ' || c == '\n') {
        flushChunk();
        if (c == ' ') pendingSpace = true;
        if (c == '\n') lineBreak = true;
      } else {
        chunk += c;
      }
    }
    flushChunk();
  }
  std::vector<Piece> pieces;
  // Lays everything out again at two pixels less until it fits, but not below minFontSize: with 20
  // and 15 the sizes are 20, 18, 16, 15. Reaching the minimum ends the loop even if the text is
  // still too large.
  for (px = fontSize;; px = std::max(minFontSize, px - 2)) {
    pieces.clear();
    float lineHeight = DrawList::MeasureText("Ag", px, false).y;
    float space = DrawList::MeasureText(" ", px, false).x;
    std::vector<std::vector<Piece>> lines(1);
    std::vector<float> widths(1, 0);
    size_t nextBreak = 0;
    for (size_t w = 0; w < words.size(); ++w) {
      float wordWidth = 0;
      for (auto& p : words[w].parts) wordWidth += DrawList::MeasureText(p.text, px, p.style.bold).x;
      bool forced = nextBreak < breaksBefore.size() && breaksBefore[nextBreak] == w;
      if (forced) ++nextBreak;
      float lead = lines.back().empty() ? 0 : space;
      // A line's first word is placed even when wider than the rect, since breaking before it
      // would only add an empty line.
      if (forced || (!lines.back().empty() && widths.back() + lead + wordWidth > r.w)) {
        lines.emplace_back();
        widths.push_back(0);
        lead = 0;
      }
      float x = widths.back() + lead;
      for (auto p : words[w].parts) {
        float pw = DrawList::MeasureText(p.text, px, p.style.bold).x;
        // The space before a word belongs to it when it is part of a link, so the underline and
        // the hit area run across the gap between linked words.
        if (lead > 0 && !p.style.link.empty() && !lines.back().empty() &&
            lines.back().back().style.link == p.style.link) {
          p.text = " " + p.text;
          x -= lead;
          pw += lead;
        }
        lead = 0;
        p.local = {x, 0, pw, lineHeight};
        lines.back().push_back(p);
        x += pw;
      }
      widths.back() = x;
    }
    float total = lineHeight * static_cast<float>(lines.size());
    float widest = 0;
    for (float w : widths) widest = std::max(widest, w);
    bool fits = (total <= r.h + 0.01f && widest <= r.w + 0.01f) || px <= minFontSize;
    if (!fits) continue;
    // Centres the block vertically: in a rect with y -50 and height 100, two lines of 20 give top
    // 20 and line bottoms at 0 and -20.
    float top = r.y + r.h * 0.5f + total * 0.5f;
    for (size_t l = 0; l < lines.size(); ++l) {
      float left = r.x + (r.w - widths[l]) * 0.5f;
      float y = top - lineHeight * static_cast<float>(l + 1);
      for (auto& p : lines[l]) {
        p.local.x += left;
        p.local.y = y;
        pieces.push_back(p);
      }
    }
    return pieces;
  }
}

void RichText::Emit(const UiMatrix& toScreen, const UiLook& look,
                    std::vector<DrawItem>& out) const {
  if (text.empty() || !rectTransformIfAny()) return;
  float px = fontSize;
  // The length of the transformed y axis, which is the vertical scale whatever the rotation.
  float scale = std::hypot(toScreen.c, toScreen.d);
  // Layout runs once, before the loop body, so px already holds the fitted size when fontPx is
  // set.
  for (const Piece& p : Layout(px)) {
    Color c = look.Apply(p.style.link.empty() ? color : linkColor);
    if (c.a <= 0) continue;
    DrawItem item;
    item.kind = DrawItem::Kind::kText;
    item.text = p.text;
    item.color = c;
    Place(item, toScreen, p.local);
    item.fontPx = px * scale;
    item.bold = p.style.bold;
    item.underline = p.style.underline;
    item.align = -1;
    out.push_back(std::move(item));
  }
}

std::string RichText::LinkAt(Vector2 screen) const {
  UiMatrix m = UiSystem::ObjectToScreen(gameObject());
  if (m.Determinant() == 0) return {};
  Vector2 local = m.Inverse().Apply(screen);
  float px = fontSize;
  for (const Piece& p : Layout(px))
    if (!p.style.link.empty() && p.local.Contains(local)) return p.style.link;
  return {};
}

std::vector<std::string> RichText::Links() const {
  std::vector<std::string> out;
  std::string previous;
  for (const Run& run : Parse(text)) {
    // Neighbouring runs of one link, split by bold for instance, are listed once; the same id
    // after plain text is listed again.
    if (!run.link.empty() && run.link != previous) out.push_back(run.link);
    previous = run.link;
  }
  return out;
}

void RichText::DescribeFields(nlohmann::json& out) const {
  Graphic::DescribeFields(out);
  out["text"] = text;
  out["links"] = Links();
}

}  // namespace engine
