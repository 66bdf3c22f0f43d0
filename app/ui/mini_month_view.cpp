#include "app/ui/mini_month_view.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/localized.h"
#include "app/ui/mini_month.h"
#include "app/ui/theme.h"
#include "rules/core/loc.h"

namespace {

// One of the two month arrows: the glyph on a small rounded square.
class MonthArrow : public QAbstractButton {
 public:
  MonthArrow(QString glyph, QWidget* parent) : QAbstractButton(parent), glyph_(std::move(glyph)) {
    setFixedSize(int(MiniMonth::headerHeight), int(MiniMonth::headerHeight));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
    p.setBrush(Theme::color(Theme::cardElevated, this));
    p.drawRoundedRect(box, 7, 7);
    p.setFont(Theme::display(18));
    p.setPen(Theme::color(Theme::primary, this));
    p.drawText(rect(), Qt::AlignCenter, glyph_);
  }

 private:
  QString glyph_;
};

QColor toneColor(MiniMonth::NumberTone tone, const QWidget* w) {
  switch (tone) {
    case MiniMonth::NumberTone::onAccent:
      return Theme::color(Theme::onAccentText, w);
    case MiniMonth::NumberTone::primary:
      return Theme::color(Theme::primary, w);
    case MiniMonth::NumberTone::text:
      return Theme::color(Theme::text, w);
    case MiniMonth::NumberTone::faint:
      break;
  }
  return Theme::color(Theme::textFaint, w);
}

}  // namespace

MiniMonthView::MiniMonthView(QDate selected, Today today, QWidget* parent)
    : QWidget(parent),
      today_(std::move(today)),
      selected_(selected),
      visibleMonth_(MiniMonth::startOfMonth(selected)),
      accent_(Theme::primary) {
  setObjectName(QStringLiteral("mini-month"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  previous_ = new MonthArrow(QString(QChar(0x2039)), this);
  previous_->setObjectName(QStringLiteral("mini-month-previous"));
  previous_->setAccessibleName(localized("Mois précédent"));
  next_ = new MonthArrow(QString(QChar(0x203A)), this);
  next_->setObjectName(QStringLiteral("mini-month-next"));
  next_->setAccessibleName(localized("Mois suivant"));
  connect(previous_, &QAbstractButton::clicked, this, [this] { shiftMonth(-1); });
  connect(next_, &QAbstractButton::clicked, this, [this] { shiftMonth(1); });
  placeArrows();
}

void MiniMonthView::setSelected(const QDate& day) {
  if (day == selected_) return;
  selected_ = day;
  const QDate month = MiniMonth::startOfMonth(day);
  if (month.isValid() && month != visibleMonth_) visibleMonth_ = month;
  update();
}

void MiniMonthView::setBusyDays(const QSet<QDate>& days) {
  busyDays_ = days;
  update();
}

void MiniMonthView::setAccent(ColorPair accent) {
  accent_ = accent;
  update();
}

void MiniMonthView::setEarliest(std::optional<QDate> day) {
  earliest_ = day;
  update();
}

void MiniMonthView::shiftMonth(int step) {
  const auto month = MiniMonth::shiftMonth(visibleMonth_, step);
  if (!month) return;
  visibleMonth_ = *month;
  update();
  emit monthChanged(visibleMonth_);
}

QPointF MiniMonthView::cardOrigin() const {
  // One point of room on every side for the outline's outer half.
  return QPointF(std::max(1.0, (width() - MiniMonth::cardWidth) / 2), 1);
}

QSize MiniMonthView::sizeHint() const { return minimumSizeHint(); }

QSize MiniMonthView::minimumSizeHint() const {
  return QSize(int(MiniMonth::cardWidth) + 2, int(std::ceil(MiniMonth::cardHeight())) + 2);
}

void MiniMonthView::placeArrows() {
  const QPointF origin = cardOrigin();
  previous_->move((MiniMonth::previousArrowRect().topLeft() + origin).toPoint());
  next_->move((MiniMonth::nextArrowRect().topLeft() + origin).toPoint());
}

void MiniMonthView::resizeEvent(QResizeEvent*) { placeArrows(); }

void MiniMonthView::clickAt(const QPointF& point) {
  const MiniMonth::Hit hit = MiniMonth::hitTest(point - cardOrigin());
  switch (hit.kind) {
    case MiniMonth::Hit::Kind::previous:
      shiftMonth(-1);
      break;
    case MiniMonth::Hit::Kind::next:
      shiftMonth(1);
      break;
    case MiniMonth::Hit::Kind::day: {
      const QList<QDate> days = MiniMonth::gridDays(visibleMonth_);
      if (hit.index < days.size() && !(earliest_ && days[hit.index] < *earliest_))
        emit picked(days[hit.index]);
      break;
    }
    case MiniMonth::Hit::Kind::none:
      break;
  }
}

void MiniMonthView::mousePressEvent(QMouseEvent* event) {
  event->setAccepted(event->button() == Qt::LeftButton);
}

void MiniMonthView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) clickAt(event->position());
}

