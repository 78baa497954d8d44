/*
 * Reduces the animator's state to a face number and sets the eye and mouth materials from it.
 */
#include "content/head_face.hpp"

#include "match/cube_state.hpp"

void HeadFace::Frame() {
  const engine::Animator* states = animator.Get();
  engine::MeshRenderer* top = eyes.Get();
  engine::MeshRenderer* front = mouth.Get();
  if (!states || !top || !front || !looks) return;
  // Die is tested first and so wins over Eat; every other state shows the run face.
  const int now = states->IsPlaying(HeadAnimName(HeadAnim::Die))   ? 2
                  : states->IsPlaying(HeadAnimName(HeadAnim::Eat)) ? 1
                                                                   : 0;
  // Starting from -1, shown differs from the first result, so the first complete frame sets both
  // materials.
  if (now == shown) return;
  shown = now;
  const HeadFaceLooks& l = *looks;
  top->SetCommonMaterial(now == 2 ? l.dieEyes : now == 1 ? l.eatEyes : l.runEyes);
  front->SetCommonMaterial(now == 2 ? l.dieMouth : now == 1 ? l.eatMouth : l.runMouth);
}
