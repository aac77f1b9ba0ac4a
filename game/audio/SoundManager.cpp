/*
 * Plays the game's music and effects through two audio sources on one persistent object. Static
 * calls that play something, or that set the music and effects channels, first run
 * CheckToInitialize, which makes the object if none is registered; they then act on sharedInstance
 * and leave the channels alone if it is still null. Awake registers the component, adds the two
 * sources and applies the saved mutes and volumes before the menu music starts. The sound mute,
 * voice switch and voice volume are passed on to ReadAloud.
 */
#include "game/audio/SoundManager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/AudioObject.h"
#include "game/audio/NativeExtensions.h"
#include "game/audio/ReadAloud.h"
#include "game/state/PlayHelpers.h"
#include "game/state/Utils.h"

void SoundManager::CheckToInitialize() {
  if (!sharedInstance()) audio::MakeAudioObject();
}

void SoundManager::Awake() {
  if (sharedInstance() && sharedInstance().Get() != this) {
    engine::Destroy(gameObject());  // one manager per run
    // Returning here keeps the duplicate from adding channels or replacing the registered manager.
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  // Registered before the calls below, which find the manager through sharedInstance; while it is
  // null, CheckToInitialize would try to make another.
  sharedInstance() = this;
  // The sources must exist before the mute and volume calls, which skip a missing one and would
  // lose the saved setting.
  SetupAudioSources();
  MuteMusic(QV::Utils::IsMusicMuted());
  MuteSound(QV::Utils::IsSoundMuted());
  MuteVoice(QV::Utils::IsVoiceMuted());
  ApplyVolumes();
  PlayMenuBackgroundMusic();
}

void SoundManager::OnDestroy() {
  // A duplicate that removes itself in Awake must not clear the registered manager.
  if (sharedInstance().Get() == this) sharedInstance().Reset();
}

void SoundManager::SetupAudioSources() {
  // The menu clip is set but not started; PlayMenuBackgroundMusic does that once mutes and volumes
  // are in place.
  musicSource =
      NativeExtensions::AddAudioSource(gameObject(), menuBackgroundClip, kMusicVolume, true);
  musicSource->channelName = "music";
  effectSource = NativeExtensions::AddAudioSource(gameObject(), nullptr, 1.0f, false);
  effectSource->channelName = "effects";
}

void SoundManager::PlayBackgroundMusic(const engine::AudioClipPtr& clip) {
  // A missing clip leaves the current track playing.
  if (!musicSource || !clip) return;
  if (musicSource->isPlaying()) {
    if (musicSource->clip == clip) return;  // the same track goes on
    musicSource->Stop();
  }
  musicSource->clip = clip;
  musicSource->Play();
}

float SoundManager::PlayEffect(const engine::AudioClipPtr& clip, float volumeScale) {
  if (!effectSource || !clip) return 0;
  effectSource->PlayOneShot(clip, volumeScale);
  return clip->length;
}

// Takes a pointer to the member, not the clip itself, because the manager holding the clip may not
// exist until CheckToInitialize has run.
void SoundManager::Effect(engine::AudioClipPtr SoundManager::*clip, float volumeScale) {
  CheckToInitialize();
  if (SoundManager* m = sharedInstance().Get()) m->PlayEffect(m->*clip, volumeScale);
}

void SoundManager::PlayButtonPressSound() {
  Effect(&SoundManager::buttonTapClip);
}
void SoundManager::PlayCoinBonusSound() {
  Effect(&SoundManager::coinBonusClip);
}
void SoundManager::PlayReceiveMedalSound() {
  Effect(&SoundManager::receiveMedalClip);
}
void SoundManager::PlaySelectPuzzleSound() {
  Effect(&SoundManager::selectPuzzleClip);
}
void SoundManager::PlayPickUpPieceSound() {
  Effect(&SoundManager::pickUpPieceClip);
}
void SoundManager::PlayReturnPieceSound() {
  Effect(&SoundManager::returnPieceClip);
}
void SoundManager::PlayPlacePieceSound() {
  Effect(&SoundManager::placePieceClip);
}
void SoundManager::PlayPuzzleCompleteSound() {
  Effect(&SoundManager::puzzleCompleteClip);
}
void SoundManager::PlayShufflePiecesSound() {
  Effect(&SoundManager::shuffleClip);
}
void SoundManager::PlaySpinPieceSound(float volume) {
  Effect(&SoundManager::spinPieceClip, volume);
}
void SoundManager::PlayPieceSnappingWrongPositionSound() {
  Effect(&SoundManager::notSnappingPieceClip);
}

void SoundManager::PlayTurnHintSound() {
  Effect(&SoundManager::turnHintClip);
}

void SoundManager::PlayLockedSound() {
  Effect(&SoundManager::notSnappingPieceClip, kLockedVolume);
}

void SoundManager::PlayMenuBackgroundMusic() {
  CheckToInitialize();
  if (SoundManager* m = sharedInstance().Get()) m->PlayBackgroundMusic(m->menuBackgroundClip);
}

void SoundManager::PlayGameBackgroundMusic() {
  CheckToInitialize();
  SoundManager* m = sharedInstance().Get();
  // With no game tracks the current music goes on.
  if (!m || m->gameBackgroundClips.empty()) return;
  int index = engine::Random::Range(0, static_cast<int>(m->gameBackgroundClips.size()));
  // If the track drawn is already playing, PlayBackgroundMusic lets it continue without a restart.
  m->PlayBackgroundMusic(m->gameBackgroundClips[index]);
}

void SoundManager::MuteSound(bool mute) {
  CheckToInitialize();
  if (SoundManager* m = sharedInstance().Get(); m && m->effectSource)
    m->effectSource->SetMute(mute);
  ReadAloud::Mute(mute);  // the voice is quiet whenever the sounds are
}

void SoundManager::MuteVoice(bool mute) {
  // The setting says muted while ReadAloud keeps an on switch, hence the negation.
  ReadAloud::SetVoiceOn(!mute);
}

void SoundManager::ApplyVolumes() {
  using QV::PlayHelpers;
  auto share = [](PlayHelpers::Channel c) {
    // A saved 80 becomes 0.8, which gives the music 0.5 x 0.8 = 0.4 and the effects 0.8.
    return static_cast<float>(PlayHelpers::Volume(c)) / 100.0f;
  };
  CheckToInitialize();
  if (SoundManager* m = sharedInstance().Get()) {
    if (m->musicSource) m->musicSource->volume = kMusicVolume * share(PlayHelpers::Channel::kMusic);
    if (m->effectSource) m->effectSource->volume = share(PlayHelpers::Channel::kEffects);
  }
  ReadAloud::SetVolume(share(PlayHelpers::Channel::kVoice));
}

void SoundManager::MuteMusic(bool mute) {
  CheckToInitialize();
  if (SoundManager* m = sharedInstance().Get(); m && m->musicSource) m->musicSource->SetMute(mute);
}

void SoundManager::DescribeFields(nlohmann::json& out) const {
  out["musicMuted"] = musicSource && musicSource->mute();
  out["soundMuted"] = effectSource && effectSource->mute();
  out["musicVolume"] = musicSource ? musicSource->volume : 0.0f;
  out["effectsVolume"] = effectSource ? effectSource->volume : 0.0f;
  out["musicClip"] = musicSource && musicSource->clip ? musicSource->clip->name : "";
}
