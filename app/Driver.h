#pragma once
#include <istream>
#include <ostream>
#include <string>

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

 private:
  nlohmann::json Handle(const nlohmann::json& cmd);
  void Step(int frames);
  nlohmann::json FrameReply() const;

  engine::Backend* backend_;
  float fixedDt_;
  bool quit_ = false;
};

}  // namespace app
