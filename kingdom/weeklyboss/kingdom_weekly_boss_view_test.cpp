// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "kingdom/weeklyboss/kingdom_weekly_boss_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>

#include "app/ui/hot_spot.h"
#include "app/ui/theme.h"
#include "data/testing/store_test_bed.h"

namespace {

// Gives each test its own folders, store and count of closes. The bed must stay declared before
// the store, which is built from its folders and clock and must be destroyed before them. Views
// are local to the tests, so they go before the store they watch.
struct KingdomWeeklyBossViewTest : ::testing::Test {
  StoreTestBed bed;
  KingdomWeeklyBossStore store{bed.folders, bed.clock};
  int closes = 0;

  // Objective ids run "chap:c:1", "chap:c:2" and so on, and restart for each definition. Tests
  // pass these ids to refresh() to complete objectives.
  KingdomWeeklyBossObservation::Definition definition(const QString& title, int objectives) {
    KingdomWeeklyBossObservation::Definition d{WeeklyBoss::Source::campaign("c"), WorldQuests::Realm::tickets,
                                                title, {}};
    for (int i = 1; i <= objectives; ++i)
      d.objectives.append(WeeklyBoss::Objective(QStringLiteral("chap:c:%1").arg(i),
                                                QStringLiteral("Chapitre %1").arg(i), 1, false, false));
    return d;
  }
  // A new week key ends the previous week; the same key again updates the current one. Without a
  // definition the week is calm.
  void refresh(const QString& week, std::optional<KingdomWeeklyBossObservation::Definition> next,
               QSet<QString> done = {}) {
    store.refresh(week, Instant{}, [&] { return next; }, [&](const WeeklyBoss::Boss&) { return done; });
  }
  std::unique_ptr<KingdomWeeklyBossView> open() {
    // The view takes the model as its child, so the bare new doesn't leak. The callback only
    // counts: closing leaves the view open, and a test can go on using it.
    auto view = std::make_unique<KingdomWeeklyBossView>(
        new KingdomWeeklyBossViewModel(&store, [this] { ++closes; }));
    view->show();
    // Waits until the window is on screen, so that the rectangles the tests read come from a real
    // layout. EXPECT is used because ASSERT can't appear in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    return view;
  }
};

TEST_F(KingdomWeeklyBossViewTest, ALongTitleWrapsBesideTheBadgeAndObjectiveRowsTakeNoClick) {
  refresh("2026-W51",
          definition(QStringLiteral("La très longue campagne de migration des tickets de l'atelier vers la forge"), 3),
          {QStringLiteral("chap:c:1")});
  auto view = open();
  EXPECT_EQ(view->size(), QSize(460, 600));
  const QRectF title = view->titleRect();
  const QRectF badge = view->badgeRect();
  // At least 8 pixels must separate the title from the badge, however long the title.
  EXPECT_LE(title.right(), badge.left() - 8);
  EXPECT_EQ(badge.top(), title.top());
  // More than one and a half line heights can only mean that the title took a second line.
  EXPECT_GT(title.height(), 1.5 * QFontMetricsF(Theme::display(20)).height());

  // The saved file is compared byte for byte around the click, which would reveal a change to the
  // stored week without naming the field concerned.
  const QByteArray before = bed.readFile(QString::fromLatin1(KingdomWeeklyBossStore::kFileName));
  ASSERT_EQ(view->objectiveRowRects().size(), 3);
  // Row 1 is the second objective, still open, so a click that wrongly completed it would have
  // something to change.
  QTest::mouseClick(view->column(), Qt::LeftButton, {}, view->objectiveRowRects().at(1).center().toPoint());
  EXPECT_EQ(bed.readFile(QString::fromLatin1(KingdomWeeklyBossStore::kFileName)), before);
  EXPECT_EQ(closes, 0);
}

TEST_F(KingdomWeeklyBossViewTest, APastWeekIsMarkedSeenByAClickAnywhereOnItsRowOnce) {
  auto view = open();
  EXPECT_TRUE(view->chronicleRowRects().isEmpty());
  // Height of the calm week alone, kept as the reference for the position of the first past week
  // below.
  const int calmAlone = view->columnHeight();

  // The first refresh gives a boss to the week and the second ends that week with a calm one. The
  // column then shows the calm texts again, with one past week under them.
  refresh("2026-W50", definition(QStringLiteral("Golem"), 2));
  refresh("2026-W51", std::nullopt);
  ASSERT_EQ(view->chronicleRowRects().size(), 1);
  // The header and its gap come with the first past week only.
  const QRectF row = view->chronicleRowRects().first();
  // The calm column ends with a margin of 16, taken off to find where its content stops. From
  // there come a gap of 16, the header line and a gap of 10. With a column 200 high and a header
  // line of 12, the row would start at 184 + 38 = 222. The tolerance of 1 absorbs rounding.
  EXPECT_NEAR(row.top() - (calmAlone - 16), 16 + QFontMetricsF(Theme::body(10, true)).height() + 10, 1.0);

  QList<bool> seen;
  // Notes the flag at the moment of each signal, so the list shows both how many signals came and
  // whether the mark was already set when listeners were told.
  QObject::connect(&store, &KingdomWeeklyBossStore::chronicleChanged, [&] { seen << store.chronicle().first().seen; });
  // The empty middle of the row, between the texts and the badge.
  QTest::mouseClick(view->column(), Qt::LeftButton, {}, QPoint(int(row.right() - 90), int(row.center().y())));
  EXPECT_EQ(seen, QList<bool>{true});
  EXPECT_FALSE(view->model().chronicle().first().isNew);
  // The week is already seen, so this second click must raise no further signal: the list keeps
  // its single entry.
  QTest::mouseClick(view->column(), Qt::LeftButton, {}, row.center().toPoint());
  EXPECT_EQ(seen, QList<bool>{true});
}

TEST_F(KingdomWeeklyBossViewTest, EscapeClosesLikeTheCloseButton) {
  auto view = open();
  EXPECT_EQ(view->closeButton()->toolTip(), QStringLiteral("Fermer"));
  QTest::mouseClick(view->closeButton(), Qt::LeftButton);
  // The counts are cumulative: the button brings it to 1, and Escape must add exactly one more.
  EXPECT_EQ(closes, 1);
  QTest::keyClick(view.get(), Qt::Key_Escape);
  EXPECT_EQ(closes, 2);
}

TEST_F(KingdomWeeklyBossViewTest, AssistiveToolsReadEachBannerAndRowAsOneElementAndPressAPastWeek) {
  refresh("2026-W50", definition(QStringLiteral("Golem"), 2));
  // Both weeks use the same objective ids, yet the completed id must count for Hydre alone: the
  // past week is still expected at 0/2 below.
  refresh("2026-W51", definition(QStringLiteral("Hydre"), 2), {QStringLiteral("chap:c:1")});
  auto view = open();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(view.get())->text(QAccessible::Name),
            QStringLiteral("Boss de la semaine"));

