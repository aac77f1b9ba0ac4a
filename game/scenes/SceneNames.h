#pragma once

// Every scene name, declared once: the game, the driver, the tests and the benchmarks use these.
namespace QV::scenes {

inline constexpr const char* kProblemSelect = "ProblemSelectScene";
inline constexpr const char* kDifficultySelection = "DifficultySelectionScene";
inline constexpr const char* kGamePlay = "GamePlayScene";
// The gallery, the home screen.
inline constexpr const char* kPuzzleSelect = "PuzzleSelectScene";
// The start screen's progress bar, then the loading scene with the logo and the play button.
inline constexpr const char* kStart = "StartScene";
inline constexpr const char* kLoading = "LoadingScene";
// The first scene of the build.
inline constexpr const char* kFirst = kStart;

}  // namespace QV::scenes
