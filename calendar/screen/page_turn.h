#pragma once
// The ease of a page turned by a typed sentence or by the scope word's menu:
// the page as it was covers the new one and fades out, ease-in-out, on the
// shared tick. Without a tick, or when the desktop asks for no motion, the
// new page shows at once.

#include <QLabel>
#include <QObject>
#include <QPointer>

class AnimationTick;
class EasedValue;
class QGraphicsOpacityEffect;
class QWidget;

class PageTurn : public QObject {
  Q_OBJECT

 public:
  // The page and the tick must outlive the turn.
  PageTurn(QWidget& page, AnimationTick* tick, QObject* parent = nullptr);

  // Covers the page with its picture of now, which fades out over
  // `durationMs`; the page may change under it.
  void turn(int durationMs);
  // The old page over the new one, while the turn runs.
  QLabel* cover() const { return cover_; }

 private:
  void follow();

  QWidget& page_;
  AnimationTick* tick_;
  EasedValue* fade_ = nullptr;
  int fadeMs_ = 0;
  QPointer<QLabel> cover_;
  QGraphicsOpacityEffect* opacity_ = nullptr;
};
