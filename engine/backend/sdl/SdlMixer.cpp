#include "engine/backend/sdl/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// What a clip holds for this backend: a decoded chunk or a stream opened on its file.
struct SdlClipData {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  SdlClipData() = default;
  SdlClipData(const SdlClipData&) = delete;
  SdlClipData& operator=(const SdlClipData&) = delete;
  ~SdlClipData() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
};

const SdlClipData* DataOf(const AudioClip& clip) {
  return static_cast<const SdlClipData*>(clip.native.get());
}

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (!OpenDevice()) {
    Log(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixer> mixer(new SdlMixer());
  mixer->awake_ = true;
  mixer->quietSince_ = Time::unscaledTime();
  mixer->channelVoice_.fill(-1);
  Uint16 format = 0;
  if (Mix_QuerySpec(&mixer->frequency_, &format, &mixer->channelsOut_) != 0)
    mixer->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  return mixer;
}

SdlMixer::~SdlMixer() {
  if (awake_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
  }
  musicHold_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::OpenDevice() {
  // A fixed device format keeps decoded clips at a known size (44.1 kHz stereo 16-bit), and
  // valid across a sleep. The sound thread wakes once a buffer: 4096 frames is under eleven
  // times a second while music plays on a still screen, for at most 93 ms before an effect is
  // heard.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) != 0) return false;
  Mix_AllocateChannels(kChannels);
  return true;
}

bool SdlMixer::Wake() {
  if (awake_) return true;
  if (!OpenDevice()) {
    if (!warnedWake_) Log(std::string("Audio: sound device did not wake (") + Mix_GetError() + ")");
    warnedWake_ = true;
    return false;
  }
  awake_ = true;
  quietSince_ = Time::unscaledTime();
  ResumeMusic();  // music that went on in silence is under way again, muted or not
  return true;
}

void SdlMixer::ApplyLevels(int starting) {
  std::vector<MixVoice> mix;
  std::vector<int> slots;  // channel of each entry; kMusicSlot for the music
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice_[c] >= 0 && (c == starting || (awake_ && Mix_Playing(c)))) {
      mix.push_back(channelMix_[c]);
      slots.push_back(c);
    }
  if (musicVoice_ >= 0) {
    mix.push_back({ClipKind::kMusic, musicVolume_, musicPeak_, musicMuted_});
    slots.push_back(kMusicSlot);
  }
  std::vector<float> gains = MixGains(mix);
  for (size_t i = 0; i < slots.size(); ++i) {
    // Rounded down, so the device's whole steps never add up past what the gains allow.
    int level = static_cast<int>(gains[i] * MIX_MAX_VOLUME);
    if (slots[i] == kMusicSlot) {
      musicLevel_ = gains[i];
      if (awake_) Mix_VolumeMusic(level);
    } else {
      channelLevel_[slots[i]] = gains[i];
      if (awake_) Mix_Volume(slots[i], level);
    }
  }
}

float SdlMixer::LevelOf(int voice) const {
  if (voice < 0) return -1;
  int slot = voice & 63;
  if (slot == kMusicSlot) return musicVoice_ == voice ? musicLevel_ : -1;
  return slot < kChannels && channelVoice_[slot] == voice ? channelLevel_[slot] : -1;
}

bool SdlMixer::MusicAudible() const {
  return musicVoice_ >= 0 && !musicMuted_ && Mix_PlayingMusic();
}

void SdlMixer::Tick() {
  if (!awake_) return;
  // A paused device still wakes its thread for every buffer; only a closed one is quiet.
  // A cue that has ended leaves room: the others go back up.
  bool ended = false;
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice_[c] >= 0 && !Mix_Playing(c)) {
      channelVoice_[c] = -1;
      ended = true;
    }
  if (ended) ApplyLevels();
  if (Mix_Playing(-1) > 0 || MusicAudible()) {
    quietSince_ = Time::unscaledTime();
    return;
  }
  if (Time::unscaledTime() - quietSince_ < kSleepAfterSeconds) return;
  if (musicVoice_ >= 0 && Mix_PlayingMusic()) {
    // Muted music goes on silently: where it would be now is worked out when it is heard again.
    musicPausedAt_ = Mix_GetMusicPosition(music_);
    musicPausedWhen_ = Time::unscaledTime();
  } else if (musicVoice_ >= 0) {
    musicVoice_ = -1;  // it ended by itself
  }
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  channelVoice_.fill(-1);
  awake_ = false;
}

void SdlMixer::ResumeMusic() {
  if (musicVoice_ < 0 || !music_ || Mix_PlayingMusic()) return;
  if (Mix_PlayMusic(music_, musicLoops_ ? -1 : 0) != 0) return;
  ApplyLevels();
  double at = musicPausedAt_ + (Time::unscaledTime() - musicPausedWhen_);
  double length = Mix_MusicDuration(music_);
  if (length > 0) {
    if (musicLoops_) at = std::fmod(at, length);
    if (at >= length) {
      Mix_HaltMusic();
      musicVoice_ = -1;
      return;
    }
  }
  if (at > 0) Mix_SetMusicPosition(at);
}

int SdlMixer::NextVoice(int slot) {
  serial_ = (serial_ + 1) & 0x1FFFFFF;
  return serial_ << 6 | slot;
}

