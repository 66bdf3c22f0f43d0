#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"

#include <gtest/gtest.h>

#include <QScrollArea>

#include "kingdom/deadlines/kingdom_deadline_item_row.h"
#include "platform/clock/manual_clock.h"
#include "rules/core/loc.h"

namespace {

using Panel = KingdomDeadlineScopePanel;

TEST(KingdomDeadlineScopePanel, TheListShowsFiveRowsAtMost) {
  const struct {
    qsizetype items;
    double height;
    bool indicators;
  } cases[] = {{0, 0, false},   {1, 74, false},  {2, 155, false}, {3, 236, false},
               {4, 317, false}, {5, 398, false}, {6, 398, true},  {40, 398, true}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Panel::listHeight(c.items), c.height) << c.items;
    EXPECT_EQ(Panel::showsScrollIndicators(c.items), c.indicators) << c.items;
  }
}

KingdomDeadlineSection appointments(qsizetype count) {
  KingdomDeadlineSection section{KingdomDeadlineKind::appointments, {}};
  for (qsizetype i = 0; i < count; ++i) {
    KingdomDeadlineItem item;
    item.id = QStringLiteral("calendar:q%1:1.0").arg(i);
    item.kind = KingdomDeadlineKind::appointments;
    item.title = QStringLiteral("Dentiste");
    item.source = QStringLiteral("Calendrier");
    item.dueDate = QDateTime(QDate(2025, 3, 13), QTime(14, 0), QTimeZone::utc());
    section.items.append(item);
  }
  return section;
}

TEST(KingdomDeadlineScopePanel, ListsEveryItemAndCountsThemAll) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  ManualClock clock(QDateTime(QDate(2025, 3, 13), QTime(10, 0), QTimeZone::utc()), QTimeZone::utc());
  Panel panel(appointments(7), {}, {&clock, nullptr, RPGMode::comic});
  EXPECT_EQ(Panel::countLine(panel.section().items.size()),
            QStringLiteral("7 dans les prochaines 24\u00A0h"));
  EXPECT_EQ(panel.rows().size(), 7);
  ASSERT_TRUE(panel.list());
  EXPECT_EQ(panel.list()->height(), 398);
  EXPECT_EQ(panel.list()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_FALSE(panel.emptyState());
  EXPECT_EQ(KingdomDeadlineKinds::title(panel.section().kind), QStringLiteral("RDV"));
  EXPECT_EQ(KingdomDeadlineKinds::systemImage(panel.section().kind), QStringLiteral("calendar.badge.clock"));

  panel.setHeightBound(200);
  EXPECT_EQ(panel.list()->height(), 200 - 2 * 12 - 40 - 10);
}

TEST(KingdomDeadlineScopePanel, AnEmptyKindSaysNothingIsUrgent) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  Panel panel(appointments(0), {}, {});
  EXPECT_FALSE(panel.list());
  ASSERT_TRUE(panel.emptyState());
  EXPECT_EQ(EmptyDeadlineSection::text(), QStringLiteral("Rien d'urgent ici."));
  EXPECT_EQ(Panel::countLine(0), QStringLiteral("0 dans les prochaines 24\u00A0h"));
  // The number and its unit stay together on a line, in either language.
  const Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(Panel::countLine(3).toStdString(), "3 in the next 24\u00A0h");
}

}  // namespace
