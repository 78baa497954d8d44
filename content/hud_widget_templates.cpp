/*
 * Makes the smaller in-match widgets and the picture set they share. The template functions return
 * a build function that lays out a given root, adds its pictures and its component, and points the
 * component's fields at the parts where it has any; the speed-up hint is instead built straight
 * into a parent. The build functions capture the shared HudPictures or the kit, so these live as
 * long as the templates do.
 */
#include "content/hud_art.hpp"
#include "content/hud_templates.hpp"
#include "content/ui_art.hpp"
#include "content/ui_kit.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"
#include "ui/framework/large_print.hpp"
#include "ui/framework/ui_click.hpp"
#include "ui/hud/big_cube_boss_warning.hpp"
#include "ui/hud/emoji_ui.hpp"
#include "ui/hud/how_to_move_tutorial.hpp"
#include "ui/hud/skill_button.hpp"
#include "ui/hud/speed_up_tutorial.hpp"
#include "ui/hud/train_indicator.hpp"

namespace {

constexpr glm::vec2 CENTRE{0.5f, 0.5f};
const engine::Color SHADE{0.06f, 0.07f, 0.12f, 0.78f};
// The hints sit low on the left, clear of the skill buttons' column and of the train in the middle.
constexpr glm::vec2 HINT_POSITION{-100.0f, -790.0f};
// On the 1080 × 1920 canvas the panel spans 70 to 810 across and 100 to 240 up from the bottom.
// The skill buttons begin at 865 and the speed-up gauge at 250 up, so there is little room for a
// larger hint.
constexpr glm::vec2 HINT_SIZE{740.0f, 140.0f};
const engine::Color WARNING_RED{0.92f, 0.16f, 0.16f, 1.0f};
// Indexed by the same number that picks the skill's icon and is cast to SkillType, so the three
// orders must agree.
const std::array<engine::Color, 3> SKILL_FACE{{
    {0.98f, 0.60f, 0.14f, 1.0f},  // hammer
    {0.62f, 0.28f, 0.88f, 1.0f},  // magnet
    {0.14f, 0.52f, 0.92f, 1.0f},  // shield
}};

}  // namespace

namespace hud {

// The pivot is the centre, so position is the offset of the picture's centre from the anchor
// point. Presses are turned off so that a picture laid on a button does not block it. The object
// is returned for callers that need its Image or hang children on it.
engine::SceneObject& Picture(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Texture> picture,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const glm::vec4& color) {
  engine::SceneObject& object = Child(parent, name);
  AddRect(object, anchor, anchor, CENTRE, position, size);
  engine::Image& image = object.Add<engine::Image>(std::move(picture));
  image.SetColor(color);
  image.SetTakesPresses(false);
  return object;
}

}  // namespace hud

std::shared_ptr<const HudPictures> MakeHudPictures(UiKit& kit) {
  auto art = std::make_shared<HudPictures>();
  art->disc = MakeHudDisc(128);
  art->ring = MakeHudRing(128);
  art->arrow = MakeHudArrow(64);
  art->bolt = MakeBoltIcon(96);
  art->flag = MakeFlagIcon(96);
  art->video = MakeVideoIcon(64);
  art->star = MakeStarIcon(96);
  art->coin = kit.Coin();
  art->vignette = MakeEdgeVignette(128);
  // faces[i] belongs to the EmojiType with value i, which needs the type's values to run from 0
  // without gaps.
  for (int i = 0; i < EMOJI_TYPE_COUNT; ++i) art->faces[static_cast<std::size_t>(i)] = MakeEmojiFace(static_cast<EmojiType>(i), 96);
  for (int i = 0; i < 3; ++i) art->skills[static_cast<std::size_t>(i)] = MakeSkillIcon(i, 96);
  return art;
}

