#include "services/connections/todoist_connection_failure_policy.h"

namespace TodoistConnectionFailurePolicy {

QString refreshMessage(int status, const QString& backendMessage) {
  if (status == 401 && backendMessage == QLatin1String("todoist_not_connected"))
    return QStringLiteral("Todoist non connecté");
  if (status == 401)
    return QStringLiteral(
        "Todoist a refusé l'accès. La connexion reste mémorisée; reconnecte Todoist si le problème "
        "persiste.");
  return QStringLiteral("Todoist : ") + backendMessage + QStringLiteral(" (") + QString::number(status) +
         u')';
}

}  // namespace TodoistConnectionFailurePolicy
