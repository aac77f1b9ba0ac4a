#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class AudioSource;
}

// The game's one audio component: a looping music channel and an effects channel whose one-shots
// overlap. Created on first use from the "SoundManager" template; survives scene loads.
class SoundManager : public engine::Component {
  ENGINE_COMPONENT(SoundManager)
 public:
  engine::AudioClipPtr menuBackgroundClip;
  std::vector<engine::AudioClipPtr> gameBackgroundClips;
  engine::AudioClipPtr buttonTapClip, coinBonusClip, receiveMedalClip, selectPuzzleClip,
      pickUpPieceClip, returnPieceClip, placePieceClip, puzzleCompleteClip, shuffleClip,
      spinPieceClip, notSnappingPieceClip;
  // The right piece dropped on its slot while still turned.
  engine::AudioClipPtr turnHintClip;

  static engine::Ref<SoundManager>& sharedInstance() {
    return engine::World::Current().Get<Shared>().sharedInstance;
  }
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> effectSource;

  static void PlayButtonPressSound();
  static void PlayCoinBonusSound();
  static void PlayReceiveMedalSound();
  static void PlaySelectPuzzleSound();
  static void PlayPickUpPieceSound();
  static void PlayReturnPieceSound();
  static void PlayPlacePieceSound();
  static void PlayPuzzleCompleteSound();
  static void PlayShufflePiecesSound();
  // `volume` scales the effects' level (the tap hint's hand turns pieces more softly).
  static void PlaySpinPieceSound(float volume = 1);
  static void PlayPieceSnappingWrongPositionSound();
  static void PlayTurnHintSound();
  // Something locked was tapped: the wrong-drop sound, softly.
  static void PlayLockedSound();
  static constexpr float kLockedVolume = 0.45f;
  static void PlayMenuBackgroundMusic();
  static void PlayGameBackgroundMusic();
  static void MuteSound(bool mute);
  static void MuteMusic(bool mute);
  // The read-aloud voice on or off (the settings' voice switch calls it, next to the other two).
  static void MuteVoice(bool mute);
  // The grown-up's three volumes from the saved settings; the mute switches still win.
  static void ApplyVolumes();
  static constexpr float kMusicVolume = 0.5f;  // music at full volume sits under the effects

  static void CheckToInitialize();
  void SetupAudioSources();
  void PlayBackgroundMusic(const engine::AudioClipPtr& clip);
  // Plays a one-shot; the clip's length in seconds (0 for a missing clip).
  float PlayEffect(const engine::AudioClipPtr& clip, float volumeScale = 1);

  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Effect(engine::AudioClipPtr SoundManager::*clip, float volumeScale = 1);
  struct Shared {
    engine::Ref<SoundManager> sharedInstance;
  };
};
