/*
 * Turns a round into what a board needs: which puzzle, which sums and which art. The choice made
 * by ResolvePuzzle is the input of both Problems and LoadArt. The Art from LoadArt goes to
 * ShowPicture, and its two paths and bundle number later go to ReleaseArt. No state is kept
 * between calls, so the caller has to hold on to those values until release.
 */
#include "game/gameplay/BoardSetUp.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "game/content/PuzzleArt.h"
#include "game/gameplay/CompletedPuzzle.h"
#include "game/gameplay/EmptyPiece.h"
#include "game/gameplay/LearningBoard.h"
#include "game/gameplay/PiecePlaceholders.h"
#include "game/gameplay/ProblemsInfo.h"
#include "game/learning/Learning.h"
#include "game/profiles/Profiles.h"

BoardSetUp::PuzzleChoice BoardSetUp::ResolvePuzzle(const QV::Round& round) {
  // Tested before the zero check, so a daily round uses its own number even when round.puzzle is
  // 0.
  if (round.IsDaily()) return {round.daily, true, round.mode, round.difficulty};
  if (round.puzzle == 0)
    return {kFallbackPuzzle, false, QV::GameMode::kAddition, QV::DifficultyLevel::kHard};
  return {round.puzzle, false, round.mode, round.difficulty};
}

std::vector<ProblemSet> BoardSetUp::Problems(const ProblemsInfo* info, const PuzzleChoice& puzzle) {
  if (!info) return {};
  return LearningBoardProblems(*info, puzzle.mode, puzzle.difficulty, QV::Profiles::CurrentId(),
                               QV::Learning::Now());
}

BoardSetUp::Art BoardSetUp::LoadArt(const PuzzleChoice& puzzle, size_t piecesWanted) {
  Art art;
  art.picturePath = PuzzleArt::PicturePath(puzzle.number, puzzle.isDailyBonus);
  art.pieceSheetPath = PuzzleArt::PieceSheetPath(puzzle.number, puzzle.isDailyBonus);
  art.bundlePuzzle = puzzle.number;
  art.picture = PuzzleArt::LoadPicture(puzzle.number, puzzle.isDailyBonus);
  art.pieces = PuzzleArt::LoadPieces(puzzle.number, puzzle.isDailyBonus);
  // Too few pieces replaces the whole set, not just the gap: with 16 wanted and 15 loaded, all 15
  // are dropped.
  if (art.pieces.size() < piecesWanted) art.pieces = MakePlaceholderPieces(puzzle.number);
  SortPieceSprites(art.pieces, puzzle.number);
  return art;
}

void BoardSetUp::ReleaseArt(const std::string& picturePath, const std::string& pieceSheetPath,
                            int bundlePuzzle) {
  if (!picturePath.empty()) engine::Resources::Release(picturePath);
  if (!pieceSheetPath.empty()) engine::Resources::ReleaseSheet(pieceSheetPath);
  if (bundlePuzzle > 0) PuzzleArt::ReleaseBundleArt(bundlePuzzle);
}

void BoardSetUp::ShowPicture(CompletedPuzzle& completed, const Art& art,
                             const std::vector<EmptyPiece*>& slots) {
  if (art.picture && !art.picture->placeholder) {
    completed.SetSprite(art.picture);
    return;
  }
  std::vector<CompletedPuzzle::PlacedPiece> parts;
  engine::Vector3 centre = completed.transform().position();
  // Pairs piece j with slot j, relying on the order from SortPieceSprites, and stops at the
  // shorter list. Offsets are relative to the picture because AssembleFromPieces uses them as
  // local positions.
  for (size_t j = 0; j < art.pieces.size() && j < slots.size(); ++j)
    parts.push_back({art.pieces[j], slots[j]->filledPiecePos - centre});
  completed.AssembleFromPieces(parts);
}

void BoardSetUp::SortPieceSprites(std::vector<engine::SpritePtr>& sprites, int puzzleNumber) {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string prefix = lower("Puzzle-" + std::to_string(puzzleNumber) + "-Piece-");
  auto number = [&](const engine::SpritePtr& s) {
    std::string name = lower(s ? s->name : "");
    // What is left must begin with the digits: for puzzle 20, "Puzzle-20-Piece-7" becomes "7" and
    // gives 7.
    if (auto at = name.find(prefix); at != std::string::npos) name.erase(at, prefix.size());
    int n = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // A null sprite, a name without leading digits or a number too large for int goes last; the
    // stable sort keeps such pieces in their incoming order.
    return ec == std::errc() ? n : std::numeric_limits<int>::max();
  };
  // Each name is read once, not at every comparison.
  std::vector<std::pair<int, engine::SpritePtr>> keyed;
  keyed.reserve(sprites.size());
  for (auto& s : sprites) keyed.emplace_back(number(s), std::move(s));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) sprites[i] = std::move(keyed[i].second);
}
