#pragma once
// The player's company guild as the sidebar sees it. In this form only the
// membership is known: the player is a member while the desktop's secret
// store holds a guild key ("guild.apiKey"), read from a worker when the
// service starts and whenever asked again. The guild's name and emblem and
// the week's boss are not fetched yet: they stay absent, and the season's
// refresh does nothing.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "services/secrets/secret_calls.h"

class GuildService : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kApiKeyAccount = "guild.apiKey";

  struct Board {
    struct Boss {
      QString key;
      QString emoji;
      QString nameFR;
      QString nameEN;
      qint64 hp = 0;
      qint64 hpLeft = 0;
      bool operator==(const Boss&) const = default;
    };
    // The week's guild boss and the damage dealt to it.
    struct Season {
      QString week;
      Boss boss;
      qint64 dealt = 0;
      qint64 yourDealt = 0;
      qint64 daysLeft = 0;
      bool operator==(const Season&) const = default;
    };
  };

  // The keychain outlives the service; `run` as SecretCalls takes it.
  explicit GuildService(Keychain& keychain, SecretCalls::Run run = SecretCalls::Run::onWorker,
                        QObject* parent = nullptr);

  // A key is stored (an empty text is no key). False until the first read.
  bool isMember() const { return isMember_; }
  const std::optional<QString>& guildName() const { return guildName_; }
  const std::optional<QString>& guildEmblem() const { return guildEmblem_; }
  const std::optional<Board::Season>& currentSeason() const { return currentSeason_; }

  // Reads the membership again from the secret store.
  QCoro::Task<> refreshMembership();
  // Fetches the week's board when it is stale; nothing in this form.
  QCoro::Task<> refreshSeasonIfStale();

 signals:
  // The membership, the guild or its season changed.
  void changed();

 private:
  bool isMember_ = false;
  std::optional<QString> guildName_;
  std::optional<QString> guildEmblem_;
  std::optional<Board::Season> currentSeason_;
  // Last: destroyed first, it waits for the calls under way.
  SecretCalls secrets_;
};
