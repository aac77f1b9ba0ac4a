// Draws all of the game's art at build time: the 202 puzzle pictures with their jigsaw pieces and
// gallery icons, and the board and interface sprites.
#include <cairo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../common/ToolFlags.h"
#include "Avatars.h"
#include "BoardCues.h"
#include "Draw.h"
#include "Gallery.h"
#include "Jigsaw.h"
#include "LoadingArt.h"
#include "Scenes.h"
#include "Teaching.h"
#include "Ui.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Builds one list of independent jobs, one for each interface sprite and one for each puzzle, and
// lets a pool of threads work through it. Each job paints onto an in-memory cairo surface and
// writes its own PNG and JSON files, so apart from the log and failure count the jobs share only
// the contact sheet's thumbnails. The steps that need everyone's results, the icon atlases and the
// contact sheet, run on the main thread after the join. Errors travel as exceptions up to the
// worker loop, which counts them, and a run with failures ends before the stamp is written.
constexpr int kBuiltInNormalPuzzles = 24;
constexpr int kIconSize = 200;
constexpr int kThumb = 140;

// assets and bundle are required; an empty stamp or contact path skips that output.
struct Options {
  fs::path assets, bundle, stamp, contact;
  std::string jobs;  // empty: one worker a usable core
};

// Owns one cairo surface and destroys it exactly once, which is why copying is deleted. The second
// constructor takes over a surface made elsewhere, such as a piece from RenderPiece.
struct Surface {
  cairo_surface_t* s;
  explicit Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
  explicit Surface(cairo_surface_t* owned) : s(owned) {}
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface() { cairo_surface_destroy(s); }
};

// Runs `paint` on a fresh cairo context for the surface.
void PaintOn(cairo_surface_t* s, const std::function<void(cairo_t*)>& paint) {
  cairo_t* cr = cairo_create(s);
  paint(cr);
  cairo_destroy(cr);
  // Pending drawing must reach the pixel memory before MakePuzzle reads it directly for the
  // thumbnail.
  cairo_surface_flush(s);
}

void WritePng(cairo_surface_t* s, const fs::path& path) {
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(path.string() + ": " + cairo_status_to_string(st));
  }
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

