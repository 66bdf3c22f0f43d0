/*
 * Checks the quest card from its inputs to what it shows and what it saves. For reading, inputs go
 * through reading() and then detail() or readBlocks(); for editing, seed() turns them into form
 * fields, the test changes these, and edited() turns them back into an event to store. The first
 * tests build the inputs by hand, while the later ones get them from a store over fake calendars
 * or real iCalendar files. Where a save is tested, the edit's origin is taken before the form
 * changes, and idle() runs before files or notifier calls are read. Locale and zone are mostly
 * passed in, so the expected French texts do not depend on the machine.
 */
#include "calendar/card/quest_card_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "calendar/agenda/agenda_list_model.h"
#include "calendar/grid/hover_card_model.h"
#include "data/invite_registry.h"
#include "data/quest_notification_plan.h"
#include "data/rpg_reminder_store.h"
#include "data/testing/quest_store_fixture.h"
#include "data/testing/series_calendar.h"
#include "data/testing/store_test_bed.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/calendar/time_travel_keys.h"
#include "rules/calendar/tt_zone_list.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "rules/core/testing/paris_zone.h"
#include "rules/quest/bestiary.h"

namespace {

// The days are in March 2025. Paris is one hour ahead of UTC until the clocks change on the 30th,
// so paris(18, 10) is 09:00 UTC.
QDateTime paris(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute), kParis);
}

// The display name and the raw title differ on purpose, so a test can tell which of the two a text
// came from. Each quest gets the same id, and the archetype, tier and biome keep their defaults
// until a test sets them.
Quest questAt(const QDateTime& start, qint64 minutes, const QString& name = QStringLiteral("La Forge"),
              const QString& raw = QStringLiteral("Atelier")) {
  Quest q;
  q.id = QStringLiteral("quest_work/a.ics");
  q.name = name;
  q.rawTitle = raw;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  q.baseXp = 120;
  q.threat.label = QStringLiteral("Gobelin");
  return q;
}

// The card and the form write durations differently: 65 minutes is "1 h 05" on the card and "1 h
// 5" in the form. Whole hours drop the minutes, and hours do not roll over into days, so 1440
// reads "24 h".
TEST(QuestCardModel, Labels) {
  const struct {
    qint64 minutes;
    const char* card;
    const char* form;
  } durations[] = {{0, "0 min", "0 min"},      {59, "59 min", "59 min"}, {60, "1 h", "1 h"},
                   {65, "1 h 05", "1 h 5"},    {90, "1 h 30", "1 h 30"}, {1440, "24 h", "24 h"},
                   {-15, "-15 min", "-15 min"}};
  for (const auto& d : durations) {
    EXPECT_EQ(QuestCardModel::durationLabel(d.minutes), QString::fromUtf8(d.card)) << d.minutes;
    EXPECT_EQ(QuestEditView::durationLabel(d.minutes), QString::fromUtf8(d.form)) << d.minutes;
  }
  EXPECT_EQ(QuestEditView::timeLabel(0), QStringLiteral("00:00"));
  // 1425 is 23 × 60 + 45, the last quarter hour of a day.
  EXPECT_EQ(QuestEditView::timeLabel(1425), QStringLiteral("23:45"));
  // An end at or before the start falls on the next day.
  EXPECT_EQ(QuestEditView::durationForEnd(600, 540), 1380);
  // Equal times differ by 0, which becomes a full day of 1440 minutes instead of an empty event.
  // In the same way 540 − 600 = −60 becomes 1380 above, while 690 − 600 = 90 needs no correction.
  EXPECT_EQ(QuestEditView::durationForEnd(600, 600), 1440);
  EXPECT_EQ(QuestEditView::durationForEnd(600, 690), 90);

  EXPECT_EQ(QuestCardModel::physicalLocation(QStringLiteral("  Salle 2 \n")), QStringLiteral("Salle 2"));
  // A link in the location field is not a place, whatever the case of its scheme. Blank text and
  // no text give the same empty result, and readBlocks() then leaves the location block out.
  EXPECT_FALSE(QuestCardModel::physicalLocation(QStringLiteral("HTTPS://meet.example.org")));
  EXPECT_FALSE(QuestCardModel::physicalLocation(QStringLiteral("  ")));
  EXPECT_FALSE(QuestCardModel::physicalLocation(std::nullopt));
}

// The quest starts at 23:30 and lasts 60 minutes, so it ends at 00:30 the next day. The notes mix
// markup, a meeting link and a screenshot to show what each row keeps of them.
TEST(QuestCardModel, DetailTexts) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 23, 30), 60);
  in.location = QStringLiteral("Salle 2");
  in.notes = QStringLiteral(
      "<b>Ordre</b> du jour https://meet.google.com/abc-defg-hij\n![écran](https://a.example/s.png)");
  in.reminderMinutes = 15;
  const QLocale french(QLocale::French, QLocale::France);
  // The locale is passed in explicitly because the day's wording comes from it; the machine's own
  // locale would make "mar. 18 mars 2025" fail elsewhere.
  const QuestDetailText d = QuestCardModel::detail(in, QuestCardModel::reading(in), {}, kParis, french);
  // The quest's name, then the event's own title, whatever the grid shows.
  EXPECT_EQ(d.title, QStringLiteral("La Forge"));
  EXPECT_EQ(d.subtitle, QStringLiteral("Atelier"));
  EXPECT_EQ(d.day, QStringLiteral("mar. 18 mars 2025"));
  EXPECT_EQ(d.schedule, QStringLiteral("23:30–00:30  ·  1 h"));  // across midnight: the times only
  EXPECT_TRUE(d.zoneRows.isEmpty());
  EXPECT_EQ(d.place, QStringLiteral("Salle 2"));
  EXPECT_EQ(d.meetingLink, QStringLiteral("https://meet.google.com/abc-defg-hij"));
  // Cleaned: no markup, no screenshot; the meeting link stays in both rows.
  EXPECT_EQ(d.notes, QStringLiteral("Ordre du jour https://meet.google.com/abc-defg-hij"));
  EXPECT_EQ(d.reminder, QStringLiteral("Rappel 15 min avant"));

  // Notes made of a screenshot alone have no text left once its reference is taken out. The row
  // must then be absent, not an empty string.
  in.notes = QStringLiteral("![écran](https://a.example/s.png)");
  EXPECT_FALSE(QuestCardModel::detail(in, QuestCardModel::reading(in), {}, kParis, french).notes);
}

