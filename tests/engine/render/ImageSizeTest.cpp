// Picture sizes read from file heads alone, which size every sprite before (or without) decoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/TextureLoader.h"
#include "tests/support/Files.h"

namespace engine {
namespace {

const std::filesystem::path kImages =
    std::filesystem::path(NUMBLOOM_SOURCE_DIR) / "tests/fixtures/images";

TEST(ImageSizeTest, ReadsEveryWebpKindAndRefusesDamagedHeads) {
  // Lossy, lossless and lossy with alpha (the extended header): each keeps its size differently.
  for (const char* name : {"lossy-37x21.webp", "lossless-37x21.webp", "alpha-37x21.webp"}) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(TextureLoader::ReadImageSize(kImages / name, w, h, error)) << name << error;
    EXPECT_EQ(w, 37) << name;
    EXPECT_EQ(h, 21) << name;
  }
  std::string lossy = testsupport::ReadFile(kImages / "lossy-37x21.webp");
  std::string flipped = lossy;
  flipped[23] = 0;  // the key frame's start code
  for (const std::string& bytes : {lossy.substr(0, 24), flipped,
                                   std::string("RIFF\0\0\0\0WEBPVP8 ", 16), std::string(40, 'x')}) {
    std::vector<unsigned char> head(bytes.begin(), bytes.end());
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(TextureLoader::ReadImageSize(head, w, h, error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
