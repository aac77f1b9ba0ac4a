#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Alert dialogs. The game's presenter shows them without holding the frame; every alert is also
// kept for the driver's "alerts". The result callback gets the tag and the index of the button
// pressed, later, when it is pressed.
struct NativeAlerts {
  struct Shown {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int tag;
  };
  // Shows the alert and returns at once; calls `answer` once with the button index, or -1 when the
  // alert went without a button.
  using Presenter = std::function<void(const Shown&, std::function<void(int)> answer)>;

  static void Show(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, int tag,
                   std::function<void(int tag, int clickedIndex)> onResult = nullptr);
  static std::vector<Shown> Take();
  // The way of showing one in this world; without it the alert is only recorded.
  static Presenter& presenter();
};

}  // namespace engine
