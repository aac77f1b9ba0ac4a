// The content bundle reader: downloaded bytes from outside, opened as a zip with a manifest.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  std::string error;
  auto bundle = engine::ContentBundle::OpenFromMemory(bytes, error);
  if (!bundle) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  for (const char* name : {"A", "B", "Completed Puzzle 30", "Puzzle-30-Piece-1"}) {
    auto sprite = bundle->LoadSprite(name);
    if (sprite && (sprite->rect.w <= 0 || sprite->rect.h <= 0 ||
                   sprite->texture->width > engine::ContentBundle::kMaxImageSide))
      __builtin_trap();
    bundle->Release(name);
  }
  return 0;
}
