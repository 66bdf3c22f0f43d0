#include "rules/calendar/parsed_recurrence.h"

QString ParsedRecurrence::humanLabelFR() const {
  const bool every = interval < 2;
  const QString n = QString::number(interval);
  switch (frequency) {
    case Frequency::daily:
      return every ? QStringLiteral("Tous les jours")
                   : QStringLiteral("Tous les ") + n + QStringLiteral(" jours");
    case Frequency::weekly:
      return every ? QStringLiteral("Toutes les semaines")
                   : QStringLiteral("Toutes les ") + n + QStringLiteral(" semaines");
    case Frequency::monthly:
      return every ? QStringLiteral("Tous les mois")
                   : QStringLiteral("Tous les ") + n + QStringLiteral(" mois");
    case Frequency::yearly:
      return every ? QStringLiteral("Tous les ans")
                   : QStringLiteral("Tous les ") + n + QStringLiteral(" ans");
  }
  return {};
}
