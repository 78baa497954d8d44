/*
 * Cleans a typed name and stores it in the profile. Cleaning trims, checks the minimum length,
 * collapses inner white space and finally cuts to the maximum, counting UTF-8 characters by their
 * first bytes; a confirmed name is saved before the home screen is told to refresh.
 */
#include "ui/meta/change_name_popup.hpp"

#include "engine/ui/text_input.hpp"
#include "profile/user_data.hpp"
#include "ui/meta/meta_links.hpp"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// A byte that starts a character (not a UTF-8 continuation byte).
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += StartsCharacter(c);
  return count;
}

}  // namespace

std::optional<std::string> ChangeNamePopup::CleanName(std::string_view typed) {
  std::size_t begin = 0;
  std::size_t end = typed.size();
  while (begin < end && IsSpace(typed[begin])) ++begin;
  while (end > begin && IsSpace(typed[end - 1])) --end;
  const std::string_view trimmed = typed.substr(begin, end - begin);
  // The length is checked before inner runs are collapsed: "a", three spaces and "b" count as 5
  // and are stored as "a b".
  if (CharacterCount(trimmed) < MIN_LENGTH) return std::nullopt;

  std::string name;
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    if (!IsSpace(trimmed[i])) {
      name += trimmed[i];
    } else if (!IsSpace(trimmed[i - 1])) {  // the trimmed text starts with no space
      name += ' ';
    }
  }
  // Keep whole characters only.
  std::size_t kept = 0;
  std::size_t cut = name.size();
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!StartsCharacter(name[i])) continue;
    if (kept == MAX_LENGTH) {
      // The cut falls where the 19th character starts, so a character of several bytes is kept or
      // dropped whole.
      cut = i;
      break;
    }
    ++kept;
  }
  name.resize(cut);
  return name;
}

void ChangeNamePopup::Show() {
  ScalePopup::Show();
  if (engine::TextInput* input = nameInput.Get()) input->SetValue(UserData::Cache().name, false);
}

void ChangeNamePopup::OnConfirmClick() {
  engine::TextInput* input = nameInput.Get();
  if (!input) return;
  const auto name = CleanName(input->Value());
  if (!name) return;
  UserData& profile = UserData::Cache();
  profile.name = *name;
  profile.Save();
  MetaLinks::Call(&MetaLinks::RefreshName);
  Close(true);
}
