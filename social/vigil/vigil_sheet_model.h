#pragma once
// "La Veillée d'armes" as state: which sections the sheet shows for each
// stage of the vigil (or for a demonstration room), the status card with its
// countdown, the pledge editor and its suggestions, the checklist of the
// burning vigil, the loot at stake, the live gold estimate and the resolved
// block with its gold card. Times are read in the clock's zone.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "rules/quest/rpg_mode.h"
#include "services/vigil/vigil_room.h"
#include "services/vigil/vigil_service.h"
#include "services/vigil/vigil_suggestion_group.h"

class VigilSheetModel : public QObject {
  Q_OBJECT

 public:
  enum class Section {
    notEnlisted,
    resolved,
    campfire,
    lootStake,
    liveGold,
    sessionCard,
    status,
    pledgeEditor,
    joinButton,
    error,
  };

  struct Inputs {
    std::optional<VigilRoom> seedRoom;  // a demonstration: shown in place of the live state
    QList<VigilSuggestionGroup> suggestionGroups;
    std::function<void()> onClose;
  };

  struct StatusCard {
    QString title;
    QString detail;
    std::optional<QDateTime> target;  // none: no countdown
    bool operator==(const StatusCard&) const = default;
  };

  struct Checklist {
    QStringList labels;
    QList<bool> ticked;  // one per label
    qint64 done = 0;
    QString badge;          // "⚔️ 1/2"
    bool complete = false;  // amber once every pledge is kept
  };

  // The campfire of a fire level: its picture's scale, opacity and
  // saturation, the caption under it (in ember from level 3) and what it
  // tells the accessibility reader (the level as sent).
  struct Fire {
    qint64 shownLevel = 0;  // 0...4
    qreal scale = 0.55;
    qreal opacity = 0.45;
    qreal saturation = 0.15;
    bool breathes = false;  // when motion is allowed
    QString caption;
    bool ember = false;
    QString accessibility;
    bool operator==(const Fire&) const = default;
  };
  struct Bubble {
    QString emoji;
    QString text;
    bool operator==(const Bubble&) const = default;
  };
  // One of the four places around the fire.
  struct Place {
    bool free = true;
    QString name;
    bool you = false;  // the place named exactly "Toi": bold, primary
    std::optional<QString> spriteName;
    QString flame;             // "vigil_candle_lit", "_flicker" or "_out"
    qreal flameOpacity = 1.0;  // the still opacity; a flickering flame swings when motion is allowed
    bool flickers = false;
    bool dimmed = false;           // a candle "out": the character greyed
    std::optional<QString> badge;  // "⚔️ 2/3"
    bool badgeAmber = false;
    std::optional<Bubble> bubble;
    QString accessibility;
    bool operator==(const Place&) const = default;
  };

  struct GoldRow {
    QString label;
    qint64 value = 0;
    bool operator==(const GoldRow&) const = default;
  };
  struct GoldCard {
    bool held = false;
    QString figure;               // "+90", or "0" when not held
    QList<GoldRow> rows;          // the breakdown, when it accounts for the figure
    std::optional<QString> note;  // the sealed-loot or no-gold line
  };
  struct Resolved {
    bool held = false;
    qint64 fireLevel = 0;
    QString outcome;
    GoldCard gold;
    bool belfry = false;
  };

  static constexpr int kWidth = 460;
  static constexpr int kHeight = 600;

  VigilSheetModel(VigilService& service, const Clock& clock, Inputs inputs, QObject* parent = nullptr);

  // The narrative mode of the members' sprites without an avatar.
  void setMode(RPGMode mode) { mode_ = mode; }
  const Clock& clock() const { return clock_; }
  const VigilService& service() const { return service_; }

  // On each showing: the pledge lines saved for the pledge slot.
  void appear();
  QList<Section> sections() const;
  std::optional<VigilRoom> shownRoom() const;
  bool isBurning() const;
  bool isResolved() const;
  void close() const;
  void join();
  // "Fermer la veillée": the sheet stays, on the idle sections.
  void closeVigil();

  static QString title();
  static QString subtitle();
  std::optional<StatusCard> statusCard() const;
  static QString countdownString(const QDateTime& target, const QDateTime& now);
  static QString localTime(const std::optional<QDateTime>& instant, const QTimeZone& zone);

  // The campfire and its places.
  static QString fireCaption(qint64 level);
  static Fire fire(qint64 level);
  // `now` picks the cry bubbles.
  QList<Place> places(const QDateTime& now) const;
  // One member's place, without its cry: the name, the sprite (the avatar,
  // else the vocation's in `mode`), the flame, the greying and the badge.
  static Place memberPlace(const VigilRoom::Candle& member, RPGMode mode);
  bool cryEnabled() const;
  void cry(const QString& key);

  // The pledge editor.
  bool pledgeEditorVisible() const;
  void setPledge(qsizetype line, const QString& text);
  QList<VigilSuggestionGroup> menuSuggestions(qsizetype excludingLine) const;
  static QList<VigilSuggestionGroup> menuSuggestions(const QStringList& lines,
                                                     const QList<VigilSuggestionGroup>& groups,
                                                     qsizetype excludingLine);

  // The burning vigil.
  QStringList sessionPledgeLabels() const;
  QList<bool> sessionChecks() const;
  qint64 questsDoneNow() const;
  std::optional<Checklist> checklist() const;
  void toggle(qsizetype index);
  static qint64 othersLitNow(const std::optional<VigilRoom>& room);
  qint64 liveEstimate() const;
  static QString liveGoldAccessibility(qint64 estimate);

  static Resolved resolved(const VigilRoom& room);
  static GoldCard resolvedGoldCard(bool held, qint64 gold, qint64 questsDone, qint64 lit);

 signals:
  void changed();

 private:
  VigilService& service_;
  const Clock& clock_;
  Inputs inputs_;
  QList<bool> demoChecks_;
  RPGMode mode_ = RPGMode::heroicPapa;
};