// Notes longer than a card lays out at once show their beginning, cut
// between two characters (after a word when one ends near the cut), and the
// card says so; shorter ones show whole.
TEST(QuestCardModel, LongNotesShowTheirBeginningAndSayTheyWereCut) {
  // The limit is read from the model, so the cases follow it if it changes. The "words" case
  // counts on it being a multiple of 4, the length of "mot ".
  const qsizetype limit = QuestCardModel::kShownNotesLength;
  const QString family = QStringLiteral("👨‍👩‍👧‍👦");  // one character of seven UTF-16 units
  // In "words", the last whole "mot" ends one unit before the limit, so the cut falls after it and
  // drops the space. In "a character across the cut", the emoji starts three units before the
  // limit and ends past it, so the cut moves back to its start. In the last case the only word end
  // is at unit 3, too far back, so the long word is split: 4 + (limit − 4) units stay.
  const struct {
    const char* name;
    QString notes;
    QString shown;
  } cases[] = {
      {"as long as the limit", QString(limit, u'a'), QString(limit, u'a')},
      {"one word", QString(limit + 1, u'a'), QString(limit, u'a') + u'…'},
      {"words", QStringLiteral("mot ").repeated(limit),
       QStringLiteral("mot ").repeated(limit / 4 - 1) + QStringLiteral("mot…")},
      {"a character across the cut", QString(limit - 3, u'a') + family + QStringLiteral("b"),
       QString(limit - 3, u'a') + u'…'},
      {"a word ending far from the cut", QStringLiteral("mot ") + QString(limit, u'a'),
       QStringLiteral("mot ") + QString(limit - 4, u'a') + u'…'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestCardInputs in;
    in.quest = questAt(paris(18, 9, 0), 60);
    in.notes = c.notes;
    const QuestDetailText d = QuestCardModel::detail(in, QuestCardModel::reading(in), {}, kParis);
    // The texts are compared inside EXPECT_TRUE so that a failure prints the last twelve
    // characters, where the cut is, and not two whole notes.
    EXPECT_TRUE(d.notes == c.shown) << d.notes.value_or(QString()).right(12).toStdString();
    // The flag must be set exactly when the shown text differs from the notes. The case as long as
    // the limit guards the boundary: it is shown whole and without the flag.
    EXPECT_EQ(d.notesCut, c.shown != c.notes);
  }
}

TEST(QuestCardModel, SecondaryZones) {
  // Builds a zone list from pairs of identifier and label; an empty label means that the user gave
  // none.
  const auto zones = [](const QList<std::pair<const char*, const char*>>& entries) {
    TTZoneList list;
    for (const auto& [id, label] : entries)
      list.zones.append({QString::fromLatin1(id), QString::fromUtf8(label)});
    return list;
  };
  // The unknown zone comes first, to show that it is skipped without using up a place. Three valid
  // zones follow, one more than the card shows.
  const TTZoneList four = zones(
      {{"Nowhere/Atlantis", ""}, {"Europe/Paris", "Bureau"}, {"Asia/Tokyo", ""}, {"America/New_York", ""}});
  EXPECT_TRUE(QuestCardModel::ttResolved(false, four).isEmpty());
  const QList<SecondaryZone> resolved = QuestCardModel::ttResolved(true, four);
  // Paris and Tokyo fill the two places, so New York is left out. Paris keeps its own label, while
  // Tokyo, which has none, takes the city part of its identifier.
  ASSERT_EQ(resolved.size(), 2);
  EXPECT_EQ(resolved[0].label, QStringLiteral("Bureau"));
  EXPECT_EQ(resolved[1].zone.id(), QByteArray("Asia/Tokyo"));
  EXPECT_EQ(resolved[1].label, QStringLiteral("Tokyo"));

  // Eight hours ahead: 09:00–10:00 reads 17:00–18:00 there.
  QuestCardInputs in;
  // UTC as the main zone and Shanghai, which keeps UTC+8 all year, leave summer time out of the
  // sum: 9 + 8 = 17.
  const QTimeZone utc = QTimeZone::utc();
  in.quest = questAt(QDateTime(QDate(2025, 3, 18), QTime(9, 0), utc), 60);
  const QuestDetailText d = QuestCardModel::detail(
      in, QuestCardModel::reading(in), QuestCardModel::ttResolved(true, zones({{"Asia/Shanghai", ""}})), utc);
  EXPECT_EQ(d.zoneRows, QStringList{QStringLiteral("17:00–18:00  Shanghai")});

  // Goes through the stored form of the list. Empty preferences mean that the feature is off, and
  // the spaces around " Client " are gone once the label has been resolved.
  MemoryPreferences preferences;
  EXPECT_TRUE(QuestCardModel::ttResolved(preferences).isEmpty());
  preferences.set(TimeTravelKeys::enabled, true);
  preferences.set(TimeTravelKeys::zones, zones({{"Asia/Tokyo", " Client "}}).rawValue());
  EXPECT_EQ(QuestCardModel::ttResolved(preferences).value(0).label, QStringLiteral("Client"));
}

// The expected lists check the order of the chips as well as their texts, since the labels are
// compared position by position.
TEST(QuestCardModel, TheChips) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 60);
  in.quest.baseXp = 0;
  // The lambda holds the inputs by reference, so each call sees the changes made to them since the
  // last one.
  const auto labels = [&](bool editMode) {
    QStringList out;
    for (const QuestChip& chip : QuestCardModel::chips(in, editMode)) out.append(chip.label);
    return out;
  };
  EXPECT_EQ(labels(false), (QStringList{"Gobelin", "+0 XP"}));
  // One participant takes the singular. The count chip stands third, right after threat and XP.
  const struct {
    qint64 participants;
    const char* chip;
  } counts[] = {{1, "👥 1 compagnon"}, {3, "👥 3 compagnons"}};
  for (const auto& c : counts) {
    in.participants = c.participants;
    EXPECT_EQ(labels(false).value(2), QString::fromUtf8(c.chip));
  }
  // Back to zero, so that the count chip disappears and the size checked below depends on the
  // biome alone.
  in.participants = 0;
  in.quest.biome = QString();
  EXPECT_EQ(labels(false).size(), 2);  // an empty biome gives no chip
  in.quest.biome = QStringLiteral("Forêt");
  // The line that starts with the people emoji is how companions are kept in the notes. Each name
  // becomes a chip of its own in read mode and gives none in edit mode.
  in.notes = QStringLiteral("Ordre du jour\n👥 Léa, Marc");
  EXPECT_EQ(labels(false), (QStringList{"Gobelin", "+0 XP", "👥 Léa", "👥 Marc", "🗺 Forêt"}));
  EXPECT_EQ(labels(true), (QStringList{"Gobelin", "+0 XP", "🗺 Forêt"}));

  const QList<QuestChip> chips = QuestCardModel::chips(in, false);
  EXPECT_EQ(chips[0].hover, ChipHover::threat);
  EXPECT_EQ(chips[0].tint, CardTint::ember);
  EXPECT_EQ(chips[1].hover, ChipHover::xp);
  EXPECT_TRUE(chips[1].bold);
  EXPECT_EQ(chips[2].tooltip, QStringLiteral("Compagnon — aucune invitation envoyée"));
  EXPECT_EQ(chips[2].hover, ChipHover::none);
  // A participant count takes index 2 and pushes the companions from the notes one place on. Only
  // this chip opens the companions popover; those named in the notes have a plain tooltip.
  in.participants = 2;
  EXPECT_EQ(QuestCardModel::chips(in, false)[2].hover, ChipHover::companions);
}

// The list is built from one of three sources: the event's attendees, else the plain labels, else
// the bare participant count.
TEST(QuestCardModel, TheCompanionsPopover) {
  const auto person = [](const char* name, const char* url, ParticipantStatus status,
                         ParticipantRole role = ParticipantRole::required) {
    return EventParticipant{QString::fromUtf8(name), QString::fromUtf8(url), role, status};
  };
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 60);
  // This count is not derived from the lists below. It shows in the popover only when there is no
  // one to list, as "4 compagnons".
  in.participants = 4;
  in.attendeeLabels = {QStringLiteral("Léa")};
  in.ownAddresses = {QStringLiteral("moi@kelvara.example")};
  // Without an attendee list, the labels.
  EXPECT_EQ(QuestCardModel::companionsPopover(in).lines,
            (QList<CardCompanion>{{"Léa", "person.fill", CardTint::textFaint}}));

  in.occurrence = StoreEvent{};
  // Seven attendees give four lines. The user's own entry goes, although its address is written in
  // other capitals, as do the chair and the entry with neither name nor address. The third person
  // has no name and is shown by the address without "mailto:". Delegated has no icon of its own
  // and gets the neutral one.
  in.occurrence->attendees = {
      person("Moi", "mailto:MOI@kelvara.example", ParticipantStatus::accepted),
      person("Chef", "mailto:chef@a.example", ParticipantStatus::accepted, ParticipantRole::chair),
      person("", "mailto:marc@a.example", ParticipantStatus::declined),
      person("Léa", "mailto:lea@a.example", ParticipantStatus::tentative),
      person("Zoé", "mailto:zoe@a.example", ParticipantStatus::pending),
      person("Noé", "mailto:noe@a.example", ParticipantStatus::delegated),
      person("", "", ParticipantStatus::accepted),
  };
  EXPECT_EQ(QuestCardModel::companionsPopover(in).lines,
            (QList<CardCompanion>{{"marc@a.example", "xmark.circle.fill", CardTint::ember},
                                  {"Léa", "questionmark.circle.fill", CardTint::amber},
                                  {"Zoé", "clock.fill", CardTint::textFaint},
                                  {"Noé", "person.fill", CardTint::textFaint}}));

  // Everyone skipped: the count, not the labels.
  in.occurrence->attendees = {in.occurrence->attendees[0], in.occurrence->attendees[1]};
  // The user and the chair are the only ones left and both are skipped. The label "Léa" is still
  // set in the inputs, so an empty list here proves that the labels are not used as a fallback.
  CompanionsPopover popover = QuestCardModel::companionsPopover(in);
  EXPECT_TRUE(popover.lines.isEmpty());
  EXPECT_EQ(popover.countText, QStringLiteral("4 compagnons"));

  // The two sides of the limit: 14 people fit without a remainder, and the fifteenth is counted,
  // not listed.
  const struct {
    int attendees;
    qsizetype lines;
    std::optional<QString> more;
  } sizes[] = {{14, 14, std::nullopt}, {15, 14, QStringLiteral("+1 autres")}};
  for (const auto& c : sizes) {
    in.occurrence->attendees.clear();
    // qPrintable points into a temporary string that lives until the end of the full expression.
    // That is long enough, because person() copies the text before it returns.
    for (int i = 0; i < c.attendees; ++i)
      in.occurrence->attendees.append(
          person("", qPrintable(QStringLiteral("mailto:p%1@a.example").arg(i)), ParticipantStatus::accepted));
    popover = QuestCardModel::companionsPopover(in);
    EXPECT_EQ(popover.lines.size(), c.lines);
    EXPECT_EQ(popover.more, c.more);
  }
}

