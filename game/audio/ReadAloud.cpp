/*
 * Turns numbers and sums into lists of clip words and plays the clips one after another. The
 * static calls build the words and reach the registered component through Instance; Say loads the
 * clips into a queue, and PlayNext takes them one at a time, first from Say and then from Update.
 * The registered component, the on/off switch and the last logged language are kept per world in
 * Reader, so the switch can be set before a component exists.
 */
#include "game/audio/ReadAloud.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/localization/Localization.h"
#include "game/audio/AudioObject.h"
#include "game/audio/NativeExtensions.h"

namespace {

// The world's one reader and its switch.
struct Reader {
  engine::Ref<ReadAloud> instance;
  bool on = true;
  std::string loggedLanguage;  // the last one logged as having no voice
};
Reader& TheVoice() {
  return engine::World::Current().Get<Reader>();
}

}  // namespace

void ReadAloud::Awake() {
  if (engine::Ref<ReadAloud>& one = TheVoice().instance; !one) one = this;
  if (!voiceSource) {
    voiceSource = NativeExtensions::AddAudioSource(gameObject(), nullptr, kVolume, false);
    voiceSource->channelName = "voice";
  }
}

void ReadAloud::OnDestroy() {
  // Only the registered component clears the entry, so destroying another one does not silence the
  // voice.
  if (engine::Ref<ReadAloud>& one = TheVoice().instance; one.Get() == this) one.Reset();
}

ReadAloud* ReadAloud::Instance() {
  // The voice lives on the sound object; with no voice yet, the object is not made yet either.
  engine::Ref<ReadAloud>& one = TheVoice().instance;
  if (!one) audio::MakeAudioObject();
  return one.Get();
}

std::string ReadAloud::OperationWord(QV::GameMode mode) {
  switch (mode) {
    case QV::GameMode::kAddition:
      return "plus";
    case QV::GameMode::kSubtraction:
      return "minus";
    case QV::GameMode::kMultiplication:
      return "times";
    case QV::GameMode::kDivision:
      return "divided";
  }
  return "";
}

std::vector<std::string> ReadAloud::SumWords(int element1, QV::GameMode mode, int element2) {
  std::vector<std::string> words{std::to_string(element1)};
  // A mode without a word leaves just the two numbers; 8, kAddition, 8 gives "8", "plus", "8".
  if (std::string op = OperationWord(mode); !op.empty()) words.push_back(op);
  words.push_back(std::to_string(element2));
  return words;
}

std::string ReadAloud::VoiceCode(std::string_view language) {
  struct Voice {
    std::string_view language, code;
  };
  static constexpr Voice kVoices[] = {{"English", "en"},
                                      {"Español", "es"},
                                      {"Français", "fr"},
                                      {"Deutsch", "de"},
                                      {"Português", "pt"}};
  for (const Voice& v : kVoices)
    if (v.language == language) return std::string(v.code);
  // Remembering the last language logged keeps a call for each phrase from repeating the same line
  // in the log.
  std::string& logged = TheVoice().loggedLanguage;
  if (logged != language) {
    logged = language;
    engine::Log("ReadAloud: no voice for \"" + std::string(language) + "\"; English is used");
  }
  return "en";
}

std::string ReadAloud::ClipPath(const std::string& code, const std::string& word) {
  return "Voices/" + code + "/" + code + "_" + word;
}

void ReadAloud::SayWords(const std::vector<std::string>& words) {
  if (ReadAloud* r = Instance()) r->Say(words);
}

void ReadAloud::SayNumber(int n) {
  SayWords({std::to_string(n)});
}

void ReadAloud::SaySum(int element1, QV::GameMode mode, int element2) {
  SayWords(SumWords(element1, mode, element2));
}

void ReadAloud::SayFact(int element1, QV::GameMode mode, int element2, int result) {
  std::vector<std::string> words = SumWords(element1, mode, element2);
  words.push_back("is");
  words.push_back(std::to_string(result));
  SayWords(words);
}

void ReadAloud::Stop() {
  // Reads the registered component directly, because Instance would create the sound object just
  // to silence it.
  if (ReadAloud* r = TheVoice().instance.Get()) {
    r->queue_.clear();
    if (r->voiceSource) r->voiceSource->Stop();
  }
}

void ReadAloud::GiveWayTo(engine::AudioSource* speaker) {
  // Instance is used here so that the speaker is remembered even if nothing has been read aloud
  // yet.
  if (ReadAloud* r = Instance()) {
    Stop();
    r->speaker_ = speaker;
  }
}

bool ReadAloud::GivingWay() const {
  // A speaker that has finished needs no clearing: once it stops playing, this turns false by
  // itself.
  const engine::AudioSource* speaker = speaker_.Get();
  return speaker && speaker->isPlaying();
}

void ReadAloud::SetVoiceOn(bool on) {
  TheVoice().on = on;
  if (!on) Stop();
}

bool ReadAloud::IsVoiceOn() {
  return TheVoice().on;
}

void ReadAloud::Mute(bool mute) {
  if (ReadAloud* r = TheVoice().instance.Get(); r && r->voiceSource) r->voiceSource->SetMute(mute);
}

void ReadAloud::SetVolume(float share) {
  if (ReadAloud* r = TheVoice().instance.Get(); r && r->voiceSource)
    r->voiceSource->volume = kVolume * share;
}

void ReadAloud::Say(const std::vector<std::string>& words) {
  if (!TheVoice().on) return;
  // Clears the words left from the previous phrase, which would otherwise be spoken ahead of the
  // new ones.
  Stop();
  std::string code = VoiceCode(engine::Localization::CurrentLanguage());
  // A missing clip is left out (the resource loader logs it once); the rest is still spoken.
  for (const std::string& w : words)
    if (auto clip = engine::Resources::LoadClip(ClipPath(code, w), engine::ClipKind::kVoice))
      queue_.push_back(clip);
  // Zero lets Update start the first word as soon as the other speaker ends, instead of waiting
  // out the previous phrase's time.
  nextAt_ = 0;
  if (!GivingWay()) PlayNext();  // the first word starts in this very frame
}

void ReadAloud::PlayNext() {
  if (queue_.empty() || !voiceSource) return;
  voiceSource->clip = queue_.front();
  queue_.pop_front();
  voiceSource->Play();
  // A 0.5 s clip started at 10 s lets the next word start at 10.54 s. The clip is not null here,
  // since Say queues only clips that loaded.
  nextAt_ = engine::Time::unscaledTime() + voiceSource->clip->length + kGapSeconds;
}

void ReadAloud::Update() {
  if (!queue_.empty() && engine::Time::unscaledTime() >= nextAt_ && !GivingWay()) PlayNext();
}

void ReadAloud::DescribeFields(nlohmann::json& out) const {
  out["voiceOn"] = TheVoice().on;
  // The word being spoken is not counted, as PlayNext has already taken it off the queue.
  out["pending"] = queue_.size();
  out["muted"] = voiceSource && voiceSource->mute();
}
