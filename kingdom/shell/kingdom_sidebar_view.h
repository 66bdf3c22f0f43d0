#pragma once
// The column at the leading edge of the kingdom: the day, the player's card,
// the two totals and one row per realm with its count; a narrow column of
// icon tiles while a surface is open. A row selects its realm, then opens
// it. It keeps no state of its own beyond the inputs last given.

#include <QDate>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_realm_spot.h"
#include "kingdom/shell/kingdom_sidebar_model.h"

class AnimationTick;
class EasedValue;
class KingdomMetricPill;

class KingdomSidebarView : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    QList<KingdomRealmSpot> spots;
    QList<KingdomRealmID> demoRealms;  // realms holding the demo day's quests
    qint64 personalTotal = 0;
    qint64 outsideTotal = 0;
    std::optional<TovikSyncPayload> tovik;
    // The day on view, in the user's zone.
    QDate day;
    KingdomRealmID selectedRealm = KingdomRealmID::family;
    bool isCompact = false;
    double titlebarInset = 0;
    bool reservesWindowControls = false;
    // The band at the top the home's own buttons take over the expanded
    // column (the compact one is narrower than where they start).
    double controlsBand = 0;
    RPGMode mode = RPGMode::comic;
  };

  KingdomSidebarView(AnimationTick* tick, std::function<void(KingdomRealmID)> onSelect,
                     std::function<void(KingdomRealmID)> onOpen, QWidget* parent = nullptr);

  void setInputs(const Inputs& inputs);
  // Shows or hides the column: it moves in from the leading edge and fades
  // in (ease-in-out 0.18 s), and back out; at once without motion.
  void setShown(bool shown, bool animated = true);
  bool isShown() const { return shown_; }
  const Inputs& inputs() const { return inputs_; }

  // The width the layout asks for (the column eases to it).
  int targetWidth() const;
  // Where each realm's row or tile is drawn, in the sidebar's coordinates.
  QList<QRectF> rowRects() const;
  // The day line as shown.
  QString dayText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void relayout();
  // The width the content is laid out at, and how far it sits left of its
  // place while the column moves in or out.
  double layoutWidth() const;
  double slide() const;
  double cardHeight() const;
  void paintExpanded(QPainter& painter);
  void paintCompact(QPainter& painter);

  std::function<void(KingdomRealmID)> onSelect_;
  std::function<void(KingdomRealmID)> onOpen_;
  Inputs inputs_;
  EasedValue* width_;
  KingdomMetricPill* personal_;
  KingdomMetricPill* outside_;
  QList<QRectF> rows_;
  bool shown_ = true;
  bool sliding_ = false;
  double dividerY_ = 0;
};
