// Checks the compact copy of the assets the game installs against the generated originals: every
// picture is there once, SDL_image reads it, and it looks the same (SSIM); every voice and music
// clip is there as Ogg, as long and as loud as its WAV.
#ifdef NUMBLOOM_TEST_COMPACT_ASSETS
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/OggLength.h"
#include "engine/audio/Wav.h"
#include "tools/common/Likeness.h"

namespace {

namespace fs = std::filesystem;
const fs::path kOriginal = NUMBLOOM_TEST_ASSETS;
const fs::path kCompact = NUMBLOOM_TEST_COMPACT_ASSETS;

using likeness::Likeness;
using likeness::Rgba;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes over the loaded surface and frees it, so callers can pass a loader's result straight in. A
// null surface or a failed conversion gives a default Rgba.
Rgba ToRgba(SDL_Surface* loaded) {
  Rgba out;
  if (!loaded) return out;
  SurfacePtr s(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  SDL_FreeSurface(loaded);
  if (!s) return out;
  out.w = s->w;
  out.h = s->h;
  // The cast comes first so that the product is computed in size_t, not int.
  out.px.resize(static_cast<size_t>(s->w) * s->h * 4);
  // Rows are copied one by one because a surface's pitch may exceed its width times 4, while the
  // output is packed without gaps.
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(s->pixels) + y * s->pitch, s->w * 4,
                out.px.begin() + static_cast<ptrdiff_t>(y) * s->w * 4);
  return out;
}

Rgba Decode(const std::string& bytes) {
  // The stream only points into the given bytes, which must outlive the load; the final 1 lets
  // SDL_image close the stream.
  return ToRgba(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps each entry's name to its unpacked bytes. An archive that does not open gives an empty map,
// which the size checks of the bundle test reject.
std::map<std::string, std::string> ZipEntries(const fs::path& file) {
  std::map<std::string, std::string> out;
  int code = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    std::string bytes(st.size, '\0');
    if (zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0)) {
      zip_fread(f, bytes.data(), st.size);
      zip_fclose(f);
    }
    out[st.name] = std::move(bytes);
  }
  // Closes the archive without writing anything back.
  zip_discard(z);
  return out;
}

constexpr double kMinSsim = likeness::kLooksTheSame;

TEST(CompactAssetsTest, EveryPictureIsStoredOnceAndLooksLikeItsOriginal) {
  size_t pictures = 0, webp = 0;
  double worst = 1;
  std::string worstName;
  for (const auto& e : fs::recursive_directory_iterator(kOriginal)) {
    fs::path rel = fs::relative(e.path(), kOriginal);
    if (rel.extension() != ".png" || rel == fs::path("UI/App Icon.png")) continue;
    // The extension is replaced on a copy, so png keeps its own name.
    fs::path png = kCompact / rel, small = fs::path(png).replace_extension(".webp");
    if (rel.filename().string().rfind("Puzzle Icon ", 0) == 0) {
      // A loose gallery icon: the game reads it from its folder's icon sheets only.
      EXPECT_FALSE(fs::exists(png) || fs::exists(small)) << rel << " is stored beside its sheet";
      continue;
    }
    // Two bools that must differ: both true means stored twice, both false means missing.
    ASSERT_NE(fs::exists(png), fs::exists(small)) << rel << ": missing or stored twice";
    fs::path found = fs::exists(png) ? png : small;
    double ssim = Likeness(ToRgba(IMG_Load(e.path().c_str())), ToRgba(IMG_Load(found.c_str())));
    EXPECT_GE(ssim, kMinSsim) << rel;
    // Keeps the lowest score and its picture for the report; the name stays empty if no score
    // falls below 1.
    if (ssim < worst) worst = ssim, worstName = rel.string();
    ++pictures;
    webp += found == small;
  }
  // Without a minimum count, an empty or misplaced folder would pass with nothing compared.
  EXPECT_GT(pictures, 300u);
  // Integer division: 301 pictures give 150, so at least 151 must be WebP.
  EXPECT_GT(webp, pictures / 2) << "most pictures are smaller as WebP";
  RecordProperty("worst_ssim", std::to_string(worst) + " " + worstName);
}

TEST(CompactAssetsTest, SheetsPointAtTheirConvertedPicture) {
  for (const auto& e : fs::recursive_directory_iterator(kCompact)) {
    if (e.path().extension() != ".json") continue;
    std::string text = ReadAll(e.path());
    auto at = text.find("\"image\"");
    if (at == std::string::npos) continue;
    // Finds the value by its quotes, not with a JSON parser. In "image": "a.png" the search passes
    // the key's colon, takes the next quote as open and the one after as close, so close - open -
    // 1 is the 5 characters of a.png. Only the first image key of a file is looked at.
    auto open = text.find('"', text.find(':', at) + 1), close = text.find('"', open + 1);
    // The name is taken relative to the folder of the sheet itself.
    fs::path image = e.path().parent_path() / text.substr(open + 1, close - open - 1);
    EXPECT_TRUE(fs::exists(image)) << e.path() << " names " << image;
  }
}

TEST(CompactAssetsTest, TheBundleCarriesTheSamePicturesSmaller) {
  auto original = ZipEntries(kOriginal / "Bundles/puzzle-art.zip");
  auto compact = ZipEntries(kCompact / "Bundles/puzzle-art.zip");
  ASSERT_GT(original.size(), 1000u);
  // Equal counts, with every original found below under one of its two names, leave no room for
  // extra or doubled entries.
  ASSERT_EQ(compact.size(), original.size());
  // Stays valid during the loop, since a std::map does not move its elements.
  const std::string& manifest = compact["manifest.json"];
  for (const auto& [name, bytes] : original) {
    if (name == "manifest.json") continue;
    std::string webp = fs::path(name).replace_extension(".webp").string();
    bool converted = compact.count(webp) > 0;
    ASSERT_TRUE(converted || compact.count(name)) << name;
    const std::string& small = converted ? compact[webp] : compact[name];
    EXPECT_GE(Likeness(Decode(bytes), Decode(small)), kMinSsim) << name;
    // The surrounding quotes demand the whole name; without them "a.png" would also be found
    // inside "ba.png".
    EXPECT_NE(manifest.find("\"" + (converted ? webp : name) + "\""), std::string::npos) << name;
  }
  EXPECT_LT(fs::file_size(kCompact / "Bundles/puzzle-art.zip"),
            fs::file_size(kOriginal / "Bundles/puzzle-art.zip") / 2);
}

// The clip's loudness (RMS of all samples, full scale 1) as the mixer decodes it.
double MixerRms(const fs::path& file) {
  // Decodes to the format of the opened device, so Mix_OpenAudio must come first. A clip that
  // cannot be loaded gives -1, one without samples 0.
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) return -1;
  const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
  // alen counts bytes and each sample takes two.
  size_t n = chunk->alen / 2;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  Mix_FreeChunk(chunk);
  return n ? std::sqrt(sum / n) : 0;
}

