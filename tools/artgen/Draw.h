#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>

#include "Rng.h"

namespace artgen {

constexpr double kPi = 3.14159265358979323846;

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

Color Hex(uint32_t rgb, double alpha = 1.0);
Color Mix(const Color& a, const Color& b, double t);
Color Lighter(const Color& c, double t);
// Towards a deep plum rather than black, so shadows stay warm and friendly.
Color Darker(const Color& c, double t);
Color WithAlpha(Color c, double alpha);
void SetColor(cairo_t* cr, const Color& c);

// Path builders: they only add closed sub-paths to the current path.
void AddCircle(cairo_t* cr, double cx, double cy, double r);
void AddEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
void AddRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void AddStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
             double rotation = 0);
void AddHeart(cairo_t* cr, double cx, double cy, double size);
void AddPolygon(cairo_t* cr, std::initializer_list<double> xy);

// The cartoon pen: fills with a soft top-to-bottom shade and an ink outline.
struct Pen {
  cairo_t* cr;
  Color ink = Hex(0x3b2a48);
  double width = 3.0;

  void Fill(const Color& c) const;   // flat fill + outline, consumes the path
  void Shade(const Color& c) const;  // shaded fill + outline, consumes the path
  void FillFlat(const Color& c) const;
  void ShadeFlat(const Color& c) const;
  void Outline() const;
  void Line(const Color& c, double w) const;  // round-capped stroke, consumes the path
  void InkLine(double w) const { Line(ink, w); }
  // Several overlapping shapes drawn as one: outline around the union only.
  void Union(const Color& c, const std::function<void()>& addShapes, bool shade = true) const;
};

// A cartoon face centred on (cx, cy); s is the distance between the eyes' centres.
struct FaceStyle {
  bool blush = true;
  bool openMouth = false;
  bool closedEyes = false;
  double eyeScale = 1.0;
};
void DrawFace(const Pen& p, double cx, double cy, double s, const FaceStyle& style = {});
void DrawEye(const Pen& p, double cx, double cy, double r);

// Shared scenery, in picture pixels.
void PaintVerticalGradient(cairo_t* cr, double x, double y, double w, double h, const Color& top,
                           const Color& bottom);
void DrawSun(const Pen& p, double cx, double cy, double r, const Color& c, bool face);
void DrawMoon(const Pen& p, double cx, double cy, double r);
void DrawCloud(const Pen& p, double cx, double cy, double w, const Color& c);
// A band of rolling hills from the left to the right edge, filled down to `bottom`.
void DrawHills(const Pen& p, Rng& rng, double baseY, double amplitude, int bumps, double bottom,
               const Color& c, bool outline);
void DrawGrassTufts(const Pen& p, Rng& rng, double y0, double y1, int count, const Color& c);
void DrawSmallFlower(const Pen& p, double cx, double cy, double r, const Color& petal);
void DrawRoundTree(const Pen& p, double x, double groundY, double h, const Color& leaf, bool fruit,
                   const Color& fruitColor);
void DrawPineTree(const Pen& p, double x, double groundY, double h, const Color& leaf, bool snow);
void DrawPalmTree(const Pen& p, double x, double groundY, double h, double lean);
void DrawBush(const Pen& p, double cx, double groundY, double w, const Color& c);
void DrawTwinkles(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count,
                  const Color& c);
void DrawBirdV(const Pen& p, double cx, double cy, double s);
void DrawBubble(const Pen& p, double cx, double cy, double r);
// A soft round glow of colour c, from `inner` alpha at r0 to nothing at r.
void FillGlow(cairo_t* cr, double cx, double cy, double r0, double r, const Color& c, double inner);

}  // namespace artgen
