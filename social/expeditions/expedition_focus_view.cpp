/*
 * Shows a running expedition and keeps its clock, laps and walking character up to date. Two
 * sources drive it: a one-second scheduler task recomputes the look from the current time and the
 * expedition's start, and the sprite asks for its own repaints between those ticks. Because each
 * look is computed afresh and not counted down, a late or missed tick leaves no lasting error. The
 * scene is painted by this widget, while the panel on top is made of child widgets. The clock and
 * scheduler are held by reference and must outlive the view.
 */
#include "social/expeditions/expedition_focus_view.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>

#include "app/ui/kit_buttons.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "social/expeditions/expedition_artwork.h"
#include "social/expeditions/expedition_chrome.h"
#include "social/expeditions/expedition_progress_bar.h"

// look_ can read the expedition from setup_ because setup_ is declared first; the parameter has
// been moved from by then.
ExpeditionFocusView::ExpeditionFocusView(Setup setup, AnimationTick& tick, const Clock& clock,
                                         Scheduler& scheduler, QWidget* parent)
    : QWidget(parent),
      setup_(std::move(setup)),
      clock_(clock),
      scheduler_(scheduler),
      look_(ExpeditionFocusLook::at(setup_.expedition, Instant::fromDateTime(clock.now()))),
      scene_(ExpeditionArtwork::image(QString::fromLatin1(ExpeditionArtwork::kBattleground))) {
  // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (setup_.spriteAssetName) {
    sprite_ = new ExpeditionVigilSprite(tick, clock, WalkSheetFrames::shared(), this);
    // The sprite gets the same start and length as the laps in the panel, the length in seconds:
    // 25 minutes become 1500.
    sprite_->start(setup_.spriteAssetName, setup_.expedition.startedAt,
                   double(setup_.expedition.durationMinutes) * 60, kSpriteSize, setup_.reduceMotion);
    // Only the rectangle the sprite reports is repainted, not the whole scene.
    connect(sprite_, &ExpeditionPosedSprite::needsRepaint, this, qOverload<const QRect&>(&QWidget::update));
  }

  using namespace ExpeditionChrome;
  PanelBox* box = panel(0.28, 34, this);
  QVBoxLayout* column = box->column();
  QFont heading = Theme::body(12, true);
  heading.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  column->addWidget(themedLabel(localized("EXPÉDITION EN COURS"), heading, Theme::primaryBright, box));
  QLabel* title = label(look_.targetTitle, Theme::display(25), Qt::white, box, 2);
  title->setContentsMargins(20, 0, 20, 0);
  title->setObjectName(QStringLiteral("title"));
  column->addWidget(title);
  clockLabel_ = label(look_.clock, Theme::num(64), Qt::white, box);
  clockLabel_->setObjectName(QStringLiteral("clock"));
  clockLabel_->setAccessibleName(localized("Temps restant"));
  column->addWidget(clockLabel_);
  progress_ = new ExpeditionProgressBar(box);
  progress_->setCompletedLaps(look_.completedLaps);
  column->addWidget(progress_, 0, Qt::AlignHCenter);
  column->addWidget(label(localized("Active Ne pas déranger et garde le cap."), Theme::body(13),
                          QColor(255, 255, 255, 204), box));
  PanelButton* retreat = KitButtons::filled(localized("Se replier"), Theme::ember, box);
  retreat->setObjectName(QStringLiteral("retreat"));
  column->addWidget(retreat, 0, Qt::AlignHCenter);
  connect(retreat, &QAbstractButton::clicked, this, [this] {
    if (setup_.onRetreat) setup_.onRetreat();
  });
  centre(this, box);
}

void ExpeditionFocusView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A view that is hidden and shown again keeps its running task; a second one would tick twice a
  // second.
  if (clockTask_ != 0) return;
  // The clock starts when the view is first shown, reading the time then;
  // its first tick comes a second later.
  showLook(ExpeditionFocusLook::at(setup_.expedition, Instant::fromDateTime(clock_.now())));
  clockTask_ = scheduler_.every(std::chrono::seconds(1), this, [this] { onClockTick(); });
}

ExpeditionFocusView::~ExpeditionFocusView() {
  // The task's callback captures this, so it must not outlast the view.
  if (clockTask_ != 0) scheduler_.cancel(clockTask_);
}

void ExpeditionFocusView::showLook(const ExpeditionFocusLook& look) {
  // The title label is not refreshed here: it keeps the target title it was built with.
  look_ = look;
  clockLabel_->setText(look_.clock);
  progress_->setCompletedLaps(look_.completedLaps);
}

void ExpeditionFocusView::onClockTick() {
  const QDateTime now = clock_.now();
  showLook(ExpeditionFocusLook::at(setup_.expedition, Instant::fromDateTime(now)));
  // Called last, once the panel already shows the new time, so the host acts on a view that is up
  // to date.
  if (setup_.onTick) setup_.onTick(now);
}

void ExpeditionFocusView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (sprite_) sprite_->setViewport(size());
}

void ExpeditionFocusView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The order matters: the shade goes over the sprite as well as the backdrop, and the child panel
  // is drawn after both, undimmed.
  scene_.paintBackdrop(p, rect());
  if (sprite_) sprite_->paint(p);
  ExpeditionScene::paintShade(p, rect(), ExpeditionFocusLook::shadeTop(Theme::appearanceOf(this)),
                              ExpeditionFocusLook::kShadeBottom);
}