TEST(QuestCardModel, TheThreatAndXPPopovers) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 60);
  in.quest.archetypeId = QStringLiteral("reunion");
  // Tier 3 marks the third row. Tier 7 is off the scale and marks none, yet the five rows are
  // still there.
  const struct {
    qint64 tier;
    QList<bool> marked;
  } tiers[] = {{3, {false, false, true, false, false}}, {7, {false, false, false, false, false}}};
  for (const auto& t : tiers) {
    in.quest.threat.tier = t.tier;
    const QList<ThreatRow> rows = QuestCardModel::threatScale(in.quest, RPGMode::darkEpic);
    ASSERT_EQ(rows.size(), 5);
    for (qsizetype i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].tier, i + 1);
      EXPECT_EQ(rows[i].current, t.marked[i]) << t.tier << " row " << i + 1;
      // The expected text is asked of the bestiary itself, so renaming a monster does not break
      // this test; what is checked is the tier, the mode and the way the two parts are joined.
      const Bestiary::Menace monster = Bestiary::menace(RPGMode::darkEpic, QStringLiteral("reunion"), i + 1);
      EXPECT_EQ(rows[i].text, monster.emoji + QLatin1Char(' ') + monster.label);
    }
  }

  // Without a breakdown the popover has one sentence and no lines. Once a breakdown is set, the
  // sentence must be gone.
  in.quest.baseXp = 52;
  XPExplanation xp = QuestCardModel::xpExplanation(in);
  EXPECT_TRUE(xp.lines.isEmpty());
  EXPECT_EQ(xp.baseOnly, QStringLiteral("XP de base de la quête\u00A0: 52."));

  // The figures agree with each other, 40 × 1.3 = 52, as they would for a real quest.
  QuestBreakdown b;
  b.archetypeLabel = QStringLiteral("Réunion");
  b.archetypeBaseXp = 40;
  b.durationMin = 60;
  b.durationMult = 1.3;
  b.xp = 52;
  in.breakdown = b;
  xp = QuestCardModel::xpExplanation(in);
  EXPECT_FALSE(xp.baseOnly);
  EXPECT_EQ(xp.lines,
            (QList<PopLine>{
                {"Base", "Réunion · 40 XP", false}, {"Durée", "1 h → ×1,3", false}, {"=", "52 XP", true}}));
  EXPECT_FALSE(xp.note.isEmpty());
  // xpExplanation() shows the fields as given. The total stays 52 here, although 40 × 0.8 would be
  // 32, and the test looks at the duration line alone.
  in.breakdown->durationMin = 95;
  in.breakdown->durationMult = 0.8;
  EXPECT_EQ(QuestCardModel::xpExplanation(in).lines[1].value, QStringLiteral("1 h 35 → ×0,8"));

  // The decimal mark is the language's, whatever the locale says.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // The default locale is English at this point, yet the comma stays, as the app's language is
  // still French. The number of places is fixed: 2 with two places is "2,00", and 1.26 with one
  // place rounds to "1,3".
  EXPECT_EQ(QuestCardModel::decimal(1.5, 1), QStringLiteral("1,5"));
  EXPECT_EQ(QuestCardModel::decimal(2, 2), QStringLiteral("2,00"));
  EXPECT_EQ(QuestCardModel::decimal(1.25, 0), QStringLiteral("1"));
  EXPECT_EQ(QuestCardModel::decimal(1.26, 1), QStringLiteral("1,3"));
  // Switches the app's language for this one call; the mark turns into a point while the default
  // locale stays as it was.
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [] { return QuestCardModel::decimal(1.26, 1); }),
            QStringLiteral("1.3"));
  // The default locale belongs to the whole process, so it is put back for the tests that run
  // after this one.
  QLocale::setDefault(QLocale::c());
}

// First the empty card, then one with nearly every block, then one whose link is not a ticket. The
// expected lists fix the order of the blocks too.
TEST(QuestCardModel, TheReadBlocks) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 60);
  // The extra 0.9 seconds must not show in the identity, which is compared with the whole second
  // of 10:00.
  in.quest.startDate = Instant::fromDateTime(paris(18, 10)).addingSeconds(0.9);
  EXPECT_EQ(QuestCardModel::pendingInviteIdentity(in.quest),
            QStringLiteral("quest_work/a.ics|") + QString::number(paris(18, 10).toSecsSinceEpoch()));

  EXPECT_TRUE(QuestCardModel::readBlocks(in, QuestCardModel::reading(in), false).isEmpty());
  // Sharing depends on the flag alone, so it is the one block a bare quest can have.
  EXPECT_EQ(QuestCardModel::readBlocks(in, QuestCardModel::reading(in), true),
            QList<CardBlock>{CardBlock::share});

  const QString ticket = QStringLiteral("https://linear.app/kelvara/issue/KEL-7");
  in.needsResponse = true;
  in.appInvitees = {RSVPEntry{QStringLiteral("lea@a.example")}};
  in.location = QStringLiteral("Gare de Lyon");
  in.occurrence = StoreEvent{};
  in.occurrence->url = ticket;
  in.eventURL = ticket;
  // Each line of these notes tests a different reader: a meeting link, a screenshot on the web, an
  // image with a relative path, and an ordinary link.
  in.notes = QStringLiteral(
      "https://zoom.us/j/123\n![s](https://a.example/s.png)\n![local](shot.png)\nhttps://docs.example.org/d");
  // There is no link block, because the event's link is the ticket and already has its own. The
  // document link in the notes does not replace it as the preview.
  EXPECT_EQ(
      QuestCardModel::readBlocks(in, QuestCardModel::reading(in), true),
      (QList<CardBlock>{CardBlock::pendingInvite, CardBlock::appInvitees, CardBlock::location,
                        CardBlock::linearTicket, CardBlock::screenshots, CardBlock::join, CardBlock::share}));
  const CardReading reading = QuestCardModel::reading(in);
  // The relative image has no http scheme and gives no screenshot. Its reference is still taken
  // out of the shown notes, as the text checked below has two lines left out of four.
  EXPECT_EQ(reading.screenshots, QList<QUrl>{QUrl(QStringLiteral("https://a.example/s.png"))});
  EXPECT_EQ(reading.meeting->provider, MeetingProvider::zoom);
  EXPECT_EQ(reading.shownNotes, QStringLiteral("https://zoom.us/j/123\nhttps://docs.example.org/d"));

  // Another link than the ticket gets its own block.
  in.occurrence->url = QStringLiteral("https://docs.example.org/d");
  // The link is set in both places because reading() takes the ticket from the occurrence's link
  // and hands the other field to the preview and the meeting detector.
  in.eventURL = in.occurrence->url;
  // With a link as its location the event loses its location block, and the call can still be
  // joined.
  in.location = QStringLiteral("https://zoom.us/j/123");
  EXPECT_EQ(QuestCardModel::readBlocks(in, QuestCardModel::reading(in), false),
            (QList<CardBlock>{CardBlock::pendingInvite, CardBlock::appInvitees, CardBlock::screenshots,
                              CardBlock::link, CardBlock::join}));
  EXPECT_FALSE(QuestCardModel::reading(in).linear);
}

// Translates both ways between the form's short list of options and a full recurrence rule.
TEST(QuestCardModel, RecurrenceChoices) {
  using F = ParsedRecurrence::Frequency;
  // Weekdays count from Sunday as 1, not from Monday as QDate does: 16 March 2025 is a Sunday and
  // gives 1, and Saturday the 22nd gives 7.
  EXPECT_EQ(RecurrenceChoices::parsed(RecurrenceChoice::weekly, paris(16, 9), kParis)->weekdays,
            QList<int>{1});
  EXPECT_EQ(RecurrenceChoices::parsed(RecurrenceChoice::weekly, paris(22, 9), kParis)->weekdays,
            QList<int>{7});
  EXPECT_FALSE(RecurrenceChoices::parsed(RecurrenceChoice::none, paris(22, 9), kParis));
  // choiceFor() goes by the frequency alone. An interval of 3 days still reads as daily, and a
  // yearly rule with an end date as yearly, so it cannot tell whether an option matches the whole
  // rule.
  EXPECT_EQ(RecurrenceChoices::choiceFor(ParsedRecurrence{F::daily, 3, {}, std::nullopt, std::nullopt}),
            RecurrenceChoice::daily);
  EXPECT_EQ(RecurrenceChoices::choiceFor(ParsedRecurrence{F::yearly, 1, {}, std::nullopt, paris(30, 0)}),
            RecurrenceChoice::yearly);
  EXPECT_EQ(RecurrenceChoices::choiceFor(std::nullopt), RecurrenceChoice::none);
}

// seed() gives the form its opening values, and signature() sums the fields up so that two states
// can be compared. A form has unsaved changes when its signature differs from the one it opened
// with.
TEST(QuestCardModel, SeedingAndUnsavedChanges) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 0);
  // No calendar is preset in the inputs, so the form opens on the first of these.
  in.calendars = {calendarNamed("work", "Travail"), calendarNamed("home", "Maison")};
  // The companion line is split off while seeding: the notes field gets the text without it, and
  // the names go to their own field.
  in.notes = QStringLiteral("Ordre du jour\n👥 Alice, Bob");
  QuestEditFields f = QuestCardModel::seed(in, kParis);
  EXPECT_EQ(f.durationMin, 60);  // a quest of 0 minutes opens with an hour
  EXPECT_EQ(f.startMinutes, 600);
  EXPECT_EQ(f.reminders, QList<qint64>{10});
  EXPECT_EQ(f.calendarID, QStringLiteral("work"));
  EXPECT_EQ(f.notes, QStringLiteral("Ordre du jour"));
  EXPECT_EQ(f.companions, (QStringList{"Alice", "Bob"}));

  // A single reminder replaces the default of 10 minutes. The list of offsets, once set, wins over
  // it even when empty: an empty list means that the reminders were removed, and an unset one that
  // nothing is known.
  in.reminderMinutes = 15;
  EXPECT_EQ(QuestCardModel::seed(in, kParis).reminders, QList<qint64>{15});
  in.reminderOffsets = QList<qint64>{};
  EXPECT_TRUE(QuestCardModel::seed(in, kParis).reminders.isEmpty());

  // A field changed and changed back is clean again.
  const QString baseline = f.signature();
  f.title += QStringLiteral("!");
  EXPECT_NE(f.signature(), baseline);
  f.title.chop(1);
  EXPECT_EQ(f.signature(), baseline);
  // Lambdas without captures convert to plain function pointers, which lets them share one
  // initializer list. Each changes a single field, so a field forgotten in the signature fails by
  // itself.
  for (auto change : std::initializer_list<void (*)(QuestEditFields&)>{
           [](QuestEditFields& x) { x.startMinutes += 15; }, [](QuestEditFields& x) { x.allDay = true; },
           [](QuestEditFields& x) { x.durationMin = 30; }, [](QuestEditFields& x) { x.notes.clear(); },
           [](QuestEditFields& x) { x.location = QStringLiteral("Ici"); },
           [](QuestEditFields& x) { x.day = x.day.addDays(1); },
           [](QuestEditFields& x) { x.recurrence = RecurrenceChoice::daily; }}) {
    // The form is seeded anew for each change; otherwise an earlier change would still be there
    // and could hide a later one that has no effect.
    QuestEditFields changed = QuestCardModel::seed(in, kParis);
    const QString before = changed.signature();
    change(changed);
    EXPECT_NE(changed.signature(), before);
  }

  // A title of white space counts as empty. edited() then returns no event at all, so a caller
  // must check the result before using it.
  f.title = QStringLiteral(" \n\t");
  EXPECT_FALSE(f.canSave());
  EXPECT_FALSE(QuestCardModel::edited(f, in, kParis));
}

