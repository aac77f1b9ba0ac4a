#pragma once
#include <cairo.h>

#include <vector>

#include "Ui.h"

namespace artgen {

// The board's helping cues: label badges, the turn hint, the lit slot, the finish arrow and the
// sparkles, all white or bright so they can be tinted at run time.
std::vector<UiImage> BoardCueImages();

// Pieces whose picture shows little of which way is up (open sky, a field of grass) get a small
// upward mark near the top edge of their cell. `piece` is one kSprite x kSprite piece.
// True when the mark was drawn.
bool MarkTopIfPlain(cairo_surface_t* piece);

// How much a piece's cell shows, as the mean luminance step between neighbouring pixels (0..255).
double CellDetail(cairo_surface_t* piece);

}  // namespace artgen
