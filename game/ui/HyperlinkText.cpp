/*
 * Rewrites the quoted phrases of a rich-text label as link markup and opens the address of a
 * clicked link once the birth-year gate has said yes. Enabling starts BuildLinks, which makes the
 * links at the end of the frame, and subscribes Relink, which makes them again in a new language.
 * Both take the address from targetURL, refreshed first from targetPageTerm when that is set. A
 * click goes to the gate, and the gate's answer comes back to OpenLinkAt.
 */
#include "game/ui/HyperlinkText.h"

#include <set>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "game/ui/BirthYearGatePanel.h"

// Replaces the collected runs one after another, then strips the quotes: `Ask "them" now` ends as
// `Ask them now` with `them` inside the link, underline and bold tags. Text without quotes comes
// back unchanged, so a label already turned into links stays as it is.
std::string HyperlinkText::MakeLinks(const std::string& text, const std::string& url) {
  // Runs from one double quote to the next, in order of appearance.
  std::vector<std::string> runs;
  for (size_t open = text.find('"'); open != std::string::npos;) {
    size_t close = text.find('"', open + 1);
    // A last quote without a partner starts no run, but the loop at the end still drops it.
    if (close == std::string::npos) break;
    runs.push_back(text.substr(open, close - open + 1));
    open = text.find('"', close + 1);
  }
  std::string out = text;
  std::set<std::string> done;
  for (const std::string& run : runs) {
    if (!done.insert(run).second) continue;  // every occurrence was replaced the first time
    std::string link = "<link=\"" + url + "\"><u><b>" + run + "</b></u></link>";
    std::string next;
    for (size_t at = 0;;) {
      size_t found = out.find(run, at);
      if (found == std::string::npos) {
        next += out.substr(at);
        break;
      }
      next += out.substr(at, found - at) + link;
      // Going on behind the run, and writing to a separate string, keeps the copy of the run
      // inside the new link from being found again.
      at = found + run.size();
    }
    out = next;
  }
  // Every double quote goes, the link tags' own included: the markup reads <link=address>.
  std::string clean;
  for (char c : out)
    if (c != '"') clean += c;
  return clean;
}

std::string HyperlinkText::ShippedPageUrl(const std::string& relativePath) {
  return engine::Resources::ShippedFileAddress(relativePath);
}

void HyperlinkText::OnEnable() {
  StartCoroutine(BuildLinks());
  engine::Ref<HyperlinkText> self(this);
  languageChanged_ = engine::Localization::OnLanguageChanged().Subscribe([self] {
    if (self) self->Relink();
  });
}

void HyperlinkText::OnDisable() {
  languageChanged_.Reset();
}

// Without a translation term there is nothing to rebuild from, as the label's own quotes went when
// its links were made; the text is then left alone.
void HyperlinkText::Relink() {
  auto* label = gameObject()->GetComponent<engine::RichText>();
  auto* localize = gameObject()->GetComponent<engine::Localize>();
  if (!label || !localize || localize->term.empty()) return;
  if (!targetPageTerm.empty())
    targetURL = ShippedPageUrl(engine::Localization::GetTranslation(targetPageTerm));
  label->text = MakeLinks(engine::Localization::GetTranslation(localize->term), targetURL);
}

engine::Routine HyperlinkText::BuildLinks() {
  co_await engine::EndOfFrame{};
  auto* label = gameObject()->GetComponent<engine::RichText>();
  if (!label) co_return;
  auto* localize = gameObject()->GetComponent<engine::Localize>();
  if (localize) localize->SetEnabled(false);
  if (!targetPageTerm.empty())
    targetURL = ShippedPageUrl(engine::Localization::GetTranslation(targetPageTerm));
  // Hidden, the link hears no change of language (the language list hides it while it shows):
  // build from the current translation, not from the text it was left with.
  if (localize && !localize->term.empty())
    label->text = MakeLinks(engine::Localization::GetTranslation(localize->term), targetURL);
  else
    label->text = MakeLinks(label->text, targetURL);
}

void HyperlinkText::OnPointerClick(const engine::PointerEventData& e) {
  // The answer comes through a callback, so the position is copied into it and `self` is checked
  // again there.
  engine::Vector2 position = e.position;
  engine::Canvas* canvas = engine::RootCanvasOf(gameObject());
  engine::Ref<HyperlinkText> self(this);
  BirthYearGatePanel::Ask(parentsGatePanelTemplate, canvas ? canvas->gameObject() : nullptr,
                          [self, position] {
                            if (self) self->OpenLinkAt(true, position);
                          });
}

void HyperlinkText::OpenLinkAt(bool answer, engine::Vector2 position) {
  if (!answer) return;
  auto* label = gameObject()->GetComponent<engine::RichText>();
  // The link's id is the address itself, as MakeLinks wrote it into the tag; a click beside the
  // links gives an empty one.
  std::string link = label ? label->LinkAt(position) : std::string();
  if (link.empty()) return;
  engine::Log("linkId= " + link);
  engine::Application::OpenURL(link);
}
