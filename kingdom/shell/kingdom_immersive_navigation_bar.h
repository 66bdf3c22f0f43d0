#pragma once
// The small floating switcher of the kingdom: folded, one button whose
// symbol names the surface on screen; unfolded, a strip with the calendar, a
// divider, the map and one button per realm of the snapshot, the surface on
// screen highlighted (the calendar never). Choosing any entry folds the strip
// first, then hands the choice on. Only the fold is its own state.
//
// Folding and unfolding follow one spring of the shared tick: the strip
// rises from below its place as it fades in, the folded button grows from
// 0.92 as it fades in, each going the way it came. The face that stands
// takes clicks at once; while they move, pictures of both faces are drawn
// by a layer just beneath the bar, as they may reach past its frame. The
// highlight slides from entry to entry when the surface changes with the
// strip unfolded. Without motion every change lands at once.

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "kingdom/core/kingdom_realm_spot.h"

class AnimationTick;
class EasedValue;
class KingdomPressButton;
class QHBoxLayout;

class KingdomImmersiveNavigationBar : public QWidget {
  Q_OBJECT

 public:
  struct Entry {
    enum class Kind { calendar, divider, map, realm } kind = Kind::calendar;
    KingdomRealmID realm = KingdomRealmID::family;  // for a realm
    QString title;
    QString symbol;
    QString identifier;
    bool selected = false;
    bool operator==(const Entry&) const = default;
  };

  // The strip's entries, left to right.
  static QList<Entry> entries(const QList<KingdomRealmSpot>& spots, KingdomRealmID selectedRealm, bool isMapSelected);
  static QString collapsedSymbol(const QList<KingdomRealmSpot>& spots, KingdomRealmID selectedRealm,
                                 bool isMapSelected);

  // Where the strip's face stands at `presence` (0 folded, 1 unfolded)
  // when it stands at `frame` unfolded: lowered by its own height on the
  // way out.
  static QRectF stripFrame(const QRectF& frame, double presence);
  // The folded button's scale about its centre at `presence`.
  static double foldedScale(double presence);

  // Without a tick every change lands at once.
  KingdomImmersiveNavigationBar(AnimationTick* tick, std::function<void()> onOpenCalendar,
                                std::function<void()> onOpenMap, std::function<void(KingdomRealmID)> onOpenRealm,
                                QWidget* parent = nullptr);
  // The motion layer, which lives on the parent, goes with the bar.
  ~KingdomImmersiveNavigationBar() override;

  void setSelection(const QList<KingdomRealmSpot>& spots, KingdomRealmID selectedRealm, bool isMapSelected);
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // The button of an entry by its identifier ("kingdom-nav-map"...), or the
  // folded one ("kingdom-nav-collapsed").
  KingdomPressButton* button(const QString& identifier) const;

  // How far unfolded the bar is drawn: 0 folded, 1 unfolded (the spring
  // may overshoot on the way).
  double presence() const;
  // Where the highlight is drawn, in the bar's frame; empty with no entry
  // highlighted or the strip folded.
  QRectF highlightFrame() const;
  // The layer that draws the faces while they move; hidden when still.
  QWidget* motionLayer() const { return motion_; }
  // The unfolded strip's shadow, drawn just beneath the bar (the bar's own
  // effect belongs to whoever fades it): shown while the strip stands.
  QWidget* shadowLayer() const { return shadow_; }

  QSize sizeHint() const override;
  // Its height folded or unfolded, whichever is taller.
  static int tallestHeight();

 signals:
  void sizeChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  std::function<void()> select(std::function<void()> action);
  // A picture of the face that stands now, and where it stands in the parent.
  void keepFacePicture();
  void followFold();
  void paintMotion(QPainter& painter) const;
  QRectF selectedEntryFrame() const;

  std::function<void()> onOpenCalendar_;
  std::function<void()> onOpenMap_;
  std::function<void(KingdomRealmID)> onOpenRealm_;
  QList<KingdomRealmSpot> spots_;
  KingdomRealmID selectedRealm_ = KingdomRealmID::family;
  bool isMapSelected_ = true;
  bool expanded_ = false;
  QHBoxLayout* row_;
  QList<QWidget*> items_;
  EasedValue* fold_;       // 0 folded, 1 unfolded
  EasedValue* highlight_;  // 0 at highlightFrom_, 1 on the selected entry
  QRectF highlightFrom_;
  QPointer<QWidget> motion_;
  QPointer<QWidget> shadow_;
  // Places the shadow under the strip when it stands, hides it otherwise.
  void followShadow();
  // While the faces move the real ones draw nothing, yet take clicks.
  bool veiled_ = false;
  QPixmap stripPicture_;
  QRect stripAt_;
  QPixmap foldedPicture_;
  QRect foldedAt_;
};
