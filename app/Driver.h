#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Backend;
class GameObject;
}  // namespace engine

namespace app {

// The automation driver: one JSON command per line in, one JSON reply per line out.
class Driver {
 public:
  Driver(engine::Backend* backend, float fixedDt) : backend_(backend), fixedDt_(fixedDt) {}

  // Reads commands until "quit" or the end of input; returns the exit code.
  int Run(std::istream& in, std::ostream& out);
  // One command line; the reply object. Never throws.
  nlohmann::json HandleLine(const std::string& line);
  bool quitRequested() const { return quit_; }

  // A command: its name and the function that checks its arguments and runs it. A new command is
  // one such function and one line in Commands(); bad arguments throw and become an error reply.
  struct Command {
    std::string_view name;
    nlohmann::json (*run)(Driver& driver, const nlohmann::json& cmd);
  };
  static const std::vector<Command>& Commands();

  // What the commands use.
  void Step(int frames);
  nlohmann::json FrameReply() const;
  float fixedDt() const { return fixedDt_; }
  engine::Backend* backend() const { return backend_; }
  void RequestQuit() { quit_ = true; }

 private:
  nlohmann::json Handle(const nlohmann::json& cmd);

  engine::Backend* backend_;
  float fixedDt_;
  bool quit_ = false;
};

}  // namespace app
