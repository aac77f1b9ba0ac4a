/*
 * Ties tester actions to the CheatUnlocker on the same object and reads the testers' passwords
 * from a JSON file. When enabled, AllInOneCheats hands its passwords to the unlocker and
 * subscribes; a success brings back the typed password, which picks the action to run.
 * TestSuiteChecker listens too but does not care which password was typed. Both drop their
 * subscriptions when disabled.
 */
#include "game/devtools/AllInOneCheats.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/CrashReports.h"
#include "engine/storage/DataPaths.h"
#include "game/devtools/CheatUnlocker.h"
#include "game/services/AdsManager.h"

void AllInOneCheats::ShowMediationTestSuite() {
  AdsManager::ShowMediationTestSuite();
}

void AllInOneCheats::ForceCrash() {
  engine::CrashReports::LogException("Test Crash at platform " + engine::Application::platform() +
                                     " at DateTime " +
                                     engine::Clock::FormatLocal(engine::Clock::Now()));
}

void AllInOneCheats::ForceCrash2() {
  engine::CrashReports::ForceNativeCrash();
}

void AllInOneCheats::OnEnable() {
  auto* unlocker = gameObject()->GetComponent<CheatUnlocker>();
  if (!unlocker) return;
  // The list is copied here, so entries added to cheatsData later do not reach the unlocker until
  // the next enable.
  unlocker->AllPasswords.clear();
  for (const auto& cheat : cheatsData) unlocker->AllPasswords.push_back(cheat.password);
  engine::Ref<AllInOneCheats> self(this);
  success_ = unlocker->OnCheatSuccessWithPassword.Subscribe([self](const std::string& password) {
    if (self) self->OnCheatSuccessWithPassword(password);
  });
  failed_ = unlocker->OnCheatFailed.Subscribe([](const std::string&) {});
}

void AllInOneCheats::OnDisable() {
  success_.Reset();
  failed_.Reset();
}

void AllInOneCheats::OnCheatSuccessWithPassword(const std::string& password) {
  // An entry with an empty password can't be triggered from here; PasswordFor returns an empty
  // string when it finds none.
  if (password.empty()) return;
  // Walks backwards and returns at the first match, so with entries A, B, A the last A decides and
  // at most one action runs.
  for (auto it = cheatsData.rbegin(); it != cheatsData.rend(); ++it) {
    if (it->password == password) {
      if (it->targetMethod) it->targetMethod();
      return;
    }
  }
}

void TestSuiteChecker::OnEnable() {
  auto* unlocker = gameObject()->GetComponent<CheatUnlocker>();
  if (!unlocker) return;
  success_ = unlocker->OnCheatSuccess.Subscribe([] { AdsManager::ShowMediationTestSuite(); });
  failed_ = unlocker->OnCheatFailed.Subscribe(
      [](const std::string& message) { engine::Log("Sequence failed because " + message); });
}

void TestSuiteChecker::OnDisable() {
  success_.Reset();
  failed_.Reset();
}

std::string TesterSettings::PasswordFor(const std::string& action) {
  std::ifstream in(engine::PersistentDataPath() / kFileName);
  if (!in) return {};
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // check catches.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("passwords") ||
      !doc["passwords"].is_object()) {
    engine::Log("Tester settings: unreadable " + std::string(kFileName));
    return {};
  }
  const auto& passwords = doc["passwords"];
  auto found = passwords.find(action);
  // A password written as a bare number counts as missing, since get<std::string>() would throw on
  // it.
  if (found == passwords.end() || !found->is_string()) return {};
  return found->get<std::string>();
}
