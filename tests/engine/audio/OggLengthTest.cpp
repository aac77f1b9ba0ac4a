/*
 * Checks that the length reader finds the duration of a real Ogg Vorbis file and gives no value
 * for foreign, cut-off, empty or absent files.
 */
#include "engine/audio/OggLength.h"

#include <gtest/gtest.h>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

namespace {

TEST(OggLengthTest, ReadsThePlayingTimeOfOggVorbisAndNothingElse) {
  auto seconds = engine::ReadOggVorbisSeconds(std::filesystem::path(NUMBLOOM_SOURCE_DIR) /
                                              "tests/fixtures/audio/tone-1.5s.ogg");
  ASSERT_TRUE(seconds);
  EXPECT_NEAR(*seconds, 1.5, 0.01);

  testsupport::TempDir dir;
  std::string ogg = testsupport::ReadFile(std::filesystem::path(NUMBLOOM_SOURCE_DIR) /
                                          "tests/fixtures/audio/tone-1.5s.ogg");
  // Twenty bytes of the real file end inside its first page header, which takes at least 27; the
  // row of 'O' matches just the first letter of the "OggS" mark.
  for (const std::string& bytes :
       {std::string("RIFF....WAVEfmt "), std::string(), ogg.substr(0, 20), std::string(100, 'O')}) {
    testsupport::WriteFile(dir.path() / "x.ogg", bytes);
    EXPECT_FALSE(engine::ReadOggVorbisSeconds(dir.path() / "x.ogg")) << bytes.size();
  }
  EXPECT_FALSE(engine::ReadOggVorbisSeconds(dir.path() / "missing.ogg"));
}

}  // namespace
