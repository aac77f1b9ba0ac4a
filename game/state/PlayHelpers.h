#pragma once
#include <cstdint>

// The grown-ups' play helpers: ways to play besides dragging, calmer motion and separate volumes.
// All of them are off (or full) until a grown-up changes them, so the game plays as it always did.
namespace QV {

struct PlayHelpers {
  static constexpr const char* kTapToPlaceKey = "TapToPlaceKey";
  static constexpr const char* kOneSwitchKey = "OneSwitchKey";
  static constexpr const char* kScanTenthsKey = "ScanTenthsKey";  // tenths of a second per step
  static constexpr const char* kCalmMotionKey = "CalmMotionKey";
  static constexpr const char* kMusicVolumeKey = "MusicVolumeKey";  // percent
  static constexpr const char* kEffectsVolumeKey = "EffectsVolumeKey";
  static constexpr const char* kVoiceVolumeKey = "VoiceVolumeKey";

  static constexpr int32_t kDefaultScanTenths = 15;
  static constexpr int32_t kMinScanTenths = 10;
  static constexpr int32_t kMaxScanTenths = 40;
  // The scan times a grown-up can choose from, in tenths of a second.
  static constexpr int32_t kScanChoices[] = {10, 15, 20, 30, 40};

  // A tap picks a piece and a tap on a sum puts it there.
  static bool TapToPlace();
  static void SetTapToPlace(bool on);
  // The focus moves on by itself and any key or tap selects.
  static bool OneSwitch();
  static void SetOneSwitch(bool on);
  // Seconds per scanning step (1 to 4), whether scanning is on or not.
  static float ScanSeconds();
  static int32_t ScanTenths();
  static void SetScanTenths(int32_t tenths);
  // Seconds per step while scanning is on, else 0.
  static float ScanInterval();
  // No shaking, bursts or pulsing; panels fade.
  static bool CalmMotion();
  static void SetCalmMotion(bool on);

  enum class Channel { kMusic, kEffects, kVoice };
  // 0..100; 100 until set. A muted switch still wins over any volume.
  static int32_t Volume(Channel channel);
  static void SetVolume(Channel channel, int32_t percent);
};

}  // namespace QV
