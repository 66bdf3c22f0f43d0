#pragma once
// The forge's four columns as its views show them: a title, a symbol, a tint
// and the rank that settles a tie of counts. The forge otherwise carries a
// column as its raw value (a "column ID"); a text that is none of the four
// raw values is no column.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QUuid>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/live/kingdom_live_person.h"
#include "rules/core/enum_coding.h"
#include "rules/linear/linear_issue.h"

enum class ForgeTicketColumn { backlog, active, review, done };

template <>
struct EnumTable<ForgeTicketColumn> {
  static constexpr EnumCase<ForgeTicketColumn> cases[] = {{ForgeTicketColumn::backlog, "backlog"},
                                                          {ForgeTicketColumn::active, "active"},
                                                          {ForgeTicketColumn::review, "review"},
                                                          {ForgeTicketColumn::done, "done"}};
};

namespace ForgeTicketColumns {

QString title(ForgeTicketColumn column);  // through the catalogue
QString symbol(ForgeTicketColumn column);
ColorPair tint(ForgeTicketColumn column);
int tieRank(ForgeTicketColumn column);  // active 0, review 1, backlog 2, done 3

// Team names ascending, case-insensitive in the app's language; a stable sort.
QStringList sortedTeamNames(QStringList names);
// The current user first, then by name ascending, case-insensitive in the
// app's language; a stable sort.
QList<KingdomLivePerson> sortedMembers(QList<KingdomLivePerson> people);

}  // namespace ForgeTicketColumns

// The column rule with a memory of the states it has met: a forge of
// thousands of tickets names only a few states, and normalising a state's
// name is the costly part of the rule.
class ForgeColumnLookup {
 public:
  QString columnID(const std::optional<QString>& stateName, const std::optional<QString>& stateType) const;
  QString columnID(const LinearIssue& issue) const { return columnID(issue.stateName, issue.stateType); }

 private:
  mutable QHash<std::pair<QString, QString>, QString> known_;  // by name and type
};

// The board shows one person's tickets (by id, an empty id included) or the
// tickets of everyone shown.
struct ForgeBoardScope {
  static ForgeBoardScope person(QString id) { return {false, std::move(id)}; }
  static ForgeBoardScope team() { return {true, {}}; }

  bool isTeam = false;
  QString personID;  // only for a person

  bool operator==(const ForgeBoardScope&) const = default;
};

struct ForgeBoardSection {
  ForgeTicketColumn column = ForgeTicketColumn::backlog;
  QList<LinearIssue> issues;

  QString id() const { return toString(column); }
  bool operator==(const ForgeBoardSection&) const = default;
};

// The column the forge last saw a ticket in.
struct ForgeTicketColumnMemory {
  QString identifier;
  QString columnID;

  bool operator==(const ForgeTicketColumnMemory&) const = default;
};

// A ticket card flying from one column's stack to another's. Every flight is
// new: two flights of the same change differ by their id.
struct ForgeTicketFlight {
  QUuid id;
  QString ticketID;
  QString identifier;
  QString fromColumnID;
  QString toColumnID;

  static ForgeTicketFlight make(QString ticketID, QString identifier, QString fromColumnID, QString toColumnID);
  // Same ticket, origin and destination.
  bool repeats(const ForgeTicketFlight& other) const;
  bool operator==(const ForgeTicketFlight&) const = default;

  // Seven map points: the origin's stack, exit and lane points, the crossing
  // point, the destination's lane, approach and stack points.
  static QList<QPointF> route(ForgeTicketColumn from, ForgeTicketColumn to);
};
