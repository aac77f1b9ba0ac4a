// The localization table: languages and terms, as shipped content or a damaged copy of it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/localization/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::SetLogToStderr(false);
    return true;
  }();
  (void)quiet;
  std::string_view json(reinterpret_cast<const char*>(data), size);
  if (engine::Localization::LoadTermsFromString(json)) {
    for (const auto& language : engine::Localization::Languages()) {
      engine::Localization::SetCurrentLanguage(language);
      (void)engine::Localization::GetTranslation("Tutorials/Tutorial_1");
      (void)engine::Localization::Format("{0} + {1}", {"3", "4"});
    }
  }
  engine::TakeLogLines();
  return 0;
}
