/*
 * Keeps the skill count labels in step with the cached profile. Displays join a shared list when
 * enabled and leave it when disabled or destroyed, and RefreshAll walks that list.
 */
#include "ui/home/skill_number_info.hpp"

#include "engine/ui/text.hpp"
#include "profile/user_data.hpp"

#include <algorithm>
#include <string>

namespace {
const engine::Color EMPTY_STOCK_GREEN{0.0f, 1.0f, 0.0f, 1.0f};
}

void SkillNumberInfo::Refresh() {
  const UserData& user = UserData::Cache();
  for (std::size_t i = 0; i < skillNumberText.size(); ++i) {
    engine::Text* label = skillNumberText[i].Get();
    if (!label) continue;
    // The label's position is the SkillType value, so the labels must be wired in enum order.
    const std::int32_t count = user.GetSkillNumber(static_cast<SkillType>(i));
    label->SetText(count >= 1 ? std::to_string(count) : "+");
    label->SetColor(count >= 1 ? engine::WHITE : EMPTY_STOCK_GREEN);
  }
}

void SkillNumberInfo::RefreshAll() {
  for (std::size_t i = activeInfos.size(); i-- > 0;) activeInfos[i]->Refresh();
}

void SkillNumberInfo::Enabled() {
  Refresh();
  activeInfos.push_back(this);
}

void SkillNumberInfo::Disabled() {
  std::erase(activeInfos, this);
}

void SkillNumberInfo::Destroyed() { std::erase(activeInfos, this); }
