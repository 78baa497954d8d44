/*
 * Keeps the skill labels in step with the profile. A display joins the shared list while it is
 * enabled, and RefreshAll walks that list, so code that changes the stock needs no link to the
 * displays.
 */
#include "ui/meta/skill_number_info.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/text.hpp"
#include "profile/user_data.hpp"

#include <algorithm>

namespace {

const engine::Color NONE_LEFT{0.0f, 1.0f, 0.0f, 1.0f};

// The displays switched on in the running engine.
struct ActiveSkillInfos : engine::Subsystem {
  // Handles rather than pointers, so a destroyed display reads as null and can be removed.
  std::vector<engine::Ref<SkillNumberInfo>> infos;
};

}  // namespace

std::vector<engine::Ref<SkillNumberInfo>>& SkillNumberInfo::ActiveInfos() {
  return engine::Engine::Current().FindOrAddSubsystem<ActiveSkillInfos>().infos;
}

void SkillNumberInfo::Enabled() {
  // Changes made while the display was off did not reach it through RefreshAll, so it catches up
  // here.
  Refresh();
  ActiveInfos().emplace_back(*this);
}

void SkillNumberInfo::Disabled() {
  auto& infos = ActiveInfos();
  std::erase_if(infos, [this](const engine::Ref<SkillNumberInfo>& info) { return info.Get() == this || !info; });
}

void SkillNumberInfo::RefreshAll() {
  auto& infos = ActiveInfos();
  // Goes from the back, so erasing an entry shifts only those already visited.
  for (std::size_t i = infos.size(); i-- > 0;) {
    if (SkillNumberInfo* info = infos[i].Get())
      info->Refresh();
    else
      infos.erase(infos.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void SkillNumberInfo::Refresh() {
  const UserData& profile = UserData::Cache();
  for (const auto& [skill, label] : skillNumberText) {
    engine::Text* text = label.Get();
    if (!text) continue;
    const std::int32_t count = profile.GetSkillNumber(skill);
    text->SetText(count >= 1 ? std::to_string(count) : "+");
    text->SetColor(count >= 1 ? engine::WHITE : NONE_LEFT);
  }
}
