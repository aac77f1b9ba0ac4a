#pragma once

namespace engine {

// How a tween with more than one play repeats: from the start again, back and forth, or each play
// continuing from where the previous one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Fast turns the shortest way (350 -> 10 turns +20); FastBeyond360 turns the raw difference.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace engine
