/*
 * Checks point and box queries against a scene of box colliders that differ in scale, offset,
 * rotation, layer and active state. The fixture builds a fresh World and loads the scene for each
 * test, and the tests compare hits by object name. Expected names are listed in the order the
 * objects are created, so both the choice of hits and their order are tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {
namespace {

// Keeps the order of the hits, so comparing the names also checks the order of the query.
std::vector<std::string> Names(const std::vector<BoxCollider2D*>& hits) {
  std::vector<std::string> out;
  for (auto* c : hits) out.push_back(c->gameObject()->name());
  return out;
}

class Physics2DTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  void SetUp() override {
    world = std::make_unique<World>();
    SceneManager::RegisterScene("Physics", [](Scene& s) {
      auto box = [&](GameObject* o, Vector3 at, Vector2 size = {1, 1}) {
        o->transform().SetLocalPosition(at);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
      };
      // Covers -0.5 to 0.5 on both axes. Hidden and Disabled sit on the same spot, so a query that
      // failed to skip them would return extra names here.
      box(s.CreateObject("Unit"), {0, 0});
      GameObject* big = s.CreateObject("Scaled");
      big->transform().SetLocalScale({2, 3, 1});
      big->SetLayer(3);
      box(big, {3, 0});  // 2 x 3 around (3, 0)
      GameObject* parent = s.CreateObject("Parent");
      parent->transform().SetLocalPosition({10, 0, 0});
      parent->transform().SetLocalScale({2, 2, 1});
      // The parent's scale applies to the offset as well as to the size: 10 + 2 * 1 = 12.
      box(parent->CreateChild("Offset"), {0, 0})->offset = {1, 0};  // 2 x 2 around (12, 0)
      GameObject* turned = s.CreateObject("Turned");
      turned->transform().SetLocalRotationZ(45);
      box(turned, {0, 5}, {2, 1});  // stays an upright 2 x 1 box
      GameObject* hidden = s.CreateObject("Hidden");
      hidden->SetActive(false);
      box(hidden, {0, 0});
      box(s.CreateObject("Disabled"), {0, 0})->SetEnabled(false);
      box(s.CreateObject("Overlapping"), {0.4f, 0});
    });
    SceneManager::LoadSceneNow("Physics");
  }
  void TearDown() override { world.reset(); }
};

TEST_F(Physics2DTest, PointQueriesUseScaledOffsetUprightBoxesAndMasks) {
  struct Case {
    Vector2 point;
    int mask;
    std::vector<std::string> all;
  };
  // A mask of -1 has each bit set and so admits any layer. Scaled covers x 2 to 4 and y -1.5 to
  // 1.5, which holds (3.9, 1.4); Offset covers x 11 to 13 and y -1 to 1, which holds (12.9, 0.9).
  const Case cases[] = {
      {{0, 0}, -1, {"Unit", "Overlapping"}},  // hierarchy order, inactive and disabled skipped
      {{0.5f, 0.5f}, -1, {"Unit", "Overlapping"}},  // edges count as inside
      {{3.9f, 1.4f}, -1, {"Scaled"}},
      {{3.9f, 1.4f}, ~LayerMaskOf(3), {}},
      {{3.9f, 1.4f}, LayerMaskOf(3), {"Scaled"}},
      {{0, 0}, LayerMaskOf(3), {}},
      {{12.9f, 0.9f}, -1, {"Offset"}},
      {{9.5f, 0}, -1, {}},               // where the box would be without its offset
      {{0.95f, 5.45f}, -1, {"Turned"}},  // a corner a rotated box would not cover
      {{0, 6}, -1, {}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Names(Physics2D::OverlapPointAll(k.point, k.mask)), k.all)
        << k.point.x << "," << k.point.y << " mask " << k.mask;
    // The single query must agree with the first entry of the full list, or return null when that
    // list is empty.
    BoxCollider2D* first = Physics2D::OverlapPoint(k.point, k.mask);
    EXPECT_EQ(first ? first->gameObject()->name() : "", k.all.empty() ? "" : k.all.front());
  }
}

TEST_F(Physics2DTest, BoxQueriesReturnEveryOverlapInHierarchyOrder) {
  // The query box covers x -1 to 13 and y -1 to 1. Turned starts at y 4.5 and stays out.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({6, 0}, {14, 2}, 0)),
            (std::vector<std::string>{"Unit", "Scaled", "Offset", "Overlapping"}));
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({6, 0}, {14, 2}, 0, ~LayerMaskOf(3))),
            (std::vector<std::string>{"Unit", "Offset", "Overlapping"}));
  // Boxes that only touch along an edge do not overlap: Unit ends at 0.5, Overlapping at 0.9.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({1.4f, 0}, {1, 1}, 0)), std::vector<std::string>{});
  // Now the box starts at x 0.8, inside Overlapping but still clear of Unit. Its far edge only
  // meets Scaled at x 2; an overlap there would return Scaled, which comes earlier in the order.
  EXPECT_EQ(Physics2D::OverlapBox({1.4f, 0}, {1.2f, 1}, 0)->gameObject()->name(), "Overlapping");
  EXPECT_EQ(Physics2D::OverlapBox({20, 0}, {1, 1}, 0), nullptr);
  // The angle is ignored, like the colliders' own rotation.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 5}, {0.2f, 0.2f}, 45)),
            std::vector<std::string>{"Turned"});
}

}  // namespace
}  // namespace engine
