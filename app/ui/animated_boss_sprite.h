#pragma once
// A boss drawn as its looping pixel-art idle: the frames "<name>_idle_0" to
// "<name>_idle_7", read once per process and name. Every sprite steps on the
// same 120 ms boundaries of the shared tick's clock, each counting from 0
// when it was made, and asks for a repaint only when its frame changes. With
// motion reduced, or a single frame, it stands still and follows no tick;
// without frames it is the still picture of the name, else the emoji.

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class AnimationTick;
class QPainter;

class AnimatedBossSprite : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kFrameMs = 120;
  static constexpr int kMaxFrames = 8;

  // `tick` may be null (a still sprite); `repaint` is called when the frame
  // shown changes.
  AnimatedBossSprite(QString assetName, QString fallbackEmoji, AnimationTick* tick,
                     std::function<void()> repaint, QObject* parent = nullptr);

  const QString& assetName() const { return assetName_; }
  // Another boss: its frames, and a counter from 0 again. The same name
  // changes nothing.
  void setAsset(const QString& assetName, const QString& fallbackEmoji);

  // A sprite its view does not draw (a hall without a guild, a card folded
  // away) follows no tick and asks for no repaint; shown again, its loop
  // starts afresh.
  void setShown(bool shown);
  bool isShown() const { return shown_; }

  int frameCount() const { return int(frames_.size()); }
  // The index of the frame shown (0 when still).
  int shownFrame() const;
  bool isAnimating() const { return animating_; }

  // The frame stretched to `rect` without smoothing, else the still picture
  // or the emoji.
  void paint(QPainter& painter, const QRectF& rect) const;

  // The decodable frames of a name in index order, possibly none: the
  // lookup stops at the first missing index and skips an undecodable file.
  static QList<QImage> frames(const QString& assetName);

  // Where a picture name's file is; by default the app's sprites. Replacing
  // it forgets every cached frame (tests hand in fixture folders).
  using Lookup = std::function<std::optional<QString>(const QString& name)>;
  static void setLookupForTesting(Lookup lookup);

 private:
  void start();
  void onFrame(qint64 nowMs);

  QString assetName_;
  QString fallbackEmoji_;
  AnimationTick* tick_;
  std::function<void()> repaint_;
  QList<QImage> frames_;
  bool animating_ = false;
  bool shown_ = true;
  qint64 firstStep_ = 0;
  qint64 counter_ = 0;
};