void MiniMonthView::keyPressEvent(QKeyEvent* event) {
  int days = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      days = -1;
      break;
    case Qt::Key_Right:
      days = 1;
      break;
    case Qt::Key_Up:
      days = -7;
      break;
    case Qt::Key_Down:
      days = 7;
      break;
    case Qt::Key_PageUp:
      shiftMonth(-1);
      return;
    case Qt::Key_PageDown:
      shiftMonth(1);
      return;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  const QDate day = selected_.addDays(days);
  if (day.isValid() && !(earliest_ && day < *earliest_)) emit picked(day);
}

void MiniMonthView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(cardOrigin());

  const QRectF card(0, 0, MiniMonth::cardWidth, MiniMonth::cardHeight());
  p.setPen(QPen(Theme::color(Theme::border, this), 2));
  p.setBrush(Theme::color(Theme::card, this));
  p.drawRoundedRect(card, 10, 10);

  p.setFont(Theme::display(15));
  p.setPen(Theme::color(Theme::primary, this));
  const QRectF titleBox = MiniMonth::titleRect();
  const QString title = MiniMonth::monthTitle(visibleMonth_, QLocale());
  p.drawText(titleBox, Qt::AlignCenter,
             p.fontMetrics().elidedText(title, Qt::ElideRight, int(titleBox.width())));

  p.setFont(Theme::body(10, true));
  p.setPen(Theme::color(Theme::textFaint, this));
  const bool english = Loc::currentLanguage().startsWith(QLatin1String("en"));
  for (int column = 0; column < 7; ++column)
    p.drawText(MiniMonth::weekdayRect(column), Qt::AlignCenter,
               QString::fromLatin1(
                   (english ? MiniMonth::weekdayInitialsEnglish : MiniMonth::weekdayInitials)[column]));

  const QDate today = today_ ? today_() : QDate();
  const QList<MiniMonth::DayCell> cells = MiniMonth::cells(visibleMonth_, selected_, today, busyDays_);
  const bool dots = !busyDays_.isEmpty();
  const QFont numberFont = Theme::num(12);
  const QFontMetricsF metrics(numberFont);
  p.setFont(numberFont);
  for (int i = 0; i < cells.size(); ++i) {
    const MiniMonth::DayCell& cell = cells[i];
    const QRectF box = MiniMonth::cellRect(i);
    const bool tooEarly = earliest_ && cell.date < *earliest_;
    p.setOpacity(cell.opacity() * (tooEarly ? 0.35 : 1.0));
    p.setPen(Qt::NoPen);
    switch (cell.fill()) {
      case MiniMonth::CellFill::accent:
        p.setBrush(accent_.resolve(Theme::appearanceOf(this)));
        p.drawRoundedRect(box, 6, 6);
        break;
      case MiniMonth::CellFill::cardElevated:
        p.setBrush(Theme::color(Theme::cardElevated, this));
        p.drawRoundedRect(box, 6, 6);
        break;
      case MiniMonth::CellFill::none:
        break;
    }
    if (cell.ring()) {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Theme::color(Theme::primary, this), 1.5));
      p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    }
    // The number alone, or the number over the busy dot's row (a 3-point dot
    // one point below), centred as one block.
    const double dotRow = dots ? 1 + 3 : 0;
    const double blockTop = box.center().y() - (metrics.height() + dotRow) / 2;
    p.setPen(toneColor(cell.tone(), this));
    p.drawText(QRectF(box.left(), blockTop, box.width(), metrics.height()), Qt::AlignCenter,
               QString::number(cell.date.day()));
    if (dots && cell.busy) {
      p.setPen(Qt::NoPen);
      p.setBrush(cell.selected ? Theme::color(Theme::onAccentText, this)
                               : Theme::color(Theme::primary, this));
      p.drawEllipse(QRectF(box.center().x() - 1.5, blockTop + metrics.height() + 1, 3, 3));
    }
  }
  p.setOpacity(1);
}
