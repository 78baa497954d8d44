/*
 * Tests the curve through a list of points and the tween that carries an object along it. The
 * curve is checked on its own first, by distance along its length. The later tests run frames and
 * record waypoint callbacks, comparing their order, time and place with the points. The fixture's
 * legs differ in length on purpose, so that constant speed and equal time per leg give clearly
 * different results.
 */
#include <algorithm>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/tween/path_curve.hpp"
#include "engine/tween/tween_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Tween;
using engine::TweenSystem;

class PathTest : public test::EngineFixture {
 protected:
  // Members are initialised after the fixture base and in the order written, so the engine and the
  // scene are ready here.
  TweenSystem& tweens = TweenSystem::Of(Engine());
  engine::SceneObject& carrier = Scene().CreateObject("carrier");
  // Uneven legs: 1, 6 and 2 units.
  const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 6}, {-1, 0, 6}};
};

TEST(PathCurveTest, PassesThroughEveryPointAndMeasuresByDistance) {
  const std::vector<glm::vec3> points{{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {-1, 1, 3}};
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed);
    engine::PathCurve curve;
    curve.Build(points, 10, closed);
    ASSERT_EQ(curve.WaypointCount(), 4);
    float previous = -1.0f;
    for (int i = 0; i < 4; ++i) {
      // `previous` starts below zero so that the first waypoint, at distance 0, passes this strict
      // comparison.
      EXPECT_GT(curve.WaypointDistance(i), previous);
      previous = curve.WaypointDistance(i);
      const glm::vec3 p = curve.PointAtDistance(curve.WaypointDistance(i));
      EXPECT_LT(glm::length(p - points[static_cast<std::size_t>(i)]), 1e-5f);
    }
    // At its full length an open curve stands on the last point, while a closed one is back at the
    // first.
    EXPECT_LT(glm::length(curve.PointAtDistance(curve.Length()) - (closed ? points.front() : points.back())), 1e-5f);
    // A curve is at least as long as the straight lines through its points.
    float chords = 0.0f;
    // The extra step i = 4 wraps to point 0 and adds the closing leg from point 3; an open curve
    // skips it.
    for (std::size_t i = 1; i <= points.size(); ++i)
      if (i < points.size() || closed) chords += glm::length(points[i % points.size()] - points[i - 1]);
    EXPECT_GE(curve.Length(), chords);
  }
  engine::PathCurve straight;
  const std::vector<glm::vec3> line{{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  straight.Build(line, 8, false);
  EXPECT_NEAR(straight.Length(), 4.0f, 1e-4f);
  EXPECT_NEAR(straight.PointAtDistance(2.5f).x, 2.5f, 1e-3f);
  // The result is the last waypoint already reached: 0.5 still belongs to waypoint 0, while
  // exactly 1.0 counts as having reached waypoint 1.
  EXPECT_EQ(straight.WaypointAtDistance(0.5f), 0);
  EXPECT_EQ(straight.WaypointAtDistance(1.0f), 1);
  EXPECT_EQ(straight.WaypointAtDistance(4.0f), 2);
}

TEST_F(PathTest, PassesEveryWaypointInOrderAtAConstantPaceFacingAlong) {
  struct Reached {
    int index;
    glm::vec3 at;
  };
  std::vector<Reached> reached;
  engine::PathOptions options;
  options.faceAlong = true;
  // The position is recorded inside the callback to show where the carrier stood when the waypoint
  // was reported.
  Tween run = tweens.FollowPath(carrier, points, 3.0f, options).AtWaypoint([&](int i) {
    reached.push_back({i, carrier.GetTransform().Position()});
  });
  std::vector<float> strides;
  glm::vec3 last = carrier.GetTransform().Position();
  float worstFacing = 1.0f;
  while (run.IsActive()) {
    RunFrames(1);
    const glm::vec3 now = carrier.GetTransform().Position();
    const glm::vec3 stride = now - last;
    // A frame without movement has no direction, and normalising a zero vector would spoil the
    // facing check.
    if (glm::length(stride) > 0.0f) {
      strides.push_back(glm::length(stride));
      // The dot product of two unit vectors is the cosine of the angle between them, so the limit
      // of 0.8 below allows about 37 degrees.
      worstFacing = std::min(worstFacing, glm::dot(glm::normalize(stride), carrier.GetTransform().Forward()));
    }
    last = now;
  }
  ASSERT_EQ(reached.size(), points.size());
  // The longest stride is the yardstick for both the waypoint error and the evenness of the pace.
  const float stride = (*std::max_element(strides.begin(), strides.end()));
  for (std::size_t i = 0; i < reached.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reached[i].index, static_cast<int>(i));
    EXPECT_LE(glm::length(reached[i].at - points[i]), stride + 1e-4f);  // reported on the frame it got there
  }
  EXPECT_EQ(carrier.GetTransform().Position(), points.back());
  // Same distance every frame, however long each leg is (the polyline's corners
  // shorten a stride a little).
  strides.pop_back();  // the last frame may be short
  EXPECT_GT(*std::min_element(strides.begin(), strides.end()), 0.9f * stride);
  EXPECT_GT(worstFacing, 0.8f);  // forward looks a little ahead of the last stride
}

TEST_F(PathTest, UnevenPaceGivesEachLegTheSameTime) {
  engine::PathOptions options;
  options.constantPace = false;
  std::vector<double> times;
  Tween run =
      tweens.FollowPath(carrier, points, 3.0f, options).AtWaypoint([&](int) { times.push_back(Clock().GameTime()); });
  while (run.IsActive()) RunFrames(1);
  ASSERT_EQ(times.size(), 4u);
  // Three seconds over three legs is one second each, although the legs measure 1, 6 and 2 units.
  // The times are compared without subtracting a start, which relies on game time being near zero
  // when the test begins.
  for (int leg = 1; leg < 4; ++leg) EXPECT_NEAR(times[static_cast<std::size_t>(leg)], leg * 1.0, 1.0 / 60.0 + 1e-4);
}

TEST_F(PathTest, LoopingForeverStartsEachLapFromTheFirstPointInLocalSpace) {
  engine::SceneObject& showcase = Scene().CreateObject("showcase");
  showcase.GetTransform().SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
  carrier.SetParent(&showcase, false);
  engine::PathOptions options;
  options.space = engine::Space::Local;
  std::vector<int> reached;
  Tween lap = tweens.FollowPath(carrier, points, 1.0f, options).Looped(engine::LOOP_FOREVER).AtWaypoint([&](int i) {
    reached.push_back(i);
  });
  RunSeconds(2.5);
  EXPECT_TRUE(lap.IsActive());
  // Two and a half laps: halfway through the third, the carrier is on the long leg between points
  // 1 and 2. Each lap reports its last point before the next lap reports point 0.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
  EXPECT_GT(carrier.GetTransform().Position().x, 90.0f);  // local points, under the showcase
  lap.Pause();
  lap.Restart();
  // No frame runs after Restart, so the carrier must be put back at the first point by the call
  // itself.
  EXPECT_EQ(carrier.GetTransform().LocalPosition(), points.front());
}

}  // namespace
