#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace app {

// An object as the driver reports it (see the driver's documentation).
nlohmann::json ObjectToJson(engine::GameObject& object);
bool HasComponent(const engine::GameObject& object, std::string_view typeName);

}  // namespace app
