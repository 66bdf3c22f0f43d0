#include "kingdom/week/kingdom_month_calendar_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"
#include "kingdom/forge/forge_panel_transition.h"
#include "kingdom/week/kingdom_month_calendar_bastion.h"
#include "kingdom/week/kingdom_month_calendar_day_cell.h"
#include "kingdom/week/kingdom_month_calendar_days.h"
#include "kingdom/week/kingdom_week_calendar_agenda_panel.h"
#include "kingdom/week/kingdom_week_calendar_banner.h"
#include "kingdom/week/kingdom_week_day_thread_model.h"
#include "kingdom/week/kingdom_week_mini_month_strip_model.h"
#include "kingdom/week/kingdom_week_paint.h"
#include "kingdom/week/kingdom_week_side_column.h"
#include "platform/clock/clock.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/loc.h"

namespace {

constexpr qreal kSideInset = 18;
constexpr qreal kTopInset = 40;
constexpr qreal kBottomInset = 14;
constexpr qreal kColumnSpacing = 10;
constexpr qreal kPlatePadding = 9;
constexpr qreal kGap = 6;
constexpr qreal kHeaderHeight = 16;
constexpr int kAgendaWidth = 330;
constexpr int kAgendaGap = 12;

}  // namespace

KingdomMonthCalendarView::KingdomMonthCalendarView(KingdomWeekCalendarMapModel model, Actions actions,
                                                   Services services, QWidget* parent)
    : QWidget(parent),
      model_(std::move(model)),
      actions_(std::move(actions)),
      services_(services),
      now_(services.clock.now()),
      language_(Loc::currentLanguage()),
      banner_(new KingdomWeekCalendarBanner(KingdomWeekCalendarBanner::Period::month, services.tick, this)),
      bastion_(new KingdomMonthCalendarBastion(this)),
      agenda_(new KingdomWeekCalendarAgendaPanel(actions_.moves, this)),
      sources_(
          this, banner_, services.overlay, services.tick,
          [this](const QString& calendarID) {
            if (actions_.toggleCalendar) actions_.toggleCalendar(calendarID);
          },
          [this] { selection_.showsSources = false; }),
      minute_(services.scheduler, this, [this] { minutePassed(); }) {
  agenda_->setOutline(Theme::amber, 0.75, 1.5);
  agenda_->hide();
  agendaShow_ = KingdomWeekSideColumn::transition(agenda_, this, services.tick);
  // The plate gives the agenda its room as it comes and takes it back as it goes.
  connect(agendaShow_, &ForgePanelTransition::moved, this, [this] {
    relayout();
    update();
  });
  KingdomObservatoryScreen::prepare(this, QStringLiteral("month-calendar"));
  KingdomObservatoryScreen::connectBanner(banner_, actions_.onPreviousMonth, actions_.onToday,
                                          actions_.onNextMonth, actions_.activateSet);
  banner_->onSelectScope = [this](KingdomWeekCalendarScope scope) { selectScope(scope); };
  banner_->onSwitchToWeek = actions_.onSwitchToWeek;
  banner_->onToggleSources = [this] { setShowsSources(!selection_.showsSources); };
  refresh();
}

KingdomMonthCalendarView::~KingdomMonthCalendarView() = default;

void KingdomMonthCalendarView::setModel(KingdomWeekCalendarMapModel model) {
  const QDateTime previousMonthStart = model_.monthStart;
  model_ = std::move(model);
  ++modelRevision_;
  if (model_.monthStart != previousMonthStart) agendaShow_->setShown(false, false);  // gone at once
  selection_.modelChanged(previousMonthStart, model_.monthStart);
  sources_.setSources(model_.sources);
  refresh();
}

QString KingdomMonthCalendarView::monthTitle() const {
  return KingdomWeekMiniMonthStripModel::monthLabel(model_.monthStart, model_.zone, language_);
}

QStringList KingdomMonthCalendarView::weekdayLabels() const {
  // The model's grid starts its rows on its first weekday: the header follows it.
  QStringList labels;
  for (const QString& symbol : KingdomMonthCalendarSelection::weekdaySymbols(model_.firstDayOfWeek, QLocale(language_)))
    labels.append(symbol.toUpper());
  return labels;
}

bool KingdomMonthCalendarView::isSealed(const KingdomWeekCalendarDaySummary& day) const {
  return KingdomMonthCalendarDays::isSealed(day, model_.monthStart, now_, model_.zone);
}

void KingdomMonthCalendarView::selectScope(KingdomWeekCalendarScope scope) {
  selection_.selectScope(scope);
  refresh();
}

void KingdomMonthCalendarView::selectDay(const QString& dayID) {
  selection_.selectDay(dayID);
  refresh();
}

