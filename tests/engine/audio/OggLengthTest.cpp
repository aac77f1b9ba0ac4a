/*
 * Reads playing times from two real audio fixtures, then feeds the same reader damaged or foreign
 * bytes and a missing path, which must give no value.
 */
#include "engine/audio/OggLength.h"

#include <gtest/gtest.h>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

namespace {

TEST(OggLengthTest, ReadsThePlayingTimeOfOggVorbisAndOpusAndNothingElse) {
  // Opus counts at 48 kHz whatever the input rate, less the decoder's pre-skip.
  for (auto [file, expected] :
       {std::pair{"tone-1.5s.ogg", 1.5}, std::pair{"tone-0.8s.opus", 0.8}}) {
    auto seconds = engine::ReadOggSeconds(std::filesystem::path(NUMBLOOM_SOURCE_DIR) /
                                          "tests/fixtures/audio" / file);
    ASSERT_TRUE(seconds) << file;
    EXPECT_NEAR(*seconds, expected, 0.01) << file;
  }

  testsupport::TempDir dir;
  std::string ogg = testsupport::ReadFile(std::filesystem::path(NUMBLOOM_SOURCE_DIR) /
                                          "tests/fixtures/audio/tone-1.5s.ogg");
  // In order: another format's header, an empty file, a real file cut inside its first 27-byte
  // page header, and a run of O that never spells OggS. Their sizes differ (16, 0, 20, 100), so
  // the printed size names the failing case.
  for (const std::string& bytes :
       {std::string("RIFF....WAVEfmt "), std::string(), ogg.substr(0, 20), std::string(100, 'O')}) {
    testsupport::WriteFile(dir.path() / "x.ogg", bytes);
    EXPECT_FALSE(engine::ReadOggSeconds(dir.path() / "x.ogg")) << bytes.size();
  }
  EXPECT_FALSE(engine::ReadOggSeconds(dir.path() / "missing.ogg"));
}

}  // namespace
