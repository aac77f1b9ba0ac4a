/*
 * Keeps a mixer and a bounded record of played cues for each world, and implements the mixer that
 * needs no device. That one follows its voices by the unscaled clock. When capturing, Play, Stop
 * and SetVolume first render up to now with the voices and levels as they were, and only then make
 * their change, so it lands at its own moment in the output.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iterator>
#include <limits>

#include "engine/audio/OggLength.h"
#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The world's sound output. A world's audio sources go with its scenes, before this.
struct Slot {
  std::unique_ptr<Mixer> mixer = std::make_unique<HeadlessMixer>();
};
std::unique_ptr<Mixer>& CurrentSlot() {
  return World::Current().Get<Slot>().mixer;
}

// What this world played, for the driver. A deque: once the record is full, each new cue drops
// the oldest without moving the rest.
struct Played_ {
  std::deque<Mixer::PlayedCue> cues;
};
std::deque<Mixer::PlayedCue>& Played() {
  return World::Current().Get<Played_>().cues;
}
// The driver may never ask; keep the record from growing without bound.
constexpr size_t kMaxRecordedCues = 2000;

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
  if (cues.size() >= kMaxRecordedCues) cues.pop_front();
  cues.push_back(std::move(cue));
}

std::vector<Mixer::PlayedCue> Mixer::TakePlayed() {
  auto& cues = Played();
  std::vector<PlayedCue> out(std::make_move_iterator(cues.begin()),
                             std::make_move_iterator(cues.end()));
  cues.clear();
  return out;
}

std::string Mixer::ClipNameFor(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

std::shared_ptr<AudioClip> Mixer::NewClipFor(const std::string& path, ClipKind kind) {
  // With an error code, a path that cannot be queried counts as no file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log("Audio: no file \"" + path + "\"");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = ClipNameFor(path);
  clip->kind = kind;
  return clip;
}

// Decoded samples of a clip, for a capturing mixer.
struct HeadlessMixer::Pcm {
  int rate = 0;
  int channels = 1;
  std::vector<int16_t> samples;
};

AudioClipPtr HeadlessMixer::Load(const std::string& path, ClipKind kind) {
  auto clip = NewClipFor(path, kind);
  if (!clip) return nullptr;
  // A WAV that ReadWavSamples turns down, such as a 24-bit one, still gets its length from the
  // header below, but has no samples to mix.
  if (auto wav = capture_ ? ReadWavSamples(std::filesystem::path(path)) : std::nullopt) {
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = wav->info.sampleRate;
    pcm->channels = wav->info.channels;
    pcm->samples = std::move(wav->samples);
    int loudest = 0;
    // Widened to int because the magnitude of -32768 does not fit in 16 bits; that sample gives a
    // peak of exactly 1.
    for (int16_t s : pcm->samples) loudest = std::max(loudest, std::abs(int(s)));
    clip->length = wav->info.seconds;
    clip->peak = static_cast<float>(loudest) / 32768.0f;
    clip->native = std::move(pcm);
  } else if (auto info = ReadWavInfo(std::filesystem::path(path)))
    clip->length = info->seconds;
  else if (auto seconds = ReadOggSeconds(path))
    clip->length = *seconds;  // installed music is Ogg Vorbis, voices Ogg Opus
  else
    Log("Audio: \"" + path + "\" is neither WAV nor Ogg Vorbis/Opus; its length is unknown");
  return clip;
}

bool HeadlessMixer::FinishedBy(const Voice& v, double t) const {
  // A clip whose length stayed 0 because it is unknown finishes at once unless it loops.
  return !v.loop && t - v.startedAt >= v.length;
}

bool HeadlessMixer::Finished(const Voice& v) const {
  return FinishedBy(v, Time::unscaledTime());
}

int HeadlessMixer::Play(const AudioClip& clip, float volume, bool loop, bool muted) {
  RenderUntil(Time::unscaledTime());
  // Without capture RenderUntil returns at once, so ended voices are cleared out here.
  std::erase_if(voices_, [this](const auto& entry) { return Finished(entry.second); });
  int id = nextVoice_;
  // Wraps to 0 after the largest int, because a negative id would mean that nothing was started.
  nextVoice_ = nextVoice_ == std::numeric_limits<int>::max() ? 0 : nextVoice_ + 1;
  // When capturing, native is taken to be null or a Pcm, as this class's Load leaves it. The voice
  // shares ownership, so the samples last as long as it does.
  voices_[id] =
      Voice{Time::unscaledTime(), clip.length, loop, MixVoice{clip.kind, volume, clip.peak, muted},
            capture_ ? std::static_pointer_cast<const Pcm>(clip.native) : nullptr};
  return id;
}

void HeadlessMixer::Stop(int voice) {
  RenderUntil(Time::unscaledTime());
  voices_.erase(voice);
}

void HeadlessMixer::SetVolume(int voice, float volume, bool muted) {
  RenderUntil(Time::unscaledTime());
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.mix.volume = volume;
    it->second.mix.muted = muted;
  }
}

std::vector<float> HeadlessMixer::TakeOutput() {
  RenderUntil(Time::unscaledTime());
  std::vector<float> out;
  out.swap(output_);
  return out;
}

void HeadlessMixer::RenderUntil(double t) {
  if (!capture_) return;
  if (voices_.empty() || t < renderedUntil_) {
    // Silence between sounds is not kept; a world that starts its clock again starts here too.
    renderedUntil_ = t;
    return;
  }
  while (renderedUntil_ < t) {
    // One stretch: up to the next natural end of a sounding voice, when the levels change.
    double end = t;
    // Ends already passed are left out, so end stays later than renderedUntil_ and the loop moves
    // on. Voices ending at 1.0 and 2.5, rendered from 0 to 3, give the stretches 0 to 1.0, 1.0 to
    // 2.5 and a silent 2.5 to 3.
    for (const auto& [id, v] : voices_)
      if (!v.loop && v.startedAt + v.length > renderedUntil_)
        end = std::min(end, v.startedAt + static_cast<double>(v.length));
    std::vector<const Voice*> sounding;
    std::vector<MixVoice> mix;
    for (const auto& [id, v] : voices_)
      if (!FinishedBy(v, renderedUntil_)) {
        sounding.push_back(&v);
        mix.push_back(v.mix);
      }
    std::vector<float> gains = MixGains(mix);
    // Frame numbers come from absolute time, so the last bound of one stretch is the first of the
    // next and no frame is doubled or dropped at the join.
    auto first = static_cast<long long>(renderedUntil_ * kOutputRate);
    auto last = static_cast<long long>(end * kOutputRate);
    for (long long frame = first; frame < last; ++frame) {
      double at = static_cast<double>(frame) / kOutputRate;
      float left = 0, right = 0;
      for (size_t i = 0; i < sounding.size(); ++i) {
        const Pcm* pcm = sounding[i]->pcm.get();
        if (!pcm || pcm->rate <= 0 || pcm->samples.empty()) continue;
        size_t frames = pcm->samples.size() / static_cast<size_t>(pcm->channels);
        // Picks a source frame by time, without interpolation: 0.5 seconds into a 22050 Hz clip is
        // frame 11025.
        auto index = static_cast<long long>((at - sounding[i]->startedAt) * pcm->rate);
        if (index < 0 || frames == 0) continue;
        if (sounding[i]->loop) index %= static_cast<long long>(frames);
        if (index >= static_cast<long long>(frames)) continue;
        const int16_t* f = &pcm->samples[static_cast<size_t>(index) * pcm->channels];
        float l = f[0] / 32768.0f, r = pcm->channels > 1 ? f[1] / 32768.0f : l;
        left += l * gains[i];
        right += r * gains[i];
      }
      output_.push_back(left);
      output_.push_back(right);
    }
    renderedUntil_ = end;
    // Ended voices go now, so the next stretch's gains are worked out without them: music ducked
    // under a voice comes back up when the words end.
    std::erase_if(voices_, [&](const auto& entry) { return FinishedBy(entry.second, end); });
  }
}

bool HeadlessMixer::IsPlaying(int voice) const {
  // The clock is checked as well as the map, because an ended voice stays in the map until a later
  // call clears it out.
  auto it = voices_.find(voice);
  return it != voices_.end() && !Finished(it->second);
}

}  // namespace engine
