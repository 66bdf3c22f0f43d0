#pragma once
// One person of the forge as drawn: their walking sprite in a square frame
// (larger when selected), an amber ring when selected or a thin ember one on
// the user's own marker, never both, and the count of their tickets on an
// ember badge over the frame's top-right corner, shown at 0 too. Their words
// float in a speech bubble above them, kept as long as the words are the
// same. The marker decides nothing about walking: it draws the way it is
// told to face and whether the cycle plays.

#include <QPointF>
#include <QRectF>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/live/kingdom_live_person.h"

class DirectionalPixelSprite;
class QPainter;
class QPixmap;
class QWidget;

struct ForgePersonMarker {
  enum class Ring { none, user, selected };
  static constexpr double kFrameRate = 10;
  static constexpr double kSpeechLift = 96;
  static inline const QString kStandIn = QStringLiteral("🧙");

  KingdomLivePerson person;
  bool selected = false;

  double spriteSize() const { return selected ? 38 : 33; }
  double frameSize() const { return selected ? 44 : 38; }
  Ring ring() const;
  QString badgeText() const;
  QString toolTip() const;         // "Zoé · 3 tickets"
  QString accessibleName() const;  // "Zoé, 3 tickets"
  // The bubble's identity: the speech's id, else its words; none without words.
  std::optional<QString> speechKey() const;
  ColorPair speechTint() const;

  // Where the frame and the badge lie for a marker centred on `centre`.
  QRectF frame(QPointF centre) const;
  QRectF badge(QPointF centre) const;
  // The frame and the badge take the presses.
  bool hits(QPointF centre, QPointF point) const;

  // The name's capsule under the frame.
  QRectF nameRect(QPointF centre) const;
  // All that is drawn, the sprite aside.
  QRectF bounds(QPointF centre) const;

  // The marker in three layers, centred on `centre`: the shadow under the
  // sprite; the sprite's frame, else `standIn` (the emoji face, drawn once by
  // the caller); the ring, the badge and the name over it. The first and
  // last change only with the person, not as they walk.
  void paintUnder(QPainter& painter, QPointF centre, const QWidget* look) const;
  void paintSprite(QPainter& painter, QPointF centre, DirectionalPixelSprite& sprite, const QPixmap& standIn) const;
  void paintOver(QPainter& painter, QPointF centre, const QWidget* look) const;
};