void KingdomMonthCalendarView::clearDaySelection() {
  selection_.clearDaySelection();
  refresh();
}

void KingdomMonthCalendarView::selectQuest(const Quest& quest) {
  selection_.selectQuest(quest);
  refresh();
}

void KingdomMonthCalendarView::setShowsSources(bool shows) {
  selection_.showsSources = shows;
  sources_.setShown(shows, model_.sources);
}

void KingdomMonthCalendarView::minutePassed() {
  now_ = services_.clock.now();
  refresh();
}

void KingdomMonthCalendarView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  minute_.start();
}

void KingdomMonthCalendarView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  minute_.stop();
}

void KingdomMonthCalendarView::keyPressEvent(QKeyEvent* event) {
  // Left and right turn the page, as the banner's arrows do.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const auto& turn = event->key() == Qt::Key_Left ? actions_.onPreviousMonth : actions_.onNextMonth;
  if (plain && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && turn) {
    turn();
    return;
  }
  if (event->key() != Qt::Key_Escape) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (selection_.escape()) {
    if (actions_.onClose) actions_.onClose();
    return;
  }
  refresh();
}

void KingdomMonthCalendarView::refresh() {
  const QDateTime& now = now_;
  while (cells_.size() > model_.days.size()) delete cells_.takeLast();
  while (cells_.size() < model_.days.size()) {
    auto* cell = new KingdomMonthCalendarDayCell(this);
    cell->show();
    cells_.append(cell);
  }
  const auto sourceOf = [this](const Quest& quest) { return model_.calendarSource(quest); };
  for (qsizetype i = 0; i < model_.days.size(); ++i) {
    const KingdomWeekCalendarDaySummary& summary = model_.days[i];
    KingdomMonthCalendarDayCell::Day day;
    day.summary = summary;
    day.scope = selection_.selectedScope;
    day.inMonth = KingdomMonthCalendarDays::inMonth(summary, model_.monthStart, model_.zone);
    day.isToday = KingdomMonthCalendarDays::isToday(summary, now, model_.zone);
    day.isSealed = KingdomMonthCalendarDays::isSealed(summary, model_.monthStart, now, model_.zone);
    day.selected = selection_.selectedDayID == summary.id;
    day.demo = model_.demoQuests;
    day.modelRevision = modelRevision_;
    cells_[i]->setDay(std::move(day), sourceOf, model_.zone, language_);
    cells_[i]->onTap = [this, id = summary.id] { selectDay(id); };
  }
  banner_->setContent(monthTitle(), model_, selection_.selectedScope);
  bastion_->setBastion(KingdomMonthCalendarDays::bastion(model_, now), model_.zone, language_);
  refreshAgenda();
  relayout();
  update();
}

void KingdomMonthCalendarView::refreshAgenda() {
  const KingdomWeekCalendarDaySummary* day = model_.day(selection_.selectedDayID);
  if (!day) {
    agendaShow_->setShown(false, DesktopMotion::animationsEnabled());
    return;
  }
  KingdomWeekCalendarAgendaPanel::Inputs in;
  in.title = selection_.panelTitle(model_, language_);
  in.scope = selection_.selectedScope;
  in.selectedDay = *day;
  in.selectedQuest = selection_.selectedQuest(model_);
  in.quests = model_.quests(selection_.selectedScope, selection_.selectedDayID);
  in.showsInlineInspector = true;
  in.sourceForQuest = [this](const Quest& quest) { return model_.calendarSource(quest); };
  in.isAllDay = [this](const Quest& quest) { return model_.isAllDay(quest); };
  in.calendarIDForQuest = [this](const Quest& quest) {
    return KingdomWeekDayThreadModel::calendarIDForQuest(model_, quest);
  };
  in.onSelectQuest = [this](const Quest& quest) { selectQuest(quest); };
  in.onOpenInCalendar = [this](const Quest& quest) {
    if (actions_.openInCalendar) actions_.openInCalendar(quest);
  };
  in.onClearDay = [this] { clearDaySelection(); };
  agenda_->setInputs(std::move(in), model_.zone, language_);
  agendaShow_->setShown(true, DesktopMotion::animationsEnabled());
}

void KingdomMonthCalendarView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

qreal KingdomMonthCalendarView::bastionTop() const {
  return height() - services_.bottomReserve - kBottomInset - bastion_->height();
}

QRectF KingdomMonthCalendarView::plateRect() const {
  const qreal top = kTopInset + banner_->sizeHint().height() + kColumnSpacing;
  const qreal bottom = bastionTop() - kColumnSpacing;
  // The agenda takes its column on the right while a day is selected.
  const qreal agenda = (kAgendaWidth + kAgendaGap) * std::clamp(agendaShow_->presence(), 0.0, 1.0);
  return QRectF(kSideInset, top, std::max<qreal>(0, width() - 2 * kSideInset - agenda),
                std::max<qreal>(0, bottom - top));
}

