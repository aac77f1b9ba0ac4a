#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {

// Push messaging. This build has no message service: registering is recorded (the driver sees it
// through the controller's fields) and no token or message ever arrives unless a test raises one.
// One set per world.
struct PushMessaging {
  struct Message {
    std::string from;
  };
  struct State {
    Event<const std::string&> onTokenReceived;
    Event<const Message&> onMessageReceived;
    int registrations = 0;
  };
  static State& state() { return World::Current().Get<State>(); }
  static Event<const std::string&>& OnTokenReceived() { return state().onTokenReceived; }
  static Event<const Message&>& OnMessageReceived() { return state().onMessageReceived; }
  static int& registrations() { return state().registrations; }
};

}  // namespace engine
