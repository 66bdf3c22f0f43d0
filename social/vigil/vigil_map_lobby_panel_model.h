#pragma once
// "Veillée d'armes" on the arena map, as state: where the vigil of the
// service stands and how long until the next moment that matters, the loot
// it pays or paid, who sits around the fire (the first four members, the
// user's armed candle while waiting for the lobby, the invited bot), the
// pledged tasks to tick and the war cries while it burns, the three actions
// (invite the bot, prepare the pledges, join the next vigil) and the pledge
// editor's lines. Reads the service's room only (never a demonstration
// room) and acts through the service, except for the bot, which is the
// host's flag alone: nothing is sent.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"
#include "services/vigil/vigil_room.h"
#include "services/vigil/vigil_suggestion_group.h"

class VigilService;

class VigilMapLobbyPanelModel : public QObject {
  Q_OBJECT

 public:
  struct Inputs {
    QList<VigilSuggestionGroup> suggestionGroups;
    // The user's character record, read at each use.
    std::function<std::optional<TovikSyncPayload>()> record;
    // The host's bot flag.
    std::function<bool()> botJoined;
    std::function<void(bool)> setBotJoined;
    RPGMode mode = RPGMode::heroicPapa;
    // The header's way to the vigil's own sheet; none hides the button.
    std::function<void()> onOpenVigil;
  };

  enum class LootCard { stake, resolution, final };

  struct Button {
    QString title;
    QString symbol;
    bool enabled = true;
    ColorPair tint;
    bool operator==(const Button&) const = default;
  };

  struct Participant {
    enum class Kind { member, armed, bot };
    Kind kind = Kind::member;
    std::optional<QString> sprite;
    QString fallback;
    qreal spriteSize = 28;
    QString name;
    bool bold = false;
    QString word;  // "veille", "arrive", "bougie armée"; the bot's second line
    ColorPair wordColor;
    bool operator==(const Participant&) const = default;
  };
  struct Participants {
    QList<Participant> rows;
    bool waiting = false;   // "Le cercle attend les premiers héros."
    bool sentinel = false;  // "🤖 Sentinelle du feu · veille activement"
  };

  struct CheckRow {
    qsizetype index = 0;  // the line's own, blank lines included
    QString text;
    bool ticked = false;
    bool operator==(const CheckRow&) const = default;
  };

  struct CryButton {
    QString key;
    QString emoji;
    QString tooltip;
    bool enabled = false;
    qreal opacity = 0.4;
  };

  static constexpr int kWidth = 372;
  static constexpr int kHeight = 540;
  static constexpr qint64 kStakeCap = 115;

  VigilMapLobbyPanelModel(VigilService& service, Inputs inputs, QObject* parent = nullptr);

  VigilService& service() const { return service_; }
  const Inputs& inputs() const { return inputs_; }

  // Each showing: the lines stored for the pledge slot replace the buffer.
  void appear();

  std::optional<VigilRoom> displayedRoom() const;
  bool sessionFinished() const;
  bool isBurning() const;
  std::optional<VigilRoom::Candle> armedMember() const;

  QString statusTitle(const QDateTime& now) const;
  // A countdown, never a time of day: "dans 18 min 10 s" to the start, "encore
  // 12 min" while the fire burns.
  QString timerLabel(const QDateTime& now) const;
  // "1 h 30 min", "18 min 10 s", "45 s": the seconds given (none below 0).
  static QString durationText(qint64 seconds);

  // The loot.
  LootCard lootCard() const;
  qint64 stake() const;
  static qint64 stake(const std::optional<VigilRoom>& room, const QList<bool>& checks);
  static QString stakeText(qint64 gold);
  static QString capText();
  static QString finalText(qint64 gold);
  std::optional<qint64> finalReward() const;

  // The actions.
  QString joinTitle() const;
  Button botButton() const;
  Button pledgeButton() const;
  Button joinButton() const;
  void inviteBot();
  void join();

  // The blocks.
  Participants participants() const;
  static Participants participants(const std::optional<VigilRoom>& room,
                                   const std::optional<VigilRoom::Candle>& armed, bool bot);
  QList<CheckRow> checklist() const;
  static QList<CheckRow> checklist(const QStringList& lines, const QList<bool>& checks);
  void toggleDone(qsizetype index);
  QList<CryButton> cryButtons() const;
  void cry(const QString& key);

  // The pledge editor.
  const QList<VigilSuggestionGroup>& suggestionGroups() const { return inputs_.suggestionGroups; }
  QStringList pledgeLines() const;
  static QString placeholder(qsizetype line);
  // Typing: the buffer only.
  void typePledge(qsizetype line, const QString& text);
  // A suggestion replaces the line and stores the lines at once.
  void pickSuggestion(qsizetype line, const QString& title);
  void savePledges();

 signals:
  void changed();

 private:
  VigilService& service_;
  Inputs inputs_;
};
