/*
 * Records each requested address, then hands it to the platform hook or, without one, reports
 * success; taking the list empties it.
 */
#include "engine/core/Application.h"

namespace engine {

void Application::OpenURL(const std::string& url, OpenResult done) {
  State& s = state();
  s.opened.push_back(url);
  if (!done) done = [](bool) {};
  if (s.openUrlHook)
    s.openUrlHook(url, std::move(done));
  else
    done(true);
}

std::vector<std::string> Application::TakeOpenedUrls() {
  std::vector<std::string> out;
  out.swap(state().opened);
  return out;
}

}  // namespace engine
