/*
 * Turns lines of JSON into game actions and answers each command with a line of JSON. A line
 * passes from Run to HandleLine, which parses it, and on to Handle, which finds the command's
 * function in the Commands table. That function checks its arguments with the helpers below, which
 * throw BadArgument on bad input; HandleLine catches this and makes it an error reply. Frames pass
 * only when a command calls Step, so input that is merely queued waits for a later command that
 * steps.
 */
#include "app/Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>

#include "app/ObjectJson.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/Backend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeepLinks.h"
#include "engine/services/NativeAlerts.h"
#include "engine/storage/Prefs.h"
#include "game/learning/FactSets.h"
#include "game/learning/Learning.h"
#include "game/profiles/Profiles.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/SceneSwitcher.h"
#include "game/state/GameTypes.h"
#include "game/state/Round.h"
#include "game/state/Utils.h"

using nlohmann::json;

namespace app {
namespace {

// Not derived from std::exception, so HandleLine can tell it apart and send its message as it
// stands, without the "command failed" prefix.
struct BadArgument {
  std::string message;
};

// The check comes first because reading an absent key from a const JSON object is undefined. The
// result refers into `cmd` and is valid only as long as `cmd` is.
const json& Require(const json& cmd, const char* key) {
  if (!cmd.contains(key)) throw BadArgument{std::string("missing \"") + key + "\""};
  return cmd[key];
}

double Number(const json& cmd, const char* key) {
  const json& v = Require(cmd, key);
  if (!v.is_number()) throw BadArgument{std::string("\"") + key + "\" must be a number"};
  double d = v.get<double>();
  // A NaN would slip through the range test in NumberIn, where both comparisons with it are false.
  if (!std::isfinite(d)) throw BadArgument{std::string("\"") + key + "\" must be finite"};
  return d;
}

// The fallback stands in only for an absent key; a key with a value of the wrong type is still an
// error.
double NumberOr(const json& cmd, const char* key, double fallback) {
  return cmd.contains(key) ? Number(cmd, key) : fallback;
}

// A whole number from `lo` to `hi`, or `fallback` when the key is absent.
int WholeNumberOr(const json& cmd, const char* key, int lo, int hi, int fallback) {
  // The fallback is returned without a range check, so a caller may pass one outside `lo` to `hi`
  // to mean "not given", as FactSetCmd does with 0.
  if (!cmd.contains(key)) return fallback;
  double v = Number(cmd, key);
  // Tested while still a double, since converting a value outside int's range is undefined. 2.0
  // passes as 2; 2.5 is refused.
  if (v < lo || v > hi || v != std::floor(v))
    throw BadArgument{std::string("\"") + key + "\" must be a whole number from " +
                      std::to_string(lo) + " to " + std::to_string(hi)};
  return static_cast<int>(v);
}

// Screen points and sensor values far beyond any screen or device: every one of them then
// converts to float without overflowing.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxAcceleration = 1e3;

// A number from `lo` to `hi`, or `fallback` when the key is absent and `fallback` is given.
double NumberIn(const json& cmd, const char* key, double lo, double hi,
                std::optional<double> fallback = std::nullopt) {
  // Without a fallback an absent key goes on to Number, which reports it as missing.
  if (fallback && !cmd.contains(key)) return *fallback;
  double v = Number(cmd, key);
  if (v < lo || v > hi) {
    std::ostringstream range;
    range << "\"" << key << "\" must be from " << lo << " to " << hi;
    throw BadArgument{range.str()};
  }
  return v;
}

// Gives no fallback, so the key is required. The limit is applied to the double, before it is
// narrowed to float.
float Coordinate(const json& cmd, const char* key) {
  return static_cast<float>(NumberIn(cmd, key, -kMaxCoordinate, kMaxCoordinate));
}

std::string String(const json& cmd, const char* key) {
  const json& v = Require(cmd, key);
  if (!v.is_string()) throw BadArgument{std::string("\"") + key + "\" must be a string"};
  return v.get<std::string>();
}

engine::Vector2 Point(const json& cmd, const char* key) {
  const json& v = Require(cmd, key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw BadArgument{std::string("\"") + key + "\" must be [x, y]"};
  // Repacked as an object so that Coordinate can apply its limits to both numbers. An error about
  // the range therefore names "x" or "y", not `key`.
  json xy = {{"x", v[0]}, {"y", v[1]}};
  return {Coordinate(xy, "x"), Coordinate(xy, "y")};
}

// A finger cannot come down outside the window, so a press there would reach buttons a player
// never can (the gallery's other pages lie beside the screen). Moves and releases may leave it.
engine::Vector2 PressPoint(engine::Vector2 p) {
  float w = static_cast<float>(engine::Camera::screenWidth());
  float h = static_cast<float>(engine::Camera::screenHeight());
  // The edges count as on the screen: at a width of 800, x = 800 is accepted and x = 801 is
  // refused. The point comes back unchanged, so callers can wrap an argument in this or call it
  // just for the check.
  if (p.x < 0 || p.y < 0 || p.x > w || p.y > h)
    throw BadArgument{"a press must start on the screen (0 to " +
                      std::to_string(static_cast<int>(w)) + ", 0 to " +
                      std::to_string(static_cast<int>(h)) + ")"};
  return p;
}

json Error(const std::string& message) {
  return {{"ok", false}, {"error", message}};
}

// --- The commands: one function each, registered by name in Commands() below. ---

constexpr int kMaxFrames = 1'000'000;
using engine::Input;

json StepCmd(Driver& d, const json& cmd) {
  d.Step(WholeNumberOr(cmd, "frames", 0, kMaxFrames, 1));
  return d.FrameReply();
}

json Wait(Driver& d, const json& cmd) {
  double seconds = Number(cmd, "seconds");
  // The limit is on frames, so the longest wait depends on the step: at 0.25 seconds a frame it is
  // 250,000 seconds. Checking here also keeps the conversion to int below in range.
  if (seconds < 0 || seconds / d.fixedDt() > kMaxFrames)
    throw BadArgument{"\"seconds\" must be between 0 and a few hours"};
  // Rounds up so that a part of a frame is waited for in full: at 0.25 seconds a frame, 0.6
  // seconds is 2.4 and takes 3 frames. The small subtraction keeps a quotient such as 3.0000001 at
  // 3 frames instead of 4, and 0 seconds still gives 0 frames.
  d.Step(static_cast<int>(std::ceil(seconds / d.fixedDt() - 1e-6)));
  return d.FrameReply();
}

json SceneCmd(Driver&, const json&) {
  // There may be no active scene; the name is then empty and the command still succeeds.
  engine::Scene* active = engine::SceneManager::ActiveScene();
  return {{"name", active ? active->name() : ""}, {"switching", SceneSwitcher::IsSwitching()}};
}

json Find(Driver&, const json& cmd) {
  engine::GameObject* found = nullptr;
  std::string component = cmd.contains("component") ? String(cmd, "component") : "";
  // A path takes precedence and "name" is then not read. The component is a further condition: an
  // object at the path without it counts as not found.
  if (cmd.contains("path")) {
    found = engine::SceneManager::FindByPath(String(cmd, "path"));
    if (found && !component.empty() && !HasComponent(*found, component)) found = nullptr;
  } else {
    std::string wanted = String(cmd, "name");
    // The walk has no early end, so the `!found` test is what keeps the first match. The final
    // `true` takes in inactive objects too, which Objects leaves out by default.
    engine::SceneManager::ForEachObject(
        [&](engine::GameObject& o) {
          if (!found && o.name() == wanted && (component.empty() || HasComponent(o, component)))
            found = &o;
        },
        true);
  }
  if (!found) throw BadArgument{"no such object"};
  return {{"object", ObjectToJson(*found)}};
}

json Objects(Driver&, const json& cmd) {
  // An empty string means no filter, the same as leaving the key out. No match gives an empty list
  // here, whereas Find reports an error.
  std::string component = cmd.contains("component") ? String(cmd, "component") : "";
  std::string wanted = cmd.contains("name") ? String(cmd, "name") : "";
  bool activeOnly = true;
  if (cmd.contains("active_only")) {
    if (!cmd["active_only"].is_boolean()) throw BadArgument{"\"active_only\" must be a boolean"};
    activeOnly = cmd["active_only"].get<bool>();
  }
  json list = json::array();
  engine::SceneManager::ForEachObject(
      [&](engine::GameObject& o) {
        if (!wanted.empty() && o.name() != wanted) return;
        if (!component.empty() && !HasComponent(o, component)) return;
        list.push_back(ObjectToJson(o));
      },
      !activeOnly);
  return {{"objects", list}};
}

// Only queues the event and runs no frame, so a script can queue several pointers and then step
// once to have them handled together.
json Pointer(Driver&, const json& cmd) {
  std::string phase = String(cmd, "phase");
  engine::Vector2 p{Coordinate(cmd, "x"), Coordinate(cmd, "y")};
  int id =
      WholeNumberOr(cmd, "id", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0);
  Input::PointerPhase ph;
  if (phase == "down")
    ph = Input::PointerPhase::kDown;
  else if (phase == "move")
    ph = Input::PointerPhase::kMove;
  else if (phase == "up")
    ph = Input::PointerPhase::kUp;
  else
    throw BadArgument{"\"phase\" must be down, move or up"};
  // Called for its check alone; the point it returns is the same `p`.
  if (ph == Input::PointerPhase::kDown) PressPoint(p);
  // The last argument tells an id given as 0 from the default 0.
  Input::QueuePointer(ph, p, id, cmd.contains("id"));
  return {};
}

json Tap(Driver& d, const json& cmd) {
  engine::Vector2 p = PressPoint({Coordinate(cmd, "x"), Coordinate(cmd, "y")});
  // The gesture gets a callback that runs one frame, so the frames it needs use the driver's fixed
  // step and count in the reply.
  engine::gestures::Tap(p, [&] { d.Step(1); });
  return d.FrameReply();
}

json Drag(Driver& d, const json& cmd) {
  // Only the start must be on the screen; the end may lie outside it, within the coordinate limit.
  engine::Vector2 from = PressPoint(Point(cmd, "from")), to = Point(cmd, "to");
  int steps = WholeNumberOr(cmd, "steps", 1, 10000, 10);
  engine::gestures::Drag(from, to, steps, [&] { d.Step(1); });
  return d.FrameReply();
}

json KeyCmd(Driver& d, const json& cmd) {
  // Each name maps to the keys held together, in the order they are pressed: shift has to come
  // before tab.
  static const std::vector<std::pair<std::string, std::vector<engine::Key>>> names = {
      {"back", {engine::Key::kBack}},
      {"backspace", {engine::Key::kBackspace}},
      {"return", {engine::Key::kReturn}},
      {"tab", {engine::Key::kTab}},
      {"shift+tab", {engine::Key::kShift, engine::Key::kTab}},
      {"left", {engine::Key::kLeft}},
      {"right", {engine::Key::kRight}},
      {"up", {engine::Key::kUp}},
      {"down", {engine::Key::kDown}},
      {"space", {engine::Key::kSpace}},
      // The window sends Escape as the back key, so a script's escape is the same key.
      {"escape", {engine::Key::kBack}},
  };
  std::string name = String(cmd, "key");
  const std::vector<engine::Key>* keys = nullptr;
  for (const auto& [n, k] : names)
    if (n == name) keys = &k;
  if (!keys)
    throw BadArgument{
        "\"key\" must be back, backspace, return, tab, shift+tab, left, right, up, down, space or "
        "escape"};
  // All keys of the chord go down before the frame runs, so that one frame sees them together.
  for (engine::Key k : *keys) Input::QueueKey(k, true);
  d.Step(1);
  // Queued after the step, so the releases wait for the next frame, and the reply describes the
  // frame with the keys pressed.
  for (engine::Key k : *keys) Input::QueueKey(k, false);
  return d.FrameReply();
}

// Typing into the text field that has the focus, as a keyboard would.
json TextCmd(Driver& d, const json& cmd) {
  Input::QueueText(String(cmd, "text"));
  d.Step(1);
  return d.FrameReply();
}

json Accel(Driver&, const json& cmd) {
  const json& present = Require(cmd, "present");
  if (!present.is_boolean()) throw BadArgument{"\"present\" must be a boolean"};
  // An axis left out is 0. The axes are checked even when "present" is false.
  auto axis = [&](const char* key) {
    return static_cast<float>(NumberIn(cmd, key, -kMaxAcceleration, kMaxAcceleration, 0.0));
  };
  Input::SetAcceleration(present.get<bool>(), {axis("x"), axis("y"), axis("z")});
  return {};
}

json ClockCmd(Driver&, const json& cmd) {
  // Shift decides whether the offset is acceptable. On success the reply reads the clock back, so
  // the script sees the resulting local time.
  if (!engine::Clock::Shift(Number(cmd, "offset")))
    throw BadArgument{"\"offset\" must keep the clock within 100 years of today"};
  return {{"now", engine::Clock::FormatLocal(engine::Clock::Now())}};
}

json PrefsCmd(Driver&, const json&) {
  json prefs = json::object();
  // Each value is wrapped under its type, so a script can tell the number 1 from the string "1".
  for (const auto& e : engine::Prefs::All()) {
    if (e.isInt)
      prefs[e.key] = {{"int", e.intValue}};
    else
      prefs[e.key] = {{"string", e.stringValue}};
  }
  return {{"prefs", prefs}};
}

json SetPref(Driver&, const json& cmd) {
  std::string key = String(cmd, "key");
  // "int" wins when both are given. The fallback of 0 below is never used, as the key is known to
  // be present.
  if (cmd.contains("int")) {
    engine::Prefs::SetInt(key, WholeNumberOr(cmd, "int", INT32_MIN, INT32_MAX, 0));
  } else if (cmd.contains("string")) {
    engine::Prefs::SetString(key, String(cmd, "string"));
  } else {
    throw BadArgument{"give \"int\" or \"string\""};
  }
  return {};
}

json Profiles(Driver&, const json&) {
  json list = json::array();
  for (const auto& p : QV::Profiles::List()) list.push_back({{"id", p.id}, {"avatar", p.avatar}});
  return {{"current", QV::Profiles::CurrentId()},
          {"profiles", list},
          {"avatars", QV::Profiles::FreeAvatars()}};
}

json ProfileCmd(Driver&, const json& cmd) {
  // Ids start at 1. The fallback of 0 cannot come out, because each call follows a test that the
  // key is there.
  auto id = [&](const char* key) {
    return WholeNumberOr(cmd, key, 1, std::numeric_limits<int32_t>::max(), 0);
  };
  QV::Profiles::Result r;
  // One action per command: with several keys, the first of add, select and remove is done and the
  // others are ignored.
  if (cmd.contains("add"))
    r = QV::Profiles::Add(String(cmd, "add"));
  else if (cmd.contains("select"))
    r = QV::Profiles::Select(id("select"));
  else if (cmd.contains("remove"))
    r = QV::Profiles::Remove(id("remove"));
  else
    throw BadArgument{"give \"add\", \"select\" or \"remove\""};
  // A refusal from the profiles themselves becomes an ordinary error reply with their own wording.
  if (!r.ok) throw BadArgument{r.error};
  if (cmd.contains("add")) return {{"id", r.id}};
  return {};
}

json Facts(Driver&, const json&) {
  json facts = json::array();
  // Covers the current profile only; to read another child's answers, select that profile first.
  for (const auto& r : QV::Learning::Answers(QV::Profiles::CurrentId())) {
    // The stored time is a count of seconds, turned into the game clock's time point so that it
    // can be formatted like the "clock" reply.
    auto at = engine::Clock::TimePoint(std::chrono::seconds(r.at));
    facts.push_back({{"a", r.a},
                     {"b", r.b},
                     {"mode", QV::ToString(static_cast<QV::GameMode>(r.kind))},
                     {"answer", r.given},
                     {"right", r.right},
                     {"turned", r.turned},
                     {"seconds", r.millis / 1000.0},
                     {"at", engine::Clock::FormatLocal(at)}});
  }
  return {{"facts", facts}};
}

json FactSetCmd(Driver&, const json& cmd) {
  auto mode = QV::ParseGameMode(String(cmd, "mode"));
  if (!mode) throw BadArgument{"unknown mode"};
  QV::learning::FactSet set;
  if (cmd.contains("tables") && cmd.contains("within"))
    throw BadArgument{"give \"tables\" or \"within\", not both"};
  // The range alone would let 15 through; the next test narrows it to the two allowed values. 0
  // stands for no "within" at all.
  if (cmd.contains("within")) set.within = WholeNumberOr(cmd, "within", 10, 20, 0);
  if (set.within != 0 && set.within != 10 && set.within != 20)
    throw BadArgument{"\"within\" must be 10 or 20"};
  if (cmd.contains("tables")) {
    const json& tables = cmd["tables"];
    if (!tables.is_array() || tables.empty())
      throw BadArgument{"\"tables\" must be a list of 1 to 10"};
    for (const json& t : tables) {
      // Stricter than WholeNumberOr: 3.0 is refused here because JSON parses it as a
      // floating-point number.
      if (!t.is_number_integer() || t.get<int64_t>() < 1 || t.get<int64_t>() > 10)
        throw BadArgument{"\"tables\" must be a list of 1 to 10"};
      set.tables.push_back(t.get<int>());
    }
    // Sorting has to come first, since std::unique drops only neighbouring duplicates: [7, 3, 7]
    // becomes [3, 7, 7] and then [3, 7].
    std::sort(set.tables.begin(), set.tables.end());
    set.tables.erase(std::unique(set.tables.begin(), set.tables.end()), set.tables.end());
  }
  // SaveFactSet returns a reason when it refuses the set and nothing when it succeeds.
  if (auto why = QV::learning::SaveFactSet(QV::Profiles::CurrentId(), *mode, set))
    throw BadArgument{*why};
  return {};
}

json Play(Driver& d, const json& cmd) {
  double puzzle = Number(cmd, "puzzle");
  auto mode = QV::ParseGameMode(String(cmd, "mode"));
  auto difficulty = QV::ParseDifficultyLevel(String(cmd, "difficulty"));
  double daily = NumberOr(cmd, "daily", -1);
  if (!mode) throw BadArgument{"unknown mode"};
  if (!difficulty) throw BadArgument{"unknown difficulty"};
  // Both numbers are checked as doubles before the casts to int below, so a fraction is refused
  // and not cut off.
  if (puzzle != std::floor(puzzle) || puzzle < 0 || puzzle > QV::Utils::totalPuzzles)
    throw BadArgument{"\"puzzle\" must be 0..102"};
  if (daily != std::floor(daily) ||
      (daily != -1 && (daily < 1 || daily > QV::Utils::totalDailyBonusPuzzles)))
    throw BadArgument{"\"daily\" must be -1 or 1..100"};
  // The first scene starts on the first frame; let it, so its start-up cannot undo the choice.
  if (engine::Time::frameCount() == 0) d.Step(1);
  // The round travels with the scene load. No frame is run afterwards, so the script has to step
  // before the board can play.
  QV::Round round{static_cast<int>(puzzle), static_cast<int>(daily), *mode, *difficulty};
  if (!engine::SceneManager::LoadScene(QV::scenes::kGamePlay, round))
    throw BadArgument{"no board scene"};
  return {};
}

json LoadSceneCmd(Driver&, const json& cmd) {
  std::string scene = String(cmd, "name");
  // Checked up front because the switcher call below reports nothing back here. The "scene"
  // command tells whether the switch is still going on.
  if (!engine::SceneManager::IsRegistered(scene)) throw BadArgument{"unknown scene"};
  SceneSwitcher::LoadScene(scene);
  return {};
}

json LogCmd(Driver&, const json&) {
  return {{"lines", engine::TakeLogLines()}};
}

json Sounds(Driver&, const json&) {
  json list = json::array();
  for (auto& cue : engine::Mixer::TakePlayed())
    list.push_back({{"clip", cue.clip}, {"channel", cue.channel}, {"muted", cue.muted}});
  return {{"sounds", list}};
}

json Alerts(Driver&, const json&) {
  json list = json::array();
  for (auto& a : engine::NativeAlerts::Take())
    list.push_back(
        {{"title", a.title}, {"message", a.message}, {"buttons", a.buttons}, {"tag", a.tag}});
  return {{"alerts", list}};
}

json Link(Driver&, const json& cmd) {
  std::string url = String(cmd, "url");
  // The size is in bytes, so a link with many non-ASCII letters reaches the limit with fewer
  // characters.
  if (url.size() > engine::DeepLinks::kMaxLinkBytes) throw BadArgument{"link longer than 2 KiB"};
  engine::DeepLinks::Deliver(url);
  return {};
}

json Events(Driver&, const json&) {
  json list = json::array();
  for (auto& e : engine::Analytics::TakeRecorded()) {
    json params = json::object();
    for (auto& [k, v] : e.params) params[k] = v;
    list.push_back({{"name", e.name}, {"params", params}});
  }
  return {{"events", list}};
}

json Opened(Driver&, const json&) {
  return {{"urls", engine::Application::TakeOpenedUrls()}};
}

json Screenshot(Driver& d, const json& cmd) {
  std::string path = String(cmd, "path");
  // The backend pointer can be null, when none could be made for this run.
  if (!d.backend()) throw BadArgument{"no renderer in this run"};
  // A headless run has no render hook, so its frames draw nothing; without this call there would
  // be no current picture to write.
  d.backend()->Render();
  if (!d.backend()->Screenshot(path)) throw BadArgument{"could not write the screenshot"};
  return {{"path", path}};
}

json Quit(Driver& d, const json&) {
  // Only sets a flag: the reply to this command is still written before Run's loop ends.
  d.RequestQuit();
  return {};
}

}  // namespace

// The order is the README's.
const std::vector<Driver::Command>& Driver::Commands() {
  // Built once, on first use. Handle takes the first entry with a matching name, so a second entry
  // with the same name would never run.
  static const std::vector<Command> commands = {
      {"step", StepCmd},
      {"wait", Wait},
      {"scene", SceneCmd},
      {"find", Find},
      {"objects", Objects},
      {"pointer", Pointer},
      {"tap", Tap},
      {"drag", Drag},
      {"key", KeyCmd},
      {"text", TextCmd},
      {"accel", Accel},
      {"clock", ClockCmd},
      {"prefs", PrefsCmd},
      {"set_pref", SetPref},
      {"play", Play},
      {"load_scene", LoadSceneCmd},
      {"link", Link},
      {"log", LogCmd},
      {"events", Events},
      {"sounds", Sounds},
      {"alerts", Alerts},
      {"opened", Opened},
      {"screenshot", Screenshot},
      {"profiles", Profiles},
      {"profile", ProfileCmd},
      {"facts", Facts},
      {"fact_set", FactSetCmd},
      {"quit", Quit},
  };
  return commands;
}

int Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  // The flag is tested before reading, so after a quit the driver does not block waiting for
  // another line.
  while (!quit_ && std::getline(in, line)) {
    // Blank lines get no reply, so a script that pairs replies with commands must not count them.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // An indent of -1 keeps the reply on one line, which the protocol depends on. Invalid UTF-8,
    // from an object name for example, is replaced instead of making dump throw outside
    // HandleLine's try block.
    out << HandleLine(line).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // A script usually waits for the reply before it sends more; text left in the buffer would
    // leave both sides waiting.
    out.flush();
    // The game can ask to quit by itself during a command; the loop then ends as it does after
    // "quit".
    if (engine::Application::QuitRequested()) quit_ = true;
  }
  // Failed commands do not change the exit code; they show only in their replies.
  return 0;
}

json Driver::HandleLine(const std::string& line) {
  // With exceptions turned off, bad JSON gives a discarded value, which the next line tests for.
  json cmd = json::parse(line, nullptr, false);
  if (cmd.is_discarded()) return Error("malformed JSON");
  if (!cmd.is_object()) return Error("a command is a JSON object");
  if (!cmd.contains("cmd") || !cmd["cmd"].is_string()) return Error("missing \"cmd\"");
  try {
    json reply = Handle(cmd);
    // A command that returns {} yields a JSON null, and this assignment turns it into an object,
    // so the reply is then just {"ok": true}.
    reply["ok"] = true;
    return reply;
  } catch (const BadArgument& e) {
    return Error(e.message);
  } catch (const std::exception& e) {
    return Error(std::string("command failed: ") + e.what());
  }
}

void Driver::Step(int frames) {
  // A quit request ends the stepping early, so fewer frames than asked may run; the frame number
  // in FrameReply shows how far it got. Each frame lasts the same fixed time however long it
  // really took.
  for (int i = 0; i < frames && !engine::Application::QuitRequested(); ++i)
    engine::Engine::Frame(fixedDt_);
}

json Driver::FrameReply() const {
  return {{"frame", engine::Time::frameCount()}, {"time", engine::Time::time()}};
}

json Driver::Handle(const json& cmd) {
  // Relies on HandleLine having checked that "cmd" is present and a string.
  const std::string name = cmd["cmd"].get<std::string>();
  for (const Command& c : Commands())
    if (c.name == name) return c.run(*this, cmd);
  throw BadArgument{"unknown command \"" + name + "\""};
}

}  // namespace app
