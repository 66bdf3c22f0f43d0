// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/sidebar/new_faction_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "calendar/sidebar/new_faction_model.h"
#include "calendar/testing/appearance_switch.h"

namespace {

// Holds a shown sheet and records what its two callbacks deliver. The lambdas capture `this`, so a
// Sheet must stay where it was built. `created` and `cancelled` stand before `view` because
// members are built in order and destroyed in reverse, which keeps them alive for as long as the
// view can call back.
struct Sheet {
  QList<std::pair<QString, QString>> created;
  int cancelled = 0;
  NewFactionView view{2,
                      [this](const QString& name, const QString& emoji) {
                        created.append({name, emoji});
                      },
                      [this] { ++cancelled; }};

  Sheet() {
    view.show();
    view.activateWindow();
  }
  void type(const QString& text) { QTest::keyClicks(view.nameField(), text); }
  void pressReturn() { QTest::keyClick(view.nameField(), Qt::Key_Return); }
  // Positions count from 1, as a reader counts the tiles, while the list counts from 0: tile(12)
  // is at(11).
  QAbstractButton* tile(int position) const { return view.emblemTiles().at(position - 1); }
};

}  // namespace

// Return and the button are tried separately, since a disabled button ignores click() by itself
// while Return reaches the view through the name field.
TEST(NewFactionView, BlankNamesCreateNothingWhateverTheWay) {
  Sheet s;
  EXPECT_FALSE(s.view.createButton()->isEnabled());
  s.type(QStringLiteral(" \t  "));
  EXPECT_FALSE(s.view.createButton()->isEnabled());
  s.pressReturn();
  s.view.createButton()->click();
  EXPECT_TRUE(s.created.isEmpty());
}

TEST(NewFactionView, CreatesWithTheNameAsTypedAndTheSwordsByDefault) {
  Sheet s;
  s.type(QStringLiteral("  La Guilde  "));
  EXPECT_TRUE(s.view.createButton()->isEnabled());
  // Nothing closes the sheet here, so the name is still in the field after Return and the click
  // submits it again: two equal entries, spaces at both ends included.
  s.pressReturn();
  s.view.createButton()->click();
  const std::pair<QString, QString> expected{QStringLiteral("  La Guilde  "), NewFaction::defaultEmblem()};
  EXPECT_EQ(s.created, (QList<std::pair<QString, QString>>{expected, expected}));
  EXPECT_EQ(s.cancelled, 0);
}

TEST(NewFactionView, OnlyTheLastEmblemPickedIsHighlightedAndSent) {
  Sheet s;
  EXPECT_TRUE(s.tile(1)->isChecked());
  s.tile(6)->click();   // 🐉
  s.tile(12)->click();  // 🍺
  s.tile(12)->click();  // again: nothing changes
  // Collects each checked position rather than testing tile 12 alone, so an earlier tile left
  // checked, such as 1 or 6, would show up.
  QList<int> checked;
  for (int i = 1; i <= 12; ++i)
    if (s.tile(i)->isChecked()) checked.append(i);
  EXPECT_EQ(checked, QList<int>{12});
  s.type(QStringLiteral("Taverne"));
  s.view.createButton()->click();
  ASSERT_EQ(s.created.size(), 1);
  EXPECT_EQ(s.created.first().second, QString::fromUtf8("\U0001F37A"));
}

TEST(NewFactionView, CancelOnlyAsksToClose) {
  Sheet s;
  s.type(QStringLiteral("Foyer"));
  s.view.cancelButton()->click();
  EXPECT_EQ(s.cancelled, 1);
  EXPECT_TRUE(s.created.isEmpty());
}

TEST(NewFactionView, TheSheetFollowsTheAppearanceSwitchedWhileItIsOpen) {
  AppearanceSwitch look;
  Sheet s;
  const QHash<const QLabel*, QColor> light = AppearanceSwitch::labelColors(s.view);
  // With no labels found, the loop below would pass without comparing anything.
  ASSERT_FALSE(light.isEmpty());
  look.toDark();
  EXPECT_EQ(Theme::appearanceOf(&s.view), Appearance::dark);
  const QHash<const QLabel*, QColor> dark = AppearanceSwitch::labelColors(s.view);
  for (auto it = light.cbegin(); it != light.cend(); ++it)
    EXPECT_NE(dark.value(it.key()), it.value()) << it.key()->text().toStdString();
  EXPECT_EQ(s.view.nameField()->palette().color(QPalette::Text), Theme::text.resolve(Appearance::dark));
}
