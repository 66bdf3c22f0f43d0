/*
 * Builds the fixed inputs that card tests start from, with fields a test can overwrite on its own
 * copy. The records stack: veteran() starts from hero() and adds to it, so a change to hero()
 * reaches both. The dates go through at(), which ties them to the Paris zone, and context() hands
 * the same zone and held clock to the view.
 */
#pragma once
// Records, quests and a card context for the character card's tests: a
// clock held on Wednesday 5 March 2025, 10:00 in Paris, written in French.

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/quest.h"
#include "social/sharecard/share_card_view.h"

namespace ShareCardSamples {

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers.
inline const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

// The day is a day of March 2025: at(5, 9) is 5 March, 09:00 in Paris, or 08:00 UTC. From the 30th
// on, summer time makes the offset two hours.
inline QDateTime at(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute), paris());
}

inline QDateTime now() { return at(5, 10); }

inline QLocale french() { return QLocale(QLocale::French, QLocale::France); }

// Only the name and avatar are set; the other fields keep the payload's own defaults.
inline TovikSyncPayload hero() {
  TovikSyncPayload p;
  p.name = QStringLiteral("Héros");
  p.avatar = QStringLiteral("🧙");
  return p;
}

inline LootItem item(const QString& id, const QString& name, std::optional<Slot> slot,
                     Rarity rarity = Rarity::common, const QString& emoji = QStringLiteral("🗡️")) {
  LootItem i;
  i.id = id;
  i.name = name;
  i.emoji = emoji;
  i.slot = slot;
  i.rarity = rarity;
  return i;
}

// A seasoned character: a vocation, a worn title, a two-line motto, three items.
inline TovikSyncPayload veteran() {
  TovikSyncPayload p = hero();
  p.name = QStringLiteral("Aldric le Brave");
  p.totalXp = 2450;
  p.gold = 1380;
  p.streak = 12;
  p.vocation = QStringLiteral("paladin");
  p.vocationName = QStringLiteral("Paladin du Foyer");
  p.vocationEmoji = QStringLiteral("🛡️");
  p.tagline =
      QStringLiteral("Chaque matin je terrasse le dragon du réveil, chaque soir celui de la vaisselle.");
  p.equipped = {
      item("h", QStringLiteral("Heaume des Aurores"), Slot::tete, Rarity::epic, QStringLiteral("⛑️")),
      item("m", QStringLiteral("Lame du Café Noir"), Slot::main, Rarity::legendary,
           QStringLiteral("🗡️")),
      item("t", QStringLiteral("Amulette Patiente"), Slot::talisman, Rarity::rare, QStringLiteral("📿"))};
  return p;
}

inline Quest quest(const QString& id, const QDateTime& start, qint64 minutes = 60,
                   const QString& rawTitle = QStringLiteral("Réunion d'équipe")) {
  Quest q;
  q.id = id;
  q.name = QStringLiteral("Le Conseil des Sages");
  q.emoji = QStringLiteral("🏰");
  q.baseXp = 40;
  q.threat = Threat{2, QStringLiteral("Gobelin Bavard"), QStringLiteral("👺")};
  q.timeOfDay = TimeOfDay::jour;
  q.rawTitle = rawTitle;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  q.archetypeId = QStringLiteral("meeting");
  return q;
}

inline ShareCardContext context(RPGMode mode = RPGMode::heroicPapa) {
  // The mode is captured by value because the function outlives this call and its parameter.
  return {[mode] { return mode; }, [] { return now(); }, paris()};
}

}  // namespace ShareCardSamples
