/*
 * Builds the forge panel and keeps it in step with its model. A left column stacks the field,
 * preview, suggestions, badge and failure text; a pane to its right holds the mini month and the
 * day timeline. Input goes one way: edits, picks and clicks call the model, its changed() signal
 * runs refresh(), and refresh() reads the whole state back into the widgets. The widgets therefore
 * decide nothing themselves, and a new piece of state needs its line in refresh().
 */
#include "calendar/forge/forge_hud_view.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/mini_month_view.h"
#include "app/ui/spring_easing.h"
#include "app/ui/theme.h"
#include "calendar/controls/location_suggestions_view.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/controls/quick_add_preview.h"
#include "calendar/forge/forge_day_timeline.h"
#include "calendar/forge/forge_hud_model.h"
#include "calendar/forge/forge_reveal.h"
#include "data/quest_store.h"

namespace {

// The raised card the field sits on, with its own shadow.
class FieldCard : public QWidget {
 public:
  explicit FieldCard(QWidget* parent) : QWidget(parent) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 8);
    // The widget takes ownership of the effect and holds one at a time, so setting another on this
    // card would delete the shadow.
    setGraphicsEffect(shadow);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The 2-wide pen lies half on each side of the path, so an inset of 1 keeps the border whole.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    shape.addRoundedRect(r, 12, 12);
    p.fillPath(shape, Theme::color(Theme::raised, this));
    p.setPen(QPen(Theme::color(Theme::border, this), 2));
    p.drawPath(shape);
  }
};

// The capsule that replaces the preview once the event is created; it
// springs up from nothing about its centre.
class ForgedBadge : public QLabel {
 public:
  // The animation's value is elapsed time in seconds, not the scale: it runs evenly from 0 to the
  // settling time, and the spring turns it into a scale. With a settling time of 0.5 s it would
  // last 500 ms and ask the spring for 0.25 halfway. The spring is captured by value because the
  // local one ends with the constructor.
  explicit ForgedBadge(QWidget* parent) : QLabel(parent) {
    setFont(Theme::body(12, true));
    setContentsMargins(12, 5, 12, 5);
    setAlignment(Qt::AlignCenter);
    const Spring spring{0.3, 0.85};
    growth_.setStartValue(0.0);
    growth_.setEndValue(spring.settlingDuration());
    growth_.setDuration(int(spring.settlingDuration() * 1000));
    QObject::connect(&growth_, &QVariantAnimation::valueChanged, this, [this, spring](const QVariant& t) {
      scale_ = spring.value(t.toDouble());
      update();
    });
  }

  void springIn() {
    scale_ = 0;
    // start() does nothing on a running animation, so it is stopped first to begin again from
    // zero.
    growth_.stop();
    growth_.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The floor keeps the transform invertible at the very start. At rest the scale is exactly 1,
    // whatever the last step left behind.
    const double scale = growth_.state() == QAbstractAnimation::Running ? std::max(scale_, 0.00001) : 1.0;
    const QPointF centre = QRectF(rect()).center();
    // Moving to the centre and back makes the scaling spread from there: in a badge 100 wide at
    // scale 0.5, the left edge lands at 25.
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
    // Opacity ends at 1, while a spring's scale may pass it.
    p.setOpacity(std::min(scale, 1.0));
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(shape, Theme::color(Theme::cardElevated, this));
    QColor edge = Theme::color(Theme::primary, this);
    edge.setAlphaF(0.5);
    p.setPen(QPen(edge, 1));
    p.drawPath(shape);
    p.setPen(Theme::color(Theme::primary, this));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
  }

 private:
  QVariantAnimation growth_;
  double scale_ = 1;
};

}  // namespace

