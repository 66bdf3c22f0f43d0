#pragma once
// The eighteen deeds, their texts in every narrative mode and their unlock
// rules. Texts are looked up in the current language at every call; the
// tables themselves hold the French texts and never change.
//
// A mode without its own texts for a deed shows the family mode's
// (heroicPapa) texts under the family mode's keys: the world-boss deed
// "fleautueur" reads the same in every mode.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "rules/progression/deed.h"
#include "rules/progression/deed_context.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/tovik.h"

namespace Achievements {

struct DeedDisplay {
  QString title;
  QString emoji;
  QString desc;

  bool operator==(const DeedDisplay&) const = default;
};

struct DeedDef {
  Deed deed;  // family-mode French texts
  std::function<bool(const DeedContext&)> unlocked;
};

// "fleautueur": granted by the world-boss reward only.
QString worldBossDeedID();

// The table, in the order every list of deeds follows.
const QList<DeedDef>& deeds();
// The French texts of the family mode, by deed id (18 entries).
const QHash<QString, DeedDisplay>& heroicPapaLore();
// The French texts of the five other modes, by mode then deed id (17 each).
const QHash<RPGMode, QHash<QString, DeedDisplay>>& deedLore();
// Which deed names the character when it holds several (topDeedTitle).
const QStringList& titlePriority();

// Every deed with its texts in the mode.
QList<Deed> allDeeds(RPGMode mode = RPGMode::heroicPapa);
// Absent for an id that is not in the table.
std::optional<Deed> deed(const QString& id, RPGMode mode);
// An unknown id gets the fallback: "Haut fait", "🏅", no description.
DeedDisplay deedDisplay(const QString& id, RPGMode mode);
// "<title> <emoji>" of a worn title; absent for an id that is not in the table.
std::optional<QString> titleLabel(const QString& deedId, RPGMode mode);

// The deeds whose rule holds, in table order, with the family-mode texts.
QList<Deed> evaluateDeeds(const DeedContext& context);
// worldBossVictories is always 0: the character keeps no such count.
DeedContext deedContext(const Tovik& tovik);
// Never holds the world-boss deed (see deedContext).
QList<Deed> unlockedDeeds(const Tovik& tovik, RPGMode mode);
// "<title> <emoji>" of the first deed of the priority list present in the
// given list, else of the list's first deed; absent for an empty list. The
// texts the deeds carry are used as they are.
std::optional<QString> topDeedTitle(const QList<Deed>& deeds);

}  // namespace Achievements
