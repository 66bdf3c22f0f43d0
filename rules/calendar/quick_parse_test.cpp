/*
 * Runs whole sentences through QuickParse::parse and checks the resulting event: start, duration,
 * title, recurrence, reminder, notes, attendees, place, link and highlighted spans. Most tests
 * walk a table of sentences and print the sentence when a check fails. The clock and zone are
 * passed in, by default a fixed Wednesday afternoon in Paris, so expected dates do not depend on
 * the day or machine of the run. Titles are checked alongside the other fields because a word
 * claimed by a stage must also leave the title.
 */
#include "rules/calendar/quick_parse.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"

using Kind = ParsedSpan::Kind;
using Frequency = ParsedRecurrence::Frequency;

namespace {

// Built once and shared by the parse calls and by local(), so that input and expected output use
// the same zone.
const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

// Wednesday 21 May 2025, 15:00 in Paris.
QDateTime now() { return QDateTime(QDate(2025, 5, 21), QTime(15, 0), paris()); }

// The sentence is decoded as UTF-8 because the literals hold accents and an emoji. Pass `at` when
// a case depends on another current date.
std::optional<ParsedEvent> parse(const char* utf8, const QDateTime& at = now()) {
  return QuickParse::parse(QString::fromUtf8(utf8), at, paris());
}

// Converts to Paris before formatting, so the comparison with a literal does not depend on the
// zone the event's own instant carries.
QString local(const QDateTime& instant) {
  return instant.toTimeZone(paris()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Dates without a year take the next such day: on 21 May 2025 "le 15" is past and gives May 2026,
// while "le 25" is still ahead. An all-day event keeps the default duration of 60. A lone "2h" is
// a clock time, not a length, so "Sieste 2h" starts at 02:00.
TEST(QuickParse, StartDurationAndAllDayFromTheSentence) {
  struct Case {
    const char* sentence;
    const char* start;
    qint64 duration;
    bool allDay;
    const char* title;
  };
  // Worked durations: "22h-6h" crosses midnight, 2 + 6 hours, so 480 minutes; "14h à 16h" gives
  // 120; a "16h" read as a length gives 16 * 60 = 960. "31/04" rolls over to 1 May, which is
  // already past in 2025, hence 2026.
  const Case cases[] = {
      {"Yoga demain 18h", "2025-05-22 18:00:00", 60, false, "Yoga"},
      {"Appel 9h", "2025-05-21 09:00:00", 60, false, "Appel"},  // today even when past
      {"Dentiste le 15", "2026-05-15 00:00:00", 60, true, "Dentiste"},
      {"Dentiste le 25", "2025-05-25 00:00:00", 60, true, "Dentiste"},
      {"Conf 10/05", "2026-05-10 00:00:00", 60, true, "Conf"},
      {"Conf 10/05/25", "2025-05-10 00:00:00", 60, true, "Conf"},
      {"Réunion lundi 15 mars 10h", "2026-03-15 10:00:00", 60, false, "Réunion lundi"},
      {"Sport mercredi", "2025-05-28 00:00:00", 60, true, "Sport"},  // never today
      {"Cours de 14h à 16h", "2025-05-21 14:00:00", 120, false, "Cours"},
      {"Garde 22h-6h", "2025-05-21 22:00:00", 480, false, "Garde"},
      {"Point 14h pendant 1h30", "2025-05-21 14:00:00", 90, false, "Point pendant"},
      {"Point 14h for 45 min", "2025-05-21 14:00:00", 45, false, "Point for"},
      {"Sieste 2h", "2025-05-21 02:00:00", 60, false, "Sieste"},
      {"Call 9 pm", "2025-05-21 21:00:00", 60, false, "Call"},
      {"Call 12am", "2025-05-21 00:00:00", 60, false, "Call"},
      {"Meeting at 2pm to 4pm", "2025-05-21 14:00:00", 120, false, "Meeting"},
      {"Dîner ce soir", "2025-05-21 19:00:00", 60, false, "Dîner"},
      {"Dîner ce soir 20h30", "2025-05-21 20:30:00", 60, false, "Dîner"},
      {"Sortie tonight", "2025-05-21 21:00:00", 60, false, "Sortie"},
      {"Départ après demain matin", "2025-05-23 09:00:00", 60, false, "Départ"},
      {"Visite dans 3 semaines", "2025-06-11 00:00:00", 60, true, "Visite"},
      {"Appel in 2 days", "2025-05-23 00:00:00", 60, true, "Appel"},
      {"Standup tomorrow 9am with Léa", "2025-05-22 09:00:00", 60, false, "Standup"},
      {"Dîner chez Paul jeudi 20h", "2025-05-22 20:00:00", 60, false, "Dîner"},
      // The word beside the weekday names the same coming day and leaves the title.
      {"Réunion lundi prochain 10h", "2025-05-26 10:00:00", 60, false, "Réunion"},
      {"Resto vendredi prochain", "2025-05-23 00:00:00", 60, true, "Resto"},
      {"Review next friday 3pm", "2025-05-23 15:00:00", 60, false, "Review"},
      {"Sport mercredi prochain", "2025-05-28 00:00:00", 60, true, "Sport"},
      // A date found first leaves the weekday and its word in the title.
      {"Réunion lundi prochain 15 mars", "2026-03-15 00:00:00", 60, true, "Réunion lundi prochain"},
      {"RDV march 15 2026", "2026-03-15 00:00:00", 60, true, "RDV"},
      {"RDV 31/04", "2026-05-01 00:00:00", 60, true, "RDV"},  // day past the month's end rolls over
      // The French until-word is no range word: 16h is read as a duration.
      {"Réunion de 14h jusqu'à 16h", "2025-05-21 14:00:00", 960, false, "Réunion jusqu'à"},
      {"demain", "2025-05-22 00:00:00", 60, true, "Événement"},
      {"- Réunion 10h ;", "2025-05-21 10:00:00", 60, false, "Réunion"},
  };
  for (const Case& c : cases) {
    const auto event = parse(c.sentence);
    // Must stop the test here, since the lines below dereference the event.
    ASSERT_TRUE(event) << c.sentence;
    EXPECT_EQ(local(event->start), u(c.start)) << c.sentence;
    EXPECT_EQ(event->durationMin, c.duration) << c.sentence;
    EXPECT_EQ(event->isAllDay, c.allDay) << c.sentence;
    EXPECT_EQ(event->title, u(c.title)) << c.sentence;
  }
}

// Each sentence fails for its own reason. "demain" after "note" belongs to the note, and a
// no-break space does not separate words, so "14h" and "demain" are not seen there. The large
// counts fit 64 bits as typed, but 2000000000000000000 weeks times 7 days does not, and the other
// two lead to no usable date.
TEST(QuickParse, NoResultWithoutDayOrHour) {
  for (const char* sentence :
       {"", "   ", "Acheter du pain", "Sport tous les jours", "Appel 14h\u00a0demain",
        "Appeler Paul note rappeler le devis demain", "dans 2000000000000000000 semaines",
        "Voyage dans 9223372036854775807 jours", "RDV 1/1/99999999999"}) {
    EXPECT_FALSE(parse(sentence)) << sentence;
  }
}

// Only a missing year is supplied. With 20 May 2025 as today, "10 mai" moves to 2026, while "15
// mai 2025" stays in the past as written.
TEST(QuickParse, YearRollsForADayAlreadyPast) {
  const QDateTime may20(QDate(2025, 5, 20), QTime(9, 0), paris());
  EXPECT_EQ(local(parse("Anniversaire 10 mai", may20)->start), u("2026-05-10 00:00:00"));
  EXPECT_EQ(local(parse("Anniversaire 15 mai 2025", may20)->start), u("2025-05-15 00:00:00"));
}

TEST(QuickParse, Recurrences) {
  struct Case {
    const char* sentence;
    Frequency frequency;
    qint64 interval;
    // Numbered from Sunday as 1, as in the weekday table, so Monday and Thursday are {2, 5}.
    QList<int> weekdays;
    const char* start;
  };
  // A weekly rule that names no weekday takes the one of its start: "toutes les 2 semaines 10h"
  // starts on Wednesday and gives {4}. Monthly, daily and yearly rules leave the list empty. "le
  // 5" is past in May 2025, so the first rent falls in May 2026.
  const Case cases[] = {
      {"Standup tous les lundis et jeudis 9h30", Frequency::weekly, 1, {2, 5}, "2025-05-26 09:30:00"},
      {"Revue toutes les 2 semaines 10h", Frequency::weekly, 2, {4}, "2025-05-21 10:00:00"},
      {"Ménage une semaine sur deux samedi", Frequency::weekly, 2, {7}, "2025-05-24 00:00:00"},
      {"Ménage un samedi sur deux", Frequency::weekly, 2, {7}, "2025-05-24 00:00:00"},
      {"Loyer tous les mois le 5", Frequency::monthly, 1, {}, "2026-05-05 00:00:00"},
      {"Gym every other day 7am", Frequency::daily, 2, {}, "2025-05-21 07:00:00"},
      {"Bilan chaque année demain", Frequency::yearly, 1, {}, "2025-05-22 00:00:00"},
      {"Standup every monday 9:30 for 15 min /Travail", Frequency::weekly, 1, {2}, "2025-05-26 09:30:00"},
  };
  for (const Case& c : cases) {
    const auto event = parse(c.sentence);
    ASSERT_TRUE(event) << c.sentence;
    ASSERT_TRUE(event->recurrence) << c.sentence;
    EXPECT_EQ(event->recurrence->frequency, c.frequency) << c.sentence;
    EXPECT_EQ(event->recurrence->interval, c.interval) << c.sentence;
    EXPECT_EQ(event->recurrence->weekdays, c.weekdays) << c.sentence;
    EXPECT_EQ(local(event->start), u(c.start)) << c.sentence;
    // None of these sentences limits the number of occurrences, so the count must stay unset.
    EXPECT_FALSE(event->recurrence->count);
  }
}

TEST(QuickParse, RecurrenceEndIsTheLastSecondOfItsDay) {
  const auto event = parse("Sport tous les jours 7h jusqu'au 30 juin");
  ASSERT_TRUE(event && event->recurrence && event->recurrence->until);
  // The end day itself is included: its last second lets the occurrence at 7:00 on 30 June still
  // fall inside.
  EXPECT_EQ(local(*event->recurrence->until), u("2025-06-30 23:59:59"));
  EXPECT_EQ(event->title, u("Sport"));
  // Without a recurrence the end date is dropped.
  const auto once = parse("Stage 9h until march 3");
  ASSERT_TRUE(once);
  EXPECT_FALSE(once->recurrence);
  EXPECT_EQ(once->title, u("Stage"));
}

// A span is start, length and kind, counted in UTF-16 units of the text as typed. The double space
// after "Dîner" therefore counts, which puts "chez" at 7, and each word has a span of its own even
// when neighbours share a kind.
TEST(QuickParse, SpansAreUtf16RangesOfWholeWords) {
  const auto dinner = parse("Dîner  chez Paul 20h");
  ASSERT_TRUE(dinner);
  EXPECT_EQ(dinner->spans,
            (QList<ParsedSpan>{{7, 4, Kind::location}, {12, 4, Kind::location}, {17, 3, Kind::time}}));

  const auto chezPaul = parse("Dîner à Chez Paul 20h");
  ASSERT_TRUE(chezPaul);
  EXPECT_EQ(chezPaul->spans, (QList<ParsedSpan>{{6, 1, Kind::location},
                                                {8, 4, Kind::location},
                                                {13, 4, Kind::location},
                                                {18, 3, Kind::time}}));

  const auto party = parse("🎉 Fête 20h");
  ASSERT_TRUE(party);
  // The emoji takes two units: 0 and 1 for it, 2 for the space, 3 to 6 for "Fête", 7 for the
  // space, so "20h" starts at 8.
  EXPECT_EQ(party->spans, (QList<ParsedSpan>{{8, 3, Kind::time}}));

  const auto course = parse("Cours de 14h à 16h");
  ASSERT_TRUE(course);
  // The range words "de" and "à" are highlighted with the two times they join.
  EXPECT_EQ(
      course->spans,
      (QList<ParsedSpan>{{6, 2, Kind::time}, {9, 3, Kind::time}, {13, 1, Kind::time}, {15, 3, Kind::time}}));

  const auto meeting = parse("Réunion 14h\nordre du jour : budget");
  ASSERT_TRUE(meeting);
  // Text after the first line goes into the notes and gets no highlight, whatever words it holds.
  EXPECT_EQ(meeting->notes, u("ordre du jour : budget"));
  EXPECT_EQ(meeting->spans, (QList<ParsedSpan>{{8, 3, Kind::time}}));
}

TEST(QuickParse, Reminders) {
  const auto dentist = parse("Dentiste lundi 9h rappel 1h avant");
  ASSERT_TRUE(dentist);
  // "1h" has to go to the reminder and not to the start, which stays at 9:00. The reminder word,
  // the amount and "avant" each get a span.
  EXPECT_EQ(dentist->reminderMinutes, 60);
  EXPECT_EQ(local(dentist->start), u("2025-05-26 09:00:00"));
  QList<ParsedSpan> reminderSpans;
  for (const ParsedSpan& span : dentist->spans) {
    if (span.kind == Kind::reminder) reminderSpans.append(span);
  }
  EXPECT_EQ(reminderSpans,
            (QList<ParsedSpan>{{18, 6, Kind::reminder}, {25, 2, Kind::reminder}, {28, 5, Kind::reminder}}));

  struct Case {
    const char* sentence;
    std::optional<qint64> minutes;
    const char* title;
  };
  // A reminder word without an amount leaves the title but sets no minutes. "rappel-moi"
  // normalises to the single word "rappelmoi", which is not in the reminder table, so it stays in
  // the title.
  const Case cases[] = {
      {"Dentiste demain rappel 15 min avant", 15, "Dentiste"},
      {"Dentiste demain remind me 10 min before", 10, "Dentiste"},
      {"Dentiste demain alerte 30min", 30, "Dentiste"},
      {"Dentiste demain rappel", std::nullopt, "Dentiste"},
      {"Dentiste demain rappel-moi", std::nullopt, "Dentiste rappel-moi"},
  };
  for (const Case& c : cases) {
    const auto event = parse(c.sentence);
    ASSERT_TRUE(event) << c.sentence;
    EXPECT_EQ(event->reminderMinutes, c.minutes) << c.sentence;
    EXPECT_EQ(event->title, u(c.title)) << c.sentence;
  }
}

TEST(QuickParse, NotesAndCalendarHint) {
  struct Case {
    const char* sentence;
    std::optional<QString> notes;
    std::optional<QString> hint;
    const char* title;
  };
  // Inline notes drop their keyword, phrase notes keep the words that open them. When both the
  // later lines and the first line give notes, the later lines come first. A slash by itself names
  // no calendar and stays in the title.
  const Case cases[] = {
      {"Appeler Paul demain note rappeler le devis", u("rappeler le devis"), {}, "Appeler Paul"},
      {"Appeler Paul 10h note", {}, {}, "Appeler Paul"},
      {"Courses demain pense à prendre le pain", u("pense à prendre le pain"), {}, "Courses"},
      {"Salon demain ne pas oublier le badge", u("ne pas oublier le badge"), {}, "Salon"},
      {"Resto vendredi il faut réserver", u("il faut réserver"), {}, "Resto"},
      {"Atelier 10h notes salle B\npréparer les slides", u("préparer les slides\nsalle B"), {}, "Atelier"},
      {"Sport 18h /perso", {}, u("perso"), "Sport"},
      {"Sport 18h /", {}, {}, "Sport /"},
  };
  for (const Case& c : cases) {
    const auto event = parse(c.sentence);
    ASSERT_TRUE(event) << c.sentence;
    EXPECT_EQ(event->notes, c.notes) << c.sentence;
    EXPECT_EQ(event->calendarHint, c.hint) << c.sentence;
    EXPECT_EQ(event->title, u(c.title)) << c.sentence;
  }
}

TEST(QuickParse, AttendeesAndPlace) {
  struct Case {
    const char* sentence;
    QStringList attendees;
    std::optional<QString> place;
    const char* title;
  };
  // Names end at the first word that is taken or is a stop, such as "demain". "Pense" opens its
  // sentence, so it starts no note; "à" then makes "appeler maman" the place. In "à chez" no name
  // follows, so both prepositions go and no place is set.
  const Case cases[] = {
      {"Déjeuner avec Paul et Marie demain 12h", {u("Paul"), u("Marie")}, {}, "Déjeuner"},
      {"Réunion demain avec Paul & Léa, Marc", {u("Paul"), u("Léa"), u("Marc")}, {}, "Réunion"},
      {"Réunion demain avec Paul ET Marie", {u("Paul ET Marie")}, {}, "Réunion"},
      {"Réunion demain avec", {}, {}, "Réunion"},
      {"Dîner chez Paul demain 20h", {}, u("Paul"), "Dîner"},
      {"Café au Café de Flore demain", {}, u("Café de Flore"), "Café"},
      {"Rendez-vous demain chez", {}, {}, "Rendez-vous"},
      {"Travail in Paris tomorrow", {}, u("Paris"), "Travail"},
      {"Pense à appeler maman demain", {}, u("appeler maman"), "Pense"},
      // A preposition that opens a place's own name stays in it.
      {"Dîner à Chez Paul demain", {}, u("Chez Paul"), "Dîner"},
      {"Lunch tomorrow noon at Chez Janou", {}, u("Chez Janou"), "Lunch"},
      {"Déjeuner demain au Au Pied de Cochon", {}, u("Au Pied de Cochon"), "Déjeuner"},
      {"Dîner demain à chez", {}, {}, "Dîner"},
  };
  for (const Case& c : cases) {
    const auto event = parse(c.sentence);
    ASSERT_TRUE(event) << c.sentence;
    EXPECT_EQ(event->attendees, c.attendees) << c.sentence;
    EXPECT_EQ(event->location, c.place) << c.sentence;
    EXPECT_EQ(event->title, u(c.title)) << c.sentence;
    // Guards the cases above against being read as notes, above all the one that opens with
    // "Pense".
    EXPECT_FALSE(event->notes) << c.sentence;
  }
}

TEST(QuickParse, MeetingLinkLeavesTheTitle) {
  const auto event = parse("Réunion https://zoom.us/j/123?pwd=x demain 10h");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->meetingURL, u("https://zoom.us/j/123?pwd=x"));
  EXPECT_EQ(event->title, u("Réunion"));
  // The whole address is one word of 27 units, query included, and starts after "Réunion" and a
  // space.
  EXPECT_EQ(event->spans.first(), (ParsedSpan{8, 27, Kind::meeting}));

  const auto noLink = parse("Voir https://example.com/plan demain");
  ASSERT_TRUE(noLink);
  // An address that is no known meeting is ordinary text and must remain in the title.
  EXPECT_FALSE(noLink->meetingURL);
  EXPECT_EQ(noLink->title, u("Voir https://example.com/plan"));
}

TEST(QuickParse, UntitledEventFollowsTheLanguage) {
  // Set before the parse because the fallback title is localised; the scope object has to outlive
  // the call.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(parse("tomorrow 9am")->title, u("Event"));
}

// On 30 March 2025 Paris clocks jump from 2:00 to 3:00, so 2:30 does not exist. The expected start
// is 3:00, the first time after the gap, not 3:30.
TEST(QuickParse, StartInADaylightSavingGapMovesToTheNextExistingTime) {
  const QDateTime march(QDate(2025, 3, 28), QTime(12, 0), paris());
  const auto event = parse("Train dimanche 2h30", march);
  ASSERT_TRUE(event);
  EXPECT_EQ(local(event->start), u("2025-03-30 03:00:00"));
}