QRectF KingdomMonthCalendarView::headerRect() const {
  const QRectF inner = plateRect().adjusted(kPlatePadding, kPlatePadding, -kPlatePadding, -kPlatePadding);
  return QRectF(inner.left(), inner.top(), inner.width(), kHeaderHeight);
}

void KingdomMonthCalendarView::relayout() {
  const int bannerHeight = banner_->sizeHint().height();
  banner_->setGeometry(int(kSideInset), int(kTopInset), std::max(0, width() - int(2 * kSideInset)), bannerHeight);
  bastion_->setGeometry(int(kSideInset), int(bastionTop()), std::max(0, width() - int(2 * kSideInset)),
                        bastion_->height());

  const QRectF plate = plateRect();
  if (!agenda_->isHidden()) {
    // As high as its content, up to the plate's height, from the plate's top,
    // where it stands once the plate has made room.
    const int height = std::min(agenda_->preferredHeight(kAgendaWidth), int(plate.height()));
    agendaShow_->setFrame(QRect(width() - int(kSideInset) - kAgendaWidth, int(plate.top()), kAgendaWidth,
                                std::max(0, height)));
    agenda_->raise();
  }

  // The seven columns share the width and the rows the height, six points apart.
  const QRectF header = headerRect();
  const QRectF inner = plateRect().adjusted(kPlatePadding, kPlatePadding, -kPlatePadding, -kPlatePadding);
  const QRectF grid(inner.left(), header.bottom() + kGap, inner.width(),
                    std::max<qreal>(0, inner.bottom() - header.bottom() - kGap));
  sources_.place();
  const qsizetype rows = (cells_.size() + 6) / 7;
  if (rows == 0) return;
  const qreal cellWidth = std::max<qreal>(0, (grid.width() - 6 * kGap) / 7);
  const qreal cellHeight = std::max<qreal>(0, (grid.height() - (rows - 1) * kGap) / qreal(rows));
  for (qsizetype i = 0; i < cells_.size(); ++i) {
    const qsizetype row = i / 7;
    const qsizetype column = i % 7;
    const QRectF frame(grid.left() + column * (cellWidth + kGap), grid.top() + row * (cellHeight + kGap), cellWidth,
                       cellHeight);
    cells_[i]->setGeometry(frame.toAlignedRect());
  }
}

void KingdomMonthCalendarView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The plate's shadow and frame are large antialiased fills: they are kept
  // with the map until the plate moves or the header changes.
  const QRectF plate = plateRect();
  const QStringList labels = weekdayLabels();
  if (plate != pictureFrame_.plate || labels != pictureFrame_.labels) {
    pictureFrame_ = {plate, labels};
    picture_.invalidate();
  }
  picture_.paint(painter, this, [this](QPainter& picture) { paintPicture(picture); });
  agendaShow_->paintLeaving(painter);
}

void KingdomMonthCalendarView::paintPicture(QPainter& painter) {
  backdrop_.paint(painter, this);

  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF plate = plateRect();
  if (plate.isEmpty()) return;
  // The plate's shadow falls 8 points below it, softened by a few wider rings.
  for (int ring = 0; ring < 6; ++ring) {
    QPainterPath shadow;
    const qreal spread = 3.0 * ring;
    shadow.addRoundedRect(plate.translated(0, 8).adjusted(-spread, -spread, spread, spread), 12 + spread, 12 + spread);
    painter.fillPath(shadow, QColor(0, 0, 0, int(0.5 * 255 / 6.0 * (6 - ring) / 3.0)));
  }
  const QColor gold = Theme::color(Theme::amber, this);
  KingdomWeekPaint::plate(painter, plate, 12, KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.66), gold, 2);
  KingdomWeekPaint::plate(painter, plate.adjusted(3, 3, -3, -3), 9, Qt::transparent, QColor(0, 0, 0, 140), 2);

  const QRectF header = headerRect();
  const QStringList labels = weekdayLabels();
  const qreal columnWidth = std::max<qreal>(0, (header.width() - 6 * kGap) / 7);
  painter.setFont(Theme::display(11));
  painter.setPen(KingdomWeekPaint::faded(gold, 0.9));
  for (qsizetype i = 0; i < labels.size() && i < 7; ++i) {
    const QRectF label(header.left() + i * (columnWidth + kGap), header.top(), columnWidth, header.height());
    painter.drawText(label, Qt::AlignCenter, labels[i]);
  }
}
