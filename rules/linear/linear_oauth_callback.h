#pragma once
// The two addresses the browser brings the user back to after linking
// Linear, as the desktop hands them to the app:
//   kelvara://linear/backend/callback?connected=1&workspaceId=...  (the backend's flow)
//   kelvara://linear/oauth/callback?code=...&state=...             (the local flow)
// Scheme, host and path are compared exactly, as the URL parser gives them.
// Where an item is named, the first item of that name counts; an item
// written without "=" has no value, "name=" an empty one.

#include <QString>
#include <QUrl>
#include <optional>

namespace LinearOAuthCallback {

enum class Kind { other, backend, local };

Kind kind(const QUrl& url);

struct BackendReturn {
  bool connected = false;  // "connected" is exactly "1"
  std::optional<QString> workspaceID;
  // When not connected: the "error" value, or "OAuth refusé" without one.
  // Any program can open the address, so its text is taken only from a
  // return whose "state" is the one the flow's page carried.
  QString refusal;
};
// `pendingState`: the "state" of the authorization page the flow opened, if
// it had one.
BackendReturn readBackend(const QUrl& url, const std::optional<QString>& pendingState);
// The "state" item of an authorization page; none when it is empty.
std::optional<QString> stateOf(const QUrl& page);

// Nothing of it is shown before its state matched the pending one.
struct LocalReturn {
  bool hasItems = false;
  std::optional<QString> error;  // an "error" item with a value
  std::optional<QString> code;
  std::optional<QString> state;
};
LocalReturn readLocal(const QUrl& url);

}  // namespace LinearOAuthCallback
