#include "engine/core/Application.h"

namespace engine {
namespace {
std::vector<std::string>& Opened() {
  static std::vector<std::string> urls;
  return urls;
}
}  // namespace

void Application::OpenURL(const std::string& url, OpenResult done) {
  Opened().push_back(url);
  if (!done) done = [](bool) {};
  if (openUrlHook)
    openUrlHook(url, std::move(done));
  else
    done(true);
}

std::vector<std::string> Application::TakeOpenedUrls() {
  std::vector<std::string> out;
  out.swap(Opened());
  return out;
}

}  // namespace engine
