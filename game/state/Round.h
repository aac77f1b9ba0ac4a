#pragma once
#include <cstdint>

#include "engine/core/Scene.h"
#include "game/state/GameTypes.h"

namespace QV {

// What the child is about to play. Chosen in the menus and handed from scene to scene with each
// switch (the scene's handoff), never saved: a board plays the round it was loaded with, so
// nothing that happens while it loads or runs can change what it records.
struct Round {
  int32_t puzzle = 0;  // the normal puzzle; 0: nothing chosen yet
  int32_t daily = -1;  // the daily-bonus picture played instead; -1: the normal puzzle
  GameMode mode = GameMode::kAddition;
  DifficultyLevel difficulty = DifficultyLevel::kEasy;

  bool IsDaily() const { return daily != -1; }
  bool operator==(const Round&) const = default;
};

// The round a scene was loaded with; nothing chosen when it was loaded without one.
inline Round RoundOf(const engine::Scene* scene) {
  if (!scene) return {};
  const Round* round = std::any_cast<Round>(&scene->handoff());
  return round ? *round : Round{};
}

inline Round ActiveRound() {
  return RoundOf(engine::SceneManager::ActiveScene());
}

}  // namespace QV
