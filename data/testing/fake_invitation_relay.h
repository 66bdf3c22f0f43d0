#pragma once
// The invitation relay in memory: settings a test sets, the invitations
// "sent" (or refused with a scripted text), and answers per uid, counted.

#include <QHash>
#include <QList>

#include "data/invitation_relay.h"

class FakeInvitationRelay final : public InvitationRelay {
 public:
  InviteSender::Settings configured{QUrl(QStringLiteral("https://relay.example.org/api/send-invite")),
                                    QStringLiteral("moi@example.org"), std::nullopt,
                                    QStringLiteral("relay.example.org")};
  std::optional<QString> failure;  // every send fails with it
  QList<InviteSender::SendPayload> sent;
  QHash<QString, RSVPRecord> answers;  // by uid; none: the read fails
  QStringList fetches;                 // uids asked, in order

  InviteSender::Settings settings() const override { return configured; }
  QCoro::Task<std::optional<QString>> send(InviteSender::SendPayload payload, QUrl) override {
    sent.append(payload);
    co_return failure;
  }
  QCoro::Task<std::optional<RSVPRecord>> fetchAnswers(QString uid, QString) override {
    fetches.append(uid);
    if (!answers.contains(uid)) co_return std::nullopt;
    co_return answers.value(uid);
  }
};
