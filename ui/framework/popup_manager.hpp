#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "framework/singleton.hpp"
#include "framework/type_name.hpp"
#include "ui/framework/move_to_safe_area.hpp"
#include "ui/framework/popup.hpp"
#include "ui/framework/popup_template.hpp"
#include "ui/framework/scale_from_button_popup.hpp"

#include <concepts>
#include <string>
#include <vector>


/// One entry of the popup registry: a popup placed in the scene (shown again and again)
/// or a template (each `Show` makes a copy, destroyed when it closes).
struct PopupEntry {
  engine::Ref<Popup> placed;
  PopupTemplate<Popup> popupTemplate;
};

/// A popup that grows out of a home-screen button: its template and the button.
struct ScaleFromButtonPopupSetting {
  PopupTemplate<ScaleFromButtonPopup> popup;
  engine::Ref<engine::Button> button;
};

/// The popup registry: opens a popup by its type. Copies made from templates are built
/// under the manager's own object (put it on the canvas, over the screens) and get their
/// header moved below the notch. A scene manager (`PopupManager::I()`). Main thread only.
///
/// Registering the popups of the game, when the scene is built:
///   popupManager.Add(MakeSelectModePopupTemplate(kit));   // a template: a copy per Show
///   popupManager.Add(endGamePopupPlacedInTheScene);      // placed: shown and hidden again
///   popupManager.AddButtonPopup(MakeDailyRewardPopupTemplate(kit), homeDailyButton);
/// and opening them: `PopupManager::I()->Show<SelectModePopup>()`, `ShowBP<DailyRewardPopup>()`.
class PopupManager : public Quilnar::Singleton<PopupManager> {
 public:
  /// Entries in lookup order: the first of the requested type wins.
  std::vector<PopupEntry> popups;
  std::vector<ScaleFromButtonPopupSetting> buttonPopups;
  /// The canvas's safe-area mover, for the headers of copies; none: headers stay.
  engine::Ref<MoveToSafeArea> moveToSafeArea;

  /// Registers a popup placed in the scene.
  void Add(Popup& placed) { popups.push_back({placed, {}}); }
  /// Registers a popup template.
  template <std::derived_from<Popup> P>
  void Add(const engine::Template<P>& tpl) {
    popups.push_back({{}, PopupTemplate<Popup>(tpl)});
  }
  /// Registers a popup that grows out of `button`.
  template <std::derived_from<ScaleFromButtonPopup> P>
  void AddButtonPopup(const engine::Template<P>& tpl, engine::Button& button) {
    buttonPopups.push_back({PopupTemplate<ScaleFromButtonPopup>(tpl), button});
  }

  /// Opens the first registered popup that is a `T` (derived types match too): a placed
  /// one is reused and shown; a template is copied, the copy shown (and destroyed on its
  /// close). nullptr, with the error "Can't find popup type=<T>" logged, when none is.
  template <class T>
  T* Show() {
    for (const PopupEntry& entry : popups) {
      if (entry.placed) {
        if (T* found = dynamic_cast<T*>(entry.placed.Get())) {
          ShowPlaced(*entry.placed);
          return found;
        }
      } else if (entry.popupTemplate.template IsA<T>()) {
        return dynamic_cast<T*>(&ShowCopy(entry.popupTemplate.Create(GetScene(), &Object())));
      }
    }
    return NotFound<T>();
  }

  /// Opens a new copy of the first button popup that is a `T`, tied to its button, which
  /// it grows from and shakes after each close. Each call makes another copy. nullptr,
  /// with the same error as `Show`, when none is registered.
  template <class T>
  T* ShowBP() {
    for (const ScaleFromButtonPopupSetting& setting : buttonPopups) {
      if (!setting.popup.template IsA<T>()) continue;
      ScaleFromButtonPopup& copy = setting.popup.Create(GetScene(), &Object());
      copy.startButton = setting.button;
      return dynamic_cast<T*>(&ShowCopy(copy));
    }
    return NotFound<T>();
  }

 private:
  void ShowPlaced(Popup& popup);
  Popup& ShowCopy(Popup& copy);
  template <class T>
  T* NotFound() {
    engine::Log::Error("Can't find popup type=" + Quilnar::FullTypeName<T>());
    return nullptr;
  }
};