AudioClipPtr SdlMixer::Load(const std::string& path, ClipKind kind) {
  auto clip = NewClipFor(path, kind);
  if (!clip) return nullptr;
  auto data = std::make_shared<SdlClipData>();
  auto info = ReadWavInfo(std::filesystem::path(path));
  // Only music streams: there is one stream, and a voice must never take the music's place.
  if (kind == ClipKind::kMusic) {
    data->music = Mix_LoadMUS(path.c_str());
    if (data->music) {
      double seconds = Mix_MusicDuration(data->music);
      clip->length = info ? info->seconds : static_cast<float>(std::max(seconds, 0.0));
      clip->native = data;
      return clip;
    }
    Log("Audio: cannot stream \"" + path + "\" (" + Mix_GetError() + "); decoding it instead");
  }
  // Decoding converts to the device's format, so a clip first needed while the device sleeps
  // wakes it (it goes back to sleep once nothing is heard).
  if (!Wake()) return nullptr;
  quietSince_ = Time::unscaledTime();
  data->chunk = Mix_LoadWAV(path.c_str());
  if (!data->chunk) {
    Log("Audio: cannot decode \"" + path + "\" (" + Mix_GetError() + ")");
    return nullptr;
  }
  double frameBytes = double(channelsOut_) * bytesPerSample_;
  clip->length = frameBytes > 0 && frequency_ > 0
                     ? static_cast<float>(data->chunk->alen / frameBytes / frequency_)
                     : (info ? info->seconds : 0);
  // The device format is 16-bit, so the decoded bytes are 16-bit samples.
  const auto* samples = reinterpret_cast<const Sint16*>(data->chunk->abuf);
  int loudest = 0;
  for (Uint32 i = 0; i < data->chunk->alen / 2; ++i)
    loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
  clip->peak = static_cast<float>(loudest) / 32768.0f;
  clip->native = data;
  return clip;
}

int SdlMixer::Play(const AudioClip& clip, float volume, bool loop, bool muted) {
  const SdlClipData* data = DataOf(clip);
  if (!data) return -1;  // loaded before this device opened
  if (data->music) {
    // One stream at a time: new music replaces the old.
    if (awake_) Mix_HaltMusic();
    musicVoice_ = -1;
    music_ = data->music;
    musicHold_ = clip.native;
    musicLoops_ = loop;
    musicVolume_ = volume;
    musicMuted_ = muted;
    musicPeak_ = clip.peak;
    musicPausedAt_ = 0;
    musicPausedWhen_ = Time::unscaledTime();
    // Muted music need not wake a sleeping device; it starts where it would be once heard.
    if (!awake_ && muted) return musicVoice_ = NextVoice(kMusicSlot);
    if (!Wake()) return -1;
    musicVoice_ = NextVoice(kMusicSlot);
    ApplyLevels();
    if (Mix_PlayMusic(data->music, loop ? -1 : 0) != 0) {
      Log("Audio: cannot play \"" + clip.name + "\" (" + Mix_GetError() + ")");
      musicVoice_ = -1;
      return -1;
    }
    return musicVoice_;
  }
  if (!Wake()) return -1;
  quietSince_ = Time::unscaledTime();
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) {
    if (!warnedBusy_) Log("Audio: all channels busy; cue dropped");
    warnedBusy_ = true;
    return -1;
  }
  channelVoice_[channel] = NextVoice(channel);
  channelMix_[channel] = {clip.kind, volume, clip.peak, muted};
  ApplyLevels(channel);  // before starting, so a muted loop never sounds and nothing clips
  if (Mix_PlayChannel(channel, data->chunk, loop ? -1 : 0) < 0) {
    channelVoice_[channel] = -1;
    ApplyLevels();
    return -1;
  }
  return channelVoice_[channel];
}

void SdlMixer::Stop(int voice) {
  if (voice < 0) return;
  int slot = voice & 63;
  if (slot == kMusicSlot) {
    if (musicVoice_ == voice) {
      if (awake_) Mix_HaltMusic();
      musicVoice_ = -1;
      ApplyLevels();
    }
  } else if (slot < kChannels && channelVoice_[slot] == voice) {
    if (awake_) Mix_HaltChannel(slot);
    channelVoice_[slot] = -1;
    ApplyLevels();
  }
}

void SdlMixer::SetVolume(int voice, float volume, bool muted) {
  if (voice < 0) return;
  int slot = voice & 63;
  if (slot == kMusicSlot) {
    if (musicVoice_ != voice) return;
    musicVolume_ = volume;
    musicMuted_ = muted;
    if (awake_)
      ApplyLevels();
    else if (!muted)
      Wake();  // unmuted while the device slept: heard from where it is now
  } else if (awake_ && slot < kChannels && channelVoice_[slot] == voice) {
    channelMix_[slot].volume = volume;
    channelMix_[slot].muted = muted;
    ApplyLevels();
  }
}

bool SdlMixer::IsPlaying(int voice) const {
  if (voice < 0) return false;
  int slot = voice & 63;
  if (slot == kMusicSlot) {
    if (musicVoice_ != voice) return false;
    if (awake_) return Mix_PlayingMusic();
    // Asleep with muted music: it plays on in silence, to its end unless it loops.
    double length = music_ ? Mix_MusicDuration(music_) : 0;
    return musicLoops_ || length <= 0 ||
           musicPausedAt_ + (Time::unscaledTime() - musicPausedWhen_) < length;
  }
  return awake_ && slot < kChannels && channelVoice_[slot] == voice && Mix_Playing(slot);
}

}  // namespace engine
