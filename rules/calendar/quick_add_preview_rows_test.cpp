/*
 * Pins the exact strings and row order of the quick-add preview, so a changed separator or space
 * fails a test. Some tests run a typed sentence through QuickParse::parse first, and others fill a
 * ParsedEvent by hand to isolate one detail. Both kinds share a fixed instant, zone and French
 * locale, which keeps the results independent of the machine's clock. Rows are looked up by their
 * id, and the whole id list is compared where order matters.
 */
#include "rules/calendar/quick_add_preview_rows.h"

#include <gtest/gtest.h>

#include "rules/calendar/quick_parse.h"
#include "rules/core/loc.h"

namespace {

const QTimeZone paris("Europe/Paris");
// Built from paris, so it must stay below it: globals of one source file are initialised in the
// order they are written. The year 2025 decides which dates below show their year.
const QDateTime now(QDate(2025, 5, 21), QTime(10, 0), paris);
const QLocale fr(QStringLiteral("fr_FR"));

// A Monday in the same year as now, so its label carries no year. Tests override just the fields
// they are about.
ParsedEvent event(const QDateTime& start = QDateTime(QDate(2025, 6, 30), QTime(15, 0), paris)) {
  ParsedEvent e;
  e.title = QStringLiteral("Sport");
  e.start = start;
  return e;
}

QString textOf(const QList<QuickAddPreviewRows::Row>& rows, const QString& id) {
  for (const auto& row : rows)
    if (row.id == id) return row.text;
  return QStringLiteral("<none>");
}

// Keeps the order of the rows, so one comparison checks both which rows exist and how they are
// sorted.
QStringList idsOf(const QList<QuickAddPreviewRows::Row>& rows) {
  QStringList ids;
  for (const auto& row : rows) ids.append(row.id);
  return ids;
}

}  // namespace

TEST(QuickAddPreviewRows, AParsedSentenceGivesItsDayAndItsReminder) {
  // The 90 minutes belong to the reminder, which the parser claims before it looks for a duration.
  // The event therefore keeps the default 60 minutes and ends at 10:00. The year shows because
  // 2026 is not now's year.
  const auto parsed = QuickParse::parse(QStringLiteral("Dentiste 2 juin 2026 9h rappel 90 min"), now, paris);
  ASSERT_TRUE(parsed);
  const auto rows = QuickAddPreviewRows::rows(parsed, std::nullopt, now, paris, fr);
  EXPECT_EQ(idsOf(rows), (QStringList{"date", "rem"}));
  EXPECT_EQ(textOf(rows, "date"), QStringLiteral("mar. 2 juin 2026 · 09:00 → 10:00"));
  EXPECT_EQ(textOf(rows, "rem"), QStringLiteral("rappel 1 h 30 avant"));
  EXPECT_TRUE(rows.at(0).rolls);
}

// The cases sit on both sides of the hour: 59 stays in minutes, 60 drops the minutes part, and 65
// gives "1 h 5" without a padding zero.
TEST(QuickAddPreviewRows, MinutesReadAsMinutesHoursOrBoth) {
  const struct {
    qint64 minutes;
    const char* text;
  } cases[] = {{5, "rappel 5 min avant"},  {59, "rappel 59 min avant"}, {60, "rappel 1 h avant"},
               {65, "rappel 1 h 5 avant"}, {90, "rappel 1 h 30 avant"}, {120, "rappel 2 h avant"}};
  for (const auto& c : cases) {
    ParsedEvent e = event();
    e.reminderMinutes = c.minutes;
    EXPECT_EQ(textOf(QuickAddPreviewRows::rows(e, std::nullopt, now, paris, fr), "rem"),
              QString::fromUtf8(c.text))
        << c.minutes;
  }
}