// Follows one form through several saves. Fields set earlier stay set until the form is seeded
// again, so the order of the steps matters.
TEST(QuestCardModel, TheSavedEdit) {
  using F = ParsedRecurrence::Frequency;
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 45);
  in.calendars = {calendarNamed("work", "Travail"), calendarNamed("home", "Maison")};
  // The second calendar is preset, to tell a kept choice from the fallback to the first one, which
  // comes later in this test.
  in.initialCalendarID = QStringLiteral("home");
  in.notes = QStringLiteral("<p>Ordre du jour</p>");
  in.eventURL = QStringLiteral("https://example.org/doc");
  in.location = QStringLiteral("Salle 2");

  QuestEditFields f = QuestCardModel::seed(in, kParis);
  f.title = QStringLiteral("  Atelier forge ");
  // 14 × 60 + 30 = 870 minutes after midnight, added to the form's day to give 14:30 on the 18th.
  f.startMinutes = 14 * 60 + 30;
  EditedEvent e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_EQ(e.title, QStringLiteral("Atelier forge"));
  EXPECT_EQ(e.start, paris(18, 14, 30));
  EXPECT_EQ(e.durationMin, 45);
  EXPECT_EQ(e.location, QStringLiteral("Salle 2"));
  EXPECT_EQ(e.notes, QStringLiteral("<p>Ordre du jour</p>"));  // untouched notes keep their markup
  EXPECT_EQ(e.eventURL, QStringLiteral("https://example.org/doc"));
  EXPECT_EQ(e.calendarID, QStringLiteral("home"));
  EXPECT_EQ(e.reminderOffsets, QList<qint64>{10});
  EXPECT_EQ(e.reminderMinutes, 10);
  EXPECT_FALSE(e.recurrence);  // a one-off event never gains a rule here
  EXPECT_FALSE(e.recurrenceChanged);

  // Notes that were edited replace the raw ones, markup included, and are trimmed. A location of
  // blanks is saved as no location.
  f.notes = QStringLiteral("  Nouveau  ");
  f.location = QStringLiteral("   ");
  f.allDay = true;
  f.endDay = f.day.addDays(-2);  // before the first day: the first day
  // A calendar that is not among those offered falls back to the first of them, "work", and not to
  // the preset "home".
  f.calendarID = QStringLiteral("gone");
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_EQ(e.notes, QStringLiteral("Nouveau"));
  EXPECT_FALSE(e.location);
  // A whole-day event starts at midnight, whatever time the form still holds; the 14:30 set above
  // is ignored.
  EXPECT_EQ(e.start, paris(18, 0));
  EXPECT_EQ(e.endDay, paris(18, 0));
  EXPECT_EQ(e.calendarID, QStringLiteral("work"));

  // A weekly series on the start's Tuesday is the option "weekly": saved
  // untouched, its rule is left alone.
  in.initialRecurs = true;
  // Weekday 3 is Tuesday when Sunday is 1, and 18 March 2025 is a Tuesday. The rule is therefore
  // just what the weekly option would produce for this start.
  in.initialRecurrence = ParsedRecurrence{F::weekly, 1, {3}, std::nullopt, std::nullopt};
  f = QuestCardModel::seed(in, kParis);
  EXPECT_EQ(f.recurrence, RecurrenceChoice::weekly);
  EXPECT_FALSE(f.keepsRule);
  EXPECT_FALSE(QuestCardModel::keptRule(in, kParis));
  EXPECT_EQ(f.recurrenceTitle(), QStringLiteral("Toutes les semaines"));
  EXPECT_FALSE(QuestCardModel::edited(f, in, kParis)->recurrenceChanged);

  // Every 2 weeks on Mondays and Thursdays is no option: the form keeps it
  // in words and, saved untouched, hands it back unchanged.
  in.initialRecurrence = ParsedRecurrence{F::weekly, 2, {2, 5}, std::nullopt, std::nullopt};
  // The form is seeded again because keepsRule is worked out from the rule it opens with. Days 2
  // and 5 are Monday and Thursday.
  f = QuestCardModel::seed(in, kParis);
  EXPECT_TRUE(f.keepsRule);
  const QLocale french(QLocale::French, QLocale::France);
  EXPECT_EQ(QuestCardModel::keptRule(in, kParis, french),
            QStringLiteral("Toutes les 2 semaines, lundi et jeudi"));
  EXPECT_EQ(f.recurrenceTitle(), QStringLiteral("Récurrence"));
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_FALSE(e.recurrenceChanged);
  // The rule is handed back along with an unset "changed" flag, so it is the flag, and not the
  // presence of a rule, that tells whether to write one.
  EXPECT_EQ(e.recurrence, in.initialRecurrence);
  // Any option picked replaces it, also the one of its frequency.
  const QString kept = f.signature();
  f.pickRecurrence(RecurrenceChoice::weekly);
  EXPECT_NE(f.signature(), kept);
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_TRUE(e.recurrenceChanged);
  // The new rule is built from the start day, so it holds Tuesday alone; the old interval of 2 and
  // the old days are gone.
  EXPECT_EQ(e.recurrence, (ParsedRecurrence{F::weekly, 1, {3}, std::nullopt, std::nullopt}));
  // Choosing no repetition gives an empty rule with the flag set. An empty rule without the flag,
  // as in the one-off event above, means that nothing is to be done.
  f.pickRecurrence(RecurrenceChoice::none);
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_TRUE(e.recurrenceChanged);
  EXPECT_FALSE(e.recurrence);

  // A repetition by extra dates alone has no rule to show or to write.
  in.initialRecurrence.reset();
  // The inputs still say that the event repeats, though no rule is left. That is enough for the
  // form to keep the repetition and to name it in general terms.
  f = QuestCardModel::seed(in, kParis);
  EXPECT_TRUE(f.keepsRule);
  EXPECT_EQ(QuestCardModel::keptRule(in, kParis), QStringLiteral("Récurrence personnalisée"));
  e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_FALSE(e.recurrenceChanged);
  EXPECT_FALSE(e.recurrence);

  // A new quest always says its rule changed, also without one.
  QuestCardInputs create;
  // Creating differs from editing in that there is no earlier rule to leave alone, so the flag is
  // set even when the rule is empty.
  create.isCreate = true;
  create.quest = questAt(paris(18, 10), 60);
  e = QuestCardModel::edited(QuestCardModel::seed(create, kParis), create, kParis).value();
  EXPECT_TRUE(e.recurrenceChanged);
  EXPECT_FALSE(e.recurrence);
  EXPECT_FALSE(e.calendarID);  // no writable calendar offered
  // A sentence's rule that no option gives is created whole.
  create.initialRecurrence = ParsedRecurrence{F::weekly, 1, {2, 5}, std::nullopt, paris(30, 23)};
  // Two weekdays and an end date fit no option, so the form keeps the rule as it does for an
  // existing event. Here the flag is set all the same, and the rule goes out whole.
  e = QuestCardModel::edited(QuestCardModel::seed(create, kParis), create, kParis).value();
  EXPECT_TRUE(e.recurrenceChanged);
  EXPECT_EQ(e.recurrence, create.initialRecurrence);
}

