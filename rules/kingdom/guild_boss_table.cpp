#include "rules/kingdom/guild_boss.h"

namespace GuildBoss {

const QList<Form>& forms() {
  static const QList<Form> table{
      {QStringLiteral("golem_procrastination"), QStringLiteral("\U0001F5FF")},
      {QStringLiteral("hydre_reunions"), QStringLiteral("\U0001F409")},
      {QStringLiteral("leviathan_backlog"), QStringLiteral("\U0001F40B")},
      {QStringLiteral("kraken_boite_mail"), QStringLiteral("\U0001F419")},
      {QStringLiteral("spectre_vendredi"), QStringLiteral("\U0001F47B")},
      {QStringLiteral("basilic_notifications"), QStringLiteral("\U0001F40D")},
      {QStringLiteral("chimere_deadlines"), QStringLiteral("\U0001F982")},
      {QStringLiteral("moloch_imprevus"), QStringLiteral("\U0001F479")},
  };
  return table;
}

}  // namespace GuildBoss
