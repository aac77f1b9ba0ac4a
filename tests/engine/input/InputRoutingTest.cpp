/*
 * Feeds made-up mouse, finger and key events into Input, steps the engine frame by frame and
 * checks which objects heard which events, in what order. Recorder components write "tag:event"
 * into one shared journal and keep the event data they were given. The fixture builds a world with
 * one camera, hooks Input::ProcessFrame into Engine::Frame and adds 2x2 boxes as targets. A test
 * queues events, runs a frame so that they are routed, then compares the journal or asks Input for
 * its state. Pointer positions are screen pixels, and Px turns world units into them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Shared by all recorders, so one list shows the order of events across different objects. SetUp
// empties it, and tests that play several gestures empty it again between them.
std::vector<std::string> journal;

// The default mask of AddPiece. A test takes a bit out, as in `kAllHandlers & ~kHandlesClick`, to
// make an object pass that event up to its parents.
constexpr unsigned kAllHandlers = kHandlesPointerDown | kHandlesPointerUp | kHandlesClick |
                                  kHandlesBeginDrag | kHandlesDrag | kHandlesEndDrag;

// Overrides all six callbacks whatever its mask says, so an event delivered against the mask would
// show up in the journal and fail the comparison.
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 public:
  Recorder(std::string tag, unsigned mask) : tag_(std::move(tag)), mask_(mask) {}
  unsigned PointerHandlerMask() const override { return mask_; }
  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
  void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
  void OnDrag(const PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(const PointerEventData& d) override { Note("end", d); }

  // Copies in order of arrival. While one recorder is the only one hearing events, index i here
  // belongs to journal entry i.
  std::vector<PointerEventData> received;
  // Optional; lets a test act in the middle of a delivery, such as destroying the object that is
  // being called.
  std::function<void(const std::string& what)> onEvent;

 private:
  void Note(const std::string& what, const PointerEventData& d) {
    journal.push_back(tag_ + ":" + what);
    received.push_back(d);
    // Runs last, so the event is already in both lists if the callback destroys this object.
    if (onEvent) onEvent(what);
  }
  std::string tag_;
  unsigned mask_;
};

// The camera shows 9 world units over 540 pixels: 60 px per unit, world (0, 0) at (480, 270).
Vector2 Px(float wx, float wy) {
  // For example Px(-3, 0) is (300, 270) and Px(0.5, 0) is (510, 270). Both y axes run upwards.
  return {480 + wx * 60, 270 + wy * 60};
}

// `at` is not read for 'f', which is why the tables give it as {}.
struct Step {
  char op;  // d(own), m(ove), u(p) of the mouse, or f(rame)
  Vector2 at;
};

class InputRoutingTest : public ::testing::Test {
 protected:
  // Tests that loop over cases call this themselves to get an empty scene and journal for each
  // case.
  void SetUp() override {
    world.reset();  // a test may set up again; the old world must end before the new one starts
    world = std::make_unique<World>();
    // Ties input to the engine's frame: the tests never call ProcessFrame directly, so queued
    // events are routed by the Engine::Frame calls.
    Engine::inputHook() = [] { Input::ProcessFrame(); };
    journal.clear();
    SceneManager::RegisterScene("InputTest", [](Scene& s) {
      GameObject* cam = s.CreateObject("Camera");
      // Centred on the world origin, as Px assumes, and 10 units in front of the pieces, which lie
      // at z = 0.
      cam->transform().SetLocalPosition({0, 0, -10});
      cam->AddComponent<Camera>();
    });
    SceneManager::LoadSceneNow("InputTest");
  }
  void TearDown() override { world.reset(); }

  // A pointer rather than a plain member, so that SetUp can end one world before it starts the
  // next.
  std::unique_ptr<World> world;

  Scene& scene() { return *SceneManager::ActiveScene(); }
  // A 2x2 world box with a recorder answering `mask`.
  Recorder* AddPiece(const std::string& name, Vector2 at, unsigned mask = kAllHandlers,
                     GameObject* parent = nullptr) {
    // `at` is local to the parent. The parents used here are never moved, so it serves as a world
    // position too.
    GameObject* o = parent ? parent->CreateChild(name) : scene().CreateObject(name);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->size = {2, 2};
    // A mask of 0 leaves a bare collider that can be hit but answers nothing, and the caller gets
    // null.
    return mask ? o->AddComponent<Recorder>(name, mask) : nullptr;
  }
  static void Frame() { Engine::Frame(1 / 60.0f); }
  // Plays the steps with the mouse (id 0, not a touch). Steps with no 'f' between them are handled
  // in the same frame: {down, up} is one frame, {down, f, up} is two. The closing Frame handles
  // whatever is still queued.
  static void Run(const std::vector<Step>& steps) {
    using P = Input::PointerPhase;
    for (const Step& s : steps) {
      if (s.op == 'f') Frame();
      if (s.op == 'd') Input::QueuePointer(P::kDown, s.at, 0, false);
      if (s.op == 'm') Input::QueuePointer(P::kMove, s.at, 0, false);
      if (s.op == 'u') Input::QueuePointer(P::kUp, s.at, 0, false);
    }
    Frame();
  }
  // Goes through the same queue as the mouse, but marked as a touch and with its own finger id. It
  // runs no frame, so several fingers can act in one.
  static void Finger(Input::PointerPhase phase, Vector2 at, int id) {
    Input::QueuePointer(phase, at, id, true);
  }
};

// One piece serves all the cases, so a case that presses must also release; otherwise the next one
// would start with the button held.
TEST_F(InputRoutingTest, GesturesOnAWorldPiece) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  const Vector2 c = Px(0, 0);
  // The offset (6, 5), about 7.8 px long, must remain a tap, while 20 px starts a drag. Crossing
  // the threshold gives begin and drag in the same frame. A dragged release gives up, then end,
  // and no click.
  const std::vector<Case> cases = {
      {"tap", {{'d', c}, {'f', {}}, {'u', c}}, {"P:down", "P:up", "P:click"}},
      {"down and up in one frame", {{'d', c}, {'u', c}}, {"P:down", "P:up", "P:click"}},
      {"wobble under the threshold is still a tap",
       {{'d', c}, {'f', {}}, {'m', c + Vector2{6, 5}}, {'f', {}}, {'u', c + Vector2{6, 5}}},
       {"P:down", "P:up", "P:click"}},
      {"drag",
       {{'d', c},
        {'f', {}},
        {'m', c + Vector2{6, 0}},
        {'f', {}},
        {'m', c + Vector2{20, 0}},
        {'f', {}},
        {'m', c + Vector2{50, 0}},
        {'f', {}},
        {'u', c + Vector2{50, 0}}},
       {"P:down", "P:begin", "P:drag", "P:drag", "P:up", "P:end"}},
      {"released far away without a move ends as a drag",
       {{'d', c}, {'f', {}}, {'u', Px(3, 0)}},
       {"P:down", "P:begin", "P:drag", "P:up", "P:end"}},
      {"press on empty space", {{'d', Px(-6, 3)}, {'f', {}}, {'u', Px(-6, 3)}}, {}},
      {"moves without a press route nothing", {{'m', c}, {'m', c + Vector2{40, 0}}}, {}},
  };
  // Covers pixels 420 to 540 across and 210 to 330 up. The far release at Px(3, 0) = (660, 270) is
  // outside it, yet the piece that was pressed still gets the up and the end.
  AddPiece("P", {0, 0});
  for (const Case& k : cases) {
    journal.clear();
    Run(k.steps);
    EXPECT_EQ(journal, k.expected) << k.name;
  }
}

TEST_F(InputRoutingTest, DragEventDataCarriesPressPositionDeltaAndRelease) {
  Recorder* piece = AddPiece("P", {0, 0});
  const Vector2 c = Px(0, 0);
  // Down gives event 0, the 15 px move gives begin and drag (1, 2), the next move a drag (3), and
  // the release a last drag, up and end (4, 5, 6).
  Run({{'d', c},
       {'f', {}},
       {'m', c + Vector2{15, 0}},
       {'f', {}},
       {'m', c + Vector2{25, 4}},
       {'f', {}},
       {'u', c + Vector2{30, 4}}});
  // The release lands 5 px further on: that last bit arrives as a drag before the end.
  ASSERT_EQ(journal, (std::vector<std::string>{"P:down", "P:begin", "P:drag", "P:drag", "P:drag",
                                               "P:up", "P:end"}));
  const auto& r = piece->received;
  // At the press nothing has moved yet, so the flag is still off; it is on from the begin event.
  EXPECT_FALSE(r[0].dragging);
  // The begin event reports where the finger went down, not where it crossed the threshold.
  EXPECT_EQ(r[1].pressPosition, c);
  EXPECT_EQ(r[1].position, c + Vector2(15, 0));
  EXPECT_TRUE(r[1].dragging);
  // The delta counts from the previous position, not from the press: (25, 4) - (15, 0) = (10, 4).
  EXPECT_EQ(r[3].delta, Vector2(10, 4));
  // (30, 4) - (25, 4), the way covered between the last move and the release.
  EXPECT_EQ(r[4].delta, Vector2(5, 0));
  EXPECT_EQ(r[6].position, c + Vector2(30, 4));  // the release point, not the last move
  EXPECT_EQ(r[6].pressPosition, c);
  EXPECT_TRUE(r[6].dragging);
}

// A spans x from -1 to 1 and B from -0.5 to 1.5, so a press at x = 0.25 is inside both and only
// the stacking decides who hears it.
TEST_F(InputRoutingTest, TopmostColliderBySortingOrderThenHierarchy) {
  struct Case {
    int orderA, orderB;
    bool orderOnParentOfA;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, false, "B:down"},  // a tie: B comes later, so it is drawn on top
      {5, 0, false, "A:down"},
      {-1, 0, false, "B:down"},
      {3, 2, true, "A:down"},  // A's sprite is on its parent
  };
  for (const Case& k : cases) {
    // Starts afresh, so pieces and sorting orders of the previous case cannot be hit or counted.
    SetUp();
    GameObject* holder = scene().CreateObject("Holder");
    // The holder is created before B, so A comes earlier in the hierarchy although it is one level
    // deeper.
    Recorder* a = AddPiece("A", {0, 0}, kHandlesPointerDown, holder);
    Recorder* b = AddPiece("B", {0.5f, 0}, kHandlesPointerDown);
    // With the sprite on the holder, A's collider has no renderer of its own and must take the
    // order 3 from its parent to beat B's 2.
    GameObject* aSprite = k.orderOnParentOfA ? holder : a->gameObject();
    aSprite->AddComponent<SpriteRenderer>()->sortingOrder = k.orderA;
    b->gameObject()->AddComponent<SpriteRenderer>()->sortingOrder = k.orderB;
    // The recorders answer only the press, so a release or click leaves no entry and the journal
    // holds exactly one line.
    Run({{'d', Px(0.25f, 0)}, {'f', {}}, {'u', Px(0.25f, 0)}});
    EXPECT_EQ(journal, std::vector<std::string>{k.expected})
        << k.orderA << " vs " << k.orderB << (k.orderOnParentOfA ? " (parent)" : "");
  }
}

// The handler is looked up for each kind of event separately. From the hit Leaf, down passes Leaf
// and Mid and stops at Root; click stops at Leaf itself.
TEST_F(InputRoutingTest, EventsGoToTheNearestHandlerUpTheChain) {
  GameObject* root = scene().CreateObject("Root");
  // Root has no collider. It can only be reached through a hit on a descendant.
  root->AddComponent<Recorder>("Root", kAllHandlers & ~kHandlesClick);
  GameObject* mid = root->CreateChild("Mid");  // answers nothing
  AddPiece("Leaf", {0, 0}, kHandlesClick, mid);
  const Vector2 c = Px(0, 0);
  Run({{'d', c}, {'f', {}}, {'u', c}});
  EXPECT_EQ(journal, (std::vector<std::string>{"Root:down", "Root:up", "Leaf:click"}));
  journal.clear();
  // The release is 30 px from the centre, still inside the 60 px half-width of the leaf. The click
  // is missing because a drag took place, not because the pointer left.
  Run({{'d', c}, {'f', {}}, {'m', c + Vector2{30, 0}}, {'f', {}}, {'u', c + Vector2{30, 0}}});
  EXPECT_EQ(journal, (std::vector<std::string>{"Root:down", "Root:begin", "Root:drag", "Root:up",
                                               "Root:end"}));
}

TEST_F(InputRoutingTest, UiHitWinsOverCollidersAndClicksOnlyWhenReleasedOverIt) {
  // Spans x from 420 to 540 px, so the button's edge at 480 runs through its middle and both
  // answers can be tested on it.
  AddPiece("Piece", {0, 0});
  GameObject* button = scene().CreateObject("Button");
  button->AddComponent<Recorder>("Button", kHandlesPointerDown | kHandlesPointerUp | kHandlesClick);
  // Has no recorder, so a hit on the label must climb to the button.
  GameObject* label = button->CreateChild("Label");
  // The button covers the left half of the screen; its label is the part left of x = 200.
  Input::uiRaycast() = [=](Vector2 p) -> GameObject* {
    if (p.x < 200) return label;
    return p.x < 480 ? button : nullptr;
  };
  const Vector2 onButton{470, 270};  // also over the piece
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  // Sliding off ends at (540, 270), where there is no button: it hears the up but no click, and
  // the piece hears nothing of a press that was not its own. The slide from 300 to 100 goes from
  // button to label, and both lead to the same click handler.
  const std::vector<Case> cases = {
      {"tap",
       {{'d', onButton}, {'f', {}}, {'u', onButton}},
       {"Button:down", "Button:up", "Button:click"}},
      {"slides off before release",
       {{'d', onButton}, {'f', {}}, {'m', Px(1, 0)}, {'f', {}}, {'u', Px(1, 0)}},
       {"Button:down", "Button:up"}},
      {"slides within the button: nothing to drag, still a click",
       {{'d', {300, 270}}, {'f', {}}, {'m', {100, 270}}, {'f', {}}, {'u', {100, 270}}},
       {"Button:down", "Button:up", "Button:click"}},
      {"off the UI the piece gets it",
       {{'d', Px(0.5f, 0)}, {'f', {}}, {'u', Px(0.5f, 0)}},
       {"Piece:down", "Piece:up", "Piece:click"}},
  };
  for (const Case& k : cases) {
    journal.clear();
    Run(k.steps);
    EXPECT_EQ(journal, k.expected) << k.name;
  }
  // No button is pressed here: hovering alone must update the answer.
  Input::QueuePointer(Input::PointerPhase::kMove, onButton, 0, false);
  Frame();
  EXPECT_TRUE(Input::IsPointerOverUI());
  Input::QueuePointer(Input::PointerPhase::kMove, Px(2, 0), 0, false);
  Frame();
  EXPECT_FALSE(Input::IsPointerOverUI());
}

// Both pieces lie in the same place. Front is created later and wins the tie until its layer is
// masked out; then the press goes through it to Back.
TEST_F(InputRoutingTest, CameraCullingMaskFiltersColliders) {
  AddPiece("Back", {0, 0}, kHandlesPointerDown);
  Recorder* front = AddPiece("Front", {0, 0}, kHandlesPointerDown);
  front->gameObject()->SetLayer(5);
  Camera* cam = SceneManager::FindObjectOfType<Camera>();
  Run({{'d', Px(0, 0)}, {'f', {}}, {'u', Px(0, 0)}});
  EXPECT_EQ(journal, std::vector<std::string>{"Front:down"});
  journal.clear();
  // Layer 5 is bit 1 << 5 = 32. Clearing only that bit keeps the layer of Back visible.
  cam->cullingMask = ~(1 << 5);
  Run({{'d', Px(0, 0)}, {'f', {}}, {'u', Px(0, 0)}});
  EXPECT_EQ(journal, std::vector<std::string>{"Back:down"});
}

// Destroys the piece from inside its own callback, at each stage of a drag in turn, and expects no
// event after that one.
TEST_F(InputRoutingTest, HandlerDestroyedMidGestureIsSkipped) {
  const Vector2 c = Px(0, 0);
  for (const std::string destroyOn : {"down", "begin", "drag"}) {
    SetUp();
    Recorder* piece = AddPiece("P", {0, 0});
    // The callback is stored in the recorder and outlives this statement, so it holds copies of
    // the pointer and the string.
    piece->onEvent = [piece, destroyOn](const std::string& what) {
      if (what == destroyOn) Destroy(piece->gameObject());
    };
    // Frames in between free the object, so later events would touch freed memory if kept.
    Run({{'d', c},
         {'f', {}},
         {'m', c + Vector2{20, 0}},
         {'f', {}},
         {'m', c + Vector2{40, 0}},
         {'f', {}},
         {'u', c + Vector2{40, 0}}});
    // The list is cut just after the destroying event: "begin" is at index 1, so two entries
    // remain. Begin and drag belong to the same frame, so that case also checks that the drag is
    // dropped at once.
    std::vector<std::string> expected = {"P:down", "P:begin", "P:drag"};
    expected.resize(std::find(expected.begin(), expected.end(), "P:" + destroyOn) -
                    expected.begin() + 1);
    EXPECT_EQ(journal, expected) << "destroyed on " << destroyOn;
  }
}

// Two fingers overlap in time: one drags Left while the other taps Right, and neither gesture
// disturbs the other.
TEST_F(InputRoutingTest, SecondFingerIsRoutedOnItsOwn) {
  AddPiece("Left", {-3, 0});
  AddPiece("Right", {3, 0});
  using P = Input::PointerPhase;
  Finger(P::kDown, Px(-3, 0), 7);
  Frame();
  // The move covers 60 px and starts the drag. It is queued before the other finger's press, so
  // its events come first in the journal.
  Finger(P::kMove, Px(-2, 0), 7);
  Finger(P::kDown, Px(3, 0), 9);
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  // Queued ahead of finger 7's move, hence Right's up and click come before Left's next drag.
  Finger(P::kUp, Px(3, 0), 9);
  Finger(P::kMove, Px(-1, 0), 7);
  Frame();
  // Lifts where it last moved to, so no extra drag comes before the up, and outside Left's box,
  // which still gets the end.
  Finger(P::kUp, Px(-1, 0), 7);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Left:down", "Left:begin", "Left:drag", "Right:down",
                                               "Right:up", "Right:click", "Left:drag", "Left:up",
                                               "Left:end"}));
}

TEST_F(InputRoutingTest, MultiTouchOffHidesTheSecondFinger) {
  AddPiece("Left", {-3, 0});
  AddPiece("Right", {3, 0});
  Input::multiTouchEnabled() = false;
  using P = Input::PointerPhase;
  // Both fingers land in the same frame; the one queued first is the one that counts.
  Finger(P::kDown, Px(-3, 0), 1);
  Finger(P::kDown, Px(3, 0), 2);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  // When the counted finger lifts, the one still held down is not taken up in its place.
  Finger(P::kUp, Px(-3, 0), 1);
  Frame();
  Finger(P::kUp, Px(3, 0), 2);  // the hidden finger lifts: still nothing
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Left:down", "Left:up", "Left:click"}));
  EXPECT_EQ(Input::touchCount(), 0);
  Finger(P::kDown, Px(3, 0), 2);  // alone now, so it counts
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(journal.back(), "Right:down");
}

TEST_F(InputRoutingTest, KeysAreDownForOneFrame) {
  // A press lasts one frame as "down" and goes on as "held" until the release is queued.
  Input::QueueKey(Key::kBack, true);
  Input::QueueKey(Key::kBack, true);  // a repeat does not press it again
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::kBack));
  EXPECT_TRUE(Input::GetKey(Key::kBack));
  EXPECT_FALSE(Input::GetKeyDown(Key::kSpace));
  // A frame without key events clears the down edge but leaves the key held.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::kBack));
  EXPECT_TRUE(Input::GetKey(Key::kBack));
  Input::QueueKey(Key::kBack, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::kBack));
  EXPECT_FALSE(Input::GetKey(Key::kBack));
  // Pressed and released between two frames: both are seen.
  Input::QueueKey(Key::kReturn, true);
  // Both edges are kept for the frame, while the held state shows only the final result, which is
  // released.
  Input::QueueKey(Key::kReturn, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::kReturn));
  EXPECT_TRUE(Input::GetKeyUp(Key::kReturn));
  EXPECT_FALSE(Input::GetKey(Key::kReturn));
}

TEST_F(InputRoutingTest, TouchPhasesAndTheMouseFollowingTheFirstFinger) {
  using P = Input::PointerPhase;
  using Ph = Touch::Phase;
  // Puts the mouse somewhere else first, so the later positions can only come from the finger.
  Input::QueuePointer(P::kMove, {10, 10}, 0, false);
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 10));
  Finger(P::kDown, {100, 100}, 4);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Ph::kBegan);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));
  // No event for a held finger gives the stationary phase, and mouse button 0 goes from just
  // pressed to held.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, Ph::kStationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // Two moves in one frame add up: from (100, 100) by way of (110, 100) to (115, 103) is a delta
  // of (15, 3).
  Finger(P::kMove, {110, 100}, 4);
  Finger(P::kMove, {115, 103}, 4);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, Ph::kMoved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 3));
  EXPECT_EQ(Input::mousePosition(), Vector2(115, 103));
  Finger(P::kUp, {115, 103}, 4);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);  // still seen in the frame it lifted
  EXPECT_EQ(Input::GetTouch(0).phase, Ph::kEnded);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: an empty touch
}

}  // namespace
}  // namespace engine
