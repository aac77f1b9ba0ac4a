#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/Tween.h"

namespace {

// One frame of a busy screen: a thousand tweens looping back and forth.
void BM_AdvanceThousandTweens(benchmark::State& state) {
  engine::TweenManager tweens;
  std::vector<float> values(1000, 0.0f);
  for (size_t i = 0; i < values.size(); ++i) {
    float* v = &values[i];
    tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + i % 7, 0.5f + 0.01f * (i % 50))
        .SetEase(static_cast<engine::Ease>(i % engine::kEaseCount))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.Advance(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_AdvanceThousandTweens);

}  // namespace

// The only benchmark file so far; move this to a shared main when a second one arrives.