// skill must be 0, 1 or 2: it indexes the three-entry colour and icon arrays without a check.
engine::Template<SkillButton> MakeSkillButtonTemplate(std::shared_ptr<const HudPictures> art, int skill) {
  return {"SkillButton", [art, skill](engine::SceneObject& root) -> SkillButton& {
            constexpr float SIZE = 190.0f;
            AddRect(root, CENTRE, CENTRE, CENTRE, {0.0f, 0.0f}, glm::vec2(SIZE));
            const engine::Color face = SKILL_FACE[static_cast<std::size_t>(skill)];
            // The object's own picture is the darker bottom edge; the face sits a little above it.
            root.Add<engine::Image>(art->disc).SetColor(Darker(face));
            engine::Button& button = root.Add<engine::Button>();
            // The face is 182 across and raised by 8, so its bottom edge is at -83 while the
            // darker disc reaches -95: a rim of 12 shows below.
            hud::Picture(root, "Face", art->disc, CENTRE, {0.0f, 8.0f}, glm::vec2(SIZE - 8.0f), face);
            hud::Picture(root, "Icon", art->skills[static_cast<std::size_t>(skill)], CENTRE, {0.0f, 4.0f}, glm::vec2(112.0f),
                         engine::WHITE);

            // A partly transparent black disc over the face and icon. Its radial fill shades a
            // wedge starting from the top; the badge and video icon are added after it and so stay
            // unshaded.
            engine::SceneObject& ring = hud::Picture(root, "Cooldown", art->disc, CENTRE, {0.0f, 0.0f}, glm::vec2(SIZE),
                                                     {0.0f, 0.0f, 0.0f, 0.55f});
            engine::Image& fill = *ring.Find<engine::Image>();
            fill.SetFillMethod(engine::FillMethod::Radial);
            fill.SetFillStart(engine::FillStart::Top);

            // The badge and the video icon share one place, 66.5 right of and above the centre.
            // Both are left on here and handed to the SkillButton as separate objects, so one can
            // be shown without the other.
            engine::SceneObject& badge =
                hud::Picture(root, "Number", art->disc, {0.85f, 0.85f}, {0.0f, 0.0f}, glm::vec2(76.0f), UI_BUTTON_GREEN);
            engine::SceneObject& digits = Child(badge, "Label");
            Stretch(digits);
            engine::Text& count = AddLabel(digits, "0", 42.0f, engine::WHITE);
            engine::SceneObject& video =
                hud::Picture(root, "Video", art->video, {0.85f, 0.85f}, {0.0f, 0.0f}, glm::vec2(76.0f), engine::WHITE);

            SkillButton& skillButton = root.Add<SkillButton>();
            skillButton.skillType = static_cast<SkillType>(skill);
            skillButton.button = button;
            skillButton.numberText = count;
            skillButton.numberGO = badge;
            skillButton.cooldown = fill;
            skillButton.cooldownGO = ring;
            skillButton.videoIcon = video;
            ring.SetOn(false);
            // A click reaches the SkillButton through a Ref, so one that comes after it is gone is
            // ignored.
            const engine::Ref<SkillButton> self(skillButton);
            UiClick::Listen(button, [self] {
              if (SkillButton* b = self.Get()) b->UseSkill();
            });
            return skillButton;
          }};
}

engine::Template<TrainIndicator> MakeTrainIndicatorTemplate(std::shared_ptr<const HudPictures> art) {
  return {"TrainIndicator", [art](engine::SceneObject& root) -> TrainIndicator& {
            AddRect(root, {0.0f, 0.0f}, {0.0f, 0.0f}, CENTRE, {0.0f, 0.0f}, {150.0f, 80.0f});
            // An empty pivot in the middle of the root. The head hangs 72 above it, so turning
            // this object swings the head on a circle of radius 72 while the number stays upright;
            // a half turn puts the head 72 below.
            engine::SceneObject& turn = Child(root, "Arrow");
            AddRect(turn, CENTRE, CENTRE, CENTRE, {0.0f, 0.0f}, {10.0f, 10.0f});
            hud::Picture(turn, "Head", art->arrow, CENTRE, {0.0f, 72.0f}, {64.0f, 56.0f}, {1.0f, 0.3f, 0.25f, 1.0f});
            engine::SceneObject& tag = Child(root, "Number");
            AddRect(tag, CENTRE, CENTRE, CENTRE, {0.0f, 0.0f}, {150.0f, 70.0f});
            engine::Image& back = tag.Add<engine::Image>();
            back.SetColor(SHADE);
            // Half of the tag's height of 70, which makes the ends full half circles.
            back.SetCornerRadius(35.0f);
            back.SetTakesPresses(false);
            // The value on its own pill: hiding the number (a smaller train in view) hides both.
            engine::Text& number = AddLabel(tag, "", 46.0f, engine::WHITE);
            LargePrint::On(number, 62.0f, 56.0f);
            TrainIndicator& indicator = root.Add<TrainIndicator>();
            indicator.number = number;
            indicator.arrow = turn;
            root.SetOn(false);
            return indicator;
          }};
}

