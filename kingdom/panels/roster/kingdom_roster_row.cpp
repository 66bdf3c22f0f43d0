/*
 * Turns a person's kind, guild profile, teams, address and reputation points into the texts,
 * colours and fill a roster row shows. The functions keep no state between calls. reputationBar()
 * does the most: it asks Reputation where the points stand, then uses tierName() and tierColor()
 * to dress the answer.
 */
#include "kingdom/panels/roster/kingdom_roster_row.h"

#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"

namespace KingdomRosterRow {

RolePill rolePill(Inhabitant::Kind kind) {
  switch (kind) {
    case Inhabitant::Kind::current:
      return {localized("moi"), Theme::onAccentText, Theme::amber, 1};
    case Inhabitant::Kind::colleague:
      return {localized("Collègue"), Theme::primary, Theme::primary, 0.16};
    case Inhabitant::Kind::family:
      return {localized("Famille"), Theme::textDim, Theme::textDim, 0.14};
    case Inhabitant::Kind::external:
      // External shares the final return with any value outside the enum, so the function always
      // returns a pill. Without a default label, compilers can warn when a new kind is left out.
      break;
  }
  return {localized("Externe"), Theme::textFaint, Theme::textFaint, 0.14};
}

QString subline(const QString& displayName, const std::optional<GuildMemberProfile>& member,
                const QStringList& teamNames, const std::optional<QString>& primaryEmail) {
  // Must come before the name comparison: an ambiguous "Jean" under the display name "Jean" would
  // otherwise fall through to the teams.
  if (member && member->isPseudonymAmbiguous) return displayName;
  if (member && member->tovikName.compare(displayName, Qt::CaseInsensitive) != 0) return displayName;
  if (!teamNames.isEmpty()) return teamNames.join(QStringLiteral(" · "));
  if (primaryEmail) return *primaryEmail;
  return QStringLiteral(" ");
}

GuildStrip guildStrip(const GuildMemberProfile& member) {
  GuildStrip strip{localized("Membre de guilde"), std::nullopt};
  if (member.level) strip.levelText = Format::format(localized("Niv. %lld"), {*member.level});
  return strip;
}

ReputationBar reputationBar(const LienTally& links) { return reputationBar(Reputation::points(links)); }

ReputationBar reputationBar(qint64 points) {
  const Reputation::Progress progress = Reputation::progressForPoints(points);
  ReputationBar bar;
  bar.tierName = tierName(progress.current.nameKey);
  bar.tierColor = tierColor(progress.current.index);
  // The last tier has no span. The figures below read *progress.span only when this is false.
  bar.topTier = !progress.span.has_value();
  bar.figures = bar.topTier ? localized("Palier maximal")
                            : Format::format(localized("%lld / %lld"), {progress.into, *progress.span});
  // Only the drawn share is raised: at 25 points the fraction is 0 and the fill 0.02, while the
  // figures still say "0 / 50".
  bar.fill = std::max(progress.fraction, 0.02);
  bar.accessibleLabel = localized("Réputation");
  bar.accessibleValue = bar.tierName + QStringLiteral(", ") + Format::format(localized("%lld pts"), {points});
  return bar;
}

ColorPair tierColor(qint64 index) {
  switch (index) {
    case 0:
      return Theme::textFaint;
    case 1:
      return Theme::textDim;
    case 2:
      return Theme::primary;
    case 3:
      return Theme::primaryBright;
    case 4:
      return Theme::amber;
    case 5:
      return {0xD2691E, 0xF0913A};
    // Negative indexes land here too, not only those past 5.
    default:
      return Theme::ember;
  }
}

QString tierName(const QString& nameKey) {
  // The table keeps the French source texts and translates at each call, so a change of language
  // needs no rebuild.
  static const QList<QPair<QString, const char*>> names = {
      {QStringLiteral("reputation.tier.stranger"), "Inconnu"},
      {QStringLiteral("reputation.tier.acquaintance"), "Connaissance"},
      {QStringLiteral("reputation.tier.comrade"), "Camarade"},
      {QStringLiteral("reputation.tier.ally"), "Allié"},
      {QStringLiteral("reputation.tier.companion"), "Compagnon"},
      {QStringLiteral("reputation.tier.faithful"), "Fidèle"},
      {QStringLiteral("reputation.tier.sworn"), "Juré"},
  };
  for (const auto& [key, french] : names) {
    if (key == nameKey) return localized(french);
  }
  return localized("Inconnu");
}

}  // namespace KingdomRosterRow
