#pragma once
// The integration pipeline on the maker's backend: GET
// api/integrations/pipeline (25 s) with "force=1", "providers=a,b" and
// "workspaceId" each only when it has a value, no query at all otherwise;
// and the actions the backend describes on its items (25 s).
//
// An action is sent only when it is safe: an href that is a whole address
// must be https (http only to a loopback host), a path is taken on the
// backend's own host, and the method must be an HTTP token; anything else
// fails with missingActionEndpoint and sends nothing. The method goes out as
// written ("post" stays lower case), the key only to the backend's own
// origin, and no redirect is followed.

#include <QUrl>

#include "services/backend/backend_channel.h"
#include "services/pipeline/integration_pipeline_client.h"

class KelvaraIntegrationPipelineClient : public IntegrationPipelineClient {
 public:
  explicit KelvaraIntegrationPipelineClient(BackendChannel& channel) : channel_(channel) {}

  // The answer, decoded on arrival; a bare day is read in the user's zone.
  QCoro::Task<IntegrationPipelineResponse> pipeline(bool force, QStringList providers,
                                                    std::optional<QString> workspaceID) override;
  // Checks the action before the account is read.
  QCoro::Task<> perform(IntegrationPipelineAction action) override;
  bool isConfigured() const override { return channel_.isConfigured(); }

  // Where an action's href points: a whole address as it is (https, or http
  // to loopback; any other scheme gives nothing), else a path taken from the
  // root's host with the root's own path replaced ("api/a//" and "/api/a"
  // give <root's origin>/api/a, "" gives <root's origin>/).
  static std::optional<QUrl> actionURL(const QString& href, const QUrl& root);
  // A method the request line can carry: one HTTP token.
  static bool isMethodToken(const QString& method);

 private:
  BackendChannel& channel_;
};
