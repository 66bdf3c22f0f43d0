/*
 * Checks the palette's state without a widget: the row list and its indices, the folded filter,
 * the grouping and the highlight. Expectations are written against fixed positions and French
 * titles, so adding, moving or renaming a row in allRows() means revisiting them. The tests drive
 * the model through setQuery, hover and the arrow moves, then read back filtered(), grouped(),
 * selected() or selectedRow().
 */
#include "app/command_palette_model.h"

#include <gtest/gtest.h>

#include "app/ui/key_names.h"

#include <QStringList>

namespace {

QStringList titles(const QList<PaletteRow>& rows) {
  QStringList out;
  for (const auto& r : rows) out << r.title;
  return out;
}

TEST(CommandPaletteModel, RowsDependOnTheSelection) {
  const auto without = CommandPaletteModel::allRows(false);
  const auto with = CommandPaletteModel::allRows(true);
  EXPECT_EQ(without.size(), 19);
  EXPECT_EQ(with.size(), 21);
  // Index 1 is compared in both lists because that is where the selection rows are inserted; what
  // follows them shifts by two.
  EXPECT_EQ(without[1].title, QStringLiteral("Partager la carte du jour…"));
  EXPECT_EQ(with[1].title, QStringLiteral("Éditer la quête"));
  EXPECT_EQ(with[2].title, QStringLiteral("Bannir la quête"));
  EXPECT_EQ(with[2].hint, KeyNames::of(QKeySequence(Qt::Key_Delete)));  // the Delete key's name
  EXPECT_EQ(with[14].hint, QStringLiteral("\\"));
  // std::get throws if the variant holds the other alternative, so this also checks that the row
  // carries text and not a command.
  EXPECT_EQ(std::get<QString>(with[19].effect), QStringLiteral("dark"));
  EXPECT_EQ(std::get<MenuCommand>(with[10].effect), MenuCommand::setMode(CalViewMode::week));
  // The settings close the list, with the app menu's shortcut.
  EXPECT_EQ(with[20].title, QStringLiteral("Réglages…"));
  EXPECT_EQ(with[20].hint, KeyNames::of(QKeySequence(Qt::CTRL | Qt::Key_Comma)));
  EXPECT_EQ(std::get<MenuCommand>(with[20].effect), MenuCommand::plain(MenuCommand::Kind::openSettings));
}

TEST(CommandPaletteModel, FiltersOnFoldedTitlesThenGroups) {
  // "editer" appears with and without a selection to show that the filter sees only rows currently
  // offered. "QUETE" matches the first title directly and the other three through their group
  // alone.
  const struct {
    bool selection;
    const char* query;
    QStringList titles;
  } cases[] = {
      {true, "editer", {QStringLiteral("Éditer la quête")}},
      {false, "editer", {}},
      {false,
       "QUETE",
       {QStringLiteral("Forger une quête…"), QStringLiteral("Partager la carte du jour…"),
        QStringLiteral("Convoquer un allié…"), QStringLiteral("Lever une faction…")}},
      {false,
       "vue",
       {QStringLiteral("Vue Jour"), QStringLiteral("Vue Semaine"), QStringLiteral("Vue Mois"),
        QStringLiteral("Vue Agenda")}},
      {false,
       "apparence",
       {QStringLiteral("Apparence\u00A0: Système"), QStringLiteral("Apparence\u00A0: Clair"),
        QStringLiteral("Apparence\u00A0: Sombre")}},
      {false, "reglages", {QStringLiteral("Réglages…")}},
      {false, " \t ", titles(CommandPaletteModel::allRows(false))},
      {false, "zzz", {}},
  };
  for (const auto& c : cases) {
    CommandPaletteModel model(c.selection);
    model.setQuery(QString::fromUtf8(c.query));
    // The query is streamed so that a failure names its case.
    EXPECT_EQ(titles(model.filtered()), c.titles) << c.query;
  }
}

TEST(CommandPaletteModel, GroupsKeepTheirFirstAppearance) {
  CommandPaletteModel model;
  // Only "Forger une quête…" drops out, having no "a" in its title or group, which leaves 18 rows.
  model.setQuery(QStringLiteral("a"));  // rows of every group
  const auto groups = model.grouped();
  ASSERT_EQ(groups.size(), 5);
  EXPECT_EQ(groups[0].first, QStringLiteral("Quête"));
  EXPECT_EQ(groups[3].first, QStringLiteral("Apparence"));
  EXPECT_EQ(groups[4].first, QStringLiteral("Kelvara"));
  // Three rows remain in the first group, at 0 to 2, so the second starts at 3: indices run on
  // across groups and do not restart in each.
  EXPECT_EQ(groups[1].second.first(), groups[0].second.last() + 1);
  model.setQuery(QStringLiteral("zzz"));
  EXPECT_TRUE(model.grouped().isEmpty());
}

TEST(CommandPaletteModel, ArrowsClampAtTheEnds) {
  CommandPaletteModel model;
  model.moveUp();
  EXPECT_EQ(model.selected(), 0);
  // Thirty presses are more than the 19 rows need, so the highlight must stop at index 18.
  for (int i = 0; i < 30; ++i) model.moveDown();
  EXPECT_EQ(model.selected(), 18);
  model.setQuery(QStringLiteral("vue"));  // typing puts the highlight back on top
  EXPECT_EQ(model.selected(), 0);
  // "vue" leaves four rows, so index 3 is the last and moveDown has nowhere to go.
  model.hover(3);
  model.moveDown();
  EXPECT_EQ(model.selected(), 3);
  // A highlight beyond the list (rows vanished) comes back to the last row.
  model.setQuery(QString());
  // Index 20 is two past the last row; a plain step up would give 19, still outside the list.
  model.hover(20);
  model.moveUp();
  EXPECT_EQ(model.selected(), 18);
  model.hover(20);
  model.moveDown();
  EXPECT_EQ(model.selected(), 18);
  // On an empty list the arrows change nothing.
  model.setQuery(QStringLiteral("zzz"));
  model.moveDown();
  EXPECT_EQ(model.selected(), 0);
  // The highlight is 0 here, yet an empty list has no row 0, so nothing is returned.
  EXPECT_FALSE(model.selectedRow().has_value());
}

// A new model has an empty query and highlight 0, so Return picks the first row of the full list
// without any key pressed before it.
TEST(CommandPaletteModel, ReturnRightAfterOpeningForgesAQuest) {
  CommandPaletteModel model;
  const auto row = model.selectedRow();
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->title, QStringLiteral("Forger une quête…"));
  EXPECT_EQ(std::get<MenuCommand>(row->effect), MenuCommand::plain(MenuCommand::Kind::forgeQuest));
}

}  // namespace
