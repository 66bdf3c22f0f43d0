#pragma once
// The ease of a page turned by a typed sentence: the page as it was covers
// the new one and fades out over 0.28 s, ease-in-out, on the shared tick.
// Without a tick, or when the desktop asks for no motion, the new page
// shows at once.

#include <QObject>
#include <QLabel>
#include <QPointer>

class AnimationTick;
class EasedValue;
class QGraphicsOpacityEffect;
class QWidget;

class PageTurn : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDurationMs = 280;

  // The page and the tick must outlive the turn.
  PageTurn(QWidget& page, AnimationTick* tick, QObject* parent = nullptr);

  // Covers the page with its picture of now; the page may change under it.
  void turn();
  // The old page over the new one, while the turn runs.
  QLabel* cover() const { return cover_; }

 private:
  void follow();

  QWidget& page_;
  AnimationTick* tick_;
  EasedValue* fade_;
  QPointer<QLabel> cover_;
  QGraphicsOpacityEffect* opacity_ = nullptr;
};
