#pragma once

/// Where a cube is in its life: on the field or a train (`Normal`), growing into a train
/// (`Inserting`), sliding into its merge partner (`MergeMoving`), or resting in the pool.
enum class CubeState { Normal = 0, Inserting = 1, MergeMoving = 2, InPool = 3 };

/// The head cube's face animation states; the animator's states carry these names.
enum class HeadAnim { Run = 0, Eat = 1, Die = 2 };

/// The animator state name of a face animation ("Run", "Eat", "Die").
constexpr const char* HeadAnimName(HeadAnim anim) {
  switch (anim) {
    case HeadAnim::Run: return "Run";
    case HeadAnim::Eat: return "Eat";
    case HeadAnim::Die: return "Die";
  }
  return "";
}
