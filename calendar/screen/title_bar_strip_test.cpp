#include "calendar/screen/title_bar_strip.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(TitleBarStrip, PanelsAndSelectionDecideTheButtonsAndTheirTooltips) {
  struct Case {
    TitleBarStrip::Context context;
    QStringList tooltips;
  };
  const QString hideSidebar = "Masquer la barre latérale", showSidebar = "Afficher la barre latérale";
  const QString hidePanel = "Masquer le panneau ( \\ )", showPanel = "Afficher le panneau ( \\ )";
  // Key names as the app's language writes them: English ones here, where
  // no translation is loaded.
  const QString palette = "Palette de commandes (Ctrl+K)", deselect = "Désélectionner (Esc)";
  const QList<Case> cases = {
      {{true, true, false}, {hideSidebar, palette, hidePanel}},
      {{true, true, true}, {hideSidebar, palette, deselect, hidePanel}},
      // Without the sidebar only its toggle stays at the leading corner.
      {{false, true, true}, {showSidebar, deselect, hidePanel}},
      // A selection without the inspector has no deselect button.
      {{true, false, true}, {hideSidebar, palette, showPanel}},
      {{false, false, false}, {showSidebar, showPanel}},
      // The switch to the kingdom comes first in the leading row, and goes
      // with the sidebar as the palette does.
      {{true, true, false, true}, {hideSidebar, "Basculer vers le royaume", palette, hidePanel}},
      {{false, true, false, true}, {showSidebar, hidePanel}},
  };
  for (const Case& c : cases) {
    QStringList tooltips;
    for (const auto& b : TitleBarStrip::buttons(c.context)) tooltips.append(b.tooltip);
    EXPECT_EQ(tooltips, c.tooltips) << c.context.showSidebar << c.context.showInspector
                                    << c.context.hasSelection << c.context.canSwitchHome;
  }
}
