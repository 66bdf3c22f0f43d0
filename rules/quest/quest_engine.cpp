/*
 * Forges quests: it classifies the title, derives XP and threat from the event's figures, then
 * composes the texts. The numbers must come first, because the threat's tier selects the heroic
 * label and the hot flag adds a line to the intro. One seed, made of title and local day, is
 * passed to the title, consequence and heroic text pickers. The engine's own texts are shared
 * state held per language, while the signature functions let a caller recognise inputs already
 * forged. The all-day helpers at the end work on exclusive end dates.
 */
#include "rules/quest/quest_engine.h"

#include <QHashFunctions>
#include <QMap>
#include <cmath>

#include "rules/calendar/kelvara_event_metadata.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/core/per_language.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/choice_consequences.h"
#include "rules/quest/classifier.h"
#include "rules/quest/lore.h"
#include "rules/quest/quest_engine_table.h"
#include "rules/quest/title_composer.h"

namespace QuestEngine {
namespace {

// A date the calendar cannot give (an instant that is no number) is written
// with zeros.
QString localDayKey(const QDateTime& local) {
  // The date is read as it stands, so callers convert into the user's zone first.
  return local.isValid() ? CalendarTime::dayKey(local.date()) : QStringLiteral("0000-00-00");
}

// The engine's own texts in one language: the openings by time of day, the
// heroic answer's labels by tier, and the phrases an intro opens with.
struct EngineTexts {
  QMap<TimeOfDay, QString> todFlavor;
  QMap<qint64, QString> heroicLabel;
  QString heroicLabelFallback;
  QString biome, crowd, company, intensity;
};

const EngineTexts& engineTexts() {
  // The lambda looks texts up through Loc, so one result suits one language. Callers get a
  // reference to the shared texts instead of a copy.
  static const Loc::PerLanguage<EngineTexts> texts([] {
    EngineTexts out;
    for (const auto& [entry, text] : QuestEngineTable::todFlavor()) {
      const QString french = QString::fromUtf8(text);
      // The first row for a time of day wins and later duplicates are skipped. An empty French
      // text is stored without a lookup, which lets introOf leave that opening out.
      if (!out.todFlavor.contains(entry))
        out.todFlavor.insert(
            entry,
            french.isEmpty() ? french : Loc::string(QStringLiteral("quest.tod.") + toString(entry), french));
    }
    for (const auto& [entry, text] : QuestEngineTable::heroicLabel()) {
      // Here too the first row wins. The lookup key ends with the tier's number, as in
      // quest.heroicLabel.3 for tier 3.
      if (!out.heroicLabel.contains(entry))
        out.heroicLabel.insert(entry,
                               Loc::string(QStringLiteral("quest.heroicLabel.") + QString::number(entry),
                                           QString::fromUtf8(text)));
    }
    out.heroicLabelFallback = Loc::string(QStringLiteral("quest.heroicLabel.fallback"),
                                          QString::fromUtf8(QuestEngineTable::heroicLabelFallback()));
    // The place name replaces %@ when the intro is built, so a translation has to keep that mark.
    out.biome = Loc::string("quest.intro.biome", "Le décor : %@.");
    out.crowd = Loc::string("quest.intro.crowd", "Une foule t'entoure : les regards pèsent.");
    out.company = Loc::string("quest.intro.company", "Tu n'es pas seul à mener ce combat.");
    out.intensity =
        Loc::string("quest.intro.intensity", "Ton cœur s'emballe — l'épreuve te happe pour de vrai.");
    return out;
  });
  return texts.get();
}

QString heroicLabel(RPGMode mode, qint64 tier) {
  // The mode's own label comes first, then the shared label for the tier, then the fallback for a
  // tier without a row.
  if (auto label = Lore::heroicLabel(mode, tier)) return *label;
  const EngineTexts& texts = engineTexts();
  return texts.heroicLabel.value(tier, texts.heroicLabelFallback);
}

// Ties go to the earlier stat; all three absent or 0 gives love.
StatKey dominantStat(const StatMap& statDelta) {
  StatKey best = StatKey::love;
  qint64 bestValue = statDelta.value(StatKey::love, 0);
  for (StatKey key : {StatKey::wisdom, StatKey::strength}) {
    // The strict comparison is what favours the earlier stat. An absent stat counts as 0, so love
    // at -1 with the other two absent gives wisdom, since 0 > -1.
    if (statDelta.value(key, 0) > bestValue) {
      best = key;
      bestValue = statDelta.value(key, 0);
    }
  }
  return best;
}

QString introOf(const Archetype& archetype, const DayEvent& event, RPGMode mode, TimeOfDay timeOfDay,
                const std::optional<QString>& biome, bool intensityHot) {
  // The archetype's plain intro serves when the mode has none for it.
  const QString base = Lore::intro(mode, archetype.id).value_or(archetype.intro);
  const EngineTexts& texts = engineTexts();
  QStringList openings;
  // A mode's own phrase wins even when it is empty: then there is none.
  const auto own = Lore::todFlavor(mode, timeOfDay);
  const QString flavour = own ? *own : texts.todFlavor.value(timeOfDay);
  // Skipping an empty phrase keeps the join from leaving a stray space at the front.
  if (!flavour.isEmpty()) openings << flavour;
  if (biome) openings << Format::format(texts.biome, {*biome});
  // Four or more attendees make a crowd, one to three make company, and 0 adds nothing; the larger
  // threshold has to be tested first.
  if (event.attendees >= 4) {
    openings << texts.crowd;
  } else if (event.attendees >= 1) {
    openings << texts.company;
  }
  if (intensityHot) openings << texts.intensity;
  // Without openings the base is returned alone, so it does not start with a space.
  if (openings.isEmpty()) return base;
  return openings.join(QLatin1Char(' ')) + QLatin1Char(' ') + base;
}

bool sameIntensity(const std::optional<double>& a, const std::optional<double>& b) {
  // An absent intensity differs from a present 0.0, so presence is compared before the values.
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return *a == *b || (std::isnan(*a) && std::isnan(*b));
}

}  // namespace

// Written by hand because a defaulted comparison would find two not-a-number intensities unequal.
// A field added to the struct must be added here, in qHash and in eventToQuestSignature, or a
// cached quest could be taken for a different input.
bool InputSignature::operator==(const InputSignature& other) const {
  return id == other.id && title == other.title && notes == other.notes && start == other.start &&
         end == other.end && allDay == other.allDay && location == other.location &&
         attendees == other.attendees && sameIntensity(intensity, other.intensity) &&
         needsResponse == other.needsResponse && mode == other.mode && timeZoneId == other.timeZoneId &&
         language == other.language;
}

size_t qHash(const InputSignature& s, size_t seed) {
  // Every not-a-number hashes alike, as they compare equal here.
  const double intensity = s.intensity && std::isnan(*s.intensity) ? 0.0 : s.intensity.value_or(0.0);
  // Each optional contributes a presence flag as well as a value, so absent notes and empty notes
  // feed the hash differently, just as they compare unequal.
  return qHashMulti(seed, s.id, s.title, s.notes.has_value(), s.notes.value_or(QString()),
                    s.start.secondsSinceReference, s.end.secondsSinceReference, s.allDay,
                    s.location.has_value(), s.location.value_or(QString()), s.attendees,
                    s.intensity.has_value(), intensity, s.needsResponse, toString(s.mode), s.timeZoneId,
                    s.language);
}

Quest eventToQuest(const DayEvent& event, RPGMode mode, const QTimeZone& zone) {
  const auto meta = KelvaraEventMetadata::displayTitle(event.notes.toOptional());
  // From here on the title means the scheduled task's real title when the notes carry one.
  // forgedTitle makes the same choice for the breakdown, so the two must change together.
  const QString title = meta ? meta->realTitle : event.title;
  const Archetype archetype = Classifier::classify(title);
  // One conversion into the zone gives both the day of the seed and the hour.
  const QDateTime start = event.startDate.toDateTime().toTimeZone(zone);
  // An untitled event uses its id instead, so two such events on one day still get different
  // seeds. For event e1 on 17 March 2025 the seed is "e1|2025-03-17".
  const QString seed =
      (title.isEmpty() ? event.id : TitleComposer::normalize(title)) + QLatin1Char('|') + localDayKey(start);
  // When the notes say the event's title is already a quest name, it is kept as written rather
  // than composed again.
  const QString name = meta && meta->eventTitleIsQuestName
                           ? event.title
                           : TitleComposer::composeQuestName(title, archetype, seed, mode);

  const qint64 minutes = durationMinutes(event);
  // XP depends on the archetype and duration alone. Attendees, hour and intensity enter through
  // the score below, which takes the XP as its starting point.
  const qint64 xp = questXp(archetype.baseXp, minutes);
  const TimeOfDay timeOfDay = Classifier::timeOfDayAtHour(start.time().hour());
  const double score =
      Classifier::threatScore(static_cast<double>(xp), event.attendees, timeOfDay, event.intensity);
  const Threat threat = Classifier::threatFor(score, archetype.id, mode);
  // One match serves both the key and the name of the place.
  const std::optional<QString> biomeKey = Classifier::biomeKey(event.location.toOptional());
  // The key is found without the mode, while the name shown for it depends on the mode.
  const std::optional<QString> biome = biomeKey ? Classifier::biomeName(*biomeKey, mode) : std::nullopt;
  // A not-a-number intensity compares false: never hot.
  const bool intensityHot = event.intensity && *event.intensity >= Classifier::intensityHotThreshold;

  QList<ChoiceOption> choices;
  // A window holds tens of thousands of quests: no room to spare in each.
  choices.reserve(archetype.choices.size() + 1);
  // Ids follow the position in the catalogue: event e1 gives e1_opt0, then e1_opt1. Reordering an
  // archetype's choices therefore changes which answer an id refers to, and the same index is also
  // passed to the consequence lookup.
  for (qsizetype i = 0; i < archetype.choices.size(); ++i) {
    const ArchetypeChoice& choice = archetype.choices.at(i);
    choices << ChoiceOption{event.id + QStringLiteral("_opt") + QString::number(i),
                            choice.label,
                            ChoiceConsequences::consequence(archetype.id, i, choice.consequence, seed),
                            choice.statDelta,
                            choice.xpDelta,
                            choice.realQuest};
  }
  StatMap heroicDelta;
  // The largest gain follows the archetype's leading stat. dominantStat looks at love, wisdom and
  // strength alone, so it cannot collide with the chaos and energy entries below.
  heroicDelta.insert(dominantStat(archetype.statDelta), 3);
  heroicDelta.insert(StatKey::strength, 1);
  heroicDelta.insert(StatKey::chaos, 3);
  heroicDelta.insert(StatKey::energy, -2);
  // The heroic answer comes last, and its word suffix keeps its id apart from the numbered ones.
  // It is worth half the quest's XP, rounded: 39 XP gives 19.5, hence 20. It carries no follow-up
  // task.
  choices << ChoiceOption{event.id + QStringLiteral("_optTovik"),
                          heroicLabel(mode, threat.tier),
                          Lore::heroicConsequence(mode, seed, threat.emoji, threat.label),
                          heroicDelta,
                          Numeric::roundedInt(static_cast<double>(xp) * 0.5),
                          std::nullopt};

  Quest quest;
  quest.id = QStringLiteral("quest_") + event.id;
  quest.name = name;
  quest.emoji = archetype.emoji;
  quest.intro = introOf(archetype, event, mode, timeOfDay, biome, intensityHot);
  quest.baseXp = xp;
  quest.rarity = archetype.rarity;
  quest.threat = threat;
  quest.biome = biome;
  quest.biomeKey = biomeKey;
  quest.timeOfDay = timeOfDay;
  // This is the title used for forging, which differs from the event's own title when the notes
  // name a task.
  quest.rawTitle = title;
  quest.startDate = event.startDate;
  quest.durationMin = minutes;
  quest.archetypeId = archetype.id;
  quest.choices = choices;
  quest.intensityHot = intensityHot;
  quest.needsResponse = event.needsResponse;
  quest.linkedItem = KelvaraEventMetadata::linkedItem(event.notes.toOptional());
  return quest;
}

// Copies the raw inputs without classifying or composing anything, so a lookup avoids the cost of
// a forge. The language is read at the moment of the call, so signature and quest must be made
// under the same one.
InputSignature eventToQuestSignature(const DayEvent& event, RPGMode mode, const QTimeZone& zone) {
  return InputSignature{event.id,
                        event.title,
                        event.notes.toOptional(),
                        event.startDate,
                        event.endDate,
                        event.allDay,
                        event.location.toOptional(),
                        event.attendees,
                        event.intensity,
                        event.needsResponse,
                        mode,
                        QString::fromUtf8(zone.id()),
                        Loc::currentLanguage()};
}

void prepareForge(RPGMode mode) {
  // One forge reads every table of the catalogue; each is built whole at
  // its first reading.
  DayEvent event;
  event.id = QStringLiteral("prepare");
  event.title = QStringLiteral("Réunion");
  // Fixed UTC times keep this sample independent of the clock and the user's zone. The quest is
  // discarded; what remains is the texts built along the way.
  event.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 17), QTime(10, 0), QTimeZone::utc()));
  event.endDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 17), QTime(11, 0), QTimeZone::utc()));
  (void)eventToQuest(event, mode, QTimeZone::utc());
}

