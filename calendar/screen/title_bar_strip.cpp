/*
 * Computes the title bar's buttons from the context alone and keeps nothing between calls, so the
 * same context gives an equal list in the same order.
 */
#include "calendar/screen/title_bar_strip.h"

#include "app/ui/key_names.h"
#include "app/ui/localized.h"

namespace TitleBarStrip {

QList<Button> buttons(const Context& c) {
  QList<Button> shown;
  shown.append({Action::toggleSidebar, Group::sidebarToggle, QStringLiteral("sidebar.left"),
                c.showSidebar ? QStringLiteral("Masquer la barre latérale")
                              : QStringLiteral("Afficher la barre latérale")});
  // Needs both flags: with the sidebar hidden, a screen that can switch home still gets no switch.
  if (c.showSidebar && c.canSwitchHome)
    shown.append({Action::switchHome, Group::leading, QStringLiteral("map"),
                  QStringLiteral("Basculer vers le royaume")});
  // The palette opens with Ctrl+K on this platform; the tooltip names it.
  if (c.showSidebar)
    shown.append(
        {Action::openPalette, Group::leading, QStringLiteral("magnifyingglass"),
         localized("Palette de commandes (%1)").arg(KeyNames::of(QKeySequence(Qt::CTRL | Qt::Key_K)))});
  // Appended before the inspector toggle, since list order is the order within the trailing group.
  if (c.showInspector && c.hasSelection)
    shown.append({Action::deselect, Group::trailing, QStringLiteral("xmark"),
                  localized("Désélectionner (%1)").arg(KeyNames::of(QKeySequence(Qt::Key_Escape)))});
  // Added whatever the context, so a hidden inspector can be brought back; with both panels
  // hidden, the list is just the two toggles.
  shown.append({Action::toggleInspector, Group::trailing, QStringLiteral("sidebar.right"),
                c.showInspector ? QStringLiteral("Masquer le panneau ( \\ )")
                                : QStringLiteral("Afficher le panneau ( \\ )")});
  return shown;
}

}  // namespace TitleBarStrip
