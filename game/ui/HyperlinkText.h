#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

// Turns the quoted phrases of its rich-text label into links to targetURL; a click asks the
// birth-year gate first and opens the address only for a grown-up.
class HyperlinkText : public engine::Component {
  ENGINE_COMPONENT(HyperlinkText)
 public:
  std::string targetURL;
  // A page shipped in the asset folder, its path a translation (each language has its own page);
  // when set, targetURL is that page's file address.
  std::string targetPageTerm;
  std::string parentsGatePanelTemplate;  // a BirthYearGatePanel template

  // The address a browser opens for a page under the asset folder.
  static std::string ShippedPageUrl(const std::string& relativePath);

  // The label text with every "quoted phrase" made a link (quotes removed).
  static std::string MakeLinks(const std::string& text, const std::string& url);
  // The gate's answer for a click at `position`: opens the link there, if any, for a grown-up.
  void OpenLinkAt(bool answer, engine::Vector2 position);

  unsigned PointerHandlerMask() const override { return engine::kHandlesClick; }
  void OnPointerClick(const engine::PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine BuildLinks();
  // The label's own translation stops (it would undo the links); a new language is made into
  // links here instead.
  void Relink();
  engine::Subscription languageChanged_;
};
