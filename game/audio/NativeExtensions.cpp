/*
 * Converts layer masks to layer numbers, moves objects between layers and sets up audio sources.
 */
#include "game/audio/NativeExtensions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

int NativeExtensions::LayerMaskToLayer(int mask) {
  unsigned value = static_cast<unsigned>(mask);
  // Later bits overwrite earlier ones, so the highest wins: mask 6 has bits 1 and 2 set and gives
  // 2.
  int layer = -1;
  for (int bit = 0; bit < 32; ++bit)
    if (value & (1u << bit)) layer = bit;
  return layer;
}

void NativeExtensions::MoveToHighlightLayer(engine::GameObject* object, engine::GameObject* label,
                                            bool highlight, int mask, int defaultLayer) {
  // Without this return, highlighting with -1, whose bits are all set, would pick layer 31.
  if (mask == -1) return;
  int layer = highlight ? LayerMaskToLayer(mask) : defaultLayer;
  object->SetLayer(layer);
  if (label) label->SetLayer(layer);
}

engine::AudioSource* NativeExtensions::AddAudioSource(engine::GameObject* object,
                                                      engine::AudioClipPtr clip, float volume,
                                                      bool loop) {
  auto* source = object->AddComponent<engine::AudioSource>();
  source->clip = std::move(clip);
  source->volume = volume;
  source->loop = loop;
  source->linearRolloff = true;
  source->playOnAwake = false;
  return source;
}