// The model is built first, since the callbacks and connections below use it, and it is a child of
// the view, so both end together. The store is captured by pointer in several callbacks and has to
// outlive the view.
ForgeHudView::ForgeHudView(QuestStore& store, LocationService& location, std::function<void()> onClose,
                           QWidget* parent)
    : QWidget(parent), model_(new ForgeHudModel(store, location, this)) {
  model_->onClose = std::move(onClose);
  setObjectName(QStringLiteral("forge-hud"));
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(672, 700);

  auto* column = new QWidget(this);
  column->setFixedWidth(columnWidth);
  column->move(padding, padding);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 16);
  stack->setSpacing(10);
  // The column follows its layout's size, so it shrinks when a row is hidden while the window
  // keeps its fixed size.
  stack->setSizeConstraint(QLayout::SetFixedSize);

  auto* card = new FieldCard(column);
  card->setFixedWidth(columnWidth);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 11, 14, 11);
  row->setSpacing(10);
  auto* hammer = new QLabel(QStringLiteral("⚒️"), card);
  QFont hammerFont = hammer->font();
  hammerFont.setPointSizeF(16);
  hammer->setFont(hammerFont);
  row->addWidget(hammer, 0, Qt::AlignVCenter);
  QuestStore* s = &store;
  // The clock is passed as a function, so the field can read relative dates at the current time
  // rather than at the panel's opening.
  field_ = new NLQuickField([s] { return s->clock().now(); }, store.clock().timeZone(), true, card);
  field_->setObjectName(QStringLiteral("forge-field"));
  field_->setPlaceholderText(localized("Forge une quête — ex. « Sport à Lyon le 30 juin 15h »"));
  field_->onSubmit = [this] { model_->submit(); };
  field_->onCommandSubmit = [this] { model_->submit(); };
  field_->onFocusChange = [this](bool focused) { model_->focusChanged(focused); };
  field_->onMove = [this](int delta) { model_->places().move(delta); };
  row->addWidget(field_, 1);
  // refresh() writes the model's text back into the field; should that come round again, setText()
  // stops at its comparison.
  connect(field_, &NLQuickField::textEdited, model_, &ForgeHudModel::setText);
  stack->addWidget(card, 0, Qt::AlignHCenter);

  preview_ = new QuickAddPreview(column);
  suggestions_ = new LocationSuggestionsView(column);
  suggestions_->onPick = [this](int index) { model_->places().pick(index); };
  badge_ = new ForgedBadge(column);
  badge_->setObjectName(QStringLiteral("forged-badge"));
  stack->addWidget(preview_, 0, Qt::AlignHCenter);
  stack->addWidget(suggestions_, 0, Qt::AlignHCenter);
  stack->addWidget(badge_, 0, Qt::AlignHCenter);
  failure_ = new QLabel(column);
  failure_->setObjectName(QStringLiteral("forge-failure"));
  // The message comes from the store, and a label left to guess the format could take part of it
  // for markup.
  failure_->setTextFormat(Qt::PlainText);
  failure_->setWordWrap(true);
  failure_->setFixedWidth(columnWidth);
  failure_->setFont(Theme::body(12, true));
  stack->addWidget(failure_, 0, Qt::AlignHCenter);

  // The day pane, 10 right of the column.
  sidePane_ = new QWidget(this);
  sidePane_->setObjectName(QStringLiteral("forge-day-pane"));
  sidePane_->move(padding + columnWidth + 10, padding);
  auto* pane = new QVBoxLayout(sidePane_);
  pane->setContentsMargins(0, 0, 0, 0);
  pane->setSpacing(10);
  pane->setSizeConstraint(QLayout::SetFixedSize);
  const QTimeZone zone = store.clock().timeZone();
  // The function asks the clock at each call, so a panel left open past midnight can learn the new
  // date.
  miniMonth_ = new MiniMonthView(
      store.clock().now().toTimeZone(zone).date(),
      [s, zone] { return s->clock().now().toTimeZone(zone).date(); }, sidePane_);
  miniMonth_->setAccent(Theme::amber);
  // A click does not select the day directly: it rewrites the sentence, and the selection returns
  // through the new parse.
  connect(miniMonth_, &MiniMonthView::picked, model_, &ForgeHudModel::rewriteDate);
  connect(miniMonth_, &MiniMonthView::monthChanged, model_, &ForgeHudModel::showMonth);
  timeline_ = new ForgeDayTimeline(zone, sidePane_);
  pane->addWidget(miniMonth_, 0, Qt::AlignHCenter);
  pane->addWidget(timeline_, 0, Qt::AlignHCenter);

  connect(model_, &ForgeHudModel::changed, this, &ForgeHudView::refresh);
  // Sets the starting visibility of each row, and must follow the creation of every widget it
  // touches.
  refresh();
}

