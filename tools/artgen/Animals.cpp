/*
 * Draws cartoon animals with cairo, each in a space of roughly 200 units with the origin near the
 * middle and y growing downwards. Place maps that space onto the page and hands the drawing
 * callback a pen suited to the final size. The drawers add a path to the shared cairo context, let
 * a Pen call paint it, and work from back to front: later shapes hide the roots and seams of
 * earlier ones, so moving a block changes what covers what. DrawChibi builds fifteen species from
 * one head and body; the other animals have functions of their own.
 */
#include <algorithm>
#include <cmath>

#include "Subjects.h"

namespace artgen {

// Cairo applies the last transform first: a point is scaled, then turned, then moved to (cx, cy).
// Because the flip is part of the scale, `angle` turns a mirrored drawing the same way as a plain
// one. The size must be above zero, since the line width is divided by the scale.
void Place(const Pen& p, double cx, double cy, double size, bool flip,
           const std::function<void(const Pen&)>& draw, double angle) {
  cairo_save(p.cr);
  cairo_translate(p.cr, cx, cy);
  cairo_rotate(p.cr, angle);
  double s = size / 200.0;
  cairo_scale(p.cr, flip ? -s : s, s);
  Pen local = p;
  // The width is chosen in the caller's units and divided by s to undo the scaling. Size 200 gives
  // 2.7; size 100 gives 1.35, raised to 1.5 and stored as 3, which the scale of 0.5 turns back
  // into 1.5. The copy leaves the caller's pen unchanged.
  local.width = std::clamp(size * 0.0135, 1.5, 4.0) / s;
  draw(local);
  cairo_restore(p.cr);
}

// Strokes the current path twice, a wide ink line first and the colour on top, so p.width of ink
// stays visible on each side. With w = 13 and a pen width of 2.7 the ink line is 18.4 wide.
void Tube(const Pen& p, double w, const Color& c) {
  // The copy lets the second stroke follow the same path without relying on the first to leave it
  // in place. It belongs to this function and has to be destroyed here.
  cairo_path_t* path = cairo_copy_path(p.cr);
  p.Line(p.ink, w + 2 * p.width);
  cairo_append_path(p.cr, path);
  p.Line(c, w);
  cairo_path_destroy(path);
}

namespace {

const Color kWhite = Hex(0xFFFFFF);
const Color kPink = Hex(0xFFA9C0);
const Color kOrange = Hex(0xFF9B3D);

// The names are a rough guide to where the colours go. `limbs` colours feet and arms for the
// panda, fox and sheep, but also the lion's mane, the hedgehog's spikes, the dog's ears and tail
// and the fox's inner ears. `belly` also serves the fox's cheeks and the monkey's face.
struct Coat {
  Color body, belly, inner, muzzle, limbs;
};

// Some species have several coats and pick one by the remainder of v; the others ignore it. v must
// not be negative, because a negative remainder would index in front of the array.
Coat CoatFor(Species s, int v) {
  switch (s) {
    case Species::kCow:
      return {Hex(0xFAF8F2), Hex(0xFFFFFF), kPink, Hex(0xFFB9C8), Hex(0xFAF8F2)};
    case Species::kPig:
      return {Hex(0xFFB3C6), Hex(0xFFD3DE), Hex(0xFF8FAB), Hex(0xFF94B0), Hex(0xFFB3C6)};
    case Species::kSheep:
      // Odd variants get a light face and legs, even ones dark.
      return v % 2 ? Coat{Hex(0xFFFDF5), Hex(0xFFFFFF), kPink, Hex(0xF3D7BE), Hex(0xF3D7BE)}
                   : Coat{Hex(0xFFFDF5), Hex(0xFFFFFF), kPink, Hex(0x5E4B63), Hex(0x5E4B63)};
    case Species::kCat: {
      const Coat coats[] = {{Hex(0xFFA94D), Hex(0xFFE6C7), kPink, Hex(0xFFE6C7), Hex(0xFFA94D)},
                            {Hex(0xAAB4C4), Hex(0xEDF0F6), kPink, Hex(0xEDF0F6), Hex(0xAAB4C4)},
                            {Hex(0xF4DDB0), Hex(0xFFF6E4), kPink, Hex(0xFFF6E4), Hex(0xF4DDB0)},
                            {Hex(0x6A6180), Hex(0xD6D0E6), kPink, Hex(0xD6D0E6), Hex(0x6A6180)}};
      // Wraps around, so v = 5 gives coats[1], the grey cat. The divisor has to match the number
      // of rows above.
      return coats[v % 4];
    }
    case Species::kDog: {
      const Coat coats[] = {{Hex(0xE3AD70), Hex(0xFFF1DE), kPink, Hex(0xFFF1DE), Hex(0x9C6B3E)},
                            {Hex(0xF8F3EA), Hex(0xFFFFFF), kPink, Hex(0xFFFFFF), Hex(0xB9834F)},
                            {Hex(0xF5C56B), Hex(0xFFF0CF), kPink, Hex(0xFFF0CF), Hex(0xD99A3E)}};
      return coats[v % 3];
    }
    case Species::kBunny: {
      const Coat coats[] = {{Hex(0xFBFAFF), Hex(0xFFFFFF), kPink, Hex(0xFFFFFF), Hex(0xFBFAFF)},
                            {Hex(0xC9C4D8), Hex(0xF1EEF7), kPink, Hex(0xF1EEF7), Hex(0xC9C4D8)},
                            {Hex(0xCF9B6E), Hex(0xF8E4CF), kPink, Hex(0xF8E4CF), Hex(0xCF9B6E)}};
      return coats[v % 3];
    }
    case Species::kBear:
      return v % 2
                 ? Coat{Hex(0xDB9D58), Hex(0xF7DDB4), Hex(0xF0B98A), Hex(0xF7DDB4), Hex(0xDB9D58)}
                 : Coat{Hex(0xA8714A), Hex(0xE9C8A2), Hex(0xD9A07A), Hex(0xE9C8A2), Hex(0xA8714A)};
    case Species::kFox:
      return {Hex(0xFF8A3D), Hex(0xFFF6EA), Hex(0xFFD1B0), Hex(0xFFF6EA), Hex(0x5C3B43)};
    case Species::kLion:
      return {Hex(0xF8C550), Hex(0xFFEBB3), Hex(0xF0A050), Hex(0xFFEBB3), Hex(0xD8802C)};
    case Species::kPanda:
      return {Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x8C86A0), Hex(0xFFFFFF), Hex(0x3F3A4D)};
    case Species::kTiger:
      return {Hex(0xFF9A3C), Hex(0xFFF3E2), kPink, Hex(0xFFF3E2), Hex(0xFF9A3C)};
    case Species::kMouse:
      return {Hex(0xBDBDCF), Hex(0xEFEFF7), kPink, Hex(0xEFEFF7), Hex(0xBDBDCF)};
    case Species::kPolarBear:
      return {Hex(0xF7FAFF), Hex(0xFFFFFF), Hex(0xDDE6F2), Hex(0xFFFFFF), Hex(0xF7FAFF)};
    case Species::kHedgehog:
      return {Hex(0xF4D2A6), Hex(0xFFEBD2), Hex(0xE8B48A), Hex(0xFFEBD2), Hex(0x8D5C3E)};
    case Species::kMonkey:
      return {Hex(0xA46F4A), Hex(0xFFDDB5), Hex(0xFFC9A0), Hex(0xFFDDB5), Hex(0xA46F4A)};
  }
  // Reached only for a value outside the cases above; without it the function would end without a
  // result.
  return {};
}

// Makes a rounded "w": a short stem down to y and two half circles of radius 6 side by side, from
// x = -12 to 12. With y pointing down, the angles 0 to pi trace the lower half.
void AnimalMouth(const Pen& p, double y) {
  cairo_t* cr = p.cr;
  cairo_move_to(cr, 0, y - 6);
  cairo_line_to(cr, 0, y);
  // Without a new sub-path cairo would join the stem's end to the start of the arc with a line.
  // The same call precedes the arcs further down for this reason.
  cairo_new_sub_path(cr);
  cairo_arc(cr, -6, y, 6, 0, kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 6, y, 6, 0, kPi);
  p.InkLine(p.width * 0.9);
}

// s scales the nose and the offset of its highlight together, while y stays the centre. The
// sheep's 0.7 gives radii of 7 and 4.9.
void Nose(const Pen& p, double y, const Color& c, double s = 1) {
  AddEllipse(p.cr, 0, y, 10 * s, 7 * s);
  p.Fill(c);
  AddEllipse(p.cr, -3 * s, y - 2.5 * s, 3.5 * s, 2 * s);
  p.FillFlat(Hex(0xFFFFFF, 0.8));
}

// The loop over -1 and 1 is how this code mirrors paired parts: x, and where needed the angle, is
// multiplied by `side`. Here x is the distance of each cheek from the middle.
void Blush(const Pen& p, double x, double y, double rx = 11) {
  for (int side : {-1, 1}) {
    AddEllipse(p.cr, side * x, y, rx, rx * 0.6);
    p.FillFlat(Hex(0xFF7FA0, 0.5));
  }
}

// Each side gets three whiskers that fan out, 6 units apart at the face and 10 at the tips. For y
// = -14 the lowest runs from -8 to -6 and the highest from -20 to -26.
void Whiskers(const Pen& p, double y) {
  for (int side : {-1, 1}) {
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(p.cr, side * 30, y + k * 6);
      cairo_line_to(p.cr, side * 58, y + k * 10 - 2);
    }
  }
  p.InkLine(p.width * 0.6);
}

