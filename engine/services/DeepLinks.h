#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Incoming deep links ("numbloom://open?link=..."): from the command line, from the driver, or
// handed over by a second launch of the game through a local socket in the user's runtime folder.
// Links longer than kMaxLinkBytes are dropped with a log line. The socket is never waited on: a
// sender that has not finished writing is kept and read again on later frames. Queued links and
// their listeners are the world's; the socket is the process's. Main thread only.
class DeepLinks {
 public:
  DeepLinks() = delete;
  static constexpr size_t kMaxLinkBytes = 2048;
  // A sender that keeps its connection open this long without finishing its link is dropped.
  static constexpr float kSilentSenderSeconds = 5;
  // Senders kept at once; more are refused until some finish.
  static constexpr size_t kMaxSenders = 16;

  // Raised with the link's full text.
  static Event<const std::string&>& OnLinkReceived();

  // Queues a link; it is raised once somebody listens (a link given at start-up arrives before
  // the handler exists).
  static void Deliver(const std::string& link);
  // Raises the queued links when there is a listener, and takes what senders have written so far.
  static void Poll();

  // The socket of the running game: $XDG_RUNTIME_DIR/numbloom.sock (else a private folder under
  // /tmp).
  static std::string SocketPath();
  // Becomes the running game: listens on the socket. False when another game already listens.
  static bool Listen();
  // Hands a link (may be empty: "show yourself") to the running game. False when none listens.
  static bool SendToRunningGame(const std::string& link);
  static void StopListening();
};

}  // namespace engine
