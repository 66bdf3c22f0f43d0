#pragma once
// The connect-a-source card: the zone's name and what feeds it, one row per
// source with its connect button (or the "Connectée" mark), a dismiss
// button and a way to the settings. It performs nothing itself: every
// button calls one of the actions handed in, or `onDismiss`.
//
// The overlay dims the area under it, takes every click there (and does
// nothing with it) and centres the card. It fades in as it comes and out as
// it goes, on the shared animation tick; while it goes, clicks pass through.

#include <QWidget>
#include <functional>

#include "kingdom/onboarding/kingdom_zone_connections.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_actions.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_context.h"

class AnimationTick;
class EasedValue;

class KingdomZoneOnboardingPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 440;

  KingdomZoneOnboardingPanel(KingdomZoneOnboardingContext context, KingdomZoneConnections connections,
                             KingdomZoneOnboardingActions actions, std::function<void()> onDismiss,
                             QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* sourceRow(KingdomZoneOnboardingSource source);

  KingdomZoneOnboardingContext context_;
  KingdomZoneConnections connections_;
  KingdomZoneOnboardingActions actions_;
  std::function<void()> onDismiss_;
};

class KingdomZoneOnboardingOverlay : public QWidget {
  Q_OBJECT

 public:
  KingdomZoneOnboardingOverlay(KingdomZoneOnboardingContext context, KingdomZoneConnections connections,
                               KingdomZoneOnboardingActions actions, std::function<void()> onDismiss,
                               QWidget* parent = nullptr);

  static constexpr int kFadeMs = 180;

  KingdomZoneOnboardingPanel* panel() const { return panel_; }

  // Fades in from nothing over kFadeMs, ease-in-out (without `fade`, stands
  // at once); at once too without a tick or when the desktop asks for no
  // motion.
  void appear(AnimationTick* tick, bool fade = true);
  // Fades out the same way on the tick appear() was given, letting every
  // click through meanwhile, then deletes itself: the caller forgets it now.
  void leave();
  bool isLeaving() const { return leaving_; }
  // 1 at rest.
  qreal opacity() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void fadeTo(qreal target);
  void applyOpacity();

  KingdomZoneOnboardingPanel* panel_;
  AnimationTick* tick_ = nullptr;
  EasedValue* fade_ = nullptr;
  bool leaving_ = false;
};