// Draws inside a clip of `addShape` and re-inks its edge, for spots and stripes.
void Pattern(const Pen& p, const std::function<void()>& addShape,
             const std::function<void()>& paint) {
  // A cairo clip can only get smaller, so save and restore are what remove it again. The path is
  // not part of the saved state: `paint` must use up what it adds, or the rest would join the
  // outline below.
  cairo_save(p.cr);
  addShape();
  cairo_clip(p.cr);
  paint();
  cairo_restore(p.cr);
  // The shape is added a second time because cairo_clip consumed the first path. The outline comes
  // last since the pattern has painted over its inner half. `addShape` must therefore only build a
  // path, not paint.
  addShape();
  p.Outline();
}

}  // namespace

// Composes an animal from the tail forward: tail, ears, mane or spikes, body, limbs, head,
// markings, face. The species switches only add or replace parts within that order. `variant`
// chooses the coat and, for the dog, whether there is a head patch.
void DrawChibi(const Pen& p, Species s, int variant) {
  cairo_t* cr = p.cr;
  const Coat c = CoatFor(s, variant);
  const Color dark = Hex(0x3B2A48);
  // The head reaches down to y = 28 and the body starts at y = 4, so they overlap by 24 units. The
  // head is painted later and hides the seam, which is why no neck is drawn.
  auto head = [&] { AddEllipse(cr, 0, -28, 64, 56); };
  auto body = [&] { AddEllipse(cr, 0, 50, 50, 46); };

  // Tails sit behind everything.
  switch (s) {
    case Species::kCat:
    case Species::kTiger:
    case Species::kMouse:
    case Species::kMonkey:
      cairo_move_to(cr, 30, 84);
      cairo_curve_to(cr, 80, 92, 100, 50, 78, 20);
      // Goes on from the end of the first curve at (78, 20), so the monkey's curl and tail form
      // one path and get one continuous outline.
      if (s == Species::kMonkey) cairo_curve_to(cr, 68, 6, 86, -4, 92, 8);
      Tube(p, s == Species::kMouse ? 6 : 13, s == Species::kMouse ? kPink : c.body);
      break;
    case Species::kFox:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 30, 86);
      cairo_curve_to(cr, 80, 96, 110, 40, 88, 6);
      cairo_curve_to(cr, 70, 30, 60, 60, 30, 60);
      cairo_close_path(cr);
      p.Shade(c.body);
      // The white tip is laid over the finished tail and starts at the same end point, (88, 6), so
      // the two outlines meet there.
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 88, 6);
      cairo_curve_to(cr, 98, 22, 98, 34, 94, 42);
      cairo_curve_to(cr, 86, 34, 78, 28, 76, 20);
      cairo_close_path(cr);
      p.Fill(kWhite);
      break;
    case Species::kDog:
      cairo_move_to(cr, 40, 70);
      cairo_curve_to(cr, 60, 60, 70, 40, 74, 26);
      Tube(p, 12, c.limbs);
      break;
    case Species::kPig:
      cairo_move_to(cr, 44, 70);
      cairo_curve_to(cr, 70, 70, 66, 50, 58, 56);
      cairo_curve_to(cr, 50, 62, 62, 76, 74, 62);
      p.InkLine(p.width * 2.2);
      break;
    case Species::kCow:
    case Species::kLion:
      cairo_move_to(cr, 40, 80);
      cairo_curve_to(cr, 74, 84, 84, 60, 80, 36);
      Tube(p, 6, c.body);
      AddEllipse(cr, 80, 30, 8, 11);
      // The tuft takes the mane colour on the lion and the spot colour on the cow.
      p.Fill(s == Species::kLion ? c.limbs : dark);
      break;
    case Species::kBunny:
      AddCircle(cr, 50, 80, 14);
      p.Fill(kWhite);
      break;
    // The sheep, bears, panda and hedgehog get no tail.
    default:
      break;
  }

  // Ears behind the head.
  switch (s) {
    case Species::kCat:
    case Species::kTiger:
    case Species::kFox:
      for (int side : {-1, 1}) {
        // The two lower corners lie just inside the head ellipse, so the head painted later covers
        // the base of the ear and it seems to grow from behind. Moving them outward would leave a
        // visible gap.
        AddPolygon(cr, {side * 14.0, -76, side * 54.0, -108, side * 60.0, -46});
        p.Fill(c.body);
        AddPolygon(cr, {side * 26.0, -74, side * 50.0, -96, side * 52.0, -58});
        p.FillFlat(s == Species::kFox ? c.limbs : c.inner);
      }
      break;
    case Species::kBear:
    case Species::kPanda:
    case Species::kPolarBear:
    case Species::kLion:
    case Species::kHedgehog:
      for (int side : {-1, 1}) {
        AddCircle(cr, side * 44, -72, 19);
        p.Fill(s == Species::kPanda ? c.limbs : c.body);
        AddCircle(cr, side * 44, -72, 10);
        p.FillFlat(c.inner);
      }
      break;
    case Species::kMouse:
      for (int side : {-1, 1}) {
        AddCircle(cr, side * 52, -72, 30);
        p.Fill(c.body);
        AddCircle(cr, side * 52, -72, 19);
        p.FillFlat(c.inner);
      }
      break;
    case Species::kBunny:
      for (int side : {-1, 1}) {
        // The tilt changes sign with `side`, so the ears lean apart as mirror images. The inner
        // ear uses the same tilt to stay centred in the outer one.
        AddEllipse(cr, side * 24, -112, 16, 44, side * 0.12);
        p.Shade(c.body);
        AddEllipse(cr, side * 24, -108, 8, 32, side * 0.12);
        p.FillFlat(c.inner);
      }
      break;
    case Species::kPig:
      for (int side : {-1, 1}) {
        AddPolygon(cr, {side * 22.0, -76, side * 52.0, -100, side * 58.0, -58});
        p.Fill(c.body);
        AddPolygon(cr, {side * 30.0, -74, side * 49.0, -90, side * 52.0, -64});
        p.FillFlat(c.inner);
      }
      break;
    case Species::kCow:
      for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, side * 20, -78);
        cairo_curve_to(cr, side * 26, -100, side * 40, -106, side * 44, -102);
        cairo_curve_to(cr, side * 40, -94, side * 36, -86, side * 36, -74);
        cairo_close_path(cr);
        p.Fill(Hex(0xF7E7B5));
        AddEllipse(cr, side * 66, -52, 22, 11, side * 0.35);
        p.Fill(c.body);
        AddEllipse(cr, side * 68, -52, 12, 5, side * 0.35);
        p.FillFlat(c.inner);
      }
      break;
    case Species::kSheep:
      for (int side : {-1, 1}) {
        AddEllipse(cr, side * 60, -34, 20, 10, side * 0.4);
        p.Fill(c.limbs);
      }
      break;
    case Species::kMonkey:
      for (int side : {-1, 1}) {
        AddCircle(cr, side * 62, -30, 20);
        p.Fill(c.body);
        AddCircle(cr, side * 62, -30, 11);
        p.FillFlat(c.inner);
      }
      break;
    // The dog is the one species without ears here; its ears hang over the head and are painted
    // after it.
    default:
      break;
  }

  // Manes, wool and spikes frame the head.
  if (s == Species::kLion) {
    p.Union(c.limbs, [&] {
      // Sixteen circles, one every 22.5 degrees, follow an ellipse around the head's centre at y =
      // -28. They are about 25 units apart with a radius of 24, so they overlap into a closed
      // ring. The head later fills the middle.
      for (int i = 0; i < 16; ++i) {
        double a = i * 2 * kPi / 16;
        AddCircle(cr, std::cos(a) * 64, -28 + std::sin(a) * 58, 24);
      }
    });
  } else if (s == Species::kHedgehog) {
    p.Union(c.limbs, [&] {
      for (int i = 0; i < 13; ++i) {
        // Runs from pi to 2 pi in steps of 15 degrees, which is the upper half because y points
        // down.
        double a = kPi + i * kPi / 12;
        double bx = std::cos(a) * 56, by = -30 + std::sin(a) * 50;
        double tx = std::cos(a) * 90, ty = -30 + std::sin(a) * 84;
        // A vector at right angles to the spike, used to spread its base 32 units wide. For i = 6
        // the angle points straight up, giving base corners at (16, -80) and (-16, -80) and a tip
        // at (0, -114). The base lies inside the head and gets covered.
        double nx = -std::sin(a) * 16, ny = std::cos(a) * 16;
        AddPolygon(cr, {bx + nx, by + ny, tx, ty, bx - nx, by - ny});
      }
      AddEllipse(cr, 0, 30, 70, 60);
    });
  }

  // Body, feet and arms.
  if (s == Species::kSheep) {
    p.Union(c.body, [&] {
      for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10;
        AddCircle(cr, std::cos(a) * 40, 50 + std::sin(a) * 36, 18);
      }
      // Fills the middle: the circles reach inwards only to about 22 units from the centre and
      // would leave a hole there.
      AddEllipse(cr, 0, 50, 44, 40);
    });
  } else {
    body();
    p.Shade(c.body);
    AddEllipse(cr, 0, 58, 30, 28);
    p.FillFlat(c.belly);
  }
  if (s == Species::kCow) {
    Pattern(p, body, [&] {
      AddEllipse(cr, -36, 40, 20, 16, 0.4);
      AddEllipse(cr, 40, 66, 18, 14, -0.3);
      p.FillFlat(dark);
    });
  } else if (s == Species::kTiger) {
    Pattern(p, body, [&] {
      for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
          // The stripes start at x = 52, outside the body's radius of 50, so the clip cuts their
          // outer ends flush with the body.
          cairo_move_to(cr, side * 52, 30 + k * 16);
          cairo_line_to(cr, side * 30, 34 + k * 16);
        }
      }
      p.Line(dark, 6);
    });
  }
  // These species have feet and arms that differ from the body. Others set `limbs` too, but it is
  // used elsewhere, so the dog keeps body-coloured paws.
  Color limb = (s == Species::kPanda || s == Species::kFox) ? c.limbs : c.body;
  if (s == Species::kSheep) limb = c.limbs;
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 27, 92, 19, 11);
    p.Shade(limb);
    AddEllipse(cr, side * 38, 46, 12, 22, -side * 0.35);
    p.Shade(limb);
  }
  if (s == Species::kCat || s == Species::kBunny || s == Species::kMouse || s == Species::kDog) {
    for (int side : {-1, 1}) {
      AddEllipse(cr, side * 27, 94, 8, 5);
      p.FillFlat(WithAlpha(c.inner, 0.8));
    }
  }

  // The head.
  if (s == Species::kSheep) {
    // The sheep's head is layered: an arc of wool behind, then the face, then three tufts over its
    // upper rim at y = -66. Painting the tufts before the face would hide half of each.
    p.Union(c.body, [&] {
      for (int i = 0; i < 9; ++i) {
        double a = kPi + i * kPi / 8;
        AddCircle(cr, std::cos(a) * 42, -40 + std::sin(a) * 40, 17);
      }
    });
    AddEllipse(cr, 0, -22, 46, 44);
    p.Shade(c.muzzle);
    p.Union(c.body, [&] {
      AddCircle(cr, -18, -66, 14);
      AddCircle(cr, 0, -72, 15);
      AddCircle(cr, 18, -66, 14);
    });
  } else {
    head();
    p.Shade(c.body);
  }

  // Head markings.
  if (s == Species::kCow) {
    Pattern(p, head, [&] {
      AddEllipse(cr, 40, -56, 22, 18, 0.5);
      AddEllipse(cr, -54, -22, 14, 18, 0.2);
      p.FillFlat(dark);
    });
  } else if (s == Species::kTiger) {
    Pattern(p, head, [&] {
      cairo_move_to(cr, 0, -84);
      cairo_line_to(cr, 0, -66);
      cairo_move_to(cr, -14, -82);
      cairo_line_to(cr, -10, -68);
      cairo_move_to(cr, 14, -82);
      cairo_line_to(cr, 10, -68);
      for (int side : {-1, 1}) {
        // Cheek stripes begin at or beyond the head's edge and run inwards; the clip trims the
        // outer ends.
        cairo_move_to(cr, side * 66, -30);
        cairo_line_to(cr, side * 48, -26);
        cairo_move_to(cr, side * 64, -14);
        cairo_line_to(cr, side * 48, -14);
      }
      p.Line(dark, 5);
    });
  } else if (s == Species::kFox) {
    Pattern(p, head, [&] {
      // The cheeks reach below the chin, so the clip gives them the head's own lower edge.
      for (int side : {-1, 1}) AddEllipse(cr, side * 26, 2, 34, 24);
      p.FillFlat(c.belly);
    });
  } else if (s == Species::kMonkey) {
    p.Union(c.belly, [&] {
      // Three overlapping shapes make the face mask. They lie inside the head, so no clip is
      // needed.
      AddCircle(cr, -20, -38, 24);
      AddCircle(cr, 20, -38, 24);
      AddEllipse(cr, 0, -8, 40, 28);
    });
  } else if (s == Species::kDog && variant % 3 == 1) {
    // Matches the second dog coat: the same remainder selects it in CoatFor, so reordering the
    // coats there moves this patch to another dog.
    Pattern(p, head, [&] {
      AddEllipse(cr, 26, -44, 22, 20, 0.3);
      p.FillFlat(Hex(0xD9A36A));
    });
  }
  if (s == Species::kPanda) {
    // The dark patches have to be down before the eyes, which are painted on top of them.
    for (int side : {-1, 1}) {
      AddEllipse(cr, side * 26, -34, 15, 19, side * 0.5);
      p.FillFlat(c.limbs);
    }
  }

  // Floppy ears hang over the head.
  if (s == Species::kDog) {
    for (int side : {-1, 1}) {
      AddEllipse(cr, side * 60, -36, 17, 36, side * 0.25);
      p.Shade(c.limbs);
    }
  }

  // Face.
  double eyeY = (s == Species::kCow) ? -44 : -36;
  for (int side : {-1, 1}) {
    if (s == Species::kPanda) {
      // The white disc is one unit larger than the eye, so a thin light rim separates the dark eye
      // from the dark patch.
      AddCircle(cr, side * 26, eyeY, 7.5);
      p.FillFlat(kWhite);
      DrawEye(p, side * 26, eyeY, 6.5);
    } else {
      DrawEye(p, side * 26, eyeY, 10);
    }
  }
  switch (s) {
    case Species::kPig:
      AddEllipse(cr, 0, -10, 24, 16);
      p.Shade(c.muzzle);
      for (int side : {-1, 1}) {
        AddEllipse(cr, side * 8, -10, 4, 6);
        p.FillFlat(Darker(c.muzzle, 0.5));
      }
      cairo_new_sub_path(cr);
      // A smile is the lowest quarter of a circle, again because y points down. Here it runs
      // between x = -7 and 7 and dips to y = 14.
      cairo_arc(cr, 0, 4, 10, 0.25 * kPi, 0.75 * kPi);
      p.InkLine(p.width * 0.9);
      Blush(p, 42, -10);
      break;
    case Species::kCow:
      AddEllipse(cr, 0, -6, 40, 23);
      p.Shade(c.muzzle);
      for (int side : {-1, 1}) {
        AddEllipse(cr, side * 14, -10, 5, 7);
        p.FillFlat(Darker(c.muzzle, 0.5));
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 12, 0.25 * kPi, 0.75 * kPi);
      p.InkLine(p.width * 0.9);
      break;
    case Species::kCat:
    case Species::kMouse:
      AddPolygon(cr, {-7, -22, 7, -22, 0, -14});
      p.Fill(Hex(0xFF8FAB));
      AnimalMouth(p, -8);
      Whiskers(p, -14);
      Blush(p, 40, -12);
      break;
    case Species::kBunny:
      // The teeth come before the mouth, so that the mouth line, which reaches down to y = -2,
      // crosses over their upper edge.
      cairo_rectangle(cr, -6, -4, 12, 10);
      p.Fill(kWhite);
      AddEllipse(cr, 0, -20, 7, 5);
      p.Fill(Hex(0xFF8FAB));
      AnimalMouth(p, -8);
      Blush(p, 40, -14);
      break;
    case Species::kSheep:
      Nose(p, -14, Darker(c.muzzle, 0.5), 0.7);
      AnimalMouth(p, -4);
      Blush(p, 32, -12, 9);
      break;
    // Shared by the dog, bears, fox, lion, panda, tiger, hedgehog and monkey: a muzzle patch with
    // nose and mouth, tinted by the coat.
    default:
      AddEllipse(cr, 0, -10, 26, 18);
      p.Fill(c.muzzle);
      Nose(p, -18, dark);
      AnimalMouth(p, -6);
      Blush(p, 44, -12);
      break;
  }
}

