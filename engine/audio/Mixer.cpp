#include "engine/audio/Mixer.h"

#include <filesystem>
#include <limits>

#include "engine/audio/OggLength.h"
#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Never freed: audio sources destroyed during static teardown still reach a mixer.
std::unique_ptr<Mixer>& CurrentSlot() {
  static auto* slot = new std::unique_ptr<Mixer>(std::make_unique<HeadlessMixer>());
  return *slot;
}

std::vector<Mixer::PlayedCue>& Played() {
  static std::vector<Mixer::PlayedCue> cues;
  return cues;
}
// The driver may never ask; keep the record from growing without bound.
constexpr size_t kMaxRecordedCues = 2000;
// Sounds played in one world are not heard in the next.
[[maybe_unused]] const bool kClearedWithWorlds = RegisterWorldReset([] { Played().clear(); });

}  // namespace

Mixer& Mixer::Current() {
  return *CurrentSlot();
}

void Mixer::Use(std::unique_ptr<Mixer> mixer) {
  auto& slot = CurrentSlot();
  slot.reset();  // the old device closes before a new one opens
  slot = mixer ? std::move(mixer) : std::make_unique<HeadlessMixer>();
}

void Mixer::Record(PlayedCue cue) {
  auto& cues = Played();
  if (cues.size() >= kMaxRecordedCues) cues.erase(cues.begin());
  cues.push_back(std::move(cue));
}

std::vector<Mixer::PlayedCue> Mixer::TakePlayed() {
  std::vector<PlayedCue> out;
  out.swap(Played());
  return out;
}

std::string Mixer::ClipNameFor(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

std::shared_ptr<AudioClip> Mixer::NewClipFor(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log("Audio: no file \"" + path + "\"");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = ClipNameFor(path);
  return clip;
}

AudioClipPtr HeadlessMixer::Load(const std::string& path) {
  auto clip = NewClipFor(path);
  if (!clip) return nullptr;
  if (auto info = ReadWavInfo(std::filesystem::path(path)))
    clip->length = info->seconds;
  else if (auto seconds = ReadOggSeconds(path))
    clip->length = *seconds;  // installed music is Ogg Vorbis, voices Ogg Opus
  else
    Log("Audio: \"" + path + "\" is neither WAV nor Ogg Vorbis/Opus; its length is unknown");
  return clip;
}

bool HeadlessMixer::Finished(const Voice& v) const {
  return !v.loop && Time::unscaledTime - v.startedAt >= v.length;
}

int HeadlessMixer::Play(const AudioClip& clip, float, bool loop, bool) {
  std::erase_if(voices_, [this](const auto& entry) { return Finished(entry.second); });
  int id = nextVoice_;
  nextVoice_ = nextVoice_ == std::numeric_limits<int>::max() ? 0 : nextVoice_ + 1;
  voices_[id] = Voice{Time::unscaledTime, clip.length, loop};
  return id;
}

void HeadlessMixer::Stop(int voice) {
  voices_.erase(voice);
}

void HeadlessMixer::SetVolume(int, float, bool) {}

bool HeadlessMixer::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !Finished(it->second);
}

}  // namespace engine