// Weekdays are given as {4, 2} and expected as Monday then Wednesday, so the label must sort them
// (1 is Sunday). An interval of 0 reads like 1, and a count of 5 leaves no trace in the text.
TEST(QuickAddPreviewRows, RecurrencesNameTheirRhythmDaysAndEnd) {
  using F = ParsedRecurrence::Frequency;
  // The last second of the day, the same form the parser gives to an end date, so the label must
  // still name 30 June in the zone.
  const QDateTime until(QDate(2026, 6, 30), QTime(23, 59, 59), paris);
  const struct {
    F frequency;
    qint64 interval;
    QList<int> weekdays;
    std::optional<qint64> count;
    std::optional<QDateTime> until;
    const char* text;
  } cases[] = {
      {F::weekly, 2, {4, 2}, {}, {}, "1 sem./2 · lundi, mercredi"},
      {F::weekly, 1, {4, 2}, {}, {}, "lundi, mercredi"},
      {F::weekly, 1, {}, {}, {}, "toutes les semaines"},
      {F::weekly, 3, {}, {}, {}, "toutes les 3 semaines"},
      {F::daily, 0, {}, {}, {}, "tous les jours"},
      {F::daily, 2, {}, {}, {}, "tous les 2 jours"},
      {F::monthly, 1, {}, {}, {}, "tous les mois"},
      {F::yearly, 4, {}, {}, {}, "tous les 4 ans"},
      {F::daily, 1, {}, {}, until, "tous les jours · jusqu'au 30 juin 2026"},
      {F::daily, 1, {}, 5, {}, "tous les jours"},
  };
  for (const auto& c : cases) {
    ParsedEvent e = event();
    e.recurrence = ParsedRecurrence{c.frequency, c.interval, c.weekdays, c.count, c.until};
    EXPECT_EQ(textOf(QuickAddPreviewRows::rows(e, std::nullopt, now, paris, fr), "rec"),
              QString::fromUtf8(c.text));
  }
}

TEST(QuickAddPreviewRows, TheDayLineShowsTheYearOnlyOutsideThisOneAndBothTimesAlways) {
  ParsedEvent e = event();
  // A zero duration still prints an end time, equal to the start. Setting the all-day flag
  // afterwards replaces both times with words.
  e.durationMin = 0;
  EXPECT_EQ(QuickAddPreviewRows::dateTimeLabel(e, now, paris, fr),
            QStringLiteral("lun. 30 juin · 15:00 → 15:00"));
  e.isAllDay = true;
  EXPECT_EQ(QuickAddPreviewRows::dateTimeLabel(e, now, paris, fr),
            QStringLiteral("lun. 30 juin · toute la journée"));
}

TEST(QuickAddPreviewRows, InEnglishWeekdaysAndTimesReadAsEnglish) {
  // The language scope and the locale argument are both switched to English here, since the
  // expected texts mix weekday and month names with words such as "wk".
  const Loc::LanguageScope english(QStringLiteral("en"));
  const QLocale en(QStringLiteral("en_GB"));
  ParsedEvent e = event();
  e.durationMin = 90;
  EXPECT_EQ(QuickAddPreviewRows::dateTimeLabel(e, now, paris, en),
            QStringLiteral("Mon 30 Jun · 15:00 → 16:30"));
  e.recurrence = ParsedRecurrence{ParsedRecurrence::Frequency::weekly, 2, {4, 2}, {}, {}};
  EXPECT_EQ(textOf(QuickAddPreviewRows::rows(e, std::nullopt, now, paris, en), "rec"),
            QStringLiteral("1 wk/2 · Monday, Wednesday"));
}