// Hen and chick share legs, body, wings and face. The hen adds tail feathers, a comb, a separate
// head and a wattle, while the chick has its face directly on the body and a small tuft.
void DrawChicken(const Pen& p, bool chick) {
  cairo_t* cr = p.cr;
  Color body = chick ? Hex(0xFFE14D) : Hex(0xFFFFFF);
  if (!chick) {
    p.Union(Hex(0xFFFFFF), [&] {
      AddEllipse(cr, -62, 4, 22, 34, -0.5);
      AddEllipse(cr, -52, -6, 18, 30, -0.2);
    });
  }
  // Legs.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 16, 70);
    cairo_line_to(cr, side * 16, 96);
    // The foot is a second line in the same path, so one Tube call outlines leg and foot together.
    cairo_move_to(cr, side * 16 - 10, 98);
    cairo_line_to(cr, side * 16 + 10, 98);
    Tube(p, 5, kOrange);
  }
  AddEllipse(cr, 0, 26, 62, 52);
  p.Shade(body);
  if (!chick) {
    p.Union(Hex(0xFF4D5E), [&] {
      AddCircle(cr, -12, -34, 10);
      AddCircle(cr, 0, -40, 12);
      AddCircle(cr, 12, -34, 10);
    });
    // Painted after the comb, whose lower part it hides: the head's top is at y = -46 and the comb
    // circles reach down to about -24.
    AddEllipse(cr, 0, -6, 42, 40);
    p.Shade(body);
  } else {
    cairo_move_to(cr, 0, -24);
    cairo_curve_to(cr, -4, -36, 4, -38, 2, -44);
    p.InkLine(p.width);
  }
  AddEllipse(cr, -40, 30, 20, 28, 0.4);
  p.Shade(Darker(body, 0.08));
  AddEllipse(cr, 40, 30, 20, 28, -0.4);
  p.Shade(Darker(body, 0.08));
  // Beak, wattle and cheeks are placed relative to the eye height, so the face moves as a whole.
  // The hen's beak runs from y = -2 to 12, the chick's from 14 to 28.
  double fy = chick ? 6 : -10;
  DrawEye(p, -16, fy, 8);
  DrawEye(p, 16, fy, 8);
  AddPolygon(cr, {-10, fy + 8, 10, fy + 8, 0, fy + 22});
  p.Fill(kOrange);
  if (!chick) {
    AddEllipse(cr, 0, fy + 28, 6, 9);
    p.Fill(Hex(0xFF4D5E));
  }
  Blush(p, 30, fy + 14, 8);
}

