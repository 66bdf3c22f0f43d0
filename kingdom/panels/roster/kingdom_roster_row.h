#pragma once
// One person of the roster as the row draws them: the avatar, the name and
// its role pill, the subline, the guild strip of a colleague found on the
// board, and the bar of the reputation tier. Fixed texts are looked up in
// the current language; names, team names and addresses are shown as they
// are.

#include <QString>
#include <QStringList>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/kingdom/inhabitant.h"
#include "rules/kingdom/reputation.h"
#include "services/guild/guild_member_profile.h"

namespace KingdomRosterRow {

struct RolePill {
  QString text;
  ColorPair textColor;
  ColorPair fill;
  double fillOpacity = 1;
  bool operator==(const RolePill&) const = default;
};

struct GuildStrip {
  QString memberText;              // "Membre de guilde"
  std::optional<QString> levelText;  // "Niv. 12"
  bool operator==(const GuildStrip&) const = default;
};

struct ReputationBar {
  QString tierName;
  ColorPair tierColor;
  bool topTier = false;  // the crown and "Palier maximal" instead of the figures
  QString figures;       // "into / span", or "Palier maximal" at the top
  double fill = 0;       // share of the bar, floored at 0.02
  QString accessibleLabel;
  QString accessibleValue;  // "<tier>, <points> pts"
  bool operator==(const ReputationBar&) const = default;
};

struct Row {
  QString id;
  QString accessibilityID;  // "roster-row-<id>"
  QString avatarAsset;
  QString name;
  RolePill role;
  QString subline;
  bool sublineEmphasised = false;  // bold amber: an ambiguous pseudonym
  std::optional<GuildStrip> guild;
  ReputationBar reputation;
  bool operator==(const Row&) const = default;
};

RolePill rolePill(Inhabitant::Kind kind);
// The display name under an ambiguous or differently named colleague, else
// the teams joined by " · ", else the address, else one space (the line
// keeps its height).
QString subline(const QString& displayName, const std::optional<GuildMemberProfile>& member,
                const QStringList& teamNames, const std::optional<QString>& primaryEmail);
GuildStrip guildStrip(const GuildMemberProfile& member);
ReputationBar reputationBar(const LienTally& links);
ReputationBar reputationBar(qint64 points);
// By tier index; the faithful tier's own orange, the sworn one's ember for
// every index past the table.
ColorPair tierColor(qint64 index);
// The shown name of a tier's name key; "Inconnu" for an unknown key.
QString tierName(const QString& nameKey);

}  // namespace KingdomRosterRow