QString rerollTitle(const QString& rawTitle, const QString& archetypeId, RPGMode mode, qint64 variant) {
  const Archetype archetype = Archetypes::withId(archetypeId).value_or(Archetypes::fallback());
  // With an empty title, archetype id reunion and variant 2, the seed is "reunion#reroll2". The id
  // is used as given, even when the archetype itself fell back. A new variant changes nothing but
  // the seed.
  const QString seed = (rawTitle.isEmpty() ? archetypeId : TitleComposer::normalize(rawTitle)) +
                       QStringLiteral("#reroll") + QString::number(variant);
  return TitleComposer::composeQuestName(rawTitle, archetype, seed, mode);
}

QString forgedTitle(const DayEvent& event) {
  // The notes are decoded again here, since callers such as the breakdown need the title without
  // forging a quest.
  const auto meta = KelvaraEventMetadata::displayTitle(event.notes.toOptional());
  return meta ? meta->realTitle : event.title;
}

QString dayKey(Instant instant, const QTimeZone& zone) {
  // Shares localDayKey with the seed, so a day key obtained here matches the day part of a quest
  // forged in the same zone.
  return localDayKey(instant.toDateTime().toTimeZone(zone));
}

qint64 durationMinutes(const DayEvent& event) {
  // Tested first, so an all-day event's dates have no effect on its duration.
  if (event.allDay) return 60;
  const double minutes = event.endDate.secondsSince(event.startDate) / 60.0;
  // Written as a negated comparison so that a not-a-number span is caught along with zero and
  // negative ones; the second test catches an infinite span. A 20-second event passes both and
  // rounds to 0 minutes, not 30.
  if (!(minutes > 0) || !std::isfinite(minutes)) return 30;
  return Numeric::roundHalfAway(minutes).value_or(30);
}

