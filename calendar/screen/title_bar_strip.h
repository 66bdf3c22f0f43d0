#pragma once
// The round buttons over the top edge of the week screen, where the window
// has no title bar of its own: the sidebar toggle at the leading corner,
// beside it (only while the sidebar shows) the switch to the kingdom home
// (when the screen was given one) and the command palette, and at the
// trailing corner the deselect button (only while the inspector shows a
// selected quest) before the inspector toggle. Which buttons show and what
// their tooltips say follow the panels and the selection.

#include <QList>
#include <QString>

namespace TitleBarStrip {

// Where the groups sit, from the screen's top and side edges, and the room
// between two buttons of a group.
inline constexpr int top = 7;
inline constexpr int sidebarToggleX = 84;
inline constexpr int leadingGroupX = 120;
inline constexpr int trailingGroupInset = 16;
inline constexpr int spacing = 8;

enum class Action { toggleSidebar, switchHome, openPalette, deselect, toggleInspector };
enum class Group { sidebarToggle, leading, trailing };

struct Button {
  Action action;
  Group group;
  QString symbol;
  QString tooltip;  // French; the screen translates it
  bool operator==(const Button&) const = default;
};

struct Context {
  bool showSidebar = true;
  bool showInspector = true;
  bool hasSelection = false;
  bool canSwitchHome = false;
};

// The buttons shown, each group's in its order from leading to trailing.
QList<Button> buttons(const Context& context);

}  // namespace TitleBarStrip