void DrawElephant(const Pen& p) {
  cairo_t* cr = p.cr;
  Color grey = Hex(0xA9B8D0), pink = Hex(0xFFB6C8);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 68, -22, 42, 50, side * 0.2);
    p.Shade(grey);
    AddEllipse(cr, side * 70, -20, 28, 36, side * 0.2);
    p.FillFlat(pink);
  }
  AddEllipse(cr, 0, 52, 56, 44);
  p.Shade(grey);
  for (int side : {-1, 1}) {
    AddRoundedRect(cr, side * 26 - 16, 66, 32, 34, 10);
    p.Shade(grey);
    for (int t = -1; t <= 1; ++t) {
      AddCircle(cr, side * 26 + t * 8, 96, 3.5);
      p.FillFlat(Hex(0xFFFFFF));
    }
  }
  AddEllipse(cr, 0, -30, 54, 50);
  p.Shade(grey);
  // The trunk starts inside the head and is painted after it, so it lies over the face. It curls
  // up at the end, and the arcs that follow place three wrinkles along its upper part.
  cairo_move_to(cr, 0, -10);
  cairo_curve_to(cr, 0, 30, 10, 44, 30, 40);
  cairo_curve_to(cr, 40, 38, 42, 28, 36, 22);
  Tube(p, 22, grey);
  for (int k = 0; k < 3; ++k) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 2 + k * 4, 8 + k * 9, 9, 0.1 * kPi, 0.7 * kPi);
  }
  p.InkLine(p.width * 0.6);
  DrawEye(p, -22, -38, 9);
  DrawEye(p, 22, -38, 9);
  Blush(p, 36, -16);
}

void DrawGiraffe(const Pen& p) {
  cairo_t* cr = p.cr;
  Color coat = Hex(0xFFCF5C), spot = Hex(0xC9762F);
  // Four legs go down first, so the body's lower edge covers their tops.
  for (double x : {-30.0, -12.0, 12.0, 30.0}) {
    AddRoundedRect(cr, x - 6, 50, 12, 50, 5);
    p.Shade(coat);
    AddRoundedRect(cr, x - 7, 90, 14, 10, 4);
    p.Fill(Hex(0x6B4A3A));
  }
  auto body = [&] { AddEllipse(cr, 0, 46, 48, 26); };
  body();
  p.Shade(coat);
  auto neck = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -16, 40);
    cairo_curve_to(cr, -18, 0, -14, -30, -12, -56);
    cairo_line_to(cr, 12, -56);
    cairo_curve_to(cr, 14, -30, 20, 0, 18, 40);
    cairo_close_path(cr);
  };
  neck();
  p.Shade(coat);
  // One list of spots serves both neck and body. Each Pattern call clips the whole list to its own
  // shape, so a spot on the joint continues from one part to the other. The third number is the
  // size, widened by 1.2 in one direction.
  auto spots = [&] {
    const double pts[][3] = {{-2, 10, 8}, {6, -18, 7}, {-5, -40, 6}, {-24, 40, 9},
                             {8, 50, 10}, {30, 38, 8}, {6, 28, 6}};
    for (auto& s : pts) AddEllipse(cr, s[0], s[1], s[2] * 1.2, s[2], 0.4);
    p.FillFlat(spot);
  };
  Pattern(p, neck, spots);
  Pattern(p, body, spots);
  // Mane along the neck.
  cairo_move_to(cr, 13, -50);
  cairo_curve_to(cr, 18, -20, 22, 10, 20, 34);
  p.Line(Hex(0xB5652A), 6);
  for (int side : {-1, 1}) {
    // The horns start at y = -80, below the top of the head at -96, so that the head, painted
    // afterwards, hides their lower ends.
    cairo_move_to(cr, side * 10, -80);
    cairo_line_to(cr, side * 14, -98);
    Tube(p, 5, coat);
    AddCircle(cr, side * 14, -100, 6);
    p.Fill(Hex(0x8A5A3A));
    AddEllipse(cr, side * 34, -78, 14, 7, side * -0.4);
    p.Shade(coat);
  }
  AddEllipse(cr, 0, -70, 30, 26);
  p.Shade(coat);
  AddEllipse(cr, 0, -54, 22, 14);
  p.Fill(Hex(0xFFE3A6));
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 7, -56, 2.5, 3.5);
    p.FillFlat(p.ink);
  }
  DrawEye(p, -14, -76, 6.5);
  DrawEye(p, 14, -76, 6.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -52, 8, 0.25 * kPi, 0.75 * kPi);
  p.InkLine(p.width * 0.8);
  Blush(p, 22, -62, 6);
}

