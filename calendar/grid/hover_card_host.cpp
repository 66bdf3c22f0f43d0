#include "calendar/grid/hover_card_host.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include "app/ui/color_hex.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "calendar/grid/hover_quest_card.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/grid/week_calendar_view.h"
#include "data/quest_store.h"

namespace {

// Room around the card for its shadow.
constexpr int kShadow = 22;

// The card with its shadow (black at 28 %, 14 points soft, 8 points down),
// fading in and out; the mouse goes through it.
class CardFrame : public QWidget {
 public:
  CardFrame(QWidget* window, HoverQuestCard* card) : QWidget(window), card_(card) {
    setObjectName(QStringLiteral("hover-card-frame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    card->setParent(this);
    card->move(kShadow, kShadow);
    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(0);
    setGraphicsEffect(opacity_);
  }

  HoverQuestCard* card() const { return card_; }

  void fade(double to, int ms, bool thenDelete) {
    auto* anim = new QPropertyAnimation(opacity_, "opacity", this);
    anim->setDuration(ms);
    anim->setEndValue(to);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    if (thenDelete) connect(anim, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(card_->geometry()).translated(0, 8);
    // A soft shadow: widening outlines, each fainter, adding up to 28 %.
    constexpr int steps = 7;
    for (int i = steps; i >= 1; --i) {
      const double spread = 14.0 * i / steps;
      QPainterPath path;
      path.addRoundedRect(card.adjusted(-spread, -spread, spread, spread), spread, spread);
      p.fillPath(path, QColor(0, 0, 0, int(255 * 0.28 / steps)));
    }
  }

 private:
  HoverQuestCard* card_;
  QGraphicsOpacityEffect* opacity_;
};

}  // namespace

HoverCardHost::HoverCardHost(WeekCalendarState& state, QuestStore& store, WeekCalendarView* view,
                             QObject* parent)
    : QObject(parent), state_(state), store_(store), view_(view), viewObject_(view) {
  wait_.setSingleShot(true);
  wait_.setInterval(HoverCard::delayMs);
  connect(&wait_, &QTimer::timeout, this, &HoverCardHost::finishWait);
  connect(view, &WeekCalendarView::questHovered, this, &HoverCardHost::hovered);
  // The grid hidden (another page, another screen) hears no leave.
  view->installEventFilter(this);
}

HoverCardHost::~HoverCardHost() { delete frame_.data(); }

void HoverCardHost::finishWait() {
  wait_.stop();
  if (const auto info = schedule_.elapsed()) show(*info);
}

bool HoverCardHost::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched == viewObject_) hovered(std::nullopt, {});
  return QObject::eventFilter(watched, event);
}

void HoverCardHost::hovered(const std::optional<Quest>& quest, const QPointF& windowPoint) {
  if (!quest) {
    wait_.stop();
    if (schedule_.clear()) hide();
    return;
  }
  switch (schedule_.hover(*quest, windowPoint)) {
    case HoverCard::Schedule::Step::follow:
      wait_.stop();
      state_.setHover(schedule_.shown());
      place();
      break;
    case HoverCard::Schedule::Step::keep:
      break;
    case HoverCard::Schedule::Step::wait:
      wait_.start();
      break;
  }
}

void HoverCardHost::show(const HoverInfo& info) {
  if (!view_) return;
  // Nothing over a sheet, a question or the floating card: the card waits
  // for the pointer to come back to a block once they are gone.
  OverlayHost* overlays = view_->window()->findChild<OverlayHost*>();
  if (overlays && overlays != overlays_) {
    overlays_ = overlays;
    connect(overlays, &OverlayHost::coveringChanged, this, [this](bool covering) {
      if (covering) hovered(std::nullopt, {});
    });
  }
  if (overlays && overlays->isCovering()) {
    schedule_.clear();
    return;
  }
  state_.setHover(info);
  // A card for another quest goes at once: the new one fades in over it.
  if (frame_) frame_->deleteLater();
  const std::optional<DayEvent> raw = store_.dayEvent(info.quest);
  const QColor accent =
      colorFromHexString(raw.value_or(DayEvent()).calendarColorHex.toOptional())
          .value_or(Theme::rarityColor(info.quest.rarity).resolve(Theme::appearanceOf(view_)));
  // Under the overlays, whatever opens later.
  QWidget* layer = overlays ? overlays->parentWidget() : view_->window();
  auto* frame = new CardFrame(layer, new HoverQuestCard(info.quest, accent, store_.clock().timeZone(), raw));
  frame_ = frame;
  place();
  frame->show();
  if (overlays)
    frame->stackUnder(overlays);
  else
    frame->raise();
  frame->fade(1, HoverCard::fadeInMs, false);
}

void HoverCardHost::place() {
  auto* frame = static_cast<CardFrame*>(frame_.data());
  const auto& shown = schedule_.shown();
  if (!frame || !shown) return;
  HoverQuestCard* card = frame->card();
  const int height = card->idealHeight();
  card->setFixedHeight(height);
  // The point is in the window's coordinates; the card's layer may lie
  // under the window's menu bar.
  QWidget* layer = frame->parentWidget();
  const QPointF point = layer->isWindow() ? shown->point : layer->mapFrom(layer->window(), shown->point);
  const QRectF f = HoverCard::frame(point, layer->size(), height);
  const QRect at(f.topLeft().toPoint(), QSize(int(HoverCard::width), height));
  frame->setGeometry(at.adjusted(-kShadow, -kShadow, kShadow, kShadow));
}

void HoverCardHost::hide() {
  state_.setHover(std::nullopt);
  if (!frame_) return;
  auto* frame = static_cast<CardFrame*>(frame_.data());
  frame_ = nullptr;
  frame->fade(0, HoverCard::fadeOutMs, true);
}
