/*
 * Checks how reminders are sorted into groups by due day, then how the view shows them and passes
 * clicks back. Both parts share one fixed instant and zone, so no result depends on the machine's
 * clock. The grouping test flattens the groups into one string and compares it with a table of
 * cases. The view tests build a real widget, read its texts and buttons through the child tree,
 * and count the callbacks a click sets off.
 */
#include <QAbstractButton>
#include <QImage>
#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/panels/kingdom_apple_reminders_view.h"
#include "kingdom/ui/empty_realm_message.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// Tuesday 10 June 2025, 15:00 in Paris.
const QDateTime kNow(QDate(2025, 6, 10), QTime(15, 0), kParis);
// Carries the same instant and zone as the direct grouping calls below, so "today" is 10 June in
// every test.
const ReminderTextContext kContext{RPGMode::heroicPapa, kNow, kParis};

// The title is derived from the id ("late" gives "Rappel late"), which is how completeButton finds
// a row later. A given due date also sets dueHasTime, so every dated reminder here has a time of
// day.
SideQuest reminder(const char* id, std::optional<QDateTime> due = std::nullopt,
                   SideQuests::Priority priority = SideQuests::Priority::basse) {
  SideQuest quest;
  quest.id = QString::fromLatin1(id);
  quest.title = QStringLiteral("Rappel ") + quest.id;
  quest.due = due;
  quest.dueHasTime = due.has_value();
  quest.priority = priority;
  return quest;
}

QDateTime paris(int day, int hour, int minute) { return QDateTime(QDate(2025, 6, day), QTime(hour, minute), kParis); }

// "Title:id,id|Title:id".
std::string shape(const QList<KingdomAppleReminderGroup>& groups) {
  // An empty list of groups joins to "". A group without reminders would still show as "Title:",
  // so the expected strings also prove that empty groups are left out.
  QStringList parts;
  for (const KingdomAppleReminderGroup& group : groups) {
    QStringList ids;
    for (const SideQuest& quest : group.reminders) ids.append(quest.id);
    parts.append(group.title + ":" + ids.join(","));
  }
  return parts.join("|").toStdString();
}

// Searches the whole child tree, hidden widgets included, in the order of the tree. Comparing two
// of these lists therefore checks order as well as content.
QStringList texts(const QWidget& widget) {
  QStringList out;
  for (const ThemedText* text : widget.findChildren<ThemedText*>()) out.append(text->text());
  return out;
}

// Matches the accessible name, so the lookup also proves that each button names its own reminder.
// Null means no such row.
QAbstractButton* completeButton(const QWidget& view, const QString& title) {
  for (QAbstractButton* button : view.findChildren<QAbstractButton*>())
    if (button->accessibleName() == "Terminer " + title) return button;
  return nullptr;
}

