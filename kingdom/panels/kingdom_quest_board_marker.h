#pragma once
// The contract board on the kingdom map: a notice-board sprite topped by "!"
// while an offer is new ("?" once all are seen) and by the counter of the
// day's world quests, both bobbing while motion is allowed. A click opens the
// board's panel in a popover.
//
// The bob moves the glyph and the counter by whole device pixels: a frame is
// asked of the shared tick only when one of them reaches its next pixel
// (about eight a second), and each part is a picture drawn once and moved.
//
// The marker runs the seen rule itself: opening the board while an offer is
// new reports every current offer as seen (`onSeen`, once, in order) and
// turns the glyph to "?" at once, before the snapshot knows it; an accepted
// offer counts as seen too, and the popover closes. The map places the
// marker by its centre and hands in the inputs; the host persists what
// `onSeen` and `onAccept` report.

#include <QAbstractButton>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/map/kingdom_still_layer.h"
#include "kingdom/panels/kingdom_quest_board_panel_model.h"
#include "rules/kingdom/quest_offers.h"
#include "rules/kingdom/world_quest_board.h"

class AnimationTick;
class KingdomGiverAliasStore;
class KingdomQuestBoardPanel;
class OverlayHost;

// The seen rule and the popover flag, apart from any drawing.
class KingdomQuestBoardMarkerState {
 public:
  QList<QuestOffers::Offer> shownOffers(const QList<QuestOffers::Offer>& offers) const;
  bool hasNew(const QList<QuestOffers::Offer>& offers) const;
  bool showBoard() const { return showBoard_; }
  // The identifiers to report as seen: every offer's, in order, when the
  // board opens while one is new; none otherwise.
  QStringList setShowBoard(bool show, const QList<QuestOffers::Offer>& offers);
  // The offer counts as seen and the board closes.
  void accept(const QuestOffers::Offer& offer);

 private:
  bool showBoard_ = false;
  QSet<QString> locallySeen_;
};

class KingdomQuestBoardMarker : public QAbstractButton {
  Q_OBJECT

 public:
  struct Inputs {
    QList<QuestOffers::Offer> offers;
    std::function<void(const QuestOffers::Offer&)> onAccept;
    std::function<void(const QStringList&)> onSeen;
    QList<KingdomMapActor> linkableActors;  // the map's actors but the user
    QString placeholderAsset = QStringLiteral("archetype_administratif");
    std::optional<WorldQuests::DailyBoard> worldQuestsBoard;
    // What the board does not list: the empty board says where it is.
    KingdomQuestBoardElsewhere elsewhere;
  };

  // The bob's swing, 0 (rest) to 1 (top), eased in and out over 1.5 s each way.
  static double bobPhase(qint64 elapsedMs);
  // Vertical offsets of the glyph and the counter for a phase, when shown.
  static double glyphOffset(double phase) { return 1 - 7 * phase; }
  static double indicatorOffset(double phase, bool allCompleted) { return allCompleted ? 1 : 1 - 5 * phase; }
  // The offsets as drawn: on the device's pixels at `ratio`.
  struct Offsets {
    double glyph = 1;
    double indicator = 1;
    bool operator==(const Offsets&) const = default;
  };
  static Offsets shownOffsets(double phase, bool allCompleted, qreal ratio);

  KingdomQuestBoardMarker(Inputs inputs, KingdomGiverAliasStore& giverAliases, OverlayHost* host,
                          AnimationTick* tick, QWidget* parent = nullptr);

  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  const KingdomQuestBoardMarkerState& state() const { return state_; }
  // The open panel, while the popover shows.
  KingdomQuestBoardPanel* panel() const;
  // Closes the popover as a click outside it would.
  void closeBoard();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void toggle();
  void setShowBoard(bool show);
  void updateBob();

  Inputs inputs_;
  KingdomGiverAliasStore& giverAliases_;
  QPointer<OverlayHost> host_;
  QPointer<AnimationTick> tick_;
  KingdomQuestBoardMarkerState state_;
  QPointer<KingdomQuestBoardPanel> panel_;
  bool bobs() const;

  qint64 bobStartMs_ = -1;
  Offsets shown_;
  KingdomStillLayer sprite_;
  KingdomStillLayer glyph_;
  KingdomStillLayer indicator_;
};
