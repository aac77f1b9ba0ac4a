#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Native alert dialogs. The window backend shows them as message boxes; every alert is also kept
// for the driver's "alerts". The result callback gets the index of the button pressed.
struct NativeAlerts {
  struct Shown {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int tag;
  };
  using Presenter = std::function<int(const Shown&)>;  // blocks; returns the button index or -1

  static void Show(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, int tag,
                   std::function<void(int tag, int clickedIndex)> onResult = nullptr);
  static std::vector<Shown> Take();
  // The backend's way of showing one; none headless (the alert is only recorded).
  static inline Presenter presenter;
};

}  // namespace engine
