// RectTransform placement: anchored against local positions for corner and stretched anchors,
// world positions through the root canvas scale, and re-parenting that keeps the world pose.
#include <gtest/gtest.h>

#include <string>

#include "EngineTestKit.h"
#include "engine/RectTransform.h"

namespace {

// Anchored positions and sizes below are in canvas units, while Position() is in world units. The
// expectations put 384 canvas units to one world unit, so the 2160 x 3840 canvas spans 5.625 x 10.
constexpr float CANVAS_SCALE = 1.0f / eng::RectTransform::CANVAS_UNITS_PER_WORLD_UNIT;
constexpr float NEAR = 1e-4f;

// The argument is copied into v_ so that the expression runs once, not once per axis. The
// parameters end in an underscore because one named x would also replace the member name in v_.x.
// The do/while makes the two checks a single statement.
#define EXPECT_VEC2_NEAR(actual, x_, y_) \
    do {                                 \
        const auto v_ = (actual);        \
        EXPECT_NEAR(v_.x, (x_), NEAR);   \
        EXPECT_NEAR(v_.y, (y_), NEAR);   \
    } while (0)

// The root canvas as scenes build it: 2160 x 3840 canvas units, scaled into world units.
class Placement : public kit::WorldTest {
protected:
    Placement() {
        canvas.Transform().sizeDelta = {eng::RectTransform::CANVAS_WIDTH, eng::RectTransform::CANVAS_HEIGHT};
        canvas.Transform().localScale = {CANVAS_SCALE, CANVAS_SCALE, 1};
    }
    // The initialiser runs before the constructor body, so canvas is already bound when the body
    // sizes it. It needs world, which the base class has built by then.
    eng::Object& canvas = world.CreateObject("Canvas");
};

// The name becomes the test's suffix, so it must be unique in the list and hold only characters
// gtest accepts in a name.
struct AnchorCase {
    const char* name;
    eng::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    eng::Vec2 local;  // pivot relative to the canvas centre
    eng::Vec2 size;
};

// Placement already brings gtest's Test base, so only the parameter interface is added.
// TestWithParam would bring a second Test.
class Anchors : public Placement, public testing::WithParamInterface<AnchorCase> {};

// The position is measured from the point that lies at the pivot's fraction of the anchor
// rectangle, and sizeDelta is added to that rectangle's size. For StretchedInsetCornerPivot the
// rectangle is the whole canvas and its lower left corner is (-1080, -1920), so {50, 100} gives
// (-1030, -1820) and {-100, -200} gives 2060 x 3640.
TEST_P(Anchors, AnchoredPositionMapsToLocalPositionAndBack) {
    const AnchorCase& c = GetParam();
    eng::RectTransform& rt = canvas.CreateChild("Child").Transform();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    EXPECT_VEC2_NEAR(rt.LocalPosition().XY(), c.local.x, c.local.y);
    EXPECT_VEC2_NEAR(rt.Size(), c.size.x, c.size.y);
    EXPECT_VEC2_NEAR(rt.Position().XY(), c.local.x * CANVAS_SCALE, c.local.y * CANVAS_SCALE);

    // Clearing the position first makes the way back do real work: otherwise the old value would
    // still match if the setter did nothing. The z of 3 has no place in a Vec2 and must land in
    // localZ.
    rt.anchoredPosition = {};
    rt.SetLocalPosition({c.local.x, c.local.y, 3});
    EXPECT_VEC2_NEAR(rt.anchoredPosition, c.anchoredPosition.x, c.anchoredPosition.y);
    EXPECT_EQ(rt.localZ, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Anchors,
    testing::Values(
        AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        AnchorCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-1070, -1900}, {100, 50}},
        AnchorCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1070, 1900}, {100, 50}},
        AnchorCase{
            "TopLeftCornerCentrePivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {60, -40}, {120, 80}, {-1020, 1880}, {120, 80}},
        AnchorCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {2160, 3840}},
        AnchorCase{
            "StretchedInsetCornerPivot", {0, 0}, {1, 1}, {0, 0}, {50, 100}, {-100, -200}, {-1030, -1820}, {2060, 3640}},
        AnchorCase{
            "StretchedAcrossTopPivot", {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -30}, {-40, 200}, {0, -30}, {2120, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Placement, WorldPositionGoesThroughEveryParentScaleAndRotation) {
    eng::Object& arm = canvas.CreateChild("Arm");
    arm.Transform().anchoredPosition = {384, 768};
    EXPECT_VEC2_NEAR(arm.Transform().Position().XY(), 1, 2);

    // The arm's scale doubles the hand's offset: 192 * 2 / 384 = 1 world unit, from x = 1 to x =
    // 2. The scale check has its own tolerance because the value is about 0.0052, of which NEAR
    // would be nearly two percent.
    arm.Transform().localScale = {2, 2, 1};
    eng::Object& hand = arm.CreateChild("Hand");
    hand.Transform().anchoredPosition = {192, 0};
    EXPECT_VEC2_NEAR(hand.Transform().Position().XY(), 2, 2);
    EXPECT_NEAR(hand.Transform().LossyScale().x, 2 * CANVAS_SCALE, 1e-7f);

    // A quarter turn of the arm swings the hand's offset from (1, 0) to (0, 1), so it moves from
    // (2, 2) to (1, 3).
    arm.Transform().localEulerAngles.z = 90;
    EXPECT_VEC2_NEAR(hand.Transform().Position().XY(), 1, 3);
    EXPECT_EQ(hand.Transform().WorldRotationDegrees(), 90.0f);

    // Setting a world position has to undo the parent's turn and scale as well as its offset, so
    // the arm is left turned and scaled here.
    hand.Transform().SetPosition({-1, -1, 0});
    EXPECT_VEC2_NEAR(hand.Transform().Position().XY(), -1, -1);
}

// After the quarter turn the object's own x axis points up in the world, so a step of 1 along it
// changes y. The scale of 3 and the canvas scale would show as a step of 3 or 1/384 if either were
// applied.
TEST_F(Placement, TranslateMovesAlongOwnAxesInWorldUnitsIgnoringScale) {
    eng::Object& o = canvas.CreateChild("Turned");
    o.Transform().localEulerAngles.z = 90;
    o.Transform().localScale = {3, 3, 1};
    const eng::Vec3 before = o.Transform().Position();
    o.Transform().Translate({1, 0, 0});
    EXPECT_VEC2_NEAR(o.Transform().Position().XY() - before.XY(), 0, 1);
}

TEST_F(Placement, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    for (const bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keepWorld" : "keep local");
        eng::Object& from = canvas.CreateChild("From");
        from.Transform().anchoredPosition = {384, 0};
        from.Transform().localScale = {2, 2, 1};
        from.Transform().localEulerAngles.z = 90;
        eng::Object& to = canvas.CreateChild("To");
        to.Transform().anchoredPosition = {-384, -384};
        to.Transform().localScale = {0.5f, 0.5f, 1};
        eng::Object& moved = from.CreateChild("Moved");
        moved.Transform().anchoredPosition = {96, 0};
        // 96 * 2 / 384 = 0.5, turned upwards by the 90 degrees of From, which stands at (1, 0).
        EXPECT_VEC2_NEAR(moved.Transform().Position().XY(), 1, 0.5f);

        moved.SetParent(to, keepWorld);
        EXPECT_EQ(moved.Parent(), &to);
        const eng::RectTransform& rt = moved.Transform();
        if (keepWorld) {
            EXPECT_VEC2_NEAR(rt.Position().XY(), 1, 0.5f);
            EXPECT_NEAR(rt.LossyScale().x, 2 * CANVAS_SCALE, 1e-7f);
            EXPECT_NEAR(rt.WorldRotationDegrees(), 90, NEAR);
        } else {
            EXPECT_VEC2_NEAR(rt.anchoredPosition, 96, 0);
            EXPECT_EQ(rt.localScale.x, 1.0f);
            EXPECT_EQ(rt.localEulerAngles.z, 0.0f);
            // With the local values kept, the same 96 units now count from To at (-1, -1) under
            // its scale of 0.5: 96 * 0.5 / 384 = 0.125, hence x = -0.875.
            EXPECT_VEC2_NEAR(rt.Position().XY(), -0.875f, -1);
        }
    }
}

}  // namespace
