// Picking: the UI ray cast and button clicks, the 2D physics queries and the camera conversions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestKit.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/DrawOrder.h"
#include "engine/Image.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Adds a child that holds an Image; only with raycastTarget set does it take part in ray casts.
// The default 400 x 400 box is centred on its parent, so it covers -200..200 on both axes. Among
// siblings a later widget is drawn over an earlier one, so the order of calls in a test matters.
eng::Image& Widget(eng::Object& parent, std::string name, bool raycastTarget, Vec2 at = {}, Vec2 size = {400, 400}) {
    eng::Object& o = parent.CreateChild(std::move(name));
    o.Transform().anchoredPosition = at;
    o.Transform().sizeDelta = size;
    auto& image = o.AddComponent<eng::Image>();
    image.raycastTarget = raycastTarget;
    return image;
}

// A camera at the origin and the root canvas: canvas point (x, y) is screen (540 + x/2, 960 + y/2).
class Ui : public kit::WorldTest {
protected:
    // The ui member is already initialised when this body runs. Its size is given in canvas units,
    // and the scale shrinks those to world units so that the camera's view and the canvas line up
    // as Screen() assumes.
    Ui() {
        world.CreateObject("Camera").AddComponent<eng::Camera>();
        ui.AddComponent<eng::Canvas>();
        ui.Transform().sizeDelta = {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT};
        const float scale = 1.0f / eng::RectTransform::CANVAS_UNITS_PER_WORLD_UNIT;
        ui.Transform().localScale = {scale, scale, 1};
    }
    // Two canvas units make one pixel, and the canvas centre lies at pixel (540, 960): canvas
    // (800, 0) becomes screen (940, 960).
    static Vec2 Screen(Vec2 canvas) { return {540 + canvas.x / 2, 960 + canvas.y / 2}; }
    // Keeps the order RaycastAll returns, so comparing the result checks which graphic is on top
    // as well as which ones were hit.
    std::vector<std::string> HitNames(Vec2 screen) {
        std::vector<std::string> names;
        for (eng::Graphic* g : world.GetUiEvents().RaycastAll(screen)) names.push_back(g->GetObject().Name());
        return names;
    }

    // The initialiser uses world, which the base fixture has built by then.
    eng::Object& ui = world.CreateObject("UI");
    // Tests change its pointer and then call BeginFrame with the world's input before the step
    // that should see the change.
    headless::HeadlessPlatform platform{DT};
};

// Hidden is inactive and Decor is no target, so neither may appear although both lie under the
// first point. Aside spans 600..1000 in x, which keeps it out of the hits at the centre and leaves
// it alone at (800, 0).
TEST_F(Ui, RaycastAllReturnsTheTopmostFirst) {
    eng::Image& overlay = Widget(ui, "Overlay", true);
    auto& sorting = overlay.GetObject().AddComponent<eng::Canvas>();
    // As the first child, Overlay would otherwise be drawn below its siblings and come last in the
    // list. The sorting override lifts it to the front.
    sorting.overrideSorting = true;
    sorting.sortingOrder = 5;
    Widget(ui, "Back", true);
    Widget(ui, "Hidden", true).GetObject().SetActive(false);
    Widget(ui, "Front", true);
    Widget(ui, "Decor", false);
    Widget(ui, "Aside", true, {800, 0});

    EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"Overlay", "Front", "Back"}));
    // One unit inside the corner at (200, -200), so a wrong scale or a flipped axis in the hit
    // test is likely to show here.
    EXPECT_EQ(HitNames(Screen({199, -199})), (std::vector<std::string>{"Overlay", "Front", "Back"}));
    EXPECT_EQ(HitNames(Screen({800, 0})), (std::vector<std::string>{"Aside"}));
    EXPECT_TRUE(HitNames(Screen({0, 1000})).empty());
}

// One press and release with the expected number of clicks. An empty prepare leaves the scene as
// the test built it.
struct ClickCase {
    const char* name;
    std::function<void(eng::Button& button, eng::Object& panel, eng::Object& ui)> prepare;
    Vec2 press, release;  // canvas units
    int clicks;
};

class Clicks : public Ui, public testing::WithParamInterface<ClickCase> {};

