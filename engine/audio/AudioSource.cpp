/*
 * Plays a clip through the current mixer and keeps the id of the voice it started, so later calls
 * can stop it, change its level or ask whether it still sounds. One-shots go to the same mixer,
 * but their id is dropped. Volume is a plain field, so Update compares it with the last value sent
 * and passes on a difference.
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::~AudioSource() {
  Stop();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  if (voice_ >= 0) Mixer::Current().SetVolume(voice_, volume, mute_);
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log("AudioSource on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
        "\" is inactive; \"" + clip->name + "\" not played");
    return;
  }
  // The old voice has to end first: overwriting voice_ would leave a looping one sounding with no
  // id to stop it by.
  Stop();
  voice_ = Mixer::Current().Play(*clip, volume, loop, mute_);
  appliedVolume_ = volume;
  startedAt_ = Time::unscaledTime();
  Mixer::Record({clip->name, channelName, mute_, volume});
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  Mixer::Current().Stop(voice_);
  voice_ = -1;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  Mixer::Current().Play(*oneShot, volume * volumeScale, false, mute_);
  Mixer::Record({oneShot->name, channelName, mute_, volume * volumeScale});
}

bool AudioSource::isPlaying() const {
  return voice_ >= 0 && Mixer::Current().IsPlaying(voice_);
}

void AudioSource::DescribeFields(nlohmann::json& out) const {
  out["clip"] = clip ? clip->name : "";
  out["channel"] = channelName;
  bool playing = isPlaying();
  out["playing"] = playing;
  // Unscaled seconds since Play, so a looping clip counts on past its length.
  out["time"] = playing ? Time::unscaledTime() - startedAt_ : 0.0;
  out["mute"] = mute_;
  out["loop"] = loop;
  out["volume"] = volume;
}

void AudioSource::Awake() {
  appliedVolume_ = volume;
}

// Playing on awake waits for Start, so fields set right after AddComponent count.
void AudioSource::OnEnable() {
  // Does nothing until Start has run, so a first enable followed by Start plays the clip once.
  if (started_ && playOnAwake) Play();
}

void AudioSource::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (voice_ >= 0 && volume != appliedVolume_) {
    appliedVolume_ = volume;
    Mixer::Current().SetVolume(voice_, volume, mute_);
  }
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
