/*
 * Checks the badge through its public surface: menu rows flattened to strings, callbacks recorded
 * in a list, and the face rendered into an image. The badge holds its own copy of the inputs, so
 * after each edit of the local value the tests call setInputs again before they look at the
 * result.
 */
#include "kingdom/forge/kingdom_ticket_workspace_menu.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "app/ui/theme.h"

namespace {

// Name and flag are optional so that a case can leave them unset; a workspace without a name is
// expected to show its id, as in "w3 circle".
LinearWorkspace workspace(const char* id, std::optional<QString> name, std::optional<bool> selected = std::nullopt) {
  LinearWorkspace made;
  made.id = QString::fromUtf8(id);
  made.name = std::move(name);
  made.selected = selected;
  return made;
}

// Each row as "label mark" (the plus of the last one left out), the hairline
// as "—", a row that cannot be taken in brackets.
QStringList rows(const KingdomTicketWorkspaceMenu& badge) {
  const QList<ChoiceList::Section> sections = badge.menuSections();
  QStringList out;
  for (qsizetype s = 0; s < sections.size(); ++s) {
    // The mark goes before each section but the first, so a menu with a single section yields
    // none.
    if (s > 0) out.append(QStringLiteral("—"));
    for (const ChoiceList::Choice& choice : sections.at(s).choices) {
      if (!choice.enabled)
        out.append(QLatin1Char('[') + choice.title + QLatin1Char(']'));
      else if (choice.symbol == QLatin1String("plus"))
        out.append(choice.title);
      else
        out.append((choice.title + QLatin1Char(' ') + choice.symbol).trimmed());
    }
  }
  return out;
}

}  // namespace

TEST(KingdomTicketWorkspaceMenu, RowsMarkOnlyTheCallersSelectionAndPicksCallBack) {
  QStringList picked;
  KingdomTicketWorkspaceMenu::Inputs in;
  in.onSelectWorkspace = [&](const QString& id) { picked.append(id); };
  in.onConnectWorkspace = [&] { picked.append(QStringLiteral("connect")); };
  KingdomTicketWorkspaceMenu badge(in);
  // Without workspaces both rows share one section, hence no "—" between them.
  EXPECT_EQ(rows(badge), QStringList({"[Aucun espace de travail Linear]", "Ajouter un espace de travail"}));

  // The expected labels also pin the naming: " Alpha\n" is shown trimmed, and a name of blanks
  // gives way to the id "w2". The id "gone" belongs to no workspace, so no row may be checked.
  const struct {
    std::optional<QString> selected;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("w2"), {"Alpha circle", "w2 checkmark.circle.fill", "w3 circle", "—", "Ajouter un espace de travail"}},
      {QStringLiteral("gone"), {"Alpha circle", "w2 circle", "w3 circle", "—", "Ajouter un espace de travail"}},
      {std::nullopt, {"Alpha circle", "w2 circle", "w3 circle", "—", "Ajouter un espace de travail"}},
  };
  // The backend flags w3 selected: only the caller's selection counts.
  in.workspaces = {workspace("w1", QStringLiteral(" Alpha\n")), workspace("w2", QStringLiteral("   ")),
                   workspace("w3", std::nullopt, true)};
  for (const auto& c : cases) {
    in.selectedWorkspaceID = c.selected;
    badge.setInputs(in);
    EXPECT_EQ(rows(badge), c.expected) << c.selected.value_or("-").toStdString();
  }

  in.selectedWorkspaceID = QStringLiteral("w2");
  badge.setInputs(in);
  const QList<ChoiceList::Section> menu = badge.menuSections();
  // Row 1 is w2, already selected; picking it must still reach the callback, so the menu does not
  // filter out a repeated choice.
  menu.first().choices.at(1).pick();  // the selected one again
  menu.last().choices.last().pick();
  // The exact list also proves that building the menus above called nothing back.
  EXPECT_EQ(picked, QStringList({"w2", "connect"}));
}

TEST(KingdomTicketWorkspaceMenu, CompactAndFullBadgesAndTheirTexts) {
  KingdomTicketWorkspaceMenu::Inputs in;
  in.workspaceName = QStringLiteral("Kelvara");
  KingdomTicketWorkspaceMenu badge(in);
  EXPECT_EQ(badge.size(), QSize(30, 22));
  // The compact badge is amber, the full one the raised card's colour.
  const auto face = [&] {
    // The image starts transparent and DrawChildren leaves out the window background, so the
    // sampled colour comes from the badge's own painting.
    QImage image(badge.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    badge.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // At x = 4 and mid-height the pixel lies in the plain fill, past the outline and left of the
    // symbol, which begins at x = 10 in the compact badge and x = 8 in the full one.
    QColor colour = image.pixelColor(4, badge.height() / 2);
    colour.setAlpha(255);  // the fill's own opacity aside
    return colour;
  };
  // Sums the differences of the three channels, leaving room for rounding through premultiplied
  // alpha: 9 off in each gives 27 and passes, 10 in each gives 30 and fails.
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
  };
  EXPECT_TRUE(near(face(), Theme::color(Theme::amber, &badge))) << face().name().toStdString();
  EXPECT_EQ(badge.toolTip(), QStringLiteral("Espace de travail Linear\u00A0: Kelvara"));
  EXPECT_EQ(badge.accessibleName(), QStringLiteral("Changer d'espace de travail Linear, actuellement Kelvara"));
  // Before a workspace is named, no text ends on its colon.
  in.workspaceName.clear();
  badge.setInputs(in);
  EXPECT_EQ(badge.toolTip(), QStringLiteral("Aucun espace de travail Linear choisi"));
  EXPECT_EQ(badge.accessibleName(), QStringLiteral("Choisir un espace de travail Linear"));
  in.compactBadge = false;
  badge.setInputs(in);
  EXPECT_EQ(badge.size(), QSize(30, 30));
  EXPECT_TRUE(near(face(), Theme::color(Theme::cardElevated, &badge))) << face().name().toStdString();
}