// The button sits in a panel of its own, so a case can put a group above the button or add a
// sibling over the panel without changing the root canvas.
TEST_P(Clicks, NeedPressAndReleaseOverAnInteractableButton) {
    const ClickCase& c = GetParam();
    eng::Object& panel = ui.CreateChild("Panel");
    panel.Transform().StretchToParent();
    eng::Button& button = Widget(panel, "Button", true).GetObject().AddComponent<eng::Button>();
    int clicks = 0;
    eng::Subscription onClick = button.OnClick().Subscribe([&] { ++clicks; });
    // Calling an empty std::function throws, hence the check. It runs after the subscription and
    // before any input, so the press already meets the changed scene.
    if (c.prepare) c.prepare(button, panel, ui);

    // Press and release go into separate frames, each handed over by BeginFrame before its step.
    platform.Pointer().Down(0, Screen(c.press));
    platform.BeginFrame(world.GetInput());
    Steps(1);
    // The pointer moves before it is lifted, so the release happens at the new place and not where
    // the press was.
    platform.Pointer().Move(0, Screen(c.release));
    platform.Pointer().Up(0, Screen(c.release));
    platform.BeginFrame(world.GetInput());
    Steps(1);
    EXPECT_EQ(clicks, c.clicks);
}

// Inside the button's -200..200 box, at screen (565, 935).
const Vec2 OVER{50, -50};
// Far above the button's top edge at 200 but still on the screen, at pixel (540, 1560).
const Vec2 ELSEWHERE{0, 1200};