engine::Template<EmojiUI> MakeEmojiTemplate(std::shared_ptr<const HudPictures> art) {
  return {"EmojiUI", [art](engine::SceneObject& root) -> EmojiUI& {
            AddRect(root, {0.0f, 0.0f}, {0.0f, 0.0f}, CENTRE, {0.0f, 0.0f}, glm::vec2(10.0f));
            // The bubble's pivot is its bottom edge, so it stands 10 above the root's centre and
            // reaches up to 140. The component's root field gets the bubble, not the template's
            // root, so switching the bubble off leaves the EmojiUI's own object on.
            engine::SceneObject& bubble = Child(root, "Bubble");
            AddRect(bubble, CENTRE, CENTRE, {0.5f, 0.0f}, {0.0f, 10.0f}, glm::vec2(130.0f));
            engine::Image& back = bubble.Add<engine::Image>(art->disc);
            back.SetTakesPresses(false);
            hud::Picture(bubble, "Tail", art->arrow, {0.5f, 0.0f}, {0.0f, 2.0f}, {40.0f, 36.0f}, engine::WHITE)
                .GetTransform()
                .SetLocalAngles({0.0f, 0.0f, 180.0f});
            // faces[0] is just the picture it starts with; the whole array goes to the component
            // below.
            engine::SceneObject& face = hud::Picture(bubble, "Face", art->faces[0], CENTRE, {0.0f, 0.0f}, glm::vec2(104.0f),
                                                     engine::WHITE);
            EmojiUI& emoji = root.Add<EmojiUI>();
            emoji.root = bubble;
            emoji.image = *face.Find<engine::Image>();
            emoji.emojiSprites = art->faces;
            return emoji;
          }};
}

engine::Template<BigCubeBossWarning> MakeBossWarningTemplate(std::shared_ptr<const HudPictures> art) {
  return {"BigCubeBossWarning", [art](engine::SceneObject& root) -> BigCubeBossWarning& {
            AddRect(root, {0.0f, 0.0f}, {0.0f, 0.0f}, CENTRE, {0.0f, 0.0f}, glm::vec2(150.0f));
            // Turning this pivot carries the head round at radius 100, about a disc of radius 70.
            // The icon hangs from the root instead, so its exclamation mark does not turn.
            engine::SceneObject& turn = Child(root, "Arrow");
            AddRect(turn, CENTRE, CENTRE, CENTRE, {0.0f, 0.0f}, {10.0f, 10.0f});
            hud::Picture(turn, "Head", art->arrow, CENTRE, {0.0f, 100.0f}, {84.0f, 72.0f}, WARNING_RED);
            engine::SceneObject& icon = hud::Picture(root, "Icon", art->disc, CENTRE, {0.0f, 0.0f}, glm::vec2(140.0f), WARNING_RED);
            engine::SceneObject& mark = Child(icon, "Label");
            Stretch(mark);
            AddLabel(mark, "!", 96.0f, engine::WHITE);
            BigCubeBossWarning& warning = root.Add<BigCubeBossWarning>();
            warning.arrow = turn;
            warning.icon = icon;
            return warning;
          }};
}

engine::Template<HowToMoveTutorial> MakeHowToMoveTemplate(std::shared_ptr<UiKit> kit) {
  return {"HowToMoveTutorial", [kit](engine::SceneObject& root) -> HowToMoveTutorial& {
            AddRect(root, CENTRE, CENTRE, CENTRE, HINT_POSITION, HINT_SIZE);
            root.Add<engine::Image>(kit->Box(HINT_SIZE, engine::WHITE)).SetColor(SHADE);
            // The text asks the player to hold and drag, so a press that lands on the panel must
            // go through it.
            root.Find<engine::Image>()->SetTakesPresses(false);
            engine::SceneObject& text = Child(root, "Label");
            Stretch(text);
            AddLabel(text, "HOLD AND DRAG TO STEER", 44.0f, engine::WHITE);
            return root.Add<HowToMoveTutorial>();
          }};
}

SpeedUpTutorial& BuildSpeedUpHint(UiKit& kit, const HudPictures& art, engine::SceneObject& parent) {
  // The component sits on the holder and the visible part is a child. Only the child is switched
  // off, so the component's object stays on while the hint is hidden.
  engine::SceneObject& holder = Child(parent, "HowToSpeedUp");
  Stretch(holder);
  engine::SceneObject& root = Child(holder, "Root");
  AddRect(root, CENTRE, CENTRE, CENTRE, HINT_POSITION, HINT_SIZE);
  root.Add<engine::Image>(kit.Box(HINT_SIZE, engine::WHITE)).SetColor(SHADE);
  root.Find<engine::Image>()->SetTakesPresses(false);
  hud::Picture(root, "Bolt", art.bolt, {0.0f, 0.5f}, {80.0f, 0.0f}, glm::vec2(96.0f), UI_GOLD);
  engine::SceneObject& text = Child(root, "Label");
  engine::UiRect& area = Stretch(text);  // the panel, less the bolt's room on its left
  // The label becomes 740 - 140 = 600 wide with its centre 60 right of the panel's, so it runs
  // from 130 to 730. The bolt ends at 80 + 48 = 128.
  area.SetSizeOffset({-140.0f, 0.0f});
  area.SetAnchoredPosition({60.0f, 0.0f});
  AddLabel(text, "TAP QUICKLY TO SPEED UP", 36.0f, engine::WHITE);
  root.SetOn(false);
  SpeedUpTutorial& hint = holder.Add<SpeedUpTutorial>();
  hint.root = root;
  return hint;
}
