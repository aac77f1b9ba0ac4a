#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Keeps one handler subscribed; unsubscribes itself when it dies or is reset. Hold it as a member
// of the component the handler belongs to, so the handler never outlives the `this` it captured.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      unsubscribe_ = std::exchange(o.unsubscribe_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

// A multicast event. Handlers added while the event is raised are called from the next raise on;
// handlers removed while it is raised are not called any more.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    uint64_t id = ++state_->nextId;
    state_->entries.push_back({id, std::move(handler), true});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }

  void Invoke(Args... args) {
    auto keep = state_;
    size_t count = keep->entries.size();
    ++keep->raising;
    for (size_t i = 0; i < count && i < keep->entries.size(); ++i) {
      if (!keep->entries[i].alive) continue;
      Handler h = keep->entries[i].handler;  // a copy: the handler may unsubscribe itself
      h(args...);
    }
    if (--keep->raising == 0) keep->Compact();
  }

  bool HasSubscribers() const {
    for (auto& e : state_->entries)
      if (e.alive) return true;
    return false;
  }
  size_t SubscriberCount() const {
    size_t n = 0;
    for (auto& e : state_->entries) n += e.alive ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& e : state_->entries) e.alive = false;
    state_->Compact();
  }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    bool alive;
  };
  struct State {
    std::vector<Entry> entries;
    uint64_t nextId = 0;
    int raising = 0;
    void Remove(uint64_t id) {
      for (auto& e : entries)
        if (e.id == id) e.alive = false;
      Compact();
    }
    void Compact() {
      if (raising > 0) return;
      std::erase_if(entries, [](const Entry& e) { return !e.alive; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