// Draws a fish facing right. Tail and fins come before the body, which covers their inner edges.
void DrawFish(const Pen& p, int variant) {
  cairo_t* cr = p.cr;
  const Color bodies[] = {Hex(0xFF8A3D), Hex(0x4FB8FF), Hex(0xFF6FAE), Hex(0xFFD23F),
                          Hex(0x7ED957)};
  const Color fins[] = {Hex(0xFFD23F), Hex(0xFFE45C), Hex(0xB58CFF), Hex(0xFF7A59), Hex(0x2EC4B6)};
  // One remainder indexes both arrays, so body and fin colours stay paired and a new colour needs
  // an entry in each. The variant must not be negative.
  Color b = bodies[variant % 5], f = fins[variant % 5];
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -60, 0);
  cairo_curve_to(cr, -90, -40, -110, -50, -104, -20);
  cairo_curve_to(cr, -100, 0, -100, 0, -104, 20);
  cairo_curve_to(cr, -110, 50, -90, 40, -60, 0);
  cairo_close_path(cr);
  p.Shade(f);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -30, -44);
  cairo_curve_to(cr, -20, -76, 20, -80, 34, -46);
  cairo_close_path(cr);
  p.Shade(f);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -10, 44);
  cairo_curve_to(cr, -4, 68, 18, 70, 24, 44);
  cairo_close_path(cr);
  p.Shade(f);
  auto body = [&] { AddEllipse(cr, 0, 0, 78, 52); };
  body();
  p.Shade(b);
  Pattern(p, body, [&] {
    Color stripe = (variant % 5 == 0) ? Hex(0xFFFFFF) : Lighter(b, 0.45);
    for (double x : {-30.0, 6.0}) {
      cairo_move_to(cr, x, -60);
      cairo_curve_to(cr, x + 10, -20, x + 10, 20, x, 60);
    }
    // Each stripe is an ink stroke with a narrower colour stroke on top, which leaves p.width + 1
    // of ink per side. The curves are built again for the second stroke. They run from y = -60 to
    // 60, past the body's 52, and are cut by the clip.
    p.Line(p.ink, 18 + 2 * p.width);
    for (double x : {-30.0, 6.0}) {
      cairo_move_to(cr, x, -60);
      cairo_curve_to(cr, x + 10, -20, x + 10, 20, x, 60);
    }
    p.Line(stripe, 16);
  });
  AddEllipse(cr, 10, 22, 16, 10, -0.4);
  p.Shade(f);
  AddCircle(cr, 42, -12, 15);
  p.Fill(Hex(0xFFFFFF));
  // The eye sits 3 units right of the white's centre, so the fish looks ahead.
  DrawEye(p, 45, -12, 10);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 56, 12, 10, 0.3 * kPi, 0.85 * kPi);
  p.InkLine(p.width);
  AddEllipse(cr, 38, 10, 8, 5);
  p.FillFlat(Hex(0xFF7FA0, 0.55));
}

// Faces right. The flag swaps two slanted flippers for a pair of upright legs; the rest is the
// same, and the shell painted later covers where they join.
void DrawTurtle(const Pen& p, bool swimming) {
  cairo_t* cr = p.cr;
  Color skin = Hex(0x8EDB6A), shell = Hex(0x3FAE6A), rim = Hex(0xF2D16B);
  if (swimming) {
    AddEllipse(cr, -40, 34, 34, 12, 0.6);
    p.Shade(skin);
    AddEllipse(cr, 40, 38, 38, 13, -0.5);
    p.Shade(skin);
  } else {
    for (double x : {-50.0, 40.0}) {
      AddRoundedRect(cr, x - 15, 22, 32, 36, 13);
      p.Shade(skin);
    }
  }
  AddPolygon(cr, {-86, 30, -104, 40, -84, 44});
  p.Fill(skin);
  AddEllipse(cr, 82, -6, 30, 26);
  p.Shade(skin);
  DrawEye(p, 90, -14, 8);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 94, 2, 10, 0.2 * kPi, 0.7 * kPi);
  p.InkLine(p.width * 0.9);
  AddEllipse(cr, 78, 4, 7, 4);
  p.FillFlat(Hex(0xFF7FA0, 0.55));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -92, 40);
  cairo_curve_to(cr, -92, -70, 80, -70, 80, 40);
  cairo_close_path(cr);
  p.Shade(rim);
  // Used for both the filled shell and the clip of its pattern, so the cells end exactly at the
  // shell's edge. It is slightly smaller than the shape before it, which shows as a rim.
  auto dome = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -80, 32);
    cairo_curve_to(cr, -80, -56, 68, -56, 68, 32);
    cairo_close_path(cr);
  };
  dome();
  p.Shade(shell);
  Pattern(p, dome, [&] {
    const double cells[][2] = {{-6, -14}, {-44, 6}, {32, 6}, {-24, 30}, {12, 30}};
    for (auto& c : cells) {
      cairo_new_sub_path(cr);
      for (int i = 0; i < 6; ++i) {
        double a = i * kPi / 3;
        // After a new sub-path there is no current point, so the first cairo_line_to acts as a
        // move. The six corners are 60 degrees apart; the first lies 18 units right of the centre.
        cairo_line_to(cr, c[0] + std::cos(a) * 18, c[1] + std::sin(a) * 16);
      }
      cairo_close_path(cr);
    }
    SetColor(cr, Lighter(shell, 0.3));
    // The preserving fill keeps the path for the ink line that follows.
    cairo_fill_preserve(cr);
    p.InkLine(p.width * 0.7);
  });
}

void DrawOctopus(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  for (int i = 0; i < 6; ++i) {
    // x takes the values -60, -36, -12, 12, 36 and 60, and `dir` bends the left three arms to the
    // left and the others to the right. The arm starts at 0.6 of x, so the roots are bunched under
    // the head, which is painted later.
    double x = -60 + i * 24;
    double dir = (i < 3) ? -1 : 1;
    cairo_move_to(cr, x * 0.6, 20);
    cairo_curve_to(cr, x, 60, x + dir * 10, 80, x + dir * 24, 76);
    cairo_curve_to(cr, x + dir * 34, 72, x + dir * 30, 60, x + dir * 22, 62);
    Tube(p, 18, c);
  }
  AddEllipse(cr, 0, -20, 70, 66);
  p.Shade(c);
  const double spots[][3] = {{-30, -60, 9}, {20, -66, 7}, {40, -40, 10}, {-48, -28, 6}};
  for (auto& s : spots) {
    AddCircle(cr, s[0], s[1], s[2]);
    p.FillFlat(Lighter(c, 0.35));
  }
  DrawFace(p, 0, -10, 44, {.openMouth = true});
}

void DrawWhale(const Pen& p) {
  cairo_t* cr = p.cr;
  Color blue = Hex(0x4F8EF7), belly = Hex(0xCFE4FF);
  // Three jets leave one point above the back; k = 0 goes straight up and the others lean 40 units
  // to each side.
  for (int k = -1; k <= 1; ++k) {
    cairo_move_to(cr, 20, -50);
    cairo_curve_to(cr, 20 + k * 10, -70, 20 + k * 30, -80, 20 + k * 40, -76);
  }
  p.Line(Hex(0x9AD8FF), 8);
  // Steps by 2 to skip the middle jet, so just the outer two end in a drop.
  for (int k = -1; k <= 1; k += 2) {
    AddCircle(cr, 20 + k * 42, -76, 7);
    p.FillFlat(Hex(0x9AD8FF));
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -70, 10);
  cairo_curve_to(cr, -90, -10, -100, -40, -96, -60);
  cairo_curve_to(cr, -86, -40, -80, -36, -74, -34);
  cairo_curve_to(cr, -70, -50, -60, -60, -46, -60);
  cairo_curve_to(cr, -56, -40, -56, -20, -50, -4);
  cairo_close_path(cr);
  p.Shade(blue);
  auto body = [&] {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -70, 14);
    cairo_curve_to(cr, -60, -54, 90, -64, 92, 10);
    cairo_curve_to(cr, 92, 46, 40, 56, 0, 52);
    cairo_curve_to(cr, -40, 48, -60, 34, -70, 14);
    cairo_close_path(cr);
  };
  body();
  p.Shade(blue);
  Pattern(p, body, [&] {
    // The ellipse hangs well below the body, and the clip leaves a pale underside with the body's
    // own lower edge.
    AddEllipse(cr, 20, 54, 80, 28);
    p.FillFlat(belly);
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, -20 + i * 18, 32);
      cairo_line_to(cr, -18 + i * 18, 52);
    }
    p.Line(Hex(0xA8C8F0), 3);
  });
  AddEllipse(cr, 10, 30, 20, 9, 0.5);
  p.Shade(blue);
  DrawFace(p, 54, -2, 36);
}

