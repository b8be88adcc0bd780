/*
 * Plays shakes of an object's scale, position and rotation frame by frame and checks how far they
 * stray and where they end. A test sets the rest pose, starts the shake through Tween, steps the
 * runtime and reads the transform back. Playing shakes are tracked by the shared
 * Tweens::current(), which also takes the random seed.
 */
#include "runtime_fixture.h"

namespace fg::testing {
namespace {

// Largest offset from rest seen in each tenth of the shake.
std::vector<float> PeakPerTenth(const std::function<void()>& step, Transform* t, Vector3 rest,
                                int frames) {
  std::vector<float> peaks(10, 0.0f);
  for (int f = 0; f < frames; ++f) {
    step();
    const float d = (t->localScale() - rest).magnitude();
    // With 60 frames, six fall in each bucket: frames 0 to 5 give index 0 and frame 59 gives 9, so
    // the index stays below 10.
    float& p = peaks[static_cast<size_t>(f * 10 / frames)];
    p = std::max(p, d);
  }
  return peaks;
}

TEST_F(RuntimeTest, ScaleShakeDecaysAndEndsExactlyAtRest) {
  Transform* t = GameObject::Create("house")->transform();
  t->set_localScale({2, 2, 2});
  const TweenId id = Tween::ShakeScale(t, 1.0f, 0.5f, 10, 90.0f, true);
  EXPECT_TRUE(Tweens::current().IsPlaying(id));
  const auto peaks = PeakPerTenth([&] { StepFrames(1); }, t, {2, 2, 2}, 60);
  EXPECT_GT(peaks[0], 0.2f);
  EXPECT_LE(peaks[0], 0.5f + 1e-4f);
  EXPECT_LT(peaks[9], peaks[0] * 0.4f);  // fading out
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LE(peaks[i], peaks[i - 1] + 1e-4f);
  EXPECT_FALSE(Tweens::current().IsPlaying(id));
  EXPECT_TRUE(t->localScale().Equals({2, 2, 2}));
}

TEST_F(RuntimeTest, ShakeWithoutFadeKeepsItsStrength) {
  Transform* t = GameObject::Create("pad")->transform();
  Tween::ShakeScale(t, 1.0f, 0.5f, 10, 0.0f, false);
  const auto peaks = PeakPerTenth([&] { StepFrames(1); }, t, Vector3::one(), 60);
  // The first and last tenths are left out; the eight between must peak from 0.4 to 0.6.
  for (size_t i = 1; i + 1 < peaks.size(); ++i) EXPECT_NEAR(peaks[i], 0.5f, 0.1f) << i;
}

TEST_F(RuntimeTest, CompleteEndsRunningShakesAtRestAndOverlapsShareOneRest) {
  Transform* t = GameObject::Create("label")->transform();
  t->set_localPosition({1, 2, 3});
  t->set_localEulerAngles({0, 90, 0});
  Tween::ShakePosition(t, 0.5f, 5.0f);
  StepFrames(5);
  Tween::ShakePosition(t, 0.5f, 5.0f);  // starts from a shaken position
  Tween::ShakeRotation(t, 0.5f, 10.0f);
  StepFrames(5);
  EXPECT_NE(t->localPosition(), Vector3(1, 2, 3));
  // Two position shakes and one rotation shake are running, hence 3.
  EXPECT_EQ(Tween::Complete(t), 3);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(t->localRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_FALSE(Tweens::current().IsTweening(t));
  EXPECT_EQ(Tween::Complete(t), 0);

  // Left to run out together, they also end at the one rest value.
  Tween::ShakePosition(t, 0.5f, 5.0f);
  // A shake lasts 30 frames, so the first has 20 left when the second joins, and 60 more frames
  // outlast both.
  StepFrames(10);
  Tween::ShakePosition(t, 0.5f, 5.0f);
  StepFrames(60);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
}

TEST_F(RuntimeTest, ShakesAreRepeatableFromASeedAndDropDestroyedTargets) {
  auto run = [&](uint64_t seed) {
    Tweens::current().Seed(seed);
    Transform* t = GameObject::Create("box")->transform();
    Tween::ShakePosition(t, 0.5f, 5.0f, 10, 90.0f, true);
    StepFrames(7);
    const Vector3 p = t->localPosition();
    Destroy(t->gameObject());
    // Destroying the target after 7 of the shake's 30 frames must also drop the shake, or
    // playingCount() would not reach zero below.
    StepFrames(1);
    return p;
  };
  const Vector3 a = run(7);
  EXPECT_TRUE(run(7).Equals(a));
  EXPECT_FALSE(run(8).Equals(a));
  EXPECT_EQ(Tweens::current().playingCount(), 0u);
  // With no target or a zero duration nothing starts and the id is 0.
  EXPECT_EQ(Tween::ShakeScale(nullptr, 1.0f, 1.0f), 0u);
  EXPECT_EQ(Tween::ShakeScale(GameObject::Create("x")->transform(), 0.0f, 1.0f), 0u);
}

TEST_F(RuntimeTest, SnappedPositionShakeMovesInWholeUnits) {
  Transform* t = GameObject::Create("tile")->transform();
  Tween::ShakePosition(t, 0.5f, 5.0f, 10, 90.0f, true);
  // Twenty frames stay inside the shake's 30.
  for (int f = 0; f < 20; ++f) {
    StepFrames(1);
    const Vector3 p = t->localPosition();
    EXPECT_TRUE(p.Equals({std::round(p.x), std::round(p.y), std::round(p.z)})) << p.ToString();
  }
}

}  // namespace
}  // namespace fg::testing
