#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/state/GameTypes.h"

// Opens the gallery or a board from an incoming deep link. One per run, kept across scenes.
class DynamicLinksHandler : public engine::Component {
  ENGINE_COMPONENT(DynamicLinksHandler)
 public:
  static inline engine::Ref<DynamicLinksHandler> sharedInstance;

  static void Initialize();
  // Logs the link and passes what follows its first "=" on; a link without "=" is ignored.
  void OnDynamicLink(const std::string& link);
  // "puzzleselectmenu", or "puzzle<N>-<mode>-<difficulty>" with the mode and difficulty given by
  // member name (any case) or number. Anything malformed is ignored and changes nothing.
  static void ProcessDynamicLink(const std::string& data);

  // A linked board whose pictures are not downloaded yet: the gallery offers the download and
  // opens it once they are here.
  struct WaitingBoard {
    int puzzle;
    QV::GameMode mode;
    QV::DifficultyLevel difficulty;
  };
  static inline std::optional<WaitingBoard> waitingForArt;
  // Raised when a link asks for pictures while the gallery already shows.
  static inline engine::Event<> OnArtWanted;
  static void OpenBoard(const WaitingBoard& board);

 protected:
  // Creation hook: listens to the link service.
  void Awake() override;
  // Per-frame hook: lets the link service hand over what arrived.
  void Update() override;
  // Stops listening.
  void OnDestroy() override;

 private:
  engine::Subscription link_;
  static const bool resetWithWorlds_;
};
