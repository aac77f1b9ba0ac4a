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

std::unique_ptr<SdlMixer> SdlMixer::Create(DeviceTap tap) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  std::unique_ptr<SdlMixer> mixer(new SdlMixer());
  mixer->tap_ = std::move(tap);
  if (!mixer->OpenDevice()) {
    Log(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mixer->awake_ = true;
  mixer->quietSince_ = Time::unscaledTime();
  mixer->channelVoice_.fill(-1);
  Uint16 format = 0;
  if (Mix_QuerySpec(&mixer->frequency_, &format, &mixer->channelsOut_) != 0)
    mixer->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  // Decoded clips are in the music device's format; the cue device plays them as they are.
  if (format == AUDIO_S16SYS && mixer->channelsOut_ == 2 && mixer->OpenCueDevice()) {
    mixer->cuesApart_ = true;
    mixer->CloseCueDevice();  // opens with the first cue
  }
  return mixer;
}

SdlMixer::~SdlMixer() {
  CloseCueDevice();
  if (cueCloser_.joinable()) cueCloser_.join();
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
  // times a second while music plays on a still screen.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) != 0) return false;
  Mix_AllocateChannels(kChannels);
  if (tap_)
    Mix_SetPostMix(
        [](void* self, Uint8* stream, int bytes) {
          static_cast<SdlMixer*>(self)->tap_(reinterpret_cast<const int16_t*>(stream), bytes / 4);
        },
        this);
  return true;
}

bool SdlMixer::OpenCueDevice() {
  if (cueDevice_ != 0) return true;
  if (cueCloser_.joinable()) cueCloser_.join();
  SDL_AudioSpec want{};
  want.freq = frequency_;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kCueFrames;
  want.callback = MixCues;
  want.userdata = this;
  cueDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (cueDevice_ == 0) return false;
  cuesQuietSince_ = Time::unscaledTime();
  SDL_PauseAudioDevice(cueDevice_, 0);
  return true;
}

void SdlMixer::CloseCueDevice() {
  if (cueDevice_ == 0) return;
  // Silent from here on, so the clips can go; the device's thread drains for a few buffers before
  // it ends, which would stall a frame, so another thread waits for it.
  SDL_LockAudioDevice(cueDevice_);
  for (int c = 0; c < kChannels; ++c) cueMix_.Stop(c);
  SDL_UnlockAudioDevice(cueDevice_);
  for (auto& hold : channelHold_) hold.reset();
  cueCloser_ = std::thread([id = cueDevice_] { SDL_CloseAudioDevice(id); });
  cueDevice_ = 0;
}

void SdlMixer::MixCues(void* self, uint8_t* stream, int bytes) {
  auto* mixer = static_cast<SdlMixer*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  int frames = bytes / 4;
  mixer->cueMix_.Render(out, frames);
  if (mixer->tap_) mixer->tap_(out, frames);
}

bool SdlMixer::ChannelPlaying(int c) const {
  if (!cuesApart_) return awake_ && Mix_Playing(c);
  if (cueDevice_ == 0) return false;
  SDL_LockAudioDevice(cueDevice_);
  bool playing = cueMix_.Playing(c);
  SDL_UnlockAudioDevice(cueDevice_);
  return playing;
}

void SdlMixer::HaltChannel(int c) {
  if (!cuesApart_) {
    if (awake_) Mix_HaltChannel(c);
  } else if (cueDevice_ != 0) {
    SDL_LockAudioDevice(cueDevice_);
    cueMix_.Stop(c);
    SDL_UnlockAudioDevice(cueDevice_);
  }
  channelHold_[c].reset();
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
    if (channelVoice_[c] >= 0 && (c == starting || ChannelPlaying(c))) {
      mix.push_back(channelMix_[c]);
      slots.push_back(c);
    }
  if (musicVoice_ >= 0) {
    mix.push_back({ClipKind::kMusic, musicVolume_, musicPeak_, musicMuted_});
    slots.push_back(kMusicSlot);
  }
  std::vector<float> gains = MixGains(mix);
  if (cueDevice_ != 0) SDL_LockAudioDevice(cueDevice_);
  for (size_t i = 0; i < slots.size(); ++i) {
    // Rounded down, so the device's whole steps never add up past what the gains allow.
    int level = static_cast<int>(gains[i] * MIX_MAX_VOLUME);
    if (slots[i] == kMusicSlot) {
      musicLevel_ = gains[i];
      if (awake_) Mix_VolumeMusic(level);
    } else {
      channelLevel_[slots[i]] = gains[i];
      if (cueDevice_ != 0)
        cueMix_.SetGain(slots[i], gains[i]);
      else if (awake_)
        Mix_Volume(slots[i], level);
    }
  }
  if (cueDevice_ != 0) SDL_UnlockAudioDevice(cueDevice_);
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
  if (!awake()) return;
  // A paused device still wakes its thread for every buffer; only a closed one is quiet.
  // A cue that has ended leaves room: the others go back up.
  bool ended = false, cues = false;
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice_[c] >= 0 && !ChannelPlaying(c)) {
      channelVoice_[c] = -1;
      channelHold_[c].reset();
      ended = true;
    } else if (channelVoice_[c] >= 0) {
      cues = true;
    }
  if (ended) ApplyLevels();
  if (cues) cuesQuietSince_ = Time::unscaledTime();
  bool cuesQuiet = Time::unscaledTime() - cuesQuietSince_ >= kSleepAfterSeconds;
  if (cueDevice_ != 0 && cuesQuiet) CloseCueDevice();
  if (!awake_) return;
  if ((!cuesApart_ && cues) || MusicAudible()) {
    quietSince_ = Time::unscaledTime();
    return;
  }
  if (Time::unscaledTime() - quietSince_ < kSleepAfterSeconds) return;
  Sleep();
}

void SdlMixer::Sleep() {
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
  if (!cuesApart_) channelVoice_.fill(-1);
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
  int channel = -1;
  if (cuesApart_) {
    if (!OpenCueDevice()) {
      if (!warnedWake_)
        Log(std::string("Audio: sound device did not wake (") + SDL_GetError() + ")");
      warnedWake_ = true;
      return -1;
    }
    cuesQuietSince_ = Time::unscaledTime();
    for (int c = 0; c < kChannels && channel < 0; ++c)
      if (channelVoice_[c] < 0 || !ChannelPlaying(c)) channel = c;
  } else {
    if (!Wake()) return -1;
    quietSince_ = Time::unscaledTime();
    channel = Mix_GroupAvailable(-1);
  }
  if (channel < 0 || channel >= kChannels) {
    if (!warnedBusy_) Log("Audio: all channels busy; cue dropped");
    warnedBusy_ = true;
    return -1;
  }
  channelVoice_[channel] = NextVoice(channel);
  channelMix_[channel] = {clip.kind, volume, clip.peak, muted};
  ApplyLevels(channel);  // before starting, so a muted loop never sounds and nothing clips
  if (cuesApart_) {
    SDL_LockAudioDevice(cueDevice_);
    cueMix_.Start(channel, reinterpret_cast<const int16_t*>(data->chunk->abuf),
                  data->chunk->alen / 4, loop, channelLevel_[channel]);
    SDL_UnlockAudioDevice(cueDevice_);
    channelHold_[channel] = clip.native;
    return channelVoice_[channel];
  }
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
    HaltChannel(slot);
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
  } else if (slot < kChannels && channelVoice_[slot] == voice && ChannelPlaying(slot)) {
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
  return slot < kChannels && channelVoice_[slot] == voice && ChannelPlaying(slot);
}

}  // namespace engine
