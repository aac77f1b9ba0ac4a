/*
 * Builds a slot's sum, fits it to the slot and turns touches into speech or a call to the tap
 * hook. Init fills the state the rest relies on: the operands, the answer, the layer to return to
 * and the open flag, which a piece clears when the slot accepts it. FitCommonFontSize belongs
 * after Init of every slot it is given, because it measures the finished texts.
 */
#include "game/gameplay/EmptyPiece.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/audio/NativeExtensions.h"
#include "game/audio/ReadAloud.h"

void EmptyPiece::Awake() {
  // Text from before Init is cleared here, but a sum that Init has already written must survive a
  // later Awake.
  if (!isInit && textMesh) textMesh->text.clear();
}

std::string EmptyPiece::GetSign(QV::GameMode mode) {
  switch (mode) {
    case QV::GameMode::kAddition:
      return "+";
    case QV::GameMode::kSubtraction:
      return "-";
    case QV::GameMode::kMultiplication:
      return "x";
    case QV::GameMode::kDivision:
      return "÷";
  }
  return "";
}

void EmptyPiece::Init(int e1, int e2, int result, QV::GameMode gameMode) {
  mode = gameMode;
  element1 = e1;
  element2 = e2;
  Result = result;
  if (textMesh) {
    textMesh->text = std::to_string(e1) + " " + GetSign(mode) + " " + std::to_string(e2);
    textMesh->visible = true;
    // The size is recorded at the first Init and restored on later ones, so fitting the board
    // again does not shrink text that was already shrunk.
    if (baseFontSize <= 0) baseFontSize = textMesh->fontSize;
    textMesh->fontSize = baseFontSize;
  }
  IsAvailable = true;
  defaultLayerValue = gameObject()->layer();
  isInit = true;
}

engine::SpriteRenderer* EmptyPiece::Renderer() const {
  return gameObject()->GetComponent<engine::SpriteRenderer>();
}

int EmptyPiece::SortingOrder() const {
  auto* r = Renderer();
  return r ? r->sortingOrder : 0;
}

void EmptyPiece::Highlight(bool highlight) {
  int order = highlight ? kHighlightedSortingOrder : kNormalSortingOrder;
  if (auto* r = Renderer()) r->sortingOrder = order;
  if (textMesh) textMesh->sortingOrder = highlight ? kHighlightedTextOrder : kTextOrder;
}

void EmptyPiece::Highlight(bool highlight, int tutoralLayerMask) {
  // The layer to go back to was read in Init, so Init must have run first.
  NativeExtensions::MoveToHighlightLayer(gameObject(), textMesh ? textMesh->gameObject() : nullptr,
                                         highlight, tutoralLayerMask, defaultLayerValue);
  Highlight(highlight);
}

void EmptyPiece::FitCommonFontSize(const std::vector<EmptyPiece*>& slots) {
  float scale = 1;
  for (const EmptyPiece* slot : slots) {
    if (!slot->textMesh || slot->textMesh->text.empty()) continue;
    float width = slot->textMesh->WorldBounds().w;
    // A sum 2.0 units wide gives 1.45 / 2.0 = 0.725 and one 1.6 wide about 0.906; the smaller
    // factor wins for the whole board. If none is too wide, the scale stays 1: text is not
    // enlarged.
    if (width > kMaxTextWidth) scale = std::min(scale, kMaxTextWidth / width);
  }
  for (EmptyPiece* slot : slots)
    if (slot->textMesh) slot->textMesh->fontSize *= scale;
}

unsigned EmptyPiece::PointerHandlerMask() const {
  return engine::kHandlesPointerDown | engine::kHandlesClick;
}

void EmptyPiece::OnPointerClick(const engine::PointerEventData&) {
  if (onTapped) onTapped(this);
}

void EmptyPiece::OnPointerDown(const engine::PointerEventData&) {
  if (isInit && IsAvailable && textMesh && textMesh->visible)
    ReadAloud::SaySum(element1, mode, element2);
}

void EmptyPiece::SetLit(bool lit) {
  if (glow) glow->SetEnabled(lit);
}

bool EmptyPiece::IsLit() const {
  return glow && glow->enabled();
}

void EmptyPiece::HideText() {
  if (textMesh) textMesh->visible = false;
}

void EmptyPiece::DescribeFields(nlohmann::json& out) const {
  out["Result"] = Result;
  out["IsAvailable"] = IsAvailable;
  out["element1"] = element1;
  out["element2"] = element2;
  out["isInit"] = isInit;
  out["lit"] = IsLit();
}