TEST(QuickAddPreviewRows, LinksShowTheirProviderAndHost) {
  const struct {
    const char* text;
    const char* label;
  } cases[] = {
      {"https://www.zoom.us/j/123", "Zoom · zoom.us"},
      {"https://meet.google.com/abc-defg-hij", "Google Meet · meet.google.com"},
      {"https://www.example.org/page", "example.org"},
      {"pas un lien", "pas un lien"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QuickAddPreviewRows::hostLabel(QString::fromUtf8(c.text)), QString::fromUtf8(c.label))
        << c.text;
}

TEST(QuickAddPreviewRows, DetailsComeInTheirOrderAndAPickedPlaceReplacesTheWords) {
  ParsedEvent e = event();
  e.notes = QStringLiteral("apporter le code\nsalle 2");
  e.attendees = {QStringLiteral("Marie"), QStringLiteral("Paul")};
  e.calendarHint = QStringLiteral("perso");
  // The event has no parsed place yet, so the picked place must create the "loc" row by itself.
  // The line break in the notes is expected as " · ", which keeps the row on one line.
  auto rows = QuickAddPreviewRows::rows(e, QStringLiteral("Lyon Part-Dieu"), now, paris, fr);
  EXPECT_EQ(idsOf(rows), (QStringList{"date", "loc", "att", "cal", "note"}));
  EXPECT_EQ(textOf(rows, "loc"), QStringLiteral("Lyon Part-Dieu"));
  EXPECT_EQ(textOf(rows, "att"), QStringLiteral("Marie, Paul"));
  EXPECT_EQ(textOf(rows, "note"), QStringLiteral("apporter le code · salle 2"));
  // Without an override the parsed words show again, even a half-typed "Ly".
  e.location = QStringLiteral("Ly");
  EXPECT_EQ(textOf(QuickAddPreviewRows::rows(e, std::nullopt, now, paris, fr), "loc"), QStringLiteral("Ly"));
}

// The calendar row names the calendar the event will go to, hint or not;
// the hint as typed shows only when no calendar can take the event.
TEST(QuickAddPreviewRows, TheCalendarRowNamesWhereTheEventGoes) {
  const struct {
    std::optional<QString> hint;
    std::optional<QString> calendar;
    const char* text;
  } cases[] = {
      {std::nullopt, QStringLiteral("Famille"), "Famille"},
      {QStringLiteral("trav"), QStringLiteral("Travail"), "Travail"},
      {QStringLiteral("trav"), std::nullopt, "trav"},
      {std::nullopt, std::nullopt, "<none>"},
  };
  for (const auto& c : cases) {
    ParsedEvent e = event();
    e.calendarHint = c.hint;
    const auto rows = QuickAddPreviewRows::rows(e, std::nullopt, now, paris, fr, c.calendar);
    EXPECT_EQ(textOf(rows, "cal"), QString::fromUtf8(c.text)) << c.text;
  }
  // A change of calendar is a change of what the card shows.
  ParsedEvent e = event();
  // The two signatures differ by the calendar row alone, as the event and the empty conflict list
  // are the same.
  EXPECT_NE(QuickAddPreviewRows::signature(
                e, QuickAddPreviewRows::rows(e, {}, now, paris, fr, QStringLiteral("Famille")), {}),
            QuickAddPreviewRows::signature(
                e, QuickAddPreviewRows::rows(e, {}, now, paris, fr, QStringLiteral("Travail")), {}));
}

TEST(QuickAddPreviewRows, TheSignatureNamesTitleRowsAndConflicts) {
  const auto parsed = QuickParse::parse(QStringLiteral("Sport à Lyon le 30 juin 15h"), now, paris);
  const auto rows = QuickAddPreviewRows::rows(parsed, std::nullopt, now, paris, fr);
  // The order of the ids is kept as passed. With no parse, no rows and no conflicts the separators
  // remain, hence the two adjacent "‖" in the second expectation.
  EXPECT_EQ(QuickAddPreviewRows::signature(parsed, rows, {"a", "b"}),
            QStringLiteral("Sport‖date:lun. 30 juin · 15:00 → 16:00‖loc:Lyon‖⚠a,b"));
  EXPECT_EQ(QuickAddPreviewRows::signature(std::nullopt, {}, {}), QStringLiteral("∅‖‖⚠"));
}

// With 0 others the "+ n" part disappears entirely. The spaces inside the French quotation marks
// are no-break ones (U+00A0), so ordinary spaces would fail the comparison.
TEST(QuickAddPreviewRows, TheConflictBadgeCountsTheOthers) {
  DayEvent first;
  first.title = QStringLiteral("Réunion");
  first.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 6, 30), QTime(15, 30), paris));
  EXPECT_EQ(QuickAddPreviewRows::conflictLabel(first, 2, paris),
            QStringLiteral("Chevauche «\u00A0Réunion\u00A0» (15:30) + 2 autre(s)"));
  EXPECT_EQ(QuickAddPreviewRows::conflictLabel(first, 0, paris),
            QStringLiteral("Chevauche «\u00A0Réunion\u00A0» (15:30)"));
}