void DrawCrab(const Pen& p) {
  cairo_t* cr = p.cr;
  Color red = Hex(0xFF5A4E);
  // Builds legs, arm, claw and eye stalk for one side at a time. The shell is painted after the
  // loop and covers where they all begin.
  for (int side : {-1, 1}) {
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, side * 40, 40 + k * 10);
      cairo_line_to(cr, side * (70 + k * 6), 54 + k * 14);
      cairo_line_to(cr, side * (78 + k * 6), 80 + k * 6);
    }
    Tube(p, 7, red);
    cairo_move_to(cr, side * 50, 10);
    cairo_curve_to(cr, side * 80, 0, side * 84, -20, side * 76, -36);
    Tube(p, 10, red);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, side * 76, -30);
    cairo_curve_to(cr, side * 50, -44, side * 60, -86, side * 82, -80);
    // These two straight lines cut the notch between the halves of the pincer; the curves on
    // either side form its outer edge.
    cairo_line_to(cr, side * 76, -58);
    cairo_line_to(cr, side * 98, -66);
    cairo_curve_to(cr, side * 104, -44, side * 94, -30, side * 76, -30);
    cairo_close_path(cr);
    p.Shade(red);
    cairo_move_to(cr, side * 16, 0);
    cairo_line_to(cr, side * 22, -40);
    Tube(p, 6, red);
    AddCircle(cr, side * 22, -46, 13);
    p.Fill(Hex(0xFFFFFF));
    DrawEye(p, side * 22, -45, 8);
  }
  AddEllipse(cr, 0, 34, 62, 42);
  p.Shade(red);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 34, 16, 0.2 * kPi, 0.8 * kPi);
  p.InkLine(p.width);
  Blush(p, 32, 40, 9);
  for (int i = 0; i < 3; ++i) {
    // i % 2 lowers the middle dot by 4 units, so the three form a shallow arc.
    AddCircle(cr, -20 + i * 20, 14 + (i % 2) * 4, 3);
    p.FillFlat(Lighter(red, 0.4));
  }
}

void DrawOwl(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  for (int side : {-1, 1}) {
    AddPolygon(cr, {side * 30.0, -70, side * 64.0, -96, side * 58.0, -50});
    p.Fill(c);
  }
  AddEllipse(cr, 0, 6, 70, 86);
  p.Shade(c);
  AddEllipse(cr, 0, 34, 44, 50);
  p.FillFlat(Lighter(c, 0.55));
  for (int i = 0; i < 3; ++i) {
    // The rows hold 2, 3 and 2 feathers, and the odd row is shifted by half a step of 16: x is -16
    // and 0, then -24, -8 and 8. That gives the overlapping look of plumage.
    for (int k = 0; k < 2 + i % 2; ++k) {
      double x = -16 + k * 16 + (i % 2 ? -8 : 0), y = 20 + i * 16;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 6, 0.15 * kPi, 0.85 * kPi);
    }
  }
  p.Line(Darker(c, 0.1), 2.5);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 60, 20, 18, 42, -side * 0.25);
    p.Shade(Darker(c, 0.12));
    AddCircle(cr, side * 26, -36, 24);
    p.Fill(Hex(0xFFF6D5));
    DrawEye(p, side * 26, -36, 13);
  }
  AddPolygon(cr, {-10, -20, 10, -20, 0, -4});
  p.Fill(Hex(0xFFB13D));
  for (int side : {-1, 1}) {
    for (int t = -1; t <= 1; ++t) {
      AddEllipse(cr, side * 24 + t * 7, 92, 4, 7);
      p.Fill(Hex(0xFFB13D));
    }
  }
}

// Shown from the side, facing right, hence a single eye and cheek. Tail and legs come first so
// that the body hides their ends.
void DrawBird(const Pen& p, const Color& c, bool singing) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -50, 10);
  cairo_line_to(cr, -96, -20);
  cairo_line_to(cr, -90, 20);
  cairo_close_path(cr);
  p.Shade(Darker(c, 0.15));
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 14, 50);
    cairo_line_to(cr, side * 14, 76);
    p.Line(Hex(0xFF9B3D), 6);
  }
  AddEllipse(cr, 0, 0, 62, 56);
  p.Shade(c);
  AddEllipse(cr, 14, 20, 38, 30);
  p.FillFlat(Hex(0xFFF1D6));
  AddEllipse(cr, -14, 10, 34, 22, 0.4);
  p.Shade(Darker(c, 0.1));
  DrawEye(p, 28, -18, 9);
  // An open beak is two separate pieces with a gap between them; a closed one is a single
  // triangle.
  if (singing) {
    AddPolygon(cr, {52, -16, 80, -22, 58, -6});
    p.Fill(Hex(0xFFB13D));
    AddPolygon(cr, {56, -4, 78, 6, 52, 4});
    p.Fill(Hex(0xFFB13D));
  } else {
    AddPolygon(cr, {54, -14, 80, -6, 54, 2});
    p.Fill(Hex(0xFFB13D));
  }
  AddEllipse(cr, 28, 0, 9, 6);
  p.FillFlat(Hex(0xFF7FA0, 0.55));
}

void DrawPenguin(const Pen& p, const Color& scarf) {
  cairo_t* cr = p.cr;
  Color black = Hex(0x3D4263);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 26, 94, 22, 9);
    p.Fill(Hex(0xFFA63D));
    AddEllipse(cr, side * 58, 20, 16, 40, -side * 0.45);
    p.Shade(black);
  }
  AddEllipse(cr, 0, 10, 60, 86);
  p.Shade(black);
  // The white face and front are one closed path that goes down the right side and back up the
  // left with mirrored points. Changing one side means changing its partner, or the penguin
  // becomes lopsided.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -56);
  cairo_curve_to(cr, 40, -80, 60, -30, 38, -16);
  cairo_curve_to(cr, 50, 30, 40, 80, 0, 88);
  cairo_curve_to(cr, -40, 80, -50, 30, -38, -16);
  cairo_curve_to(cr, -60, -30, -40, -80, 0, -56);
  cairo_close_path(cr);
  p.FillFlat(Hex(0xFFFFFF));
  DrawEye(p, -18, -44, 8);
  DrawEye(p, 18, -44, 8);
  AddPolygon(cr, {-10, -32, 10, -32, 0, -18});
  p.Fill(Hex(0xFFA63D));
  Blush(p, 30, -28, 8);
  // The band is painted over the narrow part between face and front, and the hanging end over the
  // band, so the end seems to come out from the knot.
  AddRoundedRect(cr, -46, -16, 92, 18, 9);
  p.Shade(scarf);
  AddRoundedRect(cr, 16, -6, 18, 44, 7);
  p.Shade(scarf);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -30 + i * 20, -14);
    cairo_line_to(cr, -26 + i * 20, 0);
  }
  p.Line(Lighter(scarf, 0.5), 4);
}

