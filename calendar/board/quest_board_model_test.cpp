/*
 * Checks the board's rules as plain values, without building a widget: which quests are still to
 * come on a given day, how their number is worded, which form the list takes, and what a row
 * writes and colours. Two helpers make instants and quests from a March 2025 day and a Paris time,
 * and the tests pass the same zone on, so the machine's own zone plays no part. The tests share no
 * state but the default locale, which one of them changes and puts back.
 */
#include "calendar/board/quest_board_model.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "app/ui/theme.h"
#include "rules/core/testing/paris_zone.h"

namespace {

QDateTime paris(int day, int hour, int minute) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute), kParis);
}

// Sets just what the tests read: the end follows from start and duration, so noon with 30 minutes
// ends at 12:30.
Quest questAt(const QString& id, const QDateTime& start, qint64 minutes) {
  Quest q;
  q.id = id;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return q;
}

TEST(QuestBoard, UpcomingKeepsTodaysQuestsThatHaveNotEndedInTheStoresOrder) {
  const QList<Quest> quests = {
      questAt("late-yesterday", paris(16, 23, 0), 180),  // still running at 00:30, began yesterday
      questAt("morning", paris(17, 10, 0), 60),
      questAt("noon", paris(17, 12, 0), 30),
      questAt("tomorrow", paris(18, 9, 0), 30),
  };
  // The day is decided by a quest's start, not by overlap: the one from 23:00 yesterday lasts
  // until 02:00 and is still left out. An end counts as over at its own minute, hence the empty
  // list at 12:30.
  const struct {
    QDateTime now;
    QStringList listed;
  } cases[] = {
      {paris(17, 0, 30), {"morning", "noon"}},
      {paris(17, 10, 30), {"morning", "noon"}},  // in progress, first
      {paris(17, 11, 0), {"noon"}},              // ended exactly now
      {paris(17, 12, 30), {}},
  };
  for (const auto& c : cases) {
    QStringList ids;
    for (const Quest& q : QuestBoard::upcoming(quests, c.now, kParis)) ids << q.id;
    EXPECT_EQ(ids, c.listed) << c.now.toString(Qt::ISODate).toStdString();
  }
}

TEST(QuestBoard, CountFormAndListForm) {
  // French keeps the singular for zero, so the plural starts at two.
  EXPECT_EQ(QuestBoard::countText(0), QStringLiteral("0 quête"));
  EXPECT_EQ(QuestBoard::countText(1), QStringLiteral("1 quête"));
  EXPECT_EQ(QuestBoard::countText(12), QStringLiteral("12 quêtes"));
  EXPECT_EQ(QuestBoard::listForm(0, 9), QuestBoard::ListForm::empty);
  // The limit is inclusive: nine quests with a limit of nine need no scrolling, the tenth does.
  EXPECT_EQ(QuestBoard::listForm(9, 9), QuestBoard::ListForm::natural);
  EXPECT_EQ(QuestBoard::listForm(10, 9), QuestBoard::ListForm::scrolling);
  EXPECT_EQ(QuestBoard::scrollHeight(QuestBoard::kMaxVisible, QuestBoard::kRowEstimate), 486);
  EXPECT_FALSE(QuestBoard::isMock(QuestSource::agenda));
  EXPECT_TRUE(QuestBoard::isMock(QuestSource::emptyDay));
  EXPECT_TRUE(QuestBoard::isMock(QuestSource::denied));
  EXPECT_FALSE(QuestBoard::isMock(QuestSource::missing));  // no demo quest over a folder gone
}

TEST(QuestRowText, TimesOnATwentyFourHourClockXpJoinAndAccent) {
  const QLocale before;
  // The default locale is shared by the whole process. An EXPECT that fails does not leave the
  // test, so the line that restores it is still reached.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // a 12-hour locale
  EXPECT_EQ(QuestRowText::time(Instant::fromDateTime(paris(17, 9, 5)), kParis), QStringLiteral("09:05"));
  EXPECT_EQ(QuestRowText::time(Instant::fromDateTime(paris(17, 21, 30)), kParis), QStringLiteral("21:30"));
  QLocale::setDefault(before);
  EXPECT_EQ(QuestRowText::xp(0), QStringLiteral("+0"));
  EXPECT_EQ(QuestRowText::xp(45), QStringLiteral("+45"));
  EXPECT_EQ(QuestRowText::join(MeetingProvider::meet), QStringLiteral("Rejoindre Google Meet"));

  const ColorPair red{0xFF0000, 0xFF0000};
  EXPECT_EQ(QuestRowText::accent(QStringLiteral("FF0000"), Rarity::epic), red);
  EXPECT_EQ(QuestRowText::accent(QStringLiteral("#FF0000"), Rarity::epic), red);
  // No colour, a colour name and four digits instead of six all fall back to the rarity's colour.
  for (const std::optional<QString>& unreadable : {std::optional<QString>(), std::optional<QString>("red"),
                                                   std::optional<QString>("#FF00")})
    EXPECT_EQ(QuestRowText::accent(unreadable, Rarity::epic), Theme::rarityColor(Rarity::epic));
}

}  // namespace
