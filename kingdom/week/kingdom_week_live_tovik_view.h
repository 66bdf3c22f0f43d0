#pragma once
// The player on the living week: the pixel sprite breathing slowly with the
// shared frame tick (still when the desktop's animations are off) and a
// bubble above its head naming the next quest and when it starts. Object
// names: "week-tovik" on the view, "week-next-bubble" on the bubble's area.

#include <QDateTime>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "kingdom/week/kingdom_week_live_model.h"

class AnimationTick;
class HotSpot;

class KingdomWeekLiveTovikView : public QWidget {
  Q_OBJECT

 public:
  // With a tick and `animate`, the sprite breathes while shown: 1.04 × and
  // 2 points up over 2.2 s, and back.
  KingdomWeekLiveTovikView(AnimationTick* tick, bool animate, QWidget* parent = nullptr);

  void setContent(std::optional<QString> spriteAssetName, std::optional<KingdomWeekLiveModel::NextQuest> next,
                  double size, const QDateTime& now, const QTimeZone& zone, const QString& localeName);

  QString headline() const { return headline_; }
  QString subline() const { return subline_; }
  // Where the sprite's centre stands inside the view.
  QPointF spriteCentre() const;
  bool isBreathing() const { return breathStartMs_ >= 0; }
  // How far into a breath the sprite stands, 0 at rest to 1, `elapsedMs`
  // after it started.
  static double breathAt(qint64 elapsedMs);
  // Where the sprite is drawn at that breath, as the pixels show it.
  struct Drawn {
    QPoint topLeft;
    QSize size;
    bool operator==(const Drawn&) const = default;
  };
  Drawn drawnAt(double breath) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QRectF bubbleRect() const { return bubble_; }
  QRectF measureBubble() const;
  QRectF spriteRect(double breath) const;
  void relayout();

  QPointer<AnimationTick> tick_;  // a tick that goes first takes its subscription along
  std::optional<QString> sprite_;
  std::optional<KingdomWeekLiveModel::NextQuest> next_;
  double size_ = 34;
  QString headline_;
  QString subline_;
  qint64 breathStartMs_ = -1;
  double breath_ = 0;  // 0 at rest, 1 at the top of a breath
  QRectF bubble_;
  HotSpot* bubbleSpot_;
};