// Covers the fields that end up in the notes or the invitations: companions, the link, the meeting
// link and text typed but not yet added.
TEST(QuestCardModel, PeopleLinksAndVideoInTheSave) {
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 60);
  in.notes = QStringLiteral("<b>Ordre</b> du jour\n👥 Élodie");
  in.initialMeetingURL = QStringLiteral("https://meet.google.com/abc-defg-hij");
  in.eventURL = QStringLiteral("https://example.org/doc");
  QuestEditFields f = QuestCardModel::seed(in, kParis);
  EXPECT_EQ(f.meetingURL, QStringLiteral("https://meet.google.com/abc-defg-hij"));
  EXPECT_EQ(f.linkURL, QStringLiteral("https://example.org/doc"));
  EXPECT_TRUE(f.hasVideo());
  EXPECT_EQ(f.videoChoiceLabel(), QStringLiteral("https://meet.google.com/abc-defg-hij"));
  const QString baseline = f.signature();

  // Only the title changed: the raw notes, the companion line rewritten,
  // the link written in as the meeting may take the event's link slot.
  f.title = QStringLiteral("Atelier 2");
  f.pendingCompanionName = QStringLiteral(" elodie ");  // the same companion, folded
  // An address still in the input box counts at save time, so the user need not confirm it first.
  // It is also part of the signature.
  f.pendingInviteEmail = QStringLiteral("equipe@example.org");
  f.invitees = {{QStringLiteral("Bea@x.fr"), QStringLiteral("Bea")}};
  EXPECT_NE(f.signature(), baseline);
  EditedEvent e = QuestCardModel::edited(f, in, kParis).value();
  // The raw markup stays, since the notes field was not touched. The link comes after it and the
  // companion line is put back last, with one "Élodie" only, because " elodie " matches her
  // without accent, case or spaces.
  EXPECT_EQ(e.notes, QStringLiteral("<b>Ordre</b> du jour\n\nLien\u00A0: https://example.org/doc\n👥 Élodie"));
  EXPECT_EQ(e.meetingURL, QStringLiteral("https://meet.google.com/abc-defg-hij"));
  EXPECT_EQ(e.eventURL, QStringLiteral("https://example.org/doc"));
  // The typed address joins after the listed invitees and has no name.
  EXPECT_EQ(e.invitees, (QList<CalendarInvitee>{{QStringLiteral("Bea@x.fr"), QStringLiteral("Bea")},
                                                {QStringLiteral("equipe@example.org"), std::nullopt}}));

  // "Aucune visioconférence": no meeting, the link stays the event's only.
  f.meetingURL.clear();
  f.pendingCompanionName = QStringLiteral("Marc");
  f.pendingInviteEmail = QStringLiteral("BEA@x.fr");  // already invited
  EXPECT_FALSE(f.hasVideo());
  EXPECT_EQ(f.videoChoiceLabel(), QStringLiteral("Visioconférence"));
  e = QuestCardModel::edited(f, in, kParis).value();
  // Without a meeting no link line is written into the notes. "Marc", still in the input box,
  // joins the companion line.
  EXPECT_EQ(e.notes, QStringLiteral("<b>Ordre</b> du jour\n👥 Élodie, Marc"));
  EXPECT_FALSE(e.meetingURL);
  EXPECT_EQ(e.invitees.size(), 1);

  // Asking for a new meeting needs no link yet: the label names the service, and the link's row
  // says that it is made on saving.
  f.wantsGoogleMeet = true;
  EXPECT_EQ(f.videoChoiceLabel(), QStringLiteral("Google Meet"));
  EXPECT_EQ(f.meetDisplayLink(), QStringLiteral("généré à l'enregistrement"));
  EXPECT_TRUE(QuestCardModel::edited(f, in, kParis)->wantsGoogleMeet);

  // A blank seeded link is no video.
  in.initialMeetingURL = QStringLiteral("  ");
  // White space in the seeded link must not count as a video call; otherwise the form would show a
  // meeting with nothing to open.
  EXPECT_FALSE(QuestCardModel::seed(in, kParis).hasVideo());
}

// toggleReminder() adds a missing offset and removes a present one, keeping the list in ascending
// order: 10, then 60, then 5 gives 5, 10, 60.
TEST(QuestCardModel, RemindersAndAvailabilityInTheForm) {
  QuestEditFields f;
  f.reminders = {10};
  f.toggleReminder(60);
  f.toggleReminder(5);
  EXPECT_EQ(f.reminders, (QList<qint64>{5, 10, 60}));
  f.reminders = {10};
  f.toggleReminder(10);
  EXPECT_TRUE(f.reminders.isEmpty());
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 60);
  f.title = QStringLiteral("x");
  // No first reminder, but a list that is set and empty. The difference matters on saving: an
  // unset list would not say that the user removed the reminders.
  const EditedEvent e = QuestCardModel::edited(f, in, kParis).value();
  EXPECT_FALSE(e.reminderMinutes);
  EXPECT_EQ(e.reminderOffsets, QList<qint64>{});
  EXPECT_EQ(f.availabilityLabel(), QStringLiteral("Occupé·e"));
  f.availability = EventAvailability::free;
  EXPECT_EQ(f.availabilityLabel(), QStringLiteral("Disponible"));
  // A day has 24 × 4 = 96 quarter hours. The two addresses below are equal, so the list is the
  // same object on each call and references to it can be kept.
  EXPECT_EQ(QuestEditOptions::timeSlots().size(), 96);
  EXPECT_EQ(&QuestEditOptions::timeSlots(), &QuestEditOptions::timeSlots());
}

// Invitees of an existing event come from the registry of sent invitations, those of a new one
// from the inputs.
TEST(QuestCardModel, InviteesOfTheFormAsItOpens) {
  StoreTestBed bed;
  InviteRegistry registry(bed.folders, bed.clock);
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 60);
  // The inputs carry no uid, so this record can be found only by the key made from the title and
  // the start.
  registry.upsert(
      QStringLiteral("uid-1"), QStringLiteral("t"), std::nullopt, in.quest.rawTitle,
      InviteRecord::fallbackKeyFor(in.quest.rawTitle, paris(18, 10)),
      {{QStringLiteral("a@x.fr"), QStringLiteral("Ana")}, {QStringLiteral("b@y.fr"), std::nullopt}}, 0);
  EXPECT_EQ(QuestCardModel::seed(in, kParis, &registry).invitees,
            (QList<CalendarInvitee>{{QStringLiteral("a@x.fr"), QStringLiteral("Ana")},
                                    {QStringLiteral("b@y.fr"), std::nullopt}}));
  // The registry is optional: without one the form opens with no invitees.
  EXPECT_TRUE(QuestCardModel::seed(in, kParis).invitees.isEmpty());
  // Another title gives another key, so the record no longer matches, although the start is the
  // same.
  in.quest.rawTitle = QStringLiteral("Autre");
  EXPECT_TRUE(QuestCardModel::seed(in, kParis, &registry).invitees.isEmpty());
  // For a new quest the invitees given in the inputs are taken as they are.
  in.isCreate = true;
  in.initialInvitees = {{QStringLiteral("c@z.fr"), std::nullopt}};
  EXPECT_EQ(QuestCardModel::seed(in, kParis, &registry).invitees, in.initialInvitees);
}

TEST(QuestCardModel, EditedNotesKeepTheMetadataBlockAtTheirHead) {
  // A block of machine-readable lines inside a comment. The user does not see it in the form, so
  // it has to be put back on saving or the edit would lose it without notice.
  const QString block = QStringLiteral(
      "<!-- KELVARA-METADATA\nkind=todoist_time_block\ntodoist_task_id=42\nKELVARA-METADATA-END -->");
  // The block is followed by one blank line and the typed text. When the field is emptied the
  // block stands alone, with no blank lines after it.
  const struct {
    const char* notes;  // after the block
    const char* typed;  // what the user leaves in the field
    QString saved;
  } cases[] = {
      {"Todoist: Lessive", "Todoist: Lessive\n\nEt le linge",
       block + QStringLiteral("\n\nTodoist: Lessive\n\nEt le linge")},
      {"Todoist: Lessive", "", block},
      {"Todoist: Lessive", "Todoist: Lessive", block + QStringLiteral("\n\nTodoist: Lessive")},  // untouched
  };
  // The notes are the same before each edit, and only the typed text differs. The first check
  // proves that the form hides the block, the second that saving restores it.
  for (const auto& c : cases) {
    QuestCardInputs in;
    in.isCreate = true;
    in.quest = questAt(paris(18, 10), 30);
    in.notes = block + QStringLiteral("\n\n") + QString::fromUtf8(c.notes);
    QuestEditFields f = QuestCardModel::seed(in, kParis);
    EXPECT_EQ(f.notes, QString::fromUtf8(c.notes));  // the block is not shown
    f.notes = QString::fromUtf8(c.typed);
    EXPECT_EQ(QuestCardModel::edited(f, in, kParis)->notes, c.saved) << c.typed;
  }
  // A block further down the notes is not the event's own: it goes with the edit.
  QuestCardInputs in;
  in.quest = questAt(paris(18, 10), 30);
  // Text stands before the block here, so it is not at the head of the notes and is not carried
  // over when they are replaced.
  in.notes = QStringLiteral("Avant\n\n") + block;
  QuestEditFields f = QuestCardModel::seed(in, kParis);
  f.notes = QStringLiteral("Après");
  EXPECT_EQ(QuestCardModel::edited(f, in, kParis)->notes, QStringLiteral("Après"));
}

