// The desktop opener hands over only the kinds of address the game itself makes: anything else
// (another handler, an option-looking argument, a bare path) is refused before a process starts.
#include <gtest/gtest.h>

#include "engine/backend/sdl/UrlOpener.h"

TEST(UrlOpenerTest, OnlyTheGamesOwnKindsOfAddressAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://numbloom.example/privacy", true},
      {"HTTP://127.0.0.1:8080/", true},
      {"mailto:hello@numbloom.example?subject=Hi", true},
      {"file:///usr/share/numbloom/assets/privacy/en.html", true},
      {"appstream://com.numbloom.game", true},
      {"--help", false},
      {"-x https://numbloom.example", false},
      {"/etc/passwd", false},
      {"javascript:alert(1)", false},
      {"smb://host/share", false},
      {"https:", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::UrlOpener::MayOpen(c.url), c.opens) << c.url;
}