// Scales `src` into a size x size square, optionally clipped to rounded corners.
void PaintScaled(cairo_t* cr, cairo_surface_t* src, double size, double radius) {
  // The clip is set before scaling, so the radius counts in target pixels. The clip and the scale
  // both stay on the context after return.
  if (radius > 0) {
    AddRoundedRect(cr, 0, 0, size, size, radius);
    cairo_clip(cr);
  }
  // Assumes src is kPictureSize square: a 200 pixel icon gives 200 / 560, about 0.357, and a 140
  // pixel thumbnail gives 0.25.
  double k = size / kPictureSize;
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

// Pieces count from 1, so callers pass k + 1. The bundle packer picks loose pieces by the
// "Puzzle-" prefix, so the two must agree.
std::string PieceName(int number, int piece) {
  return "Puzzle-" + std::to_string(number) + "-Piece-" + std::to_string(piece);
}

// Sized once before the threads start, and each puzzle fills its own slot under the mutex.
// WriteContactSheet reads without locking because the workers have been joined by then.
struct Thumbs {
  std::mutex mutex;
  std::vector<std::vector<unsigned char>> pixels;  // kThumb^2 ARGB per puzzle, or empty
};

void MakePuzzle(const PuzzleId& id, const Options& opt, Thumbs* thumbs) {
  Surface picture(kPictureSize, kPictureSize);
  PaintOn(picture.s, [&](cairo_t* cr) { PaintPicture(cr, id); });

  Surface icon(kIconSize, kIconSize);
  PaintOn(icon.s, [&](cairo_t* cr) {
    PaintScaled(cr, picture.s, kIconSize, 26);
    // Back to pixel units, or the outline would shrink with the picture's scale.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    // Inset by half of the 2 pixel line, so the stroke covers pixels 0 to 2 and stays inside the
    // icon; radius 25 is the clip's 26 less that inset.
    AddRoundedRect(cr, 1, 1, kIconSize - 2, kIconSize - 2, 25);
    SetColor(cr, Hex(0x3B2A48, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });

  JigsawCut cut = MakeCut(PuzzleSeed(id));
  std::vector<std::unique_ptr<Surface>> pieces;
  for (int k = 0; k < kPieces; ++k) {
    pieces.push_back(std::make_unique<Surface>(RenderPiece(picture.s, cut, k / kGrid, k % kGrid)));
    MarkTopIfPlain(pieces.back()->s);
  }

  const std::string n = std::to_string(id.number);
  // All daily puzzles and normal ones 1 to 24 go to the assets; normal ones 25 to 102 go to the
  // bundle. Daily and normal numbers overlap, so the folder prefix keeps their files apart.
  bool builtIn = id.daily || id.number <= kBuiltInNormalPuzzles;
  if (builtIn) {
    fs::path root = opt.assets;
    std::string prefix = id.daily ? "Daily Bonus " : "";
    WritePng(picture.s, root / (prefix + "Completed Puzzles") / ("Completed Puzzle " + n + ".png"));
    WritePng(icon.s, root / (prefix + "Puzzle Icons") / ("Puzzle Icon " + n + ".png"));
    Surface sheet(kGrid * kSprite, kGrid * kSprite);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    PaintOn(sheet.s, [&](cairo_t* cr) {
      for (int k = 0; k < kPieces; ++k) {
        int x = (k % kGrid) * kSprite, y = (k / kGrid) * kSprite;
        // Outside the piece the source is transparent, so painting the whole sheet changes only
        // this cell. Piece k = kGrid, for example, starts the second row at x = 0, y = kSprite.
        cairo_set_source_surface(cr, pieces[k]->s, x, y);
        cairo_paint(cr);
        sprites.push_back({{"name", PieceName(id.number, k + 1)},
                           {"x", x},
                           {"y", y},
                           {"w", kSprite},
                           {"h", kSprite},
                           {"pivotX", 0.5},
                           {"pivotY", 0.5}});
      }
    });
    fs::path dir = root / (prefix + "Puzzle Pieces");
    std::string sheetName = "PuzzlePieces_" + n;
    WritePng(sheet.s, dir / (sheetName + ".png"));
    nlohmann::ordered_json doc;
    doc["image"] = sheetName + ".png";
    doc["pixelsPerUnit"] = 80;
    doc["sprites"] = std::move(sprites);
    WriteText(dir / (sheetName + ".json"), doc.dump(2) + "\n");
  } else {
    WritePng(picture.s, opt.bundle / ("Completed Puzzle " + n + ".png"));
    WritePng(icon.s, opt.bundle / ("Puzzle Icon " + n + ".png"));
    for (int k = 0; k < kPieces; ++k) {
      WritePng(pieces[k]->s, opt.bundle / (PieceName(id.number, k + 1) + ".png"));
    }
  }

  if (thumbs) {
    Surface t(kThumb, kThumb);
    PaintOn(t.s, [&](cairo_t* cr) { PaintScaled(cr, picture.s, kThumb, 0); });
    const unsigned char* data = cairo_image_surface_get_data(t.s);
    int stride = cairo_image_surface_get_stride(t.s);
    // The surface dies with this block, so the pixels are copied out: 560 bytes a row times 140
    // rows, 78,400 bytes. Copying before taking the lock keeps the locked part to a move.
    std::vector<unsigned char> copy(data, data + stride * kThumb);
    // Normal puzzle 1 lands in slot 0, daily puzzle 1 in slot 102 and daily puzzle 100 in slot
    // 201.
    int index = (id.daily ? kNormalPuzzles : 0) + id.number - 1;
    std::lock_guard lock(thumbs->mutex);
    thumbs->pixels[index] = std::move(copy);
  }
}

void MakeUi(const UiImage& ui, const Options& opt) {
  Surface s(ui.width, ui.height);
  PaintOn(s.s, ui.paint);
  fs::path png = opt.assets / ui.path;
  WritePng(s.s, png);
  // The JSON takes the PNG's name with its extension swapped, and leaves out the border key when
  // none is set.
  if (ui.sidecar) {
    nlohmann::ordered_json doc;
    doc["pixelsPerUnit"] = ui.sidecar->pixelsPerUnit;
    doc["pivotX"] = ui.sidecar->pivotX;
    doc["pivotY"] = ui.sidecar->pivotY;
    if (ui.sidecar->border) doc["border"] = *ui.sidecar->border;
    fs::path json = png;
    json.replace_extension(".json");
    WriteText(json, doc.dump(2) + "\n");
  }
}

// All 202 pictures side by side, normal puzzles first, for checking the art at a glance.
void WriteContactSheet(const Thumbs& thumbs, const fs::path& path) {
  const int cols = 17, total = kNormalPuzzles + kDailyPuzzles;
  // Rounds up: (202 + 16) / 17 gives 12 rows, whose 204 cells leave two bare.
  const int rows = (total + cols - 1) / cols, gap = 6;
  Surface sheet(cols * (kThumb + gap) + gap, rows * (kThumb + gap) + gap);
  PaintOn(sheet.s, [&](cairo_t* cr) {
    SetColor(cr, Hex(0x2A2440));
    cairo_paint(cr);
    for (int i = 0; i < total; ++i) {
      if (thumbs.pixels[i].empty()) continue;
      // Cairo draws from the vector's memory without copying it, so the stride must match the one
      // the pixels were saved with, and thumbs must outlive the painting.
      cairo_surface_t* t = cairo_image_surface_create_for_data(
          const_cast<unsigned char*>(thumbs.pixels[i].data()), CAIRO_FORMAT_ARGB32, kThumb, kThumb,
          cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, kThumb));
      cairo_set_source_surface(cr, t, gap + (i % cols) * (kThumb + gap),
                               gap + (i / cols) * (kThumb + gap));
      cairo_paint(cr);
      cairo_surface_destroy(t);
    }
  });
  WritePng(sheet.s, path);
}

bool ParseArgs(int argc, char** argv, Options& opt) {
  std::string assets, bundle, stamp, contact;
  if (!toolflags::Parse("numbloom_artgen", argc, argv,
                        {{"--assets", &assets},
                         {"--bundle", &bundle},
                         {"--stamp", &stamp},
                         {"--contact", &contact},
                         {"--jobs", &opt.jobs}}))
    return false;
  if (assets.empty() || bundle.empty()) {
    std::fprintf(stderr,
                 "usage: numbloom_artgen --assets DIR --bundle DIR [--stamp FILE] "
                 "[--jobs N] [--contact FILE]\n");
    return false;
  }
  opt.assets = assets;
  opt.bundle = bundle;
  opt.stamp = stamp;
  opt.contact = contact;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) return 2;
  auto start = std::chrono::steady_clock::now();

  // Folders first, so the workers never race to create them.
  for (const char* dir :
       {"UI", "Completed Puzzles", "Puzzle Pieces", "Puzzle Icons", "Daily Bonus Completed Puzzles",
        "Daily Bonus Puzzle Pieces", "Daily Bonus Puzzle Icons", "Character"}) {
    fs::create_directories(opt.assets / dir);
  }
  fs::create_directories(opt.bundle);
  // Removed up front and written again as the last step, so a failed run leaves no stamp behind.
  if (!opt.stamp.empty()) fs::remove(opt.stamp);

  Thumbs thumbs;
  thumbs.pixels.resize(kNormalPuzzles + kDailyPuzzles);
  Thumbs* thumbsOrNull = opt.contact.empty() ? nullptr : &thumbs;

  std::vector<std::function<void()>> jobs;
  std::vector<UiImage> ui = UiImages();
  for (UiImage& image : TeachingImages()) ui.push_back(std::move(image));
  for (UiImage& cue : BoardCueImages()) ui.push_back(std::move(cue));
  for (UiImage& image : GalleryImages()) ui.push_back(std::move(image));
  for (UiImage& image : LoadingImages()) ui.push_back(std::move(image));
  for (UiImage& image : AvatarImages()) ui.push_back(std::move(image));
  // Each job keeps a reference into ui, so the list must be complete by now: a later push_back
  // could move the elements and leave those references dangling. The loops below capture n by
  // value because it changes.
  for (const UiImage& image : ui) jobs.push_back([&] { MakeUi(image, opt); });
  for (int n = 1; n <= kNormalPuzzles; ++n) {
    jobs.push_back([&, n] { MakePuzzle({false, n}, opt, thumbsOrNull); });
  }
  for (int n = 1; n <= kDailyPuzzles; ++n) {
    jobs.push_back([&, n] { MakePuzzle({true, n}, opt, thumbsOrNull); });
  }

  unsigned threads = toolflags::Jobs(opt.jobs, 1024);
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logMutex;
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // fetch_add hands each index to one worker only; a worker stops at its first index past the
      // end.
      for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
        // An exception leaving a thread would end the whole program; caught here, it is logged and
        // the remaining jobs still run.
        try {
          jobs[i]();
        } catch (const std::exception& e) {
          std::lock_guard lock(logMutex);
          std::fprintf(stderr, "numbloom_artgen: %s\n", e.what());
          ++failures;
        }
      }
    });
  }
  for (auto& w : workers) w.join();
  if (failures > 0) return 1;
  try {
    // Waits for the join because the atlases gather icons that the jobs have written.
    WriteIconAtlases(opt.assets, opt.bundle);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "numbloom_artgen: %s\n", e.what());
    return 1;
  }

  if (!opt.contact.empty()) WriteContactSheet(thumbs, opt.contact);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Counts jobs, not files: a puzzle counts once although it writes several.
  std::printf("numbloom_artgen: %zu pictures and sprites drawn in %.2f s on %u threads\n",
              jobs.size(), seconds, threads);
  if (!opt.stamp.empty()) WriteText(opt.stamp, "numbloom art\n");
  return 0;
}
