#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Push messaging. This build has no message service: registering is recorded (the driver sees it
// through the controller's fields) and no token or message ever arrives unless a test raises one.
struct PushMessaging {
  struct Message {
    std::string from;
  };
  static inline Event<const std::string&> OnTokenReceived;
  static inline Event<const Message&> OnMessageReceived;
  static inline int registrations = 0;
};

}  // namespace engine
