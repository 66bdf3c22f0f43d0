#pragma once
// The Scourge's sheet as state: which column it shows (the enlisting card
// for a player outside the fight, a waiting card until the first board, else
// the fight), the header, the boss's vitals, today's damage, the banner's
// roster (foldable to the player's own line) and the chronicle, and the
// enlisting form. The board is the presenter's seed when given (no fetch
// then), else the service's latest.
//
// Figures from the board are shown as received, but every difference and
// sum saturates: no value the backend sends makes the sheet fail.

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "rules/quest/rpg_mode.h"
#include "services/worldboss/world_boss_board.h"

class WorldBossService;

class WorldBossSheetModel : public QObject {
  Q_OBJECT

 public:
  enum class Layout { enlisting, loading, fight };

  struct Inputs {
    std::optional<WorldBossBoard> seedBoard;
    // Handed in by the presenters; nothing on the sheet calls it yet.
    std::function<void()> onJoinVigil;
    std::function<void()> onClose;
    QString language = QStringLiteral("fr");  // "fr" or "en", as in effect
    RPGMode mode = RPGMode::heroicPapa;       // for the roster's avatars
    // The vigil line of the fight opens the vigil's sheet; none hides it.
    std::function<void()> onOpenVigil;
  };

  struct HitPoints {
    QString title;        // "Points de vie du monde", or "Fléau terrassé"
    QString figure;       // "3200/5000"
    double fraction = 0;  // of the bar, 0...1
    bool slain = false;   // amber once slain, ember before
    QString heroes;       // "%lld héros au front"
  };
  struct Rage {
    QString figure;       // "50 %"
    bool hot = false;     // 75 and more: in ember
    int litSegments = 0;  // of 25, 50, 75, 100
    QString accessibility;
  };
  struct Row {
    qint64 rank = 0;
    WorldBossBoard::RosterMember member;
    std::optional<QString> assetName;     // none: the emoji shows
    std::optional<QString> vocationLine;  // "Funambule"
    QString damage;                       // "340 dégâts"
    QString accessibility;                // "2. Lune, 340 dégâts"
  };

  static constexpr int kWidth = 460;
  static constexpr int kHeight = 600;

  WorldBossSheetModel(WorldBossService& service, Inputs inputs, QObject* parent = nullptr);

  Layout layout() const;
  std::optional<WorldBossBoard> displayedBoard() const;
  // The service's line when the key is kept for this run only.
  std::optional<QString> storeStatus() const;

  // The header.
  QString title() const;
  static QString subtitle();
  QString spriteName() const;
  QString fallbackEmoji() const;
  void close() const;

  // The fight.
  static HitPoints hitPoints(const WorldBossBoard::Boss& boss);
  static Rage rage(const WorldBossBoard::Boss& boss);
  static QString rageNote();
  qint64 myDealtToday() const;
  QString myDamageText() const;

  // The banner: the roster by damage, highest first, ties in server order.
  QList<WorldBossBoard::RosterMember> roster() const;
  QString bannerTitle() const;
  bool bannerHeaderEnabled() const { return !roster().isEmpty(); }
  bool rosterExpanded() const { return rosterExpanded_; }
  void toggleRoster();
  QString rosterToggleLabel() const;
  // Unfolded: every member; folded: the player's own line, if any.
  QList<Row> visibleRows() const;
  static QString emptyRosterText();
  QStringList chronicle() const;

  // Enlisting.
  const QString& pseudo() const { return pseudo_; }
  void setPseudo(const QString& pseudo);
  bool enlisting() const { return enlisting_; }
  const std::optional<QString>& errorMessage() const { return errorMessage_; }
  // Two characters once blanks and tabs are off the ends (line breaks count),
  // and a backend to enlist on.
  bool canEnlist() const;
  // Without a backend the card stays shut and says why; absent otherwise.
  std::optional<QString> noBackendLine() const;
  // Nothing while an attempt is under way or the pseudo is too short; the
  // last error goes at once.
  QCoro::Task<> enlist();
  // What an enlisting card says of a failed enlistment: the failure's own
  // text, but a server that is not configured says so as every control
  // needing one does.
  static QString enlistFailure(const std::exception& failure);

  // The fight's vigil line.
  bool showsVigilLine() const { return layout() == Layout::fight && bool(inputs_.onOpenVigil); }
  static QString vigilLineTitle();
  static QString vigilLineAction();
  void openVigil() const;

  // When the sheet comes on screen: the pseudo from the character's name,
  // then, without a seed board, a fetch when the board is stale.
  QCoro::Task<> appear();

 signals:
  void changed();

 private:
  Row row(qint64 rank, const WorldBossBoard::RosterMember& member) const;

  WorldBossService& service_;
  Inputs inputs_;
  QString pseudo_;
  bool enlisting_ = false;
  std::optional<QString> errorMessage_;
  bool rosterExpanded_ = true;
};
