#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label with inline markup: <b>…</b> bold, <u>…</u> underlined, <link="id">…</link> (or
// <link=id>) a link that LinkAt finds by position. Words wrap to the rect's width, lines are
// centred.
class RichText : public Graphic {
  ENGINE_COMPONENT(RichText)
 public:
  RichText() { color = Color::Black(); }

  std::string text;
  float fontSize = 28;
  float minFontSize = 14;
  Color linkColor = Color::Rgb(30, 110, 220);

  struct Run {
    std::string text;
    bool bold = false;
    bool underline = false;
    std::string link;  // empty: not a link
  };
  // The text split into styled runs. Unknown or broken tags stay as plain text; a tag left open
  // runs to the end.
  static std::vector<Run> Parse(const std::string& markup);
  // The link under a screen point (logical pixels), empty when there is none.
  std::string LinkAt(Vector2 screen) const;
  // Every link identifier, in order of appearance (repeats included).
  std::vector<std::string> Links() const;

  void Emit(const UiMatrix& toScreen, const UiLook& look,
            std::vector<DrawItem>& out) const override;
  void DescribeFields(nlohmann::json& out) const override;

 private:
  struct Piece {
    Run style;
    std::string text;
    Rect local;  // in the object's local space
  };
  std::vector<Piece> Layout(float& px) const;
};

}  // namespace engine