double durationMultiplier(qint64 minutes) {
  // 60 minutes give 1.3, and the upper limit is reached at 96 minutes, since 96 / 120 + 0.8 = 1.6.
  // The lower limit matters for a negative argument.
  return std::min(std::max(static_cast<double>(minutes) / 120.0 + 0.8, 0.8), 1.6);
}

qint64 questXp(qint64 baseXp, qint64 minutes) {
  // Rounding happens once, after the multiplication: base 30 over 60 minutes is 30 * 1.3 = 39.
  return Numeric::roundedInt(static_cast<double>(baseXp) * durationMultiplier(minutes));
}

Instant allDayEndDate(Instant startDay, Instant endDay, const QTimeZone& zone) {
  const QDateTime first = CalendarTime::startOfDay(startDay.toDateTime(), zone);
  const QDateTime second = CalendarTime::startOfDay(endDay.toDateTime(), zone);
  // Taking the later day accepts the two arguments in either order: 3 and 5 March both ways end at
  // the start of 6 March.
  const QDateTime last = std::max(first, second);
  // Adds a calendar day instead of 86400 seconds, because a day with a clock change lasts 23 or 25
  // hours.
  const QDateTime next = CalendarTime::addingDays(last, 1, zone);
  // If the next day cannot be worked out, the end falls back to the start of the last day.
  return Instant::fromDateTime(next.isValid() ? next : last);
}

bool allDayCovers(Instant day, Instant start, Instant end, const QTimeZone& zone) {
  // The day is brought to its start in the same zone as the span, since covers compares starts of
  // days: an afternoon on the last day would otherwise fall after it.
  return allDaySpan(start, end, zone).covers(CalendarTime::startOfDay(day.toDateTime(), zone));
}

AllDaySpan allDaySpan(Instant start, Instant end, const QTimeZone& zone) {
  // One second back turns the exclusive end into a moment on the last covered day: an end at
  // midnight on 6 March gives 5 March.
  Instant lastInstant = end.addingSeconds(-1);
  // With an end equal to the start, that second would land before the start, possibly on the
  // previous day, so it is brought back to the start.
  if (lastInstant < start) lastInstant = start;
  return {CalendarTime::startOfDay(start.toDateTime(), zone),
          CalendarTime::startOfDay(lastInstant.toDateTime(), zone)};
}

}  // namespace QuestEngine
