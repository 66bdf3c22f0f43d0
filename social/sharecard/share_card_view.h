#pragma once
// The legend card: one widget of 360 × 640 points painting the character and
// one exploit, top to bottom: the header (product, mode, level pill), the
// stage (vocation, sprite, streak and gold chips), the identity (name, title,
// motto), the XP bar, the exploit banner, the three loot tiles and the
// footer. It holds no state of its own and no controls: each drawing reads
// the narrative mode, today's date and the appearance afresh.
//
// The same painting serves the sheet's scaled preview and the shared image
// (render: the card at device pixel ratio 3, 1080 × 1920 pixels). The white
// outline runs 2 to 6 points outside the card, so it shows around the
// preview and never in the image.

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "app/ui/color_pair.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"
#include "social/sharecard/share_card_model.h"
#include "social/sharecard/share_exploit.h"

// What the card reads besides its record and exploit, at each drawing.
struct ShareCardContext {
  std::function<RPGMode()> mode;
  std::function<QDateTime()> now;
  QTimeZone zone;
};

class ShareCardView : public QWidget {
  Q_OBJECT

 public:
  // Where the parts landed in the last drawing, in the card's points.
  struct Geometry {
    QRectF levelPill;
    QRectF spriteBox;
    QRectF streakChip;  // empty without a streak
    QRectF goldChip;
    QRectF name;
    qreal nameSize = 0;  // the name's font size once shrunk to fit
    QRectF titleChip;
    QRectF tagline;  // empty without a motto
    int taglineLines = 0;
    QRectF xpBar;
    QRectF xpFill;
    QRectF banner;
    int titleLines = 0;
    QList<QRectF> tags;
    QList<QRectF> lootTiles;
    QRectF footer;
  };

  ShareCardView(TovikSyncPayload payload, ShareExploit exploit, ShareCardContext context,
                QWidget* parent = nullptr);

  void setExploit(ShareExploit exploit);
  const ShareExploit& exploit() const { return exploit_; }
  // What the card shows at this moment.
  ShareCardModel model() const;

  // Paints the card into (0, 0, 360, 640) of the painter, in the colours of
  // `appearance`, with the white outline around it when asked.
  Geometry paintCard(QPainter& painter, Appearance appearance, bool withOutline) const;
  // The card alone at `scale` pixels per point (1080 × 1920 at 3); a null
  // image when it could not be made.
  QImage render(Appearance appearance, qreal scale = 3) const;
  // The layout of a drawing now, in the light appearance.
  Geometry cardGeometry() const;

  QSize sizeHint() const override { return {ShareCardModel::kWidth, ShareCardModel::kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TovikSyncPayload payload_;
  ShareExploit exploit_;
  ShareCardContext context_;
};
