#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/state/GameTypes.h"

namespace engine {
class AudioSource;
}

// Reads numbers and sums aloud for children who cannot read yet, by joining short voice clips
// ("8", "plus", "8", "is", "16") on a voice channel of its own. A new phrase stops the one still
// speaking; clips are played one after another from Update, so speaking never holds up a frame.
// Only one voice speaks at a time: while the tutorial's character talks, a phrase waits.
// It lives on the sound manager's object and follows its sound mute; the voice switch turns it
// off altogether.
class ReadAloud : public engine::Component {
  ENGINE_COMPONENT(ReadAloud)
 public:
  static constexpr float kGapSeconds = 0.04f;  // between two words of a phrase
  static constexpr float kVolume = 1.0f;

  engine::Ref<engine::AudioSource> voiceSource;

  // "eight"
  static void SayNumber(int n);
  // "eight plus eight"
  static void SaySum(int element1, QV::GameMode mode, int element2);
  // "eight plus eight is sixteen"
  static void SayFact(int element1, QV::GameMode mode, int element2, int result);
  // Any clips of the voice tables by id, in the game's language ("tutorial_1" and so on).
  static void SayWords(const std::vector<std::string>& words);
  static void Stop();
  // The tutorial's character starts a line through `speaker`: the phrase being read stops, and
  // one asked for while the line lasts waits for its end.
  static void GiveWayTo(engine::AudioSource* speaker);
  // Off: nothing is read aloud (the saved voice switch).
  static void SetVoiceOn(bool on);
  static bool IsVoiceOn();
  // Follows the sound mute: a muted voice keeps its timing but is silent.
  static void Mute(bool mute);
  // The grown-up's voice volume, 0..1 (of kVolume).
  static void SetVolume(float share);

  // The clip words of a phrase; "" for a mode without a word.
  static std::vector<std::string> SumWords(int element1, QV::GameMode mode, int element2);
  static std::string OperationWord(QV::GameMode mode);
  // The voice folder of a language of the terms table ("English" -> "en"); English for one the
  // voices do not cover.
  static std::string VoiceCode(std::string_view language);
  // "Voices/en/en_8".
  static std::string ClipPath(const std::string& code, const std::string& word);

  // What is still to be spoken (for the driver and tests).
  size_t Pending() const { return queue_.size(); }
  void DescribeFields(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static ReadAloud* Instance();
  void Say(const std::vector<std::string>& words);
  void PlayNext();
  bool GivingWay() const;

  std::deque<engine::AudioClipPtr> queue_;
  double nextAt_ = 0;                         // unscaled time the next word may start
  engine::Ref<engine::AudioSource> speaker_;  // the other voice while it talks
};