  QAccessibleInterface* column = QAccessible::queryAccessibleInterface(view->column());
  ASSERT_TRUE(column);
  QStringList names;
  QHash<QString, QAccessibleInterface*> byName;
  for (int i = 0; i < column->childCount(); ++i) {
    QAccessibleInterface* child = column->child(i);
    // Assistive tools go both ways between a child and its index, so the two calls must agree for
    // each element.
    EXPECT_EQ(column->indexOfChild(child), i);
    names.append(child->text(QAccessible::Name));
    // Lookup by name works because the names in this sheet differ; two equal names would leave
    // only the later element.
    byName.insert(names.last(), child);
  }
  // A week that ended with nothing done still reads "En chemin", with 0/2; it does not become a
  // calm week.
  const QString golem = QStringLiteral("Semaine Golem\u00A0: En chemin · 0/2 objectifs avancés");
  // The list fixes the reading order as well as the words. Joining the names into one string makes
  // a failure show the whole sequence at once. Hydre has one objective of two done, hence "1/2"
  // hit points left.
  EXPECT_EQ(names.join(u'|').toStdString(), (QStringList{QStringLiteral("Hydre"), QStringLiteral("En chemin"),
                                QStringLiteral("Adossé à une campagne · Atelier des tickets"),
                                QStringLiteral("Points de vie, 1/2"),
                                QStringLiteral("Récompense à la victoire, Titre de mémoire · +200 XP · +60 or"),
                                QStringLiteral("Objectifs de la semaine"),
                                QStringLiteral("Objectif accompli\u00A0: Chapitre 1"),
                                QStringLiteral("Objectif à accomplir\u00A0: Chapitre 2"),
                                KingdomWeeklyBossViewModel::footnote(), QStringLiteral("Semaines passées"), golem})
                                                 .join(u'|')
                                                 .toStdString());
  EXPECT_EQ(byName.value(QStringLiteral("Hydre"))->role(), QAccessible::Heading);
  QAccessibleInterface* objective = byName.value(QStringLiteral("Objectif accompli\u00A0: Chapitre 1"));
  EXPECT_EQ(objective->role(), QAccessible::StaticText);
  // An objective must offer no action at all, to match the rows that ignore the mouse.
  EXPECT_TRUE(objective->actionInterface()->actionNames().isEmpty());
  // Accessible rectangles are in screen coordinates and whole pixels, while the row is in the
  // column's own with fractions. It is rounded outwards, then mapped, before the comparison.
  EXPECT_EQ(objective->rect().topLeft(),
            view->column()->mapToGlobal(view->objectiveRowRects().at(0).toAlignedRect().topLeft()));

  QAccessibleInterface* week = byName.value(golem);
  EXPECT_EQ(week->role(), QAccessible::Button);
  EXPECT_TRUE(view->model().chronicle().first().isNew);
  // Pressing through the accessibility interface must mark the week just as a mouse click does.
  week->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(view->model().chronicle().first().isNew);

  // A defeated boss's banners read as the sheet shows them.
  refresh("2026-W51", definition(QStringLiteral("Hydre"), 2), {QStringLiteral("chap:c:1"), QStringLiteral("chap:c:2")});
  // The children are asked for again after the refresh; the pointers collected earlier belong to
  // the previous content and are not reused. Both objectives are now done, so the hit points read
  // "2/2", the whole twice.
  QStringList banners;
  for (int i = 0; i < column->childCount(); ++i) banners.append(column->child(i)->text(QAccessible::Name));
  EXPECT_TRUE(banners.contains(QStringLiteral("Boss vaincu, 2/2")));
  EXPECT_TRUE(banners.contains(QStringLiteral("Récompense obtenue, Titre de mémoire · +200 XP · +60 or")));
}

TEST_F(KingdomWeeklyBossViewTest, AssistiveToolsReadTheCalmWeekAsItsTwoTexts) {
  auto view = open();
  QAccessibleInterface* column = QAccessible::queryAccessibleInterface(view->column());
  // Exactly two: with no past week, neither the header nor a row may appear. The assertion stops
  // the test before a missing child is dereferenced.
  ASSERT_EQ(column->childCount(), 2);
  EXPECT_EQ(column->child(0)->text(QAccessible::Name), QStringLiteral("Semaine calme"));
  EXPECT_EQ(column->child(1)->text(QAccessible::Name), KingdomWeeklyBossViewModel::calmText());
}

}  // namespace
