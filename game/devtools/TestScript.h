#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The test scene's native alert buttons; every result is logged with its tag.
class TestScript : public engine::Component {
  ENGINE_COMPONENT(TestScript)
 public:
  std::vector<engine::Ref<engine::GameObject>> iOSObjects;  // hidden on other platforms

  void ShowIosAlert();
  void ShowAndroidTwoButtonAlert();
  void ShowAndroidThreeButtonAlert();
  void ShowAndroidListAlert();
  static void OnAlertResult(int tag, int clickedIndex);

 protected:
  void Awake() override;
};
