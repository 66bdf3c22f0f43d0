#include "services/connections/todoist_connection_failure_policy.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace TodoistConnectionFailurePolicy {

QString refreshMessage(int status, const QString& backendMessage) {
  if (status == 401 && backendMessage == QLatin1String("todoist_not_connected"))
    return Loc::text("Todoist non connecté");
  if (status == 401)
    return Loc::text(
        "Todoist a refusé l'accès. La connexion reste mémorisée; reconnecte Todoist si le problème "
        "persiste.");
  return Format::format(Loc::text("Todoist : %@ (%lld)"), {backendMessage, qint64(status)});
}

}  // namespace TodoistConnectionFailurePolicy
