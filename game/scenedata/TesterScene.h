#pragma once

namespace engine {
class GameObject;
}

namespace scenedata {

constexpr const char* kTestScene = "TestScene";

// The hidden tester menu on a scene object: the tap sequence (top left twice, top right twice,
// bottom right, bottom left) and the password actions, their passwords from the tester settings.
void AddTesterMenu(engine::GameObject* host);
// The "PasswordCanvas" template and the test scene.
void RegisterTesterScene();

}  // namespace scenedata