void DrawFrog(const Pen& p) {
  cairo_t* cr = p.cr;
  Color green = Hex(0x6FD64F), belly = Hex(0xD8F5A8);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 62, 70, 34, 22, side * 0.3);
    p.Shade(green);
    AddEllipse(cr, side * 70, 92, 24, 8);
    p.Shade(green);
  }
  AddEllipse(cr, 0, 40, 66, 56);
  p.Shade(green);
  AddEllipse(cr, 0, 54, 40, 36);
  p.FillFlat(belly);
  // Head and eye bulges are passed as one group, unlike the separately painted parts, so that they
  // read as one shape without ink lines between them.
  p.Union(green, [&] {
    AddEllipse(cr, 0, -16, 78, 50);
    AddCircle(cr, -38, -52, 26);
    AddCircle(cr, 38, -52, 26);
  });
  for (int side : {-1, 1}) {
    AddCircle(cr, side * 38, -54, 17);
    p.Fill(Hex(0xFFFFFF));
    // Set 2 units lower than the white disc, so more white shows above the eye than below it.
    DrawEye(p, side * 38, -52, 11);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -30, 40, 0.2 * kPi, 0.8 * kPi);
  p.InkLine(p.width * 1.1);
  Blush(p, 54, -6, 11);
  // The front feet come last because they stand in front of the belly and body.
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 30, 90, 18, 9);
    p.Shade(green);
  }
}

void DrawDuck(const Pen& p, bool floating) {
  cairo_t* cr = p.cr;
  Color yellow = Hex(0xFFD93D);
  // A floating duck gets no feet.
  if (!floating) {
    for (int side : {-1, 1}) {
      AddEllipse(cr, side * 20, 94, 20, 8);
      p.Fill(Hex(0xFF9B3D));
    }
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -90, -6);
  cairo_curve_to(cr, -80, 10, -70, 14, -50, 16);
  cairo_curve_to(cr, -60, 90, 80, 100, 84, 30);
  cairo_curve_to(cr, 84, 4, 60, 0, 40, 6);
  cairo_curve_to(cr, 0, 10, -40, -10, -90, -6);
  cairo_close_path(cr);
  p.Shade(yellow);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -30, 30);
  cairo_curve_to(cr, -10, 10, 30, 16, 40, 34);
  cairo_curve_to(cr, 20, 60, -20, 56, -30, 30);
  cairo_close_path(cr);
  p.Shade(Darker(yellow, 0.1));
  AddCircle(cr, 40, -36, 40);
  p.Shade(yellow);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 70, -30);
  cairo_curve_to(cr, 90, -36, 110, -32, 108, -22);
  cairo_curve_to(cr, 104, -12, 86, -12, 72, -16);
  cairo_close_path(cr);
  p.Fill(Hex(0xFF8A2A));
  DrawEye(p, 50, -46, 8);
  AddEllipse(cr, 56, -24, 8, 5);
  p.FillFlat(Hex(0xFF7FA0, 0.55));
  cairo_move_to(cr, 36, -76);
  cairo_curve_to(cr, 30, -90, 44, -90, 40, -98);
  p.InkLine(p.width);
}

void DrawLongNeckDino(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  // The far legs are painted first and a little darker; the near pair follows, shifted 16 units
  // right and with toes. The difference in shade is what gives the side view some depth.
  for (double x : {-40.0, 30.0}) {
    AddRoundedRect(cr, x - 14, 40, 28, 60, 12);
    p.Shade(Darker(c, 0.08));
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -40, 20);
  cairo_curve_to(cr, -80, 30, -96, 60, -104, 84);
  cairo_curve_to(cr, -80, 70, -60, 60, -30, 56);
  cairo_close_path(cr);
  p.Shade(c);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 20, 10);
  cairo_curve_to(cr, 40, -30, 40, -70, 54, -80);
  cairo_line_to(cr, 78, -70);
  cairo_curve_to(cr, 68, -40, 64, -10, 60, 30);
  cairo_close_path(cr);
  p.Shade(c);
  for (double x : {-24.0, 46.0}) {
    AddRoundedRect(cr, x - 14, 46, 28, 54, 12);
    p.Shade(c);
    for (int t = -1; t <= 1; ++t) {
      AddCircle(cr, x + t * 7, 96, 3);
      p.FillFlat(Hex(0xFFFFFF));
    }
  }
  auto body = [&] { AddEllipse(cr, 6, 36, 62, 36); };
  body();
  p.Shade(c);
  // The belly ellipse runs past the body's lower edge and is trimmed by the clip. Spots and belly
  // use separate fills because each fill has one colour.
  Pattern(p, body, [&] {
    AddEllipse(cr, 10, 66, 50, 18);
    p.FillFlat(Lighter(c, 0.45));
    AddCircle(cr, -20, 14, 8);
    AddCircle(cr, 10, 6, 6);
    AddCircle(cr, 34, 18, 7);
    p.FillFlat(Darker(c, 0.15));
  });
  AddEllipse(cr, 76, -84, 32, 22, 0.1);
  p.Shade(c);
  DrawEye(p, 80, -90, 7);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 90, -80, 10, 0.1 * kPi, 0.6 * kPi);
  p.InkLine(p.width * 0.9);
  AddEllipse(cr, 74, -76, 6, 4);
  p.FillFlat(Hex(0xFF7FA0, 0.55));
}

void DrawRexDino(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -20, 50);
  cairo_curve_to(cr, -60, 60, -90, 70, -104, 96);
  cairo_curve_to(cr, -70, 96, -40, 86, -10, 80);
  cairo_close_path(cr);
  p.Shade(c);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 26 + 6, 80, 20, 22);
    p.Shade(Darker(c, 0.05));
    AddEllipse(cr, side * 26 + 8, 98, 22, 7);
    p.Shade(Darker(c, 0.05));
  }
  AddEllipse(cr, 4, 40, 48, 52);
  p.Shade(c);
  AddEllipse(cr, 12, 50, 28, 36);
  p.FillFlat(Hex(0xFFF0B8));
  for (int i = 0; i < 4; ++i) {
    // Each spike sits 26 units below the last and moves slightly to the right, from x = -36 at the
    // top to -30 at the bottom, to follow the back.
    double y = -60 + i * 26;
    AddPolygon(cr, {-36.0 + i * 2, y, -52.0 + i * 3, y + 10, -38.0 + i * 3, y + 18});
    p.Fill(Hex(0xFF9B3D));
  }
  AddRoundedRect(cr, -30, -86, 96, 76, 34);
  p.Shade(c);
  DrawEye(p, 14, -58, 10);
  DrawEye(p, 44, -58, 10);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 32, -40, 16, 0.15 * kPi, 0.85 * kPi);
  p.InkLine(p.width);
  for (int k = 0; k < 2; ++k) {
    // Two small teeth, starting at x = 20 and 40, hang from the mouth line drawn just before.
    AddPolygon(cr, {20.0 + k * 20, -26, 26.0 + k * 20, -26, 23.0 + k * 20, -19});
    p.FillFlat(Hex(0xFFFFFF));
  }
  Blush(p, 2, -38, 7);
  AddEllipse(cr, 62, -40, 7, 5);
  p.FillFlat(Hex(0xFF7FA0, 0.5));
  // Here `side` is an offset, not a mirror: 0 and 1 place two equal arms 14 units apart, both
  // reaching to the right.
  for (int side : {0, 1}) {
    cairo_move_to(cr, 30 + side * 14, 20);
    cairo_curve_to(cr, 44 + side * 14, 24, 48 + side * 14, 30, 46 + side * 14, 38);
    Tube(p, 8, c);
  }
}

void DrawStegoDino(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  Color plate = Hex(0xFF8A5B);
  for (int i = 0; i < 5; ++i) {
    // The sine raises the plates in the middle of the back. The third one (i = 2) has sin = 1, so
    // y = -32 and its tip is at -48; the first has sin = 0.31, which puts its tip at about -30.
    double x = -52 + i * 26, y = -6 - std::sin((i + 0.5) / 5 * kPi) * 26;
    AddPolygon(cr, {x - 16, y + 26, x, y - 16, x + 16, y + 26});
    p.Shade(plate);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -50, 30);
  cairo_curve_to(cr, -80, 30, -96, 40, -104, 30);
  cairo_curve_to(cr, -100, 56, -80, 64, -40, 60);
  cairo_close_path(cr);
  p.Shade(c);
  for (int k = 0; k < 2; ++k) {
    AddPolygon(cr, {-96.0 + k * 12, 34, -104.0 + k * 12, 14, -88.0 + k * 12, 30});
    p.Fill(Hex(0xFFF0B8));
  }
  for (double x : {-40.0, -14.0, 20.0, 44.0}) {
    AddRoundedRect(cr, x - 12, 44, 24, 56, 10);
    // The outermost legs, at -40 and 44, are darker and so appear to stand on the far side.
    p.Shade(x < -20 || x > 30 ? Darker(c, 0.08) : c);
  }
  AddEllipse(cr, 0, 30, 64, 40);
  p.Shade(c);
  AddEllipse(cr, 70, 24, 34, 26);
  p.Shade(c);
  DrawEye(p, 78, 16, 7);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 84, 30, 10, 0.1 * kPi, 0.7 * kPi);
  p.InkLine(p.width * 0.9);
  AddEllipse(cr, 66, 34, 6, 4);
  p.FillFlat(Hex(0xFF7FA0, 0.55));
}