// inputsFor() gathers from the store, the calendars and the preferences what the tests above set
// by hand. A whole-day event, a timed one and a quest without an event go through it in turn.
TEST(QuestCardModel, InputsFromTheStore) {
  QuestStoreFixture f;
  // 23:00 UTC is midnight in Paris in winter, so the event runs from the 17th at 00:00 to the 19th
  // at 00:00. The end is exclusive, which makes the 18th the last day.
  StoreEvent days =
      storeEvent(QStringLiteral("work/off.ics"), QStringLiteral("Congés"), "2025-03-16T23:00:00Z",
                 "2025-03-18T23:00:00Z");  // Monday to Wednesday 00:00, Paris
  days.allDay = true;
  StoreEvent meeting = storeEvent(QStringLiteral("work/m.ics"), QStringLiteral("Réunion"),
                                  "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  // The meeting link stands in the location alone, so finding it in the inputs below shows that
  // this field is searched as well.
  meeting.location = QStringLiteral("https://meet.google.com/abc-defg-hij");
  meeting.availability = EventAvailability::free;
  f.calendars->setEvents({days, meeting});
  // Stored as 30, 5 and read back as 5, 30. The first reminder is then the smallest offset, 5.
  RPGReminderStore::set(f.preferences, {30, 5}, QStringLiteral("work/m.ics"));
  QuestStore& store = f.make();
  f.loadWeek();

  const QuestCardInputs allDay = QuestCardModel::inputsFor(store, store.allDayQuests().value(0), kParis);
  EXPECT_TRUE(allDay.initialAllDay);
  EXPECT_EQ(allDay.initialEndDay, QDate(2025, 3, 18));  // Tuesday, the last day
  // No list was set for this event, so both fields stay unset, unlike the emptied list further
  // down.
  EXPECT_FALSE(allDay.reminderOffsets);
  EXPECT_FALSE(allDay.reminderMinutes);

  const QuestCardInputs timed = QuestCardModel::inputsFor(store, store.quests().value(0), kParis);
  EXPECT_FALSE(timed.initialEndDay);
  EXPECT_EQ(timed.reminderOffsets, (QList<qint64>{5, 30}));
  EXPECT_EQ(timed.reminderMinutes, 5);
  EXPECT_EQ(timed.initialMeetingURL, QStringLiteral("https://meet.google.com/abc-defg-hij"));
  EXPECT_EQ(timed.initialCalendarID, QStringLiteral("work"));
  EXPECT_EQ(timed.availability, EventAvailability::free);
  ASSERT_EQ(timed.calendars.size(), 1);
  EXPECT_EQ(timed.calendars.first().id, QStringLiteral("work"));
  EXPECT_FALSE(timed.initialRecurs);
  ASSERT_TRUE(timed.breakdown);
  EXPECT_EQ(timed.breakdown->archetypeId, store.quests().value(0).archetypeId);
  ASSERT_TRUE(timed.occurrence);
  EXPECT_EQ(timed.occurrence->identifier, QStringLiteral("work/m.ics"));
  EXPECT_FALSE(timed.needsResponse);
  EXPECT_TRUE(timed.appInvitees.isEmpty());
  // Every reminder removed: an empty list kept, and no first reminder.
  RPGReminderStore::set(f.preferences, {}, QStringLiteral("work/m.ics"));
  // The store is neither rebuilt nor reloaded after the preference changed, so this also shows
  // that the reminders are read when the inputs are made.
  const QuestCardInputs silent = QuestCardModel::inputsFor(store, store.quests().value(0), kParis);
  EXPECT_EQ(silent.reminderOffsets, QList<qint64>{});
  EXPECT_FALSE(silent.reminderMinutes);

  // A quest the store holds no event for: nothing read from one.
  Quest stray = questAt(paris(18, 15), 30);
  // The pending answer is a property of the quest itself, so it survives although everything that
  // comes from an event is missing.
  stray.needsResponse = true;
  const QuestCardInputs none = QuestCardModel::inputsFor(store, stray, kParis);
  EXPECT_FALSE(none.location || none.notes || none.eventURL || none.breakdown || none.initialMeetingURL ||
               none.initialCalendarID || none.occurrence);
  EXPECT_EQ(none.participants, 0);
  EXPECT_TRUE(none.attendeeLabels.isEmpty());
  EXPECT_FALSE(none.initialAllDay);
  EXPECT_TRUE(none.needsResponse);
}

// A whole-day event reads as its days, never as hours, on the card, the
// hover card and the agenda alike; its end is the day after its last.
TEST(QuestCardModel, AWholeDayEventReadsAsItsDaysEverywhere) {
  // Both events are stored with midnight in Paris written as 23:00 UTC the day before. A reader
  // that took the UTC date would show them a day early.
  QuestStoreFixture f;
  StoreEvent one = storeEvent(QStringLiteral("work/off.ics"), QStringLiteral("Congé"), "2025-03-17T23:00:00Z",
                              "2025-03-18T23:00:00Z");  // Tuesday
  one.allDay = true;
  StoreEvent three = storeEvent(QStringLiteral("work/fair.ics"), QStringLiteral("Salon"),
                                "2025-03-20T23:00:00Z", "2025-03-23T23:00:00Z");  // Friday to Sunday
  three.allDay = true;
  f.calendars->setEvents({one, three});
  QuestStore& store = f.make();
  f.loadWeek();
  // agenda() is a coroutine; waitFor() runs the event loop until it has its result.
  const QList<AgendaItem> agenda = QCoro::waitFor(store.agenda(f.clock.now(), 7));
  const QLocale french(QLocale::French, QLocale::France);
  // A second zone is passed although it must have no effect: a whole day has no hours to convert,
  // so the zone rows stay empty.
  const QList<SecondaryZone> tokyo{{QTimeZone("Asia/Tokyo"), QStringLiteral("Tokyo")}};

  // A one-day event needs no second line in the agenda, while the longer one gives its range
  // there. On the card, the first reads "Jour entier" and the second "3 jours", from Friday to
  // Sunday.
  const struct {
    const char* title;
    const char* day;
    const char* schedule;
    const char* hover;
    std::optional<QString> agendaLine;
  } cases[] = {
      {"Congé", "mar. 18 mars 2025", "Jour entier", "18 mars", std::nullopt},
      {"Salon", "ven. 21 mars 2025 – dim. 23 mars 2025", "3 jours", "21 mars – 23 mars",
       QStringLiteral("21 mars – 23 mars")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Quest quest;
    for (const Quest& q : store.allDayQuests())
      if (q.rawTitle == QString::fromUtf8(c.title)) quest = q;
    // If no title matched, the quest would still be a default one and the checks below would say
    // nothing about the event.
    ASSERT_FALSE(quest.id.isEmpty());
    const QuestCardInputs in = QuestCardModel::inputsFor(store, quest, kParis);
    const QuestDetailText card =
        QuestCardModel::detail(in, QuestCardModel::reading(in), tokyo, kParis, french);
    EXPECT_EQ(card.day, QString::fromUtf8(c.day));
    EXPECT_EQ(card.schedule, QString::fromUtf8(c.schedule));
    EXPECT_TRUE(card.zoneRows.isEmpty());
    const HoverCard::Texts hover = HoverCard::texts(quest, kParis, store.dayEvent(quest), french);
    EXPECT_EQ(hover.start, QString::fromUtf8(c.hover));
    // The agenda's item is found by the quest's id, so both views are known to speak of the same
    // event.
    const auto row = std::find_if(agenda.cbegin(), agenda.cend(),
                                  [&](const AgendaItem& item) { return item.quest.id == quest.id; });
    ASSERT_NE(row, agenda.cend());
    const std::optional<QString> agendaLine = AgendaListModel::secondLine(*row, kParis, french);
    EXPECT_EQ(agendaLine, c.agendaLine);
    // A last sweep over all the texts: "00:00" would betray a midnight shown as a time, and " h" a
    // length given in hours.
    for (const QString& text : {card.day, card.schedule, hover.start, AgendaListModel::timeText(*row, kParis),
                                agendaLine.value_or(QString())})
      EXPECT_FALSE(text.contains(QStringLiteral("00:00")) || text.contains(QStringLiteral(" h")))
          << text.toStdString();
  }
}

// A series on weekdays until a day, as a sync tool writes it: the card and
// the form say so, and saving another field leaves its rule as it was.
TEST(QuestCardModel, AWeekdaySeriesReadsAsItsRuleAndKeepsItThroughASave) {
  SeriesCalendar s;
  // The rule's line is kept apart so that the file can later be searched for it byte for byte.
  // 22:59:59 UTC on 18 December is 23:59:59 in Paris, so the series ends with that day.
  const QByteArray rule = "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;UNTIL=20261218T225959Z\r\n";
  s.writeOutside(QStringLiteral("semaine.ics"),
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n"
                 "UID:semaine-2026@example.com\r\nDTSTAMP:20261201T080000Z\r\n"
                 "DTSTART;TZID=Europe/Paris:20261214T093000\r\nDTEND;TZID=Europe/Paris:20261214T094500\r\n" +
                     rule + "SUMMARY:Point d'équipe\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  QuestStore& store = s.make();
  // 09:30 in Paris is 08:30 UTC in December. 14 December 2026 is a Monday, the first day of the
  // series.
  const Quest quest = s.quest(QStringLiteral("Point d'équipe"), "2026-12-14T08:30:00Z");
  const QLocale french(QLocale::French, QLocale::France);
  const QString weekdays = QStringLiteral("Du lundi au vendredi, jusqu'au 18 déc.");

  // The wording of the rule is made here, with the language and locale of this moment. The English
  // check below therefore has to build new inputs.
  const QuestCardInputs in = QuestCardModel::inputsFor(store, quest, kParis, french);
  EXPECT_EQ(QuestCardModel::detail(in, QuestCardModel::reading(in), {}, kParis, french).recurrence, weekdays);
  {
    // The language holds until the closing brace, so the form below is seeded in French again.
    const Loc::LanguageScope english(QStringLiteral("en"));
    EXPECT_EQ(
        QuestCardModel::inputsFor(store, quest, kParis, QLocale(QLocale::English, QLocale::UnitedStates))
            .recurrenceLabel,
        QStringLiteral("Monday to Friday, until Dec 18"));
  }
  QuestEditFields form = QuestCardModel::seed(in, kParis);
  EXPECT_TRUE(form.keepsRule);
  EXPECT_EQ(QuestCardModel::keptRule(in, kParis, french), weekdays);

  // The whole series retitled: the rule's line stays byte for byte.
  const EditOrigin origin = QuestCardModel::origin(form, in, kParis);
  // The origin above was taken from the untouched form. Taken after this line it would already
  // hold the new title, and the save could not tell what changed.
  form.title = QStringLiteral("Point du matin");
  const auto saved = QCoro::waitFor(store.updateEvent(quest, QuestCardModel::edited(form, in, kParis).value(),
                                                      EventSpan::futureEvents, origin));
  // Lets the work started by the save finish before the file is read.
  s.f.idle();
  EXPECT_EQ(saved.result, QuestStore::EditResult::saved);
  QByteArray file = s.read(QStringLiteral("semaine.ics"));
  EXPECT_TRUE(file.contains("SUMMARY:Point du matin\r\n"));
  EXPECT_TRUE(file.contains(rule)) << file.constData();

  // Another option picked replaces the rule.
  const Quest retitled = s.quest(QStringLiteral("Point du matin"), "2026-12-14T08:30:00Z");
  // The save changed the title, so the quest is looked up again and the inputs are rebuilt from
  // it; the first ones describe the event as it was.
  const QuestCardInputs again = QuestCardModel::inputsFor(store, retitled, kParis, french);
  form = QuestCardModel::seed(again, kParis);
  const EditOrigin before = QuestCardModel::origin(form, again, kParis);
  form.pickRecurrence(RecurrenceChoice::weekly);
  QCoro::waitFor(store.updateEvent(retitled, QuestCardModel::edited(form, again, kParis).value(),
                                   EventSpan::futureEvents, before));
  s.f.idle();
  file = s.read(QStringLiteral("semaine.ics"));
  EXPECT_FALSE(file.contains(rule));
  // The new rule comes from the start's day, a Monday, and has no end date. The line break is part
  // of the search, so a rule with an UNTIL after it would not match.
  EXPECT_TRUE(file.contains("RRULE:FREQ=WEEKLY;BYDAY=MO\r\n")) << file.constData();
}

// An alarm another client set before the end of a meeting: the card says so,
// the form shows it beside the reminders it edits, and a reminder added there
// joins it, the file's alarm staying as it was.
TEST(QuestCardModel, AnAlarmBeforeTheEndStaysOneThroughAReminderEdit) {
  SeriesCalendar s;
  // Kept apart, like the rule above, to be compared byte for byte. The meeting ends at 11:00, so
  // the alarm rings at 10:45.
  const QByteArray alarm =
      "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Fin\r\nTRIGGER;RELATED=END:-PT15M\r\n"
      "END:VALARM\r\n";
  s.writeOutside(QStringLiteral("revue.ics"),
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n"
                 "UID:revue-2026@example.com\r\nDTSTAMP:20261201T080000Z\r\n"
                 "DTSTART;TZID=Europe/Paris:20261215T100000\r\nDTEND;TZID=Europe/Paris:20261215T110000\r\n"
                 "SUMMARY:Revue\r\n" +
                     alarm + "END:VEVENT\r\nEND:VCALENDAR\r\n");
  QuestStore& store = s.make();
  const Quest quest = s.quest(QStringLiteral("Revue"), "2026-12-15T09:00:00Z");
  const QLocale french(QLocale::French, QLocale::France);

  const QuestCardInputs in = QuestCardModel::inputsFor(store, quest, kParis, french);
  EXPECT_EQ(QuestCardModel::detail(in, QuestCardModel::reading(in), {}, kParis, french).reminder,
            QStringLiteral("Rappel 15 min avant la fin"));
  // Alarms of the file are held in seconds from the point they refer to: 15 × 60 = 900, negative
  // because it rings before the end.
  EXPECT_EQ(in.ownAlarms, QList<EventAlarm>{EventAlarm::fromEnd(-900)});
  // An event with an alarm of its own opens without the usual 10-minute reminder, so saving
  // another field does not add one.
  QuestEditFields form = QuestCardModel::seed(in, kParis);
  EXPECT_TRUE(form.reminders.isEmpty()) << "no ten minutes before the start that would not ring";

  const EditOrigin origin = QuestCardModel::origin(form, in, kParis);
  // The added reminder is the app's own. The checks below find it in the preferences under the
  // event's path, while the file still has its single alarm.
  form.toggleReminder(60);
  const auto saved = QCoro::waitFor(store.updateEvent(quest, QuestCardModel::edited(form, in, kParis).value(),
                                                      EventSpan::thisEvent, origin));
  s.f.idle();
  EXPECT_EQ(saved.result, QuestStore::EditResult::saved);
  const QByteArray file = s.read(QStringLiteral("revue.ics"));
  EXPECT_TRUE(file.contains(alarm)) << file.constData();
  EXPECT_EQ(file.count("BEGIN:VALARM"), 1);
  EXPECT_EQ(RPGReminderStore::offsets(s.f.preferences, QStringLiteral("perso/revue.ics")), QList<qint64>{60});

  // What the card says is what the notifications are planned from: an hour
  // before the start, and a quarter of an hour before the end.
  const QuestCardInputs after = QuestCardModel::inputsFor(store, quest, kParis, french);
  EXPECT_EQ(QuestCardModel::detail(after, QuestCardModel::reading(after), {}, kParis, french).reminder,
            QStringLiteral("Rappel 1 h avant\nRappel 15 min avant la fin"));
  EXPECT_EQ(after.ownAlarms, QList<EventAlarm>{EventAlarm::fromEnd(-900)});
  ASSERT_FALSE(s.f.notifier.calls.isEmpty());
  // Offsets count minutes before the start. The alarm at 10:45 is 45 minutes after the 10:00 start
  // and so becomes −45; the reminder from the form is 60.
  EXPECT_EQ(s.f.notifier.calls.last().offsetsByQuest.value(QuestNotificationPlan::occurrenceKey(quest)),
            (QList<qint64>{-45, 60}));
}

// What the card says of a meeting's reminders is what the notifications are
// planned from, for the calendars' events as other clients write them: an
// event with neither a list nor an alarm rings the notifier's default before
// it starts, so its card says so; a list emptied in the app, or a whole day
// without an alarm, rings nothing and says nothing; every alarm that rings
// is named, and a whole day's by its day and time.
TEST(QuestCardModel, TheCardNamesTheRemindersThatRing) {
  // Times in Paris for the timed event, and plain dates for the whole day, whose end is again the
  // day after.
  const QByteArray meeting =
      "DTSTART;TZID=Europe/Paris:20261215T100000\r\nDTEND;TZID=Europe/Paris:20261215T110000\r\n";
  const QByteArray wholeDay = "DTSTART;VALUE=DATE:20261215\r\nDTEND;VALUE=DATE:20261216\r\n";
  const auto alarm = [](const char* trigger) {
    return "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Rappel\r\n" + QByteArray(trigger) +
           "\r\nEND:VALARM\r\n";
  };
  // Offsets are minutes before the start, negative after it. For the hour-long meeting, 15 minutes
  // before the end is 60 − 15 = 45 minutes after the start, so −45. A whole day counts from its
  // midnight: 2 h 35 before it is 21:25 the evening before, or 155, nine in the morning is −540,
  // and a full day before is 1440. An unset card text means that there is no reminder row.
  const struct {
    const char* name;
    QByteArray times;
    std::optional<QList<qint64>> appList;
    std::optional<QString> card;
    QList<qint64> rings;  // minutes before the start
  } cases[] = {
      {"nothing set", meeting, std::nullopt, QStringLiteral("Rappel 10 min avant"), {10}},
      {"list emptied in the app", meeting, QList<qint64>{}, std::nullopt, {}},
      {"list of the app", meeting, QList<qint64>{30}, QStringLiteral("Rappel 30 min avant"), {30}},
      {"list of the app, two",
       meeting,
       QList<qint64>{60, 5},
       QStringLiteral("Rappel 5 min avant\nRappel 1 h avant"),
       {5, 60}},
      {"three alarms of the file",
       meeting + alarm("TRIGGER;RELATED=END:-PT15M") + alarm("TRIGGER:PT10M") + alarm("TRIGGER:PT4M"),
       std::nullopt,
       QString::fromUtf8(
           "Rappel 15 min avant la fin\nRappel 10 min après le début\nRappel 4 min après le début"),
       {-45, -10, -4}},
      {"whole day", wholeDay, std::nullopt, std::nullopt, {}},
      {"whole day, the evening before",
       wholeDay + alarm("TRIGGER:-PT2H35M"),
       std::nullopt,
       QString::fromUtf8("Rappel la veille à 21:25"),
       {155}},
      {"whole day, on the day and the day before",
       wholeDay + alarm("TRIGGER:PT9H") + alarm("TRIGGER:-P1D"),
       std::nullopt,
       QString::fromUtf8("Rappel la veille à 00:00\nRappel le jour même à 09:00"),
       {-540, 1440}},
  };
  const QLocale french(QLocale::French, QLocale::France);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own calendar and store, so neither files nor reminder lists carry over
    // from the case before.
    SeriesCalendar s;
    s.writeOutside(
        QStringLiteral("revue.ics"),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Sync 1.0//EN\r\nBEGIN:VEVENT\r\n"
        "UID:revue-2026@example.com\r\nDTSTAMP:20261201T080000Z\r\n" +
            c.times + "SUMMARY:Revue\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The app's list is written before the store is made, since the offsets handed to the notifier
    // are worked out from it. An unset list writes nothing, which differs from writing an empty
    // one.
    if (c.appList) RPGReminderStore::set(s.f.preferences, *c.appList, QStringLiteral("perso/revue.ics"));
    QuestStore& store = s.make();
    s.f.idle();
    Quest quest;
    // Timed and whole-day quests are kept in separate lists, and the cases have both kinds, so the
    // two are searched together.
    for (const Quest& each : store.quests() + store.allDayQuests())
      if (each.rawTitle == QLatin1String("Revue")) quest = each;
    ASSERT_FALSE(quest.id.isEmpty());

    const QuestCardInputs in = QuestCardModel::inputsFor(store, quest, kParis, french);
    EXPECT_EQ(QuestCardModel::detail(in, QuestCardModel::reading(in), {}, kParis, french).reminder, c.card);

    ASSERT_FALSE(s.f.notifier.calls.isEmpty());
    // The last call holds the state after the store has settled. Its quests and offsets go through
    // the real planning below, so the test compares the card with what would ring and not just
    // with what was stored.
    const RecordingNotifier::Call& call = s.f.notifier.calls.last();
    QuestNotificationPlan::Input plan;
    plan.quests = call.quests;
    plan.offsetsByQuest = call.offsetsByQuest;
    plan.coverage = call.coverage;
    plan.now = s.f.clock.now();
    // A request carries its offset only inside its identifier, so each is compared with the
    // identifiers of the candidate offsets below. An offset missing from that list would go
    // unseen: a case with a new one needs it added there. The result follows the order of the
    // requests.
    QList<qint64> rings;
    for (const NotificationRequest& request : QuestNotificationPlan::plan(plan).requests)
      for (qint64 minutes : {-540, -45, -10, -4, 0, 5, 10, 15, 30, 60, 155, 1440})
        if (request.identifier == QuestNotificationPlan::reminderId(quest.id, minutes)) rings.append(minutes);
    EXPECT_EQ(rings, c.rings);
  }
}

// inputsForCreate() fills a card for a quest that does not exist yet, from a clicked slot, from
// nothing, or from a sentence that was parsed.
TEST(QuestCardModel, ANewQuestsCard) {
  QuestStoreFixture f;
  // "Travail" is given first but sorts after "Maison perso", so the default calendar shows whether
  // the order is that of the titles.
  f.calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("home", "Maison perso")});
  QuestStore& store = f.make();
  // Seven minutes past ten, so the next half hour is 10:30; a start in the past or at 10:07 would
  // fail.
  const QDateTime now = paris(17, 10, 7);

  // A slot click: the slot's hour, no notes, the first calendar in title order.
  QuestCardInputs slot =
      QuestCardModel::inputsForCreate(store, EditorMode::create(paris(19, 14)), now, kParis);
  EXPECT_TRUE(slot.isCreate);
  EXPECT_EQ(slot.quest.startDate, Instant::fromDateTime(paris(19, 14)));
  EXPECT_EQ(slot.quest.durationMin, 60);
  EXPECT_TRUE(slot.quest.rawTitle.isEmpty());
  EXPECT_FALSE(slot.notes);
  EXPECT_EQ(slot.initialCalendarID, QStringLiteral("home"));
  // No slot: the next half hour.
  EXPECT_EQ(QuestCardModel::inputsForCreate(store, EditorMode::create(), now, kParis).quest.startDate,
            Instant::fromDateTime(paris(17, 10, 30)));

  // The parser's result is filled in by hand, so the test does not depend on how a sentence is
  // read.
  ParsedEvent parsed;
  parsed.title = QStringLiteral("Événement");
  parsed.start = paris(20, 9);
  parsed.durationMin = 30;
  parsed.attendees = {QStringLiteral("Léa"), QStringLiteral("Marc")};
  parsed.notes = QStringLiteral("Apporter le gâteau");
  parsed.reminderMinutes = 20;
  // Part of the title is enough, in any case: "TRAV" finds "Travail", which would not be the
  // default.
  parsed.calendarHint = QStringLiteral("TRAV");
  const QuestCardInputs fromSentence =
      QuestCardModel::inputsForCreate(store, EditorMode::createParsed(parsed), now, kParis);
  EXPECT_TRUE(fromSentence.quest.rawTitle.isEmpty());  // the placeholder is no title
  EXPECT_EQ(fromSentence.quest.durationMin, 30);
  // The names come first, on a line of their own, and the sentence's notes follow. They have no
  // address, so nobody is invited.
  EXPECT_EQ(fromSentence.notes, QStringLiteral("Avec\u00A0: Léa, Marc\nApporter le gâteau"));
  EXPECT_EQ(fromSentence.reminderOffsets, QList<qint64>{20});
  EXPECT_EQ(fromSentence.initialCalendarID, QStringLiteral("work"));
  EXPECT_TRUE(fromSentence.initialInvitees.isEmpty());

  // The default calendar chosen in the settings, while it can be written.
  f.preferences.set(QuestStore::defaultCalendarKey, QStringLiteral("work"));
  EXPECT_EQ(QuestCardModel::inputsForCreate(store, EditorMode::create(), now, kParis).initialCalendarID,
            QStringLiteral("work"));
  // The setting still names "work", which can no longer be written to. The card then falls back to
  // the first writable calendar.
  f.calendars->setCalendars({calendarNamed("work", "Travail", false), calendarNamed("home", "Maison perso")});
  EXPECT_EQ(QuestCardModel::inputsForCreate(store, EditorMode::create(), now, kParis).initialCalendarID,
            QStringLiteral("home"));
}

// A synced folder names its calendars by long identifiers: the card offers
// their titles and colours, in the sidebar's order, and a save lands in the
// folder of the one picked.
TEST(QuestCardModel, ACalendarIsPickedByItsTitleAndSavedToItsIdentifier) {
  // The identifiers are folder names that say nothing about the calendar, so a title in the
  // results can come only from the folder's displayname file.
  const QString work = QStringLiteral("6f1d0a52-93be-4c7e-b1a4-2e8d5c07f9b3");
  const QString family = QStringLiteral("c2a87e19-0b4f-4d36-8e5a-91f7d3b6a240");
  QTemporaryDir root;
  // The third folder gets neither a name nor a colour, to show what a plain folder falls back to.
  const struct {
    QString id;
    QByteArray displayName, color;
  } folders[] = {{work, "Travail", "#3B7DD8"}, {family, "Famille", "#E07A3B"}, {"perso", {}, {}}};
  for (const auto& folder : folders) {
    ASSERT_TRUE(QDir(root.path()).mkpath(folder.id));
    // In a vdir, each property is a small file named after it. Empty content writes no file at
    // all, which is not the same as an empty name.
    for (const auto& [name, content] :
         {std::pair{"displayname", folder.displayName}, {"color", folder.color}}) {
      if (content.isEmpty()) continue;
      // The file object ends with each round of the loop, which flushes and closes it before the
      // store reads the folder.
      QFile file(root.filePath(folder.id + QLatin1Char('/') + QLatin1String(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
  }
  QuestStoreFixture f;
  VdirEventStore::Options options;
  options.root = root.path();
  options.zone = kParis;
  options.watch = false;
  VdirEventStore calendars(options);
  QuestStore& store = f.make(calendars);

  const QuestCardInputs in =
      QuestCardModel::inputsForCreate(store, EditorMode::create(paris(19, 14)), paris(17, 10), kParis);
  QuestEditFields fields = QuestCardModel::seed(in, kParis);
  using Choice = QuestCardModel::CalendarChoice;
  // The order is by title without regard to case: "perso" stands between "Famille" and "Travail",
  // where a plain comparison would put it last. The first one is selected, as no default is set.
  EXPECT_EQ(QuestCardModel::calendarChoices(fields, in),
            (QList<Choice>{{family, "Famille", "#E07A3B", true},
                           {"perso", "perso", std::nullopt, false},  // no name of its own: the folder's
                           {work, "Travail", "#3B7DD8", false}}));

  // The choice is made by identifier, and the same choices asked again must show it as selected,
  // now in third place.
  fields.calendarID = work;
  fields.title = QStringLiteral("Revue de sprint");
  EXPECT_EQ(QuestCardModel::calendarChoices(fields, in).value(2).selected, true);
  const std::optional<EditedEvent> edit = QuestCardModel::edited(fields, in, kParis);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->calendarID, work);
  // Waits for the creation and stops the test if it gave no result; the files are counted after
  // idle().
  ASSERT_TRUE(QCoro::waitFor(store.createEvent(*edit)));
  f.idle();
  // Both folders are counted, so an event written to the wrong one, or to both, is caught.
  EXPECT_EQ(QDir(root.filePath(work)).entryList({QStringLiteral("*.ics")}, QDir::Files).size(), 1);
  EXPECT_TRUE(QDir(root.filePath(family)).entryList({QStringLiteral("*.ics")}, QDir::Files).isEmpty());
}

// Attendees with an address are invited, the others come along in the notes.
TEST(QuestCardModel, ASentencesAttendeesSplitIntoInviteesAndCompanions) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  // The second case gives one address twice, once with a name and in capitals; it is invited once,
  // in its first spelling. When nobody is left without an address, no "Avec" line is written, and
  // without notes of its own the card then has none.
  const struct {
    QStringList attendees;
    std::optional<QString> notes;
    QStringList invited;
    std::optional<QString> cardNotes;
  } cases[] = {
      {{"Marie", "paul@example.com", "Zoé"},
       "Salle 2",
       {"paul@example.com"},
       "Avec\u00A0: Marie, Zoé\nSalle 2"},
      {{"paul@example.com", "Paul <PAUL@example.com>"}, std::nullopt, {"paul@example.com"}, std::nullopt},
      {{"Marie"}, std::nullopt, {}, "Avec\u00A0: Marie"},
      {{}, "Salle 2", {}, "Salle 2"},
  };
  for (const auto& c : cases) {
    ParsedEvent parsed;
    parsed.title = QStringLiteral("Point");
    parsed.start = paris(20, 9);
    parsed.attendees = c.attendees;
    parsed.notes = c.notes;
    const QuestCardInputs in =
        QuestCardModel::inputsForCreate(store, EditorMode::createParsed(parsed), paris(17, 10), kParis);
    QStringList invited;
    for (const CalendarInvitee& i : in.initialInvitees) invited.append(i.email);
    // The whole list is compared, so the order of the invitees counts as well. The attendees are
    // added to the message to tell which case failed.
    EXPECT_EQ(invited, c.invited) << c.attendees.join(u',').toStdString();
    EXPECT_EQ(in.notes, c.cardNotes) << c.attendees.join(u',').toStdString();
  }
}

}  // namespace
