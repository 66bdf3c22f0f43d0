/*
 * Shows a finished expedition whose look is computed once, at construction; afterwards only the
 * character moves. The texts and the button are child widgets on a panel, while the backdrop, the
 * character and the shade are painted by the view itself.
 */
#include "social/expeditions/expedition_result_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/kit_buttons.h"
#include "app/ui/theme.h"
#include "social/expeditions/expedition_artwork.h"
#include "social/expeditions/expedition_chrome.h"

// The scene takes its picture from the look, so look_ has to be initialised before scene_.
ExpeditionResultView::ExpeditionResultView(Setup setup, AnimationTick& tick, const Clock& clock,
                                           QWidget* parent)
    : QWidget(parent),
      look_(ExpeditionResultLook::of(setup.expedition)),
      scene_(ExpeditionArtwork::image(look_.backdrop)) {
  // Qt no longer clears the background before painting, so paintEvent() must cover the whole area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without an asset name there is no character at all, hence the null checks in the two events
  // below.
  if (setup.spriteAssetName) {
    sprite_ = new ExpeditionReturnSprite(tick, clock, WalkSheetFrames::shared(), this);
    sprite_->start(setup.spriteAssetName, look_.walkStart, !look_.victory, kSpriteSize, setup.reduceMotion);
    connect(sprite_, &ExpeditionPosedSprite::needsRepaint, this, qOverload<const QRect&>(&QWidget::update));
  }

  using namespace ExpeditionChrome;
  PanelBox* box = panel(0.32, 38, this);
  QVBoxLayout* column = box->column();
  auto* outcome = themedLabel(look_.outcome, Theme::display(54), look_.outcomeColor, box);
  outcome->setObjectName(QStringLiteral("outcome"));
  column->addWidget(outcome);
  column->addWidget(label(look_.targetTitle, Theme::display(23), Qt::white, box));
  column->addWidget(label(look_.epilogue, Theme::body(15), QColor(255, 255, 255, 219), box));
  if (look_.xpPill && look_.goldPill) {
    auto* pills = new QHBoxLayout;
    pills->setSpacing(12);
    pills->addStretch(1);
    pills->addWidget(pill(*look_.xpPill, Theme::primaryBright, box));
    pills->addWidget(pill(*look_.goldPill, Theme::amber, box));
    pills->addStretch(1);
    column->addLayout(pills);
  } else if (look_.noReward) {
    column->addWidget(label(*look_.noReward, Theme::body(13, true), QColor(255, 255, 255, 166), box));
  }
  PanelButton* back = KitButtons::filled(look_.button, look_.buttonTint, box);
  back->setObjectName(QStringLiteral("return"));
  column->addWidget(back, 0, Qt::AlignHCenter);
  // The callback moves into the lambda, which leaves the one in setup unusable. Calling an empty
  // std::function throws, so it is tested first.
  connect(back, &QAbstractButton::clicked, this, [onReturn = std::move(setup.onReturn)] {
    if (onReturn) onReturn();
  });

  centre(this, box);
}

// Qt also sends a resize event before the first show, so the sprite knows its viewport by the
// first paint.
void ExpeditionResultView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (sprite_) sprite_->setViewport(size());
}

// The order matters: the shade comes last to darken both the road and the character, and the
// panel, being a child, is drawn above it.
void ExpeditionResultView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  scene_.paintBackdrop(p, rect());
  if (sprite_) sprite_->paint(p);
  ExpeditionScene::paintShade(p, rect(), ExpeditionResultLook::shadeTop(Theme::appearanceOf(this)),
                              ExpeditionResultLook::kShadeBottom);
}
