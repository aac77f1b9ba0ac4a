/*
 * Shows sample native alerts with two or three buttons and logs which one was picked. Each Show
 * method passes its own tag, 10 to 13, and they share one result callback, so the tag in the log
 * tells the alerts apart.
 */
#include "game/devtools/TestScript.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/NativeAlerts.h"

void TestScript::Awake() {
  // On iOS nothing is touched: the objects keep the active state they already have.
  if (engine::Application::platform() != "iOS")
    for (auto* o : engine::Alive(iOSObjects)) o->SetActive(false);
}

// Being static, it needs no TestScript, so a result can still be logged after the component is
// gone.
void TestScript::OnAlertResult(int tag, int clickedIndex) {
  engine::Log("AlertView callback tag= " + std::to_string(tag) +
              " clickedIndex= " + std::to_string(clickedIndex));
}

void TestScript::ShowIosAlert() {
  engine::NativeAlerts::Show("iOS Alert", "Custom Alert Message",
                             {"Cancel", "Button 1", "Button 2"}, 10, OnAlertResult);
}

void TestScript::ShowAndroidTwoButtonAlert() {
  engine::NativeAlerts::Show("Android +ve -ve Alert", "Custom Alert Message",
                             {"Negative", "Positive"}, 11, OnAlertResult);
}

void TestScript::ShowAndroidThreeButtonAlert() {
  engine::NativeAlerts::Show("Android +ve -ve neutral Alert", "Custom Alert Message",
                             {"Negative", "Positive", "Neutral"}, 12, OnAlertResult);
}

void TestScript::ShowAndroidListAlert() {
  engine::NativeAlerts::Show("Android custom buttons title", "",
                             {"Button 1", "Button 2", "Button 3"}, 13, OnAlertResult);
}
