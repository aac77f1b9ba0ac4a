/*
 * Records each alert in the current world's list, then hands it to that world's presenter if one
 * is set; Take empties the list.
 */
#include "engine/services/NativeAlerts.h"

#include "engine/core/World.h"

namespace engine {
namespace {
struct State {
  std::vector<NativeAlerts::Shown> recorded;
  NativeAlerts::Presenter presenter;
};
State& S() {
  return World::Current().Get<State>();
}
std::vector<NativeAlerts::Shown>& Recorded() {
  return S().recorded;
}
}  // namespace

NativeAlerts::Presenter& NativeAlerts::presenter() {
  return S().presenter;
}

void NativeAlerts::Show(const std::string& title, const std::string& message,
                        const std::vector<std::string>& buttons, int tag,
                        std::function<void(int, int)> onResult) {
  Shown shown{title, message, buttons, tag};
  auto& list = Recorded();
  // At 500 entries the oldest goes before the new one is added.
  if (list.size() >= 500) list.erase(list.begin());  // nobody may ever ask
  list.push_back(shown);
  const Presenter& present = presenter();
  // Without a presenter onResult is never called.
  if (!present) return;
  present(shown, [tag, onResult = std::move(onResult)](int clicked) {
    // An answer of -1 stops here, so onResult hears only of pressed buttons.
    if (onResult && clicked >= 0) onResult(tag, clicked);
  });
}

std::vector<NativeAlerts::Shown> NativeAlerts::Take() {
  std::vector<Shown> out;
  out.swap(Recorded());
  return out;
}

}  // namespace engine
