#include "calendar/sidebar/guild_section_model.h"

#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace GuildSection {

QString subtitle(const std::optional<GuildService::Board::Season>& season, const QString& language) {
  if (!season) return Loc::string("Salle de guilde", "Salle de guilde");
  const QString name = season->boss.name(language);
  if (season->boss.hpLeft == 0)
    return Format::format(Loc::string("%@ %@ — vaincu 🎉", "%@ %@ — vaincu 🎉"), {season->boss.emoji, name});
  // Plain text: numbers and names only.
  return season->boss.emoji + u' ' + name + QStringLiteral(" — ") + QString::number(season->percent()) +
         QStringLiteral(" %");
}

QString tooltip(bool isMember) {
  return isMember ? Loc::string("Ouvrir la salle de guilde (boss de la semaine, classement, trophées)",
                                "Ouvrir la salle de guilde (boss de la semaine, classement, trophées)")
                  : Loc::string("Rejoindre la guilde de ton entreprise avec ton adresse pro",
                                "Rejoindre la guilde de ton entreprise avec ton adresse pro");
}

}  // namespace GuildSection
