#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A language whose skin goes by another name.
struct LanguageReplaceData {
  std::string valToCheck;
  std::string valToReplace;
};

// Dresses the character on its object in the current language's skin ("<language> Title").
class SkeletonSkinChooser : public engine::Component {
  ENGINE_COMPONENT(SkeletonSkinChooser)
 public:
  std::vector<LanguageReplaceData> languageReplaceData;

  // The skin name for a language, after the replacements.
  std::string SkinFor(const std::string& language) const;
  void ApplySkin();

 protected:
  void Start() override;
};
