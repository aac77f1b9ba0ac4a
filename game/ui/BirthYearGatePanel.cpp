/*
 * Turns a typed year of birth into a yes or no and passes it on once the gate has closed.
 * OnContinuePressed judges the text, FireCallback stores the result and starts the hide, and
 * OnHideComplete runs the callback. Ask wraps the caller's action so that a refused answer ends
 * quietly.
 */
#include "game/ui/BirthYearGatePanel.h"

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/ui/InputField.h"
#include "game/audio/SoundManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/Popup.h"

namespace {

bool IsBlank(const std::string& s) {
  return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

int64_t BirthYearGatePanel::ReadYear(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return 0;
  size_t last = text.find_last_not_of(" \t\r\n");
  std::string core = text.substr(first, last - first + 1);
  const char* begin = core.data();
  // std::from_chars accepts a minus sign but no plus, so one leading plus is stepped over by hand.
  if (!core.empty() && core[0] == '+') ++begin;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(begin, core.data() + core.size(), value);
  // Parsing stops at the first character that does not fit, so without the end check "19a0" would
  // read as 19. A number too large for 32 bits is reported through ec.
  if (ec != std::errc() || end != core.data() + core.size()) return 0;
  return value;
}

bool BirthYearGatePanel::IsValidAge(const std::string& text, int currentYear, int minAge,
                                    int maxAge) {
  if (IsBlank(text)) return false;
  // Only calendar years are compared, not birthdays: 2024 less 1990 is 34. Unreadable text counts
  // as year 0 and gives an age of 2024, so it is maxAge that turns it away.
  int64_t age = static_cast<int64_t>(currentYear) - ReadYear(text);
  return minAge <= age && age <= maxAge;
}

int BirthYearGatePanel::CurrentYear() {
  std::time_t t = std::chrono::system_clock::to_time_t(engine::Clock::Now());
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900, so 124 means 2024.
  return local.tm_year + 1900;
}

BirthYearGatePanel* BirthYearGatePanel::Ask(const std::string& gateTemplate,
                                            engine::GameObject* parent,
                                            std::function<void()> passed) {
  auto* gate = dynamic_cast<BirthYearGatePanel*>(PopupManager::ShowOverlay(gateTemplate, parent));
  if (!gate) return nullptr;  // no gate, nothing opens
  gate->Init([passed = std::move(passed)](bool ok) {
    if (ok && passed) passed();
  });
  return gate;
}

void BirthYearGatePanel::OnContinuePressed() {
  if (IsHiding()) return;
  SoundManager::PlayButtonPressSound();
  std::string typed = yearField ? yearField->text() : std::string();
  FireCallback(IsValidAge(typed, CurrentYear(), RemoteConfigManager::ParentalGateMinAge(),
                          RemoteConfigManager::ParentalGateMaxAge()));
}

void BirthYearGatePanel::FireCallback(bool answer) {
  isValidAge = answer;
  Hide();
}

void BirthYearGatePanel::OnHideComplete() {
  // Emptying Callback before the call keeps a repeated hide from answering twice.
  if (auto callback = std::exchange(Callback, nullptr)) callback(isValidAge);
}

void BirthYearGatePanel::OnDestroy() {
  // A gate destroyed before it finished closing gives no answer at all.
  Callback = nullptr;
}

void BirthYearGatePanel::DescribeFields(nlohmann::json& out) const {
  OverlayView::DescribeFields(out);
  out["isValidAge"] = isValidAge;
}