TEST(CompactAssetsTest, VoicesAndMusicKeepTheirLengthAndLevel) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  // Signed 16-bit samples are what MixerRms reads, and one channel puts both copies of a clip in
  // the same form before they are measured.
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  size_t clips = 0;
  for (const auto& e : fs::recursive_directory_iterator(kOriginal)) {
    fs::path rel = fs::relative(e.path(), kOriginal);
    // The first folder of the relative path decides whether the file is a voice or music, and so
    // which extension its copy has.
    std::string top = rel.begin()->string();
    if (rel.extension() != ".wav" || (top != "Voices" && top != "Music")) continue;
    fs::path ogg = kCompact / rel;
    ogg.replace_extension(top == "Voices" ? ".opus" : ".ogg");
    ASSERT_FALSE(fs::exists(kCompact / rel)) << rel << " is stored twice";
    auto info = engine::ReadWavInfo(e.path());
    auto seconds = engine::ReadOggSeconds(ogg);
    ASSERT_TRUE(info && seconds) << rel;
    // The two lengths may differ by a hundredth of a second.
    EXPECT_NEAR(*seconds, info->seconds, 0.01) << rel;
    // Levels: every music loop and every 16th voice (the voices are many, made the same way).
    if (top == "Music" || clips % 16 == 0) {
      double before = MixerRms(e.path()), after = MixerRms(ogg);
      // Rules out a failed load (-1) and silence (0) before the division below.
      ASSERT_GT(before, 0) << rel;
      // One decibel either way allows an amplitude ratio from about 0.89 to 1.12; equal levels
      // give 20 * log10(1) = 0.
      EXPECT_NEAR(20 * std::log10(after / before), 0.0, 1.0) << rel << " level in dB";
    }
    // Counts voices and music together, so the choice of every 16th voice depends on the order in
    // which the folders are walked.
    ++clips;
  }
  EXPECT_GT(clips, 1000u);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
#endif
