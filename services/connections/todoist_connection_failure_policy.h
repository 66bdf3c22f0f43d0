#pragma once
// How the Todoist store words a read of the tasks that the backend refused.

#include <QString>

namespace TodoistConnectionFailurePolicy {

// 401 "todoist_not_connected" (exactly): "Todoist non connecté"; any other
// 401: the connection stays remembered and the user may reconnect; any other
// status: "Todoist : <message> (<status>)".
QString refreshMessage(int status, const QString& backendMessage);

}  // namespace TodoistConnectionFailurePolicy
