/*
 * Gives a column its title, symbol, tint and tie rank, sorts teams and people for the forge's
 * menus, and plots the path of a flying ticket card. Each switch names the four columns and leaves
 * a fallback after it for a value outside the enum. Only the lookup keeps state: it asks the
 * column rule once per pair of state name and type, then answers from its table.
 */
#include "kingdom/forge/forge_ticket_column.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "app/ui/theme.h"
#include "rules/core/loc.h"
#include "rules/linear/forge_columns.h"

namespace ForgeTicketColumns {
namespace {

// Built anew for each sort, so a change of language takes effect at the next one.
QCollator appCollator() {
  QCollator collator{QLocale(Loc::currentLanguage())};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

}  // namespace

QString title(ForgeTicketColumn column) {
  switch (column) {
    case ForgeTicketColumn::backlog:
      return Loc::text("Backlog");
    case ForgeTicketColumn::active:
      return Loc::text("En cours");
    case ForgeTicketColumn::review:
      return Loc::text("Review");
    case ForgeTicketColumn::done:
      return Loc::text("Livré");
  }
  return {};
}

QString symbol(ForgeTicketColumn column) {
  switch (column) {
    case ForgeTicketColumn::backlog:
      return QStringLiteral("scroll.fill");
    case ForgeTicketColumn::active:
      return QStringLiteral("hammer.fill");
    case ForgeTicketColumn::review:
      return QStringLiteral("checklist");
    case ForgeTicketColumn::done:
      return QStringLiteral("flag.checkered");
  }
  return {};
}

ColorPair tint(ForgeTicketColumn column) {
  switch (column) {
    case ForgeTicketColumn::backlog:
      return Theme::amber;
    case ForgeTicketColumn::active:
      return Theme::ember;
    case ForgeTicketColumn::review:
      return {0x34C759, 0x30D158};  // the desktop's usual green, light and dark
    case ForgeTicketColumn::done:
      return Theme::primaryBright;
  }
  // A value outside the enum gets the backlog's tint, and tieRank puts it level with done, the
  // last.
  return Theme::amber;
}

int tieRank(ForgeTicketColumn column) {
  switch (column) {
    case ForgeTicketColumn::active:
      return 0;
    case ForgeTicketColumn::review:
      return 1;
    case ForgeTicketColumn::backlog:
      return 2;
    case ForgeTicketColumn::done:
      return 3;
  }
  return 3;
}

QStringList sortedTeamNames(QStringList names) {
  const QCollator collator = appCollator();
  std::stable_sort(names.begin(), names.end(),
                   [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  return names;
}

QList<KingdomLivePerson> sortedMembers(QList<KingdomLivePerson> people) {
  const QCollator collator = appCollator();
  std::stable_sort(people.begin(), people.end(), [&](const KingdomLivePerson& a, const KingdomLivePerson& b) {
    // When the flags differ, the answer is a's own flag: true for (user, other), false for (other,
    // user). The comparison thus stays the strict order that the sort needs.
    if (a.isCurrentUser != b.isCurrentUser) return a.isCurrentUser;
    return collator.compare(a.name, b.name) < 0;
  });
  return people;
}

}  // namespace ForgeTicketColumns

ForgeTicketFlight ForgeTicketFlight::make(QString ticketID, QString identifier, QString fromColumnID,
                                          QString toColumnID) {
  // The fresh id makes == fail between two flights of the same change; repeats() is the test that
  // ignores it.
  return {QUuid::createUuid(), std::move(ticketID), std::move(identifier), std::move(fromColumnID),
          std::move(toColumnID)};
}

bool ForgeTicketFlight::repeats(const ForgeTicketFlight& other) const {
  return ticketID == other.ticketID && fromColumnID == other.fromColumnID && toColumnID == other.toColumnID;
}

QList<QPointF> ForgeTicketFlight::route(ForgeTicketColumn from, ForgeTicketColumn to) {
  struct Waypoints {
    QPointF stack, exit, lane, approach;
  };
  const auto of = [](ForgeTicketColumn column) -> Waypoints {
    switch (column) {
      case ForgeTicketColumn::backlog:
        return {{401, 659}, {518, 630}, {652, 602}, {468, 659}};
      case ForgeTicketColumn::active:
        return {{635, 358}, {719, 442}, {786, 499}, {652, 423}};
      case ForgeTicketColumn::review:
        return {{1070, 329}, {1037, 414}, {970, 489}, {1053, 367}};
      case ForgeTicketColumn::done:
        return {{1304, 555}, {1254, 593}, {1137, 574}, {1321, 565}};
    }
    return {};
  };
  // The origin's approach and the destination's exit go unused. A flight within one column is
  // still seven points: out to the crossing at (869, 546) and back.
  const Waypoints a = of(from);
  const Waypoints b = of(to);
  return {a.stack, a.exit, a.lane, QPointF(869, 546), b.lane, b.approach, b.stack};
}

QString ForgeColumnLookup::columnID(const std::optional<QString>& stateName,
                                    const std::optional<QString>& stateType) const {
  // The rule reads an absent name or type as an empty one.
  const std::pair<QString, QString> key{stateName.value_or(QString()), stateType.value_or(QString())};
  // Name and type keep their places in the key, so (started, Review) and (Review, started) are
  // separate entries. An entry stays as long as the lookup does.
  const auto found = known_.constFind(key);
  if (found != known_.constEnd()) return *found;
  const QString column = ForgeColumns::ticketColumnID(stateName, stateType);
  // A const call may write here, so one lookup must not be used from two threads at once.
  known_.insert(key, column);
  return column;
}