// The cases sit on the edges of the day. 08:00 is past at 15:00 yet stays under today, so days are
// compared, not instants. In the last case "s2" (the 20th) stays before "s1" (the 11th), since a
// group keeps the order of the list and isn't sorted by date.
TEST(KingdomAppleReminders, GroupsByDueDayAgainstToday) {
  struct Case {
    const char* name;
    QList<SideQuest> reminders;
    std::string groups;
  };
  const Case cases[] = {
      {"nothing", {}, ""},
      {"today 08:00 at 15:00", {reminder("a", paris(10, 8, 0))}, "Aujourd'hui:a"},
      {"yesterday 23:59", {reminder("a", paris(9, 23, 59))}, "En retard:a"},
      {"tomorrow 00:00", {reminder("a", paris(11, 0, 0))}, "Planifiés:a"},
      {"undated only", {reminder("a"), reminder("b")}, "Sans date:a,b"},
      // 23:30 UTC on the 10th is already the 11th in Paris.
      {"the day of the zone",
       {reminder("a", QDateTime(QDate(2025, 6, 10), QTime(23, 30), QTimeZone::utc()))},
       "Planifiés:a"},
      {"four groups in their order, each in the list's",
       {reminder("u"), reminder("s2", paris(20, 9, 0)), reminder("o", paris(1, 9, 0)), reminder("t", paris(10, 23, 59)),
        reminder("s1", paris(11, 9, 0)), reminder("t0", paris(10, 0, 0))},
       "En retard:o|Aujourd'hui:t,t0|Planifiés:s2,s1|Sans date:u"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shape(KingdomAppleReminders::groups(c.reminders, kNow, kParis)), c.groups) << c.name;
}

TEST(KingdomAppleRemindersView, AnEmptyListSaysWhyAndTheHeaderButtonAlwaysRefreshes) {
  const struct {
    bool authorized;
    const char* button;
    const char* empty;
  } cases[] = {
      {true, "Actualiser", "Aucun rappel ouvert."},
      {false, "Autoriser", "Choisis ton dossier de calendriers pour transformer tes rappels en quêtes annexes."},
  };
  for (const auto& c : cases) {
    int refreshes = 0;
    // The completion callback is left empty, since there is no row to complete.
    KingdomAppleRemindersView view({}, c.authorized, kContext, [&] { ++refreshes; }, {});
    EXPECT_EQ(view.headerButton()->text(), QString::fromUtf8(c.button));
    auto* empty = qobject_cast<EmptyRealmMessage*>(view.emptyMessage());
    // Stops the test here, as the next line dereferences the pointer.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QString::fromUtf8(c.empty));
    EXPECT_EQ(texts(view), (QStringList{"Rappels", "Rappels séparés du calendrier."}));  // no section
    view.headerButton()->click();
    EXPECT_EQ(refreshes, 1) << c.button;
  }
}

TEST(KingdomAppleRemindersView, RowsOnCardsWithLinesBetweenAndCompletionLeftToTheHost) {
  const QList<SideQuest> reminders{reminder("late", paris(9, 23, 59), SideQuests::Priority::haute),
                                   reminder("first"), reminder("second")};
  QList<SideQuest> completed;
  KingdomAppleRemindersView view(reminders, true, kContext, {},
                                 [&](const SideQuest& quest) { completed.append(quest); });
  // A size and a shown window give the rows their layout before one of the dots is grabbed.
  view.resize(420, 600);
  view.show();
  EXPECT_EQ(view.emptyMessage(), nullptr);
  // Kept until the end, where it is compared with the texts after the click.
  const QStringList shown = texts(view);
  // Headings are in capitals and the comparison is case-sensitive, so the "SANS DATE" heading
  // isn't counted among the two "Sans date" below.
  EXPECT_TRUE(shown.contains("EN RETARD"));
  EXPECT_TRUE(shown.contains("SANS DATE"));
  EXPECT_TRUE(shown.contains("30 XP · 15 or"));
  EXPECT_EQ(shown.count("15 XP · 8 or"), 2);
  EXPECT_EQ(shown.count("Sans date"), 2);  // the undated rows' due text
  // One line between the two undated rows, none under a group's last row.
  EXPECT_EQ(view.findChildren<QWidget*>("realm-panel-divider").size(), 1);

  // The first priority dot is the overdue row's: ember, for high priority.
  const QList<QWidget*> dots = view.findChildren<QWidget*>("reminder-priority");
  ASSERT_EQ(dots.size(), 3);
  const QImage dot = dots.first()->grab().toImage();
  // The image is measured in device pixels, so the offset from the bottom is scaled: 4 pixels at
  // ratio 1, 8 at ratio 2. Comparing rgb() leaves alpha out.
  EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() - 4 * int(dot.devicePixelRatio())).rgb(),
            Theme::color(Theme::ember, dots.first()).rgb());

  QAbstractButton* button = completeButton(view, "Rappel second");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "Terminer le rappel");
  button->click();
  ASSERT_EQ(completed.size(), 1);
  // The callback must hand over the whole quest of the clicked row, the third of the list, and not
  // just its title.
  EXPECT_EQ(completed.first(), reminders[2]);
  // The row stays: the host decides when it goes.
  EXPECT_NE(completeButton(view, "Rappel second"), nullptr);
  EXPECT_EQ(texts(view), shown);
}

}  // namespace
