/*
 * Turns the text of an incoming deep link into a scene change. Awake subscribes to the link
 * service and Update polls it; a link's data is parsed by ReadLink into a Target, which waits in
 * waiting_ until no scene switch runs, because SceneSwitcher drops requests made during one. Go
 * then loads the target scene or, for a board whose pictures are absent, leaves the round in
 * waitingForArt and leads to the gallery. The instance, that round and its event are shared per
 * World.
 */
#include "game/scenes/DynamicLinksHandler.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/services/DeepLinks.h"
#include "game/content/PuzzleArt.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/Utils.h"

namespace {

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, so a char with its high bit set
  // has to pass through unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<int> ReadInt(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be one number: "12" gives 12, while "12a", an empty text and a value too
  // large for int give nothing. A leading minus is accepted, so callers check the range.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// A member name in any case ("KADDITION"), or the member's number.
template <typename E>
std::optional<E> ReadEnum(const std::string& text, int count) {
  // A text that reads as a number is settled here and not tried as a name: with a count of 4, "3"
  // is accepted and "4" is refused.
  if (auto n = ReadInt(text)) {
    if (*n >= 0 && *n < count) return static_cast<E>(*n);
    return std::nullopt;
  }
  for (int i = 0; i < count; ++i)
    if (Lower(QV::ToString(static_cast<E>(i))) == Lower(text)) return static_cast<E>(i);
  return std::nullopt;
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    // For the last part at is npos, and substr clamps the huge length to the end of the text.
    // "a-b-" gives "a", "b" and an empty part, so the result has at least one entry.
    parts.push_back(s.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

void DynamicLinksHandler::Initialize() {
  if (sharedInstance()) return;
  engine::Scene* scene = engine::SceneManager::ActiveScene();
  engine::GameObject* object = (scene ? *scene : engine::SceneManager::PersistentScene())
                                   .CreateObject("DynamicLinksHandler");
  sharedInstance() = object->AddComponent<DynamicLinksHandler>();
  engine::DontDestroyOnLoad(object);
}

void DynamicLinksHandler::Awake() {
  // The callback holds a Ref instead of a bare this, so a link delivered after the component is
  // gone is ignored.
  engine::Ref<DynamicLinksHandler> self(this);
  link_ = engine::DeepLinks::OnLinkReceived().Subscribe([self](const std::string& link) {
    if (self) self->OnDynamicLink(link);
  });
}

void DynamicLinksHandler::Update() {
  engine::DeepLinks::Poll();
  // Retried each frame, which is how a link held back by a running switch gets opened afterwards.
  OpenWaiting();
}

void DynamicLinksHandler::OnDestroy() {
  link_.Reset();
  // Only the registered instance clears the reference; destroying another one leaves it in place.
  if (sharedInstance().Get() == this) sharedInstance().Reset();
}

void DynamicLinksHandler::OnDynamicLink(const std::string& link) {
  engine::Log("Received dynamic link " + link);
  size_t eq = link.find('=');
  if (eq == std::string::npos) return;
  ProcessDynamicLink(link.substr(eq + 1));
}

void DynamicLinksHandler::ProcessDynamicLink(const std::string& data) {
  if (auto target = ReadLink(data)) Open(std::move(*target));
}

void DynamicLinksHandler::Open(Target target) {
  DynamicLinksHandler* handler = sharedInstance().Get();
  if (!handler) {
    Go(target);
    return;
  }
  handler->waiting_ = std::move(target);
  handler->OpenWaiting();
}

void DynamicLinksHandler::OpenWaiting() {
  if (!waiting_ || SceneSwitcher::IsSwitching()) return;
  // Emptied before Go runs, so a link that arrives from within Go is kept and not wiped by a late
  // reset.
  Target target = std::move(*waiting_);
  waiting_.reset();
  Go(target);
}

void DynamicLinksHandler::Go(const Target& target) {
  if (target.wantsArt) {
    // Stored before the event or the load, so that whoever reacts to either finds the round
    // already there.
    waitingForArt() = target.wantsArt;
    engine::Scene* active = engine::SceneManager::ActiveScene();
    if (active && active->name() == target.scene)
      OnArtWanted().Invoke();
    else
      SceneSwitcher::LoadScene(target.scene);
    return;
  }
  if (!target.round) {
    engine::Scene* active = engine::SceneManager::ActiveScene();
    if (!active || active->name() != target.scene) SceneSwitcher::LoadScene(target.scene);
    return;
  }
  SceneSwitcher::LoadScene(target.scene, *target.round);
}

std::optional<DynamicLinksHandler::Target> DynamicLinksHandler::ReadLink(const std::string& data) {
  if (data == "puzzleselectmenu")
    return Target{SceneSwitcher::puzzleSelectScene, std::nullopt, std::nullopt};
  if (data.find("puzzle") == std::string::npos) return std::nullopt;
  std::vector<std::string> parts = Split(data, '-');
  if (parts.size() < 3) return std::nullopt;
  std::string number = parts[0];
  // Each pass removes six characters, so the loop ends. "puzzle12-1-0" splits into "puzzle12", "1"
  // and "0", which gives puzzle 12, mode 1 and difficulty 0; parts after the third are ignored.
  for (size_t at; (at = number.find("puzzle")) != std::string::npos;) number.erase(at, 6);
  auto puzzle = ReadInt(number);
  // The counts bound names as well as numbers: a mode past 3 or a difficulty past 2 cannot be
  // reached by a link.
  auto mode = ReadEnum<QV::GameMode>(parts[1], 4);
  auto difficulty = ReadEnum<QV::DifficultyLevel>(parts[2], 3);
  if (!puzzle || !mode || !difficulty) return std::nullopt;
  if (*puzzle < 1 || *puzzle > QV::Utils::totalPuzzles) {
    engine::Log("Link ignored: there is no puzzle " + std::to_string(*puzzle));
    return std::nullopt;
  }
  // A board without its pictures would be empty; the gallery offers the download instead.
  if (!PuzzleArt::IsAvailable(*puzzle)) {
    engine::Log("Link ignored: the pictures of puzzle " + std::to_string(*puzzle) +
                " are not downloaded yet");
    engine::Log("Offering the download for the linked puzzle");
    // The round goes into wantsArt and round stays empty, which sends Go down its picture branch
    // and not to the board.
    return Target{SceneSwitcher::puzzleSelectScene, std::nullopt,
                  QV::Round{*puzzle, -1, *mode, *difficulty}};
  }
  // A link always opens a normal puzzle.
  return Target{SceneSwitcher::gamePlayScene, QV::Round{*puzzle, -1, *mode, *difficulty},
                std::nullopt};
}

// Does not pass through waiting_, so a call made during a running switch is dropped by
// SceneSwitcher.
void DynamicLinksHandler::OpenBoard(const QV::Round& round) {
  SceneSwitcher::LoadScene(SceneSwitcher::gamePlayScene, round);
}
