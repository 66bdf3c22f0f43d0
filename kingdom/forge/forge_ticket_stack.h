#pragma once
// One column's pile of tickets on the forge map, as the map hands it out:
// the tickets it lists, the number in its header, how tall its list is and
// which chips stand out. Pure: the map view paints what this says.

#include <QList>
#include <QString>
#include <optional>

#include "kingdom/forge/forge_ticket_column.h"

class KingdomTicketForgeModel;

struct ForgeTicketChipFlags {
  bool highlighted = false;
  bool selected = false;
  bool followed = false;

  bool operator==(const ForgeTicketChipFlags&) const = default;
};

struct ForgeTicketStack {
  static constexpr double kChipHeight = 27;
  static constexpr double kSpacing = 5;
  static constexpr int kChipsAtOnce = 5;

  ForgeTicketColumn column = ForgeTicketColumn::backlog;
  QList<LinearIssue> issues;
  qint64 announcementCount = 0;
  std::optional<QString> selectedPersonID;  // whose tickets stand out
  std::optional<QString> selectedTicketID;
  std::optional<QString> followedTicketID;

  // The column's stack as the forge shows it now: the done stack counts the
  // visible deliveries, and a person's tickets stand out only while everyone
  // shown is targeted.
  static ForgeTicketStack of(const KingdomTicketForgeModel& model, ForgeTicketColumn column);
  // Who the board opens on when the header is pressed: everyone shown while
  // they are targeted or nobody is selected, else the selected person.
  static ForgeBoardScope headerScope(const KingdomTicketForgeModel& model);

  qint64 headerCount() const { return issues.size() + announcementCount; }
  // 0 without tickets; five chips show at once and the rest scroll.
  static double listHeight(qsizetype ticketCount);
  static bool showsScrollIndicators(qsizetype ticketCount) { return ticketCount > kChipsAtOnce; }
  // An absent assignee matches an absent selected person: with nobody
  // selected, the unassigned tickets stand out.
  ForgeTicketChipFlags flags(const LinearIssue& issue) const;
};