// `a` colours the upper wings and `b` the lower ones, and each wing's spot uses a lighter tone of
// the other colour to tie the pairs together.
void DrawButterfly(const Pen& p, const Color& a, const Color& b) {
  cairo_t* cr = p.cr;
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 50, -30, 46, 56, side * 0.5);
    p.Shade(a);
    AddEllipse(cr, side * 42, 40, 32, 36, -side * 0.4);
    p.Shade(b);
    AddCircle(cr, side * 56, -40, 16);
    p.Fill(Lighter(b, 0.3));
    AddCircle(cr, side * 40, 44, 10);
    p.Fill(Lighter(a, 0.5));
    AddCircle(cr, side * 72, -10, 6);
    p.FillFlat(Hex(0xFFFFFF, 0.8));
  }
  AddEllipse(cr, 0, 10, 12, 56);
  p.Shade(Hex(0x5B4670));
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 4, -40);
    cairo_curve_to(cr, side * 10, -70, side * 20, -80, side * 28, -82);
    p.InkLine(p.width);
    AddCircle(cr, side * 28, -82, 5);
    p.Fill(b);
  }
  AddCircle(cr, 0, -42, 16);
  p.Shade(Hex(0x5B4670));
  for (int side : {-1, 1}) {
    AddCircle(cr, side * 6, -44, 5);
    p.FillFlat(Hex(0xFFFFFF));
    DrawEye(p, side * 6, -44, 3.5);
  }
}

void DrawBee(const Pen& p) {
  cairo_t* cr = p.cr;
  // A copy of the pen with pale blue ink gives the wings a soft outline, while `p` keeps its dark
  // ink for the rest.
  Pen wing = p;
  wing.ink = Hex(0x7FB3E0);
  for (int side : {-1, 1}) {
    AddEllipse(cr, side * 20 - 6, -58, 26, 40, side * 0.5);
    wing.Fill(Hex(0xE8F6FF, 0.85));
  }
  AddPolygon(cr, {-78, 6, -100, 14, -78, 22});
  p.Fill(Hex(0x3F3A4D));
  auto body = [&] { AddEllipse(cr, 0, 14, 82, 54); };
  body();
  p.Shade(Hex(0xFFD23F));
  Pattern(p, body, [&] {
    for (double x : {-46.0, -14.0}) {
      // The bands run from y = -50 to 80, beyond the body on both ends, and the clip gives them
      // its curve.
      AddRoundedRect(cr, x, -50, 18, 130, 6);
    }
    p.FillFlat(Hex(0x3F3A4D));
  });
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 40 + side * 10, -30);
    cairo_curve_to(cr, 44 + side * 14, -52, 48 + side * 18, -60, 56 + side * 20, -62);
    p.InkLine(p.width);
    AddCircle(cr, 56 + side * 20, -62, 5);
    p.FillFlat(p.ink);
  }
  DrawFace(p, 40, 0, 30);
}

// Legs and head go first, so the shell covers the inner ends of the legs and the lower part of the
// head.
void DrawLadybug(const Pen& p) {
  cairo_t* cr = p.cr;
  for (int side : {-1, 1}) {
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, side * 40, 10 + k * 24);
      cairo_line_to(cr, side * 74, 20 + k * 30);
    }
  }
  p.InkLine(p.width * 1.6);
  AddCircle(cr, 0, -48, 40);
  p.Shade(Hex(0x3F3A4D));
  auto shell = [&] { AddEllipse(cr, 0, 24, 72, 64); };
  shell();
  p.Shade(Hex(0xFF4A4A));
  Pattern(p, shell, [&] {
    cairo_move_to(cr, 0, -40);
    cairo_line_to(cr, 0, 90);
    p.InkLine(p.width);
    const double spots[][3] = {{-34, 0, 12}, {36, 4, 12},  {-26, 46, 13},
                               {30, 50, 11}, {-54, 30, 8}, {58, 28, 8}};
    for (auto& s : spots) AddCircle(cr, s[0], s[1], s[2]);
    p.FillFlat(Hex(0x3F3A4D));
  });
  // The head is as dark as the spots, so the smile is drawn with a pen whose ink is white. The
  // eyes get white discs for the same reason.
  Pen face = p;
  face.ink = Hex(0xFFFFFF);
  AddCircle(cr, -14, -60, 8);
  AddCircle(cr, 14, -60, 8);
  p.FillFlat(Hex(0xFFFFFF));
  DrawEye(p, -14, -60, 5.5);
  DrawEye(p, 14, -60, 5.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -48, 10, 0.25 * kPi, 0.75 * kPi);
  face.InkLine(p.width * 0.8);
}

void DrawSnail(const Pen& p, const Color& shell) {
  cairo_t* cr = p.cr;
  Color skin = Hex(0xB8E986);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -96, 96);
  cairo_curve_to(cr, -90, 70, 60, 66, 70, 40);
  cairo_curve_to(cr, 72, 0, 60, -30, 76, -40);
  cairo_curve_to(cr, 96, -44, 104, -10, 96, 30);
  cairo_curve_to(cr, 92, 70, 60, 96, -96, 96);
  cairo_close_path(cr);
  p.Shade(skin);
  // As with the other 0 and 1 loops, this places two stalks next to each other; their tips, at x =
  // 70 and 96, spread wider than their roots.
  for (int side : {0, 1}) {
    cairo_move_to(cr, 80 + side * 10, -36);
    cairo_line_to(cr, 70 + side * 26, -70);
    p.InkLine(p.width);
    AddCircle(cr, 70 + side * 26, -72, 6);
    p.Fill(skin);
  }
  AddCircle(cr, -14, 20, 62);
  p.Shade(shell);
  cairo_move_to(cr, -14, 20);
  for (int i = 0; i < 60; ++i) {
    // The spiral is a chain of 60 short lines whose radius grows with the angle. The last point
    // has an angle of about 13 radians, a little over two turns, and a radius of 53, which stays
    // inside the shell's 62.
    double a = i * 0.22, r = 3 + i * 0.85;
    cairo_line_to(cr, -14 + std::cos(a) * r, 20 + std::sin(a) * r);
  }
  p.Line(Darker(shell, 0.35), 6);
  DrawEye(p, 84, -8, 7);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 86, 10, 9, 0.2 * kPi, 0.8 * kPi);
  p.InkLine(p.width * 0.9);
}

void DrawStarfish(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  AddStar(cr, 0, 0, 90, 42, 5, 0.1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  p.Shade(c);
  for (int i = 0; i < 5; ++i) {
    // The 0.1 repeats the turn passed to AddStar, and -pi / 2 starts at the top, so the dots run
    // along the arms. Change both together. Each arm gets dots 18, 36 and 54 units from the
    // centre.
    double a = 0.1 - kPi / 2 + i * 2 * kPi / 5;
    for (int k = 1; k <= 3; ++k) {
      AddCircle(cr, std::cos(a) * 18 * k, std::sin(a) * 18 * k, 5);
    }
  }
  p.FillFlat(Lighter(c, 0.45));
  DrawFace(p, 0, -4, 30);
}

void DrawShell(const Pen& p, const Color& c) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 80);
  cairo_curve_to(cr, -110, 40, -90, -80, 0, -80);
  cairo_curve_to(cr, 90, -80, 110, 40, 0, 80);
  cairo_close_path(cr);
  p.Shade(c);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, 0, 76);
    // The ribs fan out from one point near the bottom. The outer ones end lower, at y = -46 for i
    // = 2 against -70 in the middle, because the outline falls away and they would otherwise stick
    // out.
    cairo_line_to(cr, i * 30, -70 + std::abs(i) * 12);
  }
  p.Line(Darker(c, 0.25), p.width);
}

}  // namespace artgen
