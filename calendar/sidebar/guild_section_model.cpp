#include "calendar/sidebar/guild_section_model.h"

#include <algorithm>
#include <cmath>

#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace GuildSection {

QString bossName(const GuildService::Board::Boss& boss, const QString& language) {
  return language.startsWith(QLatin1String("fr")) ? boss.nameFR : boss.nameEN;
}

qint64 percent(const GuildService::Board::Season& season) {
  if (season.boss.hp < 1) return 0;
  return qint64(std::round(std::min(double(season.dealt) / double(season.boss.hp), 1.0) * 100));
}

QString subtitle(const std::optional<GuildService::Board::Season>& season, const QString& language) {
  if (!season) return Loc::string("Salle de guilde", "Salle de guilde");
  const QString name = bossName(season->boss, language);
  if (season->boss.hpLeft == 0)
    return Format::format(Loc::string("%@ %@ — vaincu 🎉", "%@ %@ — vaincu 🎉"), {season->boss.emoji, name});
  // Plain text: numbers and names only.
  return season->boss.emoji + u' ' + name + QStringLiteral(" — ") + QString::number(percent(*season)) +
         QStringLiteral(" %");
}

QString tooltip(bool isMember) {
  return isMember ? Loc::string("Ouvrir la salle de guilde (boss de la semaine, classement, trophées)",
                                "Ouvrir la salle de guilde (boss de la semaine, classement, trophées)")
                  : Loc::string("Rejoindre la guilde de ton entreprise avec ton adresse pro",
                                "Rejoindre la guilde de ton entreprise avec ton adresse pro");
}

}  // namespace GuildSection
