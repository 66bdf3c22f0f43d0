#pragma once
// The forge burst on the block of a quest just created from the week screen:
// a halo in the calendar's colour swells out of the block and fades (0.5 s,
// ease-out), and, once the screen shows it a second later, a label naming
// the forging ("⚔️ Quête forgée") rises from the block's top, grows and fades
// (1.6 s, ease-out). The burst keeps its own progress: the time of its
// start and of its label's, in the milliseconds of the animation tick, so
// any frame can be painted from a given time.

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

class ForgeBurst {
 public:
  static constexpr qint64 haloMs = 500;
  static constexpr qint64 labelDelayMs = 1000;
  static constexpr qint64 labelMs = 1600;

  // The halo at 0.98 of the block and half opaque, growing to 1.22 while it
  // fades out.
  struct Halo {
    double scale = 0.98;
    double opacity = 0.5;
  };
  // The label at 70 % of its size, opaque, 2 points up, growing to full size
  // while it climbs to 32 points up and fades out.
  struct Rise {
    double scale = 0.7;
    double opacity = 1;
    double offsetY = -2;
  };

  // `seq` is the screen's count of bursts: a new one restarts the burst.
  ForgeBurst(QString questID, int seq, QString label, qint64 startedMs);

  const QString& questID() const { return questID_; }
  int seq() const { return seq_; }
  const QString& label() const { return label_; }

  // The label appears now (nothing when it already has).
  void showLabel(qint64 nowMs);
  bool labelShown() const { return labelMs_.has_value(); }

  Halo halo(qint64 nowMs) const;
  // None until the label shows.
  std::optional<Rise> rise(qint64 nowMs) const;
  // Whether something still moves at that time: the halo, or the label once
  // it shows.
  bool animating(qint64 nowMs) const;

  // Paints the frame at `nowMs` over `block`: the halo and the label's text
  // and outline in `accent`, the label on a `capsule`.
  void paint(QPainter& p, const QRectF& block, qint64 nowMs, const QColor& accent,
             const QColor& capsule) const;
  // What any frame may paint around `block`, for repainting it.
  QRectF bounds(const QRectF& block) const;

  // The ease-out timing curve of the effects, at progress t in [0, 1].
  static double easeOut(double t);

 private:
  QString questID_;
  int seq_;
  QString label_;
  qint64 startedMs_;
  std::optional<qint64> labelMs_;
};