void ForgeHudView::refresh() {
  const bool forged = model_->forged();
  const bool typed = model_->hasText() && !forged;
  const bool listed = model_->showLocSuggestions();
  // The arrow keys move the selection only while there is a list to move in.
  field_->setCaptureArrows(listed);
  // When nothing is typed any more, the preview keeps its last content while it is being hidden.
  if (typed) {
    const QuestStore& store = model_->store();
    preview_->setContent(model_->parsed(), model_->locationOverride(), model_->calendarName(),
                         model_->conflicts(), store.clock().now(), store.clock().timeZone());
  }
  ForgeReveal::setShown(preview_, typed, 180, QEasingCurve::InOutQuad);
  suggestions_->setCompletions(listed ? model_->places().shown() : QList<PlaceCompletion>());
  suggestions_->setSelected(listed ? model_->places().selected() : -1);
  ForgeReveal::setShown(suggestions_, listed, 150, QEasingCurve::InOutQuad);
  // Asks whether an earlier refresh already showed the badge, even if the window itself is hidden.
  // The test has to come before setVisible() below; otherwise the spring would never play. Later
  // refreshes find the badge shown and leave it alone.
  if (forged && !badge_->isVisibleTo(this)) {
    badge_->setText(model_->forgedBadge());
    // The cast holds because the constructor puts a ForgedBadge here and nothing in this code
    // replaces it.
    static_cast<ForgedBadge*>(badge_)->springIn();
  }
  badge_->setVisible(forged);
  const std::optional<QString>& failure = model_->failure();
  if (failure) {
    QPalette palette = failure_->palette();
    palette.setColor(QPalette::WindowText, Theme::color(Theme::ember, this));
    failure_->setPalette(palette);
    failure_->setText(*failure);
  }
  // A failure with an empty message takes up no row.
  failure_->setVisible(failure.has_value() && !failure->isEmpty());
  // A rewritten date comes from the model.
  field_->setText(model_->text());

  // Parsed once for the whole pane, so the month and the timeline's slot come from the same
  // reading of the clock.
  const auto parsed = model_->parsed();
  const bool pane = model_->showSidePane() && parsed;
  if (pane) {
    const QTimeZone zone = model_->store().clock().timeZone();
    miniMonth_->setSelected(parsed->start.toTimeZone(zone).date());
    miniMonth_->setBusyDays(model_->busyDays());
    // An all-day event has no slot to draw, so the mini month stands alone.
    timeline_->setVisible(!parsed->isAllDay);
    if (!parsed->isAllDay) {
      // The conflicts are picked from the same day's events that the timeline receives, so ids are
      // enough to mark them.
      QSet<QString> conflictIDs;
      for (const DayEvent& event : model_->conflicts()) conflictIDs.insert(event.id);
      const auto place = model_->locationOverride();
      // A chosen place wins over the words typed: with a suggestion selected for "Lyon", its
      // display name is passed on instead.
      timeline_->setContent({model_->timedDayEvents(), parsed->start, parsed->durationMin, parsed->title,
                             place ? place : parsed->location, conflictIDs});
    }
  }
  // While hidden, the pane keeps its last day, and the next parse fills it before it is shown.
  ForgeReveal::setShown(sidePane_, pane, 200, QEasingCurve::OutQuad);
}

// The tick goes straight to the two children that take one; the view keeps no pointer and does not
// own it.
void ForgeHudView::setAnimationTick(AnimationTick* tick) {
  preview_->setAnimationTick(tick);
  timeline_->setAnimationTick(tick);
}
