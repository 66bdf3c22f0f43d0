/*
 * Holds one appointment and the quest made from it, and words the texts that go with them. show()
 * sets the starting appointment, reroll() replaces it with the next sample, and forge() then turns
 * whichever is current into a quest. The flag for a real event picks between the two sets of
 * wording.
 */
#include "social/onboarding/demo_forge.h"

#include <QLocale>

#include "app/ui/localized.h"
#include "rules/core/calendar_time.h"
#include "rules/quest/quest_engine.h"

namespace {

struct Sample {
  const char* title;
  int hour;
  qint64 attendees;
};

constexpr Sample kSamples[DemoForge::kSampleCount] = {
    {"Réunion d'équipe", 10, 5}, {"Goûter avec les enfants", 16, 0}, {"Rendez-vous chez le pédiatre", 9, 0},
    {"Footing", 7, 0},           {"Courses au supermarché", 18, 0},
};

}  // namespace

DayEvent DemoForge::sampleEvent(int index, const QDateTime& now, const QTimeZone& zone) {
  // The index is not checked here: it must lie between 0 and kSampleCount - 1.
  const Sample& sample = kSamples[index];
  QDateTime start = CalendarTime::settingTime(now, sample.hour, 0, zone);
  if (!start.isValid()) start = now;
  DayEvent event;
  event.id = QStringLiteral("preview_%1").arg(index);
  event.title = localized(sample.title);
  event.startDate = Instant::fromDateTime(start);
  event.endDate = Instant::fromDateTime(start.addSecs(3600));
  event.attendees = sample.attendees;
  return event;
}

QString DemoForge::when(const QDateTime& start, const QDateTime& now, const QTimeZone& zone) {
  // Start and now are both moved to the zone before their dates are compared: 23:30 UTC on 4 March
  // is 00:30 on the 5th in Paris.
  const QDateTime local = start.toTimeZone(zone);
  const QDate today = now.toTimeZone(zone).date();
  const QString time = local.toString(QStringLiteral("HH:mm"));
  if (local.date() == today) return localized("Aujourd'hui ·") + QLatin1Char(' ') + time;
  if (local.date() == today.addDays(1)) return localized("Demain ·") + QLatin1Char(' ') + time;
  return QLocale().toString(local, QStringLiteral("ddd d MMM '·' HH:mm"));
}

void DemoForge::show(const std::optional<DayEvent>& real, const QDateTime& now, const QTimeZone& zone) {
  usingRealEvent_ = real.has_value();
  event_ = real ? *real : sampleEvent(0, now, zone);
  if (!real) sampleIdx_ = 0;
  // The old quest belongs to the previous appointment, so there is none until forge() runs.
  quest_.reset();
}

void DemoForge::reroll(const QDateTime& now, const QTimeZone& zone) {
  usingRealEvent_ = false;
  // Steps before reading, so sample 0 is followed by 1, and 4 wraps to (4 + 1) % 5 = 0. After a
  // real appointment on a fresh object the first sample is therefore number 1. quest_ is untouched
  // here, and forge() has to follow.
  sampleIdx_ = (sampleIdx_ + 1) % kSampleCount;
  event_ = sampleEvent(sampleIdx_, now, zone);
}

bool DemoForge::forge(RPGMode mode, const QTimeZone& zone) {
  if (!event_) return false;
  quest_ = QuestEngine::eventToQuest(*event_, mode, zone);
  return true;
}

QString DemoForge::subtitle(RPGMode mode) const {
  const QString format =
      usingRealEvent_ ? localized("Ton prochain rendez-vous, réécrit en quête — dans ton registre %1 %2.")
                      : localized("Un rendez-vous du quotidien, réécrit en quête — dans ton registre %1 %2.");
  return format.arg(emoji(mode), displayName(mode));
}

QString DemoForge::sampleButtonTitle() const {
  return usingRealEvent_ ? localized("Voir un exemple") : localized("Un autre exemple");
}

QString DemoForge::timeLine(const QDateTime& now, const QTimeZone& zone) const {
  if (!usingRealEvent_ || !event_) return localized("Ton agenda");
  return when(event_->startDate.toDateTime(), now, zone);
}
