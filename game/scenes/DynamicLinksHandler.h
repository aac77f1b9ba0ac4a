#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/state/Round.h"

// Opens the gallery or a board from an incoming deep link. One per run, kept across scenes.
class DynamicLinksHandler : public engine::Component {
  ENGINE_COMPONENT(DynamicLinksHandler)
 public:
  static engine::Ref<DynamicLinksHandler>& sharedInstance() { return shared().sharedInstance; }

  static void Initialize();
  // Logs the link and passes what follows its first "=" on; a link without "=" is ignored.
  void OnDynamicLink(const std::string& link);
  // "puzzleselectmenu", or "puzzle<N>-<mode>-<difficulty>" with the mode and difficulty given by
  // member name (any case) or number. Anything malformed is ignored and changes nothing.
  static void ProcessDynamicLink(const std::string& data);

  // Where a link leads: a scene, and the round it opens (none: the gallery, which carries on the
  // round of the scene it replaces).
  struct Target {
    std::string scene;
    std::optional<QV::Round> round;
    // A linked board whose pictures are not downloaded yet: the gallery offers them and opens
    // this board once they are here.
    std::optional<QV::Round> wantsArt;
  };
  // The target of ProcessDynamicLink's data; nothing (with a log line where one is due) for data
  // that leads nowhere.
  static std::optional<Target> ReadLink(const std::string& data);

  // The board a link is waiting to open until its pictures are here; the gallery takes it.
  static std::optional<QV::Round>& waitingForArt() { return shared().waitingForArt; }
  // Raised when a link asks for pictures while the gallery already shows.
  static engine::Event<>& OnArtWanted() { return shared().onArtWanted; }
  static void OpenBoard(const QV::Round& round);

 protected:
  // Creation hook: listens to the link service.
  void Awake() override;
  // Per-frame hook: lets the link service hand over what arrived.
  void Update() override;
  // Stops listening.
  void OnDestroy() override;

 private:
  // A link that came during a scene switch opens when the switch is over; a later one replaces
  // it. The round on its way is never touched.
  static void Open(Target target);
  void OpenWaiting();
  static void Go(const Target& target);

  engine::Subscription link_;
  std::optional<Target> waiting_;

  struct Shared {
    engine::Ref<DynamicLinksHandler> sharedInstance;
    std::optional<QV::Round> waitingForArt;
    engine::Event<> onArtWanted;
  };
  static Shared& shared() { return engine::World::Current().Get<Shared>(); }
};