// Decoration and Cover are both added to the root after the panel, so both are drawn over the
// button. Only Cover is a ray target, and so only Cover takes the click away.
INSTANTIATE_TEST_SUITE_P(
    Presses, Clicks,
    testing::Values(
        ClickCase{"PressAndReleaseOver", {}, OVER, OVER, 1}, ClickCase{"ReleasedElsewhere", {}, OVER, ELSEWHERE, 0},
        ClickCase{"PressedElsewhere", {}, ELSEWHERE, OVER, 0},
        ClickCase{"NotInteractable", [](eng::Button& b, eng::Object&, eng::Object&) { b.interactable = false; }, OVER,
                  OVER, 0},
        ClickCase{"GroupNotInteractable",
                  [](eng::Button&, eng::Object& panel, eng::Object&) {
                      // The group is on the parent, not on the button, so this case checks that
                      // the setting reaches descendants.
                      panel.AddComponent<eng::CanvasGroup>().interactable = false;
                  },
                  OVER, OVER, 0},
        ClickCase{"ButtonDisabled", [](eng::Button& b, eng::Object&, eng::Object&) { b.SetEnabled(false); }, OVER, OVER,
                  0},
        ClickCase{"UnderNonTargetDecoration",
                  [](eng::Button&, eng::Object&, eng::Object& ui) { Widget(ui, "Decoration", false); }, OVER, OVER, 1},
        ClickCase{"UnderTargetCover", [](eng::Button&, eng::Object&, eng::Object& ui) { Widget(ui, "Cover", true); },
                  OVER, OVER, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A still pointer's answer follows the scene: what opens, slides, stops blocking or stops being a
// target under it counts from the next frame on, though the pointer never moves.
TEST_F(Ui, PointerOverUiFollowsTheTargetsUnderAStillPointer) {
    eng::Object& panel = ui.CreateChild("Panel");
    panel.Transform().StretchToParent();
    auto& group = panel.AddComponent<eng::CanvasGroup>();
    eng::Image& cover = Widget(panel, "Cover", true);
    panel.SetActive(false);
    // The changes build on each other: each starts from the state the previous one left, so
    // reordering or removing one can alter the answers that follow.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool over;
    } steps[] = {
        {"nothing under the pointer", [] {}, false},
        {"a popup opens", [&] { panel.SetActive(true); }, true},
        {"its group lets rays through", [&] { group.blocksRaycasts = false; }, false},
        {"it blocks them again", [&] { group.blocksRaycasts = true; }, true},
        {"it slides aside",
         [&] {
             // The cover now spans 600..1000 in x and no longer reaches the pointer at 0.
             cover.Transform().anchoredPosition = {800, 0};
         },
         false},
        {"it slides back", [&] { cover.Transform().anchoredPosition = {}; }, true},
        {"it stops being a target", [&] { cover.raycastTarget = false; }, false},
    };
    const Vec2 pointer = Screen({0, 0});
    for (const auto& s : steps) {
        s.apply();
        Steps(1);
        EXPECT_EQ(world.GetUiEvents().IsPointerOverUI(pointer), s.over) << s.change;
        // The yes-or-no answer must agree with the full hit list, whichever way each of them is
        // worked out.
        EXPECT_EQ(world.GetUiEvents().IsPointerOverUI(pointer), !HitNames(pointer).empty()) << s.change;
    }
}

// The ray cast reads the list the renderer built for the frame the player saw, rather than walking
// the scene again; after the next step it reads the scene as that step left it.
TEST_F(Ui, PointerOverUiReadsTheLastDrawnTargetsUntilTheNextStep) {
    eng::Image& cover = Widget(ui, "Cover", true);
    cover.GetObject().SetActive(false);
    const Vec2 pointer = Screen({0, 0});
    Steps(1);
    // Stands in for the renderer: this list fixes the targets as they were while the cover was
    // still inactive.
    world.GetDrawList().Build();
    cover.GetObject().SetActive(true);  // after the draw: not on the screen yet
    EXPECT_FALSE(world.GetUiEvents().IsPointerOverUI(pointer));
    // The step ends the validity of the drawn list, so the cover counts although no new list has
    // been built.
    Steps(1);
    EXPECT_TRUE(world.GetUiEvents().IsPointerOverUI(pointer));
}

// Gathering the targets alone skips the placement of everything else; on a tree with turns,
// scales, nested sorting, groups and hidden parts it must still find exactly the targets of the
// full draw order, in the same order and places.
TEST_F(Ui, RaycastTargetsGatheredAloneMatchThoseOfTheFullDrawOrder) {
    eng::Object& turned = ui.CreateChild("Turned");
    turned.Transform().localEulerAngles.z = 30;
    turned.Transform().localScale = {1.5f, 0.5f, 1};
    turned.Transform().anchoredPosition = {200, -300};
    eng::Object& holder = turned.CreateChild("Holder");  // no graphic of its own
    holder.Transform().sizeDelta = {900, 700};
    holder.Transform().pivot = {0, 1};
    // Its own turn adds to the parent's turn and uneven scale, and the holder's pivot is off
    // centre, so a transform skipped on the way down would move this target.
    Widget(holder, "Deep", true, {120, 40}, {300, 200}).GetObject().Transform().localEulerAngles.z = -75;
    Widget(holder, "DeepDecor", false);
    auto& sorted = Widget(turned, "Sorted", true, {-100, 0}).GetObject().AddComponent<eng::Canvas>();
    sorted.overrideSorting = true;
    sorted.sortingOrder = 3;
    // Has no canvas of its own and follows the sorting of its parent, which is why it comes after
    // Last in the expected names.
    Widget(sorted.GetObject(), "InSorted", true, {50, 50}, {100, 100});
    eng::Object& passing = ui.CreateChild("Passing");
    passing.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
    Widget(passing, "Passed", true);
    // A zero x scale squeezes the widget to no width, and it must not be listed as a target.
    Widget(ui, "Flat", true).GetObject().Transform().localScale = {0, 1, 1};
    Widget(ui, "Off", true).SetEnabled(false);
    eng::Object& hidden = ui.CreateChild("Hidden");
    Widget(hidden, "UnderHidden", true);
    hidden.SetActive(false);
    Widget(ui, "Last", true, {-600, 900});

    const auto alone = eng::DrawOrder::CollectRaycastTargets(world);
    const auto full = eng::DrawOrder::RaycastTargetsOf(eng::DrawOrder::Collect(world));
    std::vector<std::string> names;
    for (const auto& t : alone) names.push_back(t.graphic->GetObject().Name());
    // The order is back to front, the reverse of RaycastAll. Last is the final child of the root,
    // yet the canvas with sorting order 3 comes after it together with its child.
    EXPECT_EQ(names, (std::vector<std::string>{"Deep", "Last", "Sorted", "InSorted"}));
    // Must stop the test on a mismatch, because the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(alone.size(), full.size());
    for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(alone[i].SameAs(full[i])) << names[i];
}

// ---- 2D physics ----

// Boxes in world units under the scene root: A spans (0..2, 0..2); B (1..2, 0.5..1.5) is later, so
// on top; C sits under an inactive parent and D has its collider disabled.
class Physics : public kit::WorldTest {
protected:
    Physics() {
        Box(world.SceneRoot(), "A", {1, 1}, {2, 2});
        Box(world.SceneRoot(), "B", {1.5f, 1}, {1, 1});
        eng::Object& off = world.CreateObject("Off");
        off.SetActive(false);
        Box(off, "C", {-2, 0}, {1, 1});
        Box(world.SceneRoot(), "D", {4, 1}, {1, 1}).SetEnabled(false);
    }
    // The position is the box's centre: A at (1, 1) with size (2, 2) spans 0..2 on both axes. The
    // size belongs to the collider, and the transform's own size is left alone.
    eng::BoxCollider2D& Box(eng::Object& parent, std::string name, Vec2 at, Vec2 size) {
        eng::Object& o = parent.CreateChild(std::move(name));
        o.Transform().anchoredPosition = at;
        auto& box = o.AddComponent<eng::BoxCollider2D>();
        box.size = size;
        return box;
    }
    // The collider is read only after the hit has tested true; a miss becomes "none" so that it
    // can stand in the table.
    static std::string NameOf(const eng::RaycastHit2D& hit) { return hit ? hit.collider->GetObject().Name() : "none"; }
};

// A zero direction makes the ray cast a point query that returns the topmost box, while a real
// direction returns the first box along the way. From (1.5, 5) downwards that is A, entered at y =
// 2, before B's top edge at 1.5. The ray from (2.5, 1) still has D ahead of it, which must be
// ignored because its collider is disabled.
TEST_F(Physics, PointAndRayHitActiveBoxesOnly) {
    const struct {
        Vec2 origin, direction;
        const char* expected;
        Vec2 point;
    } cases[] = {
        {{0.2f, 1}, {0, 0}, "A", {0.2f, 1}},  {{1.5f, 1}, {0, 0}, "B", {1.5f, 1}},   // the later box is on top
        {{-2, 0}, {0, 0}, "none", {}},                                               // under an inactive parent
        {{4, 1}, {0, 0}, "none", {}},                                                // collider disabled
        {{5, 5}, {0, 0}, "none", {}},         {{-5, 1.2f}, {1, 0}, "A", {0, 1.2f}},  // the first box along the ray
        {{1.5f, 5}, {0, -1}, "A", {1.5f, 2}}, {{-5, -0.25f}, {1, 0}, "none", {}},    // passes only the inactive box
        {{2.5f, 1}, {1, 0}, "none", {}},                                             // the boxes are behind the ray
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.origin.x << ", " << c.origin.y << ") along (" << c.direction.x
                                        << ", " << c.direction.y << ")");
        const eng::RaycastHit2D hit = eng::Physics2D::Raycast(world, c.origin, c.direction);
        EXPECT_EQ(NameOf(hit), c.expected);
        // A miss has no point to compare, so the empty points in the table are never read.
        if (hit) {
            EXPECT_NEAR(hit.point.x, c.point.x, 1e-5f);
            EXPECT_NEAR(hit.point.y, c.point.y, 1e-5f);
        }
        if (c.direction == Vec2{0, 0}) {
            EXPECT_EQ(NameOf(eng::Physics2D::OverlapPoint(world, c.origin)), c.expected);
        }
    }
}

// ---- camera ----

struct CameraCase {
    const char* name;
    Vec3 position;
    // Half the height of the view in world units: 5 shows 10 units from bottom to top.
    float orthographicSize;
};

class CameraConversions : public kit::WorldTest, public testing::WithParamInterface<CameraCase> {};

// The tolerance is in the units of the points compared, so callers allow 1e-2 for pixels but 1e-4
// or less for world and viewport points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_P(CameraConversions, RoundTripBetweenScreenWorldAndViewport) {
    const CameraCase& c = GetParam();
    eng::Object& o = world.CreateObject("Camera");
    o.Transform().anchoredPosition = c.position.XY();
    // The depth is set apart from the anchored position, which holds only x and y.
    o.Transform().localZ = c.position.z;
    auto& camera = o.AddComponent<eng::Camera>();
    camera.orthographicSize = c.orthographicSize;

    // The last point has a depth of 2, and z is compared too, so both round trips must preserve
    // depth as well as x and y.
    for (const Vec3 w : {Vec3{0, 0, 0}, Vec3{1.5f, -2, 0}, Vec3{-3, 4, 2}}) {
        SCOPED_TRACE(testing::Message() << "world (" << w.x << ", " << w.y << ", " << w.z << ")");
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(w)), w, 1e-4f);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(w)), w, 1e-4f);
    }
    for (const Vec3 s : {Vec3{0, 0, 0}, Vec3{1080, 1920, 0}, Vec3{123, 456, 5}}) {
        SCOPED_TRACE(testing::Message() << "screen (" << s.x << ", " << s.y << ", " << s.z << ")");
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(s)), s, 1e-2f);
    }
    // The view is orthographicSize * 2 tall, centred on the camera, in the screen's proportions.
    const float halfHeight = c.orthographicSize;
    // For a size of 5 this is 5 * 1080 / 1920 = 2.8125.
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    // The expected z stays 0 even for the camera at z = -10: the camera's depth is not added to
    // the result.
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 0.5f, 0}), {c.position.x, c.position.y, 0}, 1e-4f);
    // Screen (0, 0) is the lower left corner. For the camera at (2, -1) with size 5 it lies at
    // world (-0.8125, -6).
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 0}), {c.position.x - halfWidth, c.position.y - halfHeight, 0}, 1e-4f);
    ExpectNear(camera.WorldToViewportPoint({c.position.x + halfWidth, c.position.y + halfHeight, 0}), {1, 1, 0}, 1e-5f);
}

// BehindThePlane differs from Moved only in the camera's z, so the pair shows whether depth leaks
// into x and y. Zoomed halves the view, which exposes a hard-coded size.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraConversions,
                         testing::Values(CameraCase{"AtOrigin", {0, 0, 0}, 5}, CameraCase{"Moved", {2, -1, 0}, 5},
                                         CameraCase{"BehindThePlane", {2, -1, -10}, 5},
                                         CameraCase{"Zoomed", {-3, 0.5f, 0}, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
