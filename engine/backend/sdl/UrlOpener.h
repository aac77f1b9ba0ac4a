#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"

namespace engine {

// Opens addresses with the desktop's opener without holding the frame: the opener runs as its
// own process and its answer is read on later frames. It says whether anything could open the
// address (no mail program, no software centre: not opened), so the game can tell the player.
class UrlOpener {
 public:
  ~UrlOpener();
  void Open(const std::string& url, Application::OpenResult done);
  // Reads the answers of openers that have finished; call once per frame.
  void Poll(uint64_t nowMs);

  // An opener still busy after this long has found a program that is now showing the address.
  static constexpr uint64_t kAnswerWithinMs = 3000;

  // Only web pages, mail, the game's own files and the software centre are handed to the opener:
  // an address from the remote document can name no other handler, nor pass itself as an option.
  static bool MayOpen(std::string_view url);

 private:
  // Hands a checked address to the platform's opener.
  void Start(const std::string& url, Application::OpenResult done);

  struct Pending {
    int pid;
    uint64_t startedMs;
    Application::OpenResult done;  // empty once answered
  };
  std::vector<Pending> pending_;
};

}  // namespace engine
