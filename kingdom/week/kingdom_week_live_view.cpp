#include "kingdom/week/kingdom_week_live_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>

#include "app/ui/hot_spot.h"
#include "app/ui/theme.h"
#include "kingdom/forge/forge_panel_transition.h"
#include "kingdom/week/kingdom_week_calendar_banner.h"
#include "kingdom/week/kingdom_week_day_thread.h"
#include "kingdom/week/kingdom_week_live_slot_view.h"
#include "kingdom/week/kingdom_week_live_tovik_view.h"
#include "kingdom/week/kingdom_week_mini_month_strip.h"
#include "kingdom/week/kingdom_week_side_column.h"
#include "platform/clock/clock.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/loc.h"

namespace {

constexpr int kStripHeight = 38;
constexpr int kThreadInset = 18;
constexpr int kThreadTop = 96;
constexpr int kThreadBottom = 70;
constexpr QSize kDetailSize{330, 470};

std::optional<qsizetype> todayIndex(const KingdomWeekLiveModel& model) {
  const KingdomWeekLiveDay* today = model.todayDay();
  if (!today) return std::nullopt;
  for (qsizetype i = 0; i < model.days.size(); ++i) {
    if (model.days[i].id == today->id) return i;
  }
  return std::nullopt;
}

}  // namespace

KingdomWeekLiveView::KingdomWeekLiveView(KingdomWeekLiveModel model, Actions actions, Services services,
                                         QWidget* parent)
    : QWidget(parent),
      model_(std::move(model)),
      actions_(std::move(actions)),
      services_(services),
      now_(services.clock.now()),
      language_(Loc::currentLanguage()),
      banner_(new KingdomWeekCalendarBanner(KingdomWeekCalendarBanner::Period::week, services.tick, this)),
      strip_(new KingdomWeekMiniMonthStrip(this)),
      tovik_(new KingdomWeekLiveTovikView(services.tick, services.tick && DesktopMotion::animationsEnabled(),
                                          this)),
      thread_(new KingdomWeekDayThread(actions_.moves, this)),
      sources_(
          this, banner_, services.overlay, services.tick,
          [this](const QString& calendarID) {
            if (actions_.toggleCalendar) actions_.toggleCalendar(calendarID);
          },
          [this] { selection_.showsSources = false; }),
      minute_(services.scheduler, this, [this] { minutePassed(); }) {
  thread_->hide();
  threadShow_ = KingdomWeekSideColumn::transition(thread_, this, services.tick);
  KingdomObservatoryScreen::prepare(this, QStringLiteral("week-live"));
  KingdomObservatoryScreen::connectBanner(banner_, actions_.onPreviousWeek, actions_.onToday,
                                          actions_.onNextWeek, actions_.activateSet);
  banner_->onSelectScope = [this](KingdomWeekCalendarScope scope) { selectScope(scope); };
  banner_->onToggleSources = [this] { setShowsSources(!selection_.showsSources); };
  strip_->onSelectDate = [this](const QDateTime& date) {
    if (actions_.onSelectDate) actions_.onSelectDate(date);
  };
  strip_->onSwitchToMonth = [this] {
    if (actions_.onSwitchToMonth) actions_.onSwitchToMonth();
  };
  refresh();
}

KingdomWeekLiveView::~KingdomWeekLiveView() {
  // The card outlives no screen.
  dropDetail();
}

void KingdomWeekLiveView::setModel(KingdomWeekLiveModel model) {
  const bool otherWeek = model.base.weekStart != model_.base.weekStart;
  model_ = std::move(model);
  if (otherWeek) {
    selection_.weekChanged();
    keepKeyboardFrom(thread_);
    threadShow_->setShown(false, false);  // no slide: the thread belonged to the other week
  }
  sources_.setSources(model_.base.sources);
  refresh();
}

KingdomWeekLiveScene KingdomWeekLiveView::scene() const {
  return KingdomWeekLiveScene::layout(size(), model_.days.size(), todayIndex(model_));
}

QList<KingdomWeekLiveDay> KingdomWeekLiveView::monthDays() const {
  return KingdomWeekLiveSelection::monthDays(model_.base, selection_.selectedScope, now_);
}

QString KingdomWeekLiveView::weekTitle() const { return KingdomWeekLiveSelection::weekTitle(model_.base, language_); }

void KingdomWeekLiveView::selectScope(KingdomWeekCalendarScope scope) {
  selection_.selectScope(scope);
  refresh();
}

void KingdomWeekLiveView::selectDay(const QString& dayID) {
  selection_.selectDay(dayID);
  refresh();
}

void KingdomWeekLiveView::clearDaySelection() {
  selection_.clearDaySelection();
  refresh();
}

void KingdomWeekLiveView::setShowsSources(bool shows) {
  selection_.showsSources = shows;
  sources_.setShown(shows, model_.base.sources);
}

QString KingdomWeekLiveView::panelTitle() const {
  return KingdomWeekDayThreadModel::panelTitle(model_.base, selection_.selectedDayID, language_,
                                               selection_.selectedScope);
}

void KingdomWeekLiveView::chooseQuest(const Quest& quest) {
  selection_.chooseQuest(quest);
  refresh();
}

void KingdomWeekLiveView::closeDetail() {
  selection_.closeDetail();
  refresh();
}

void KingdomWeekLiveView::refreshThread() {
  const KingdomWeekCalendarDaySummary* day = model_.base.day(selection_.selectedDayID);
  if (!day) {
    keepKeyboardFrom(thread_);
    threadShow_->setShown(false, DesktopMotion::animationsEnabled());
    return;
  }
  KingdomWeekCalendarAgendaPanel::Inputs in;
  in.title = panelTitle();
  in.scope = selection_.selectedScope;
  in.selectedDay = *day;
  in.selectedQuest = selection_.selectedQuest(model_.base);
  in.quests = model_.base.quests(selection_.selectedScope, selection_.selectedDayID);
  in.showsInlineInspector = false;  // the card opens beside the thread instead
  in.sourceForQuest = [this](const Quest& quest) { return model_.base.calendarSource(quest); };
  in.isAllDay = [this](const Quest& quest) { return model_.base.isAllDay(quest); };
  in.calendarIDForQuest = [this](const Quest& quest) {
    return KingdomWeekDayThreadModel::calendarIDForQuest(model_.base, quest);
  };
  in.onSelectQuest = [this](const Quest& quest) { chooseQuest(quest); };
  in.onOpenInCalendar = [this](const Quest& quest) {
    if (actions_.openInCalendar) actions_.openInCalendar(quest);
  };
  in.onClearDay = [this] { clearDaySelection(); };
  thread_->setThread(
      KingdomWeekDayThreadModel::statusRow(*day, selection_.selectedScope, now_, model_.base.allDayQuestIDs),
      std::move(in), model_.base.zone, language_);
  threadShow_->setShown(true, DesktopMotion::animationsEnabled());
}

void KingdomWeekLiveView::keepKeyboardFrom(QWidget* leaving) {
  // Escape closes the card, then the day, then the screen. A part that goes
  // while it holds the keyboard hands it to the screen: left to itself, the
  // keyboard would move on to whatever follows in the window, and the next
  // Escape would be lost there.
  const QWidget* focused = QApplication::focusWidget();
  if (focused && (focused == leaving || leaving->isAncestorOf(focused))) setFocus(Qt::OtherFocusReason);
}

void KingdomWeekLiveView::dropDetail() {
  QWidget* detail = detail_;
  detail_ = nullptr;
  detailShownID_.clear();
  if (!detail) return;
  if (services_.overlay && services_.overlay->isShowing(detail)) {
    services_.overlay->close(detail);
  } else {
    keepKeyboardFrom(detail);
    detail->hide();
    detail->deleteLater();  // the card may be running the click that closes it
  }
}

void KingdomWeekLiveView::syncDetail() {
  // The card shows while its quest is still among the day's quests of the
  // scope; a reload or another scope that takes it away closes it.
  const std::optional<Quest> quest = thread_->isHidden() ? std::nullopt : selection_.detailQuest(model_.base);
  if (!quest) {
    if (selection_.detailQuestID) selection_.closeDetail();
    dropDetail();
    return;
  }
  if (detail_ && detailShownID_ == quest->id) return;
  dropDetail();
  if (!actions_.questDetail) return;

  auto* frame = new QScrollArea;
  frame->setObjectName(QStringLiteral("week-quest-detail"));
  frame->setFixedSize(kDetailSize);
  frame->setFrameShape(QFrame::NoFrame);
  frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  frame->setWidgetResizable(true);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, Theme::color(Theme::card, this));
  frame->setPalette(palette);
  frame->setAutoFillBackground(true);
  KingdomWeekQuestDetail::Wiring wiring;
  wiring.onDelete = [this](const Quest& shown) { deleteFromDetail(shown); };
  wiring.onEditingChanged = [this](bool editing) { selection_.detailEditing = editing; };
  wiring.onDirtyChanged = [this](bool dirty) { selection_.detailDirty = dirty; };
  QWidget* card = actions_.questDetail(*quest, std::move(wiring), frame);
  if (!card) {
    delete frame;
    return;
  }
  frame->setWidget(card);
  detail_ = frame;
  detailShownID_ = quest->id;
  if (services_.overlay) {
    // Beside the thread, towards the middle of the map.
    services_.overlay->showPopoverBeside(frame, thread_, [this, frame] {
      if (detail_ != frame) return;  // closed by the screen itself
      // The host hands the keyboard back to where it was; where that was
      // nowhere, the screen takes it, so that the next Escape still lands.
      if (!QApplication::focusWidget() && isVisible()) setFocus(Qt::PopupFocusReason);
      detail_ = nullptr;
      detailShownID_.clear();
      selection_.closeDetail();
    });
  } else {
    frame->setParent(this);
    frame->show();
  }
  if (actions_.refreshAnswers) actions_.refreshAnswers(*quest);
}

void KingdomWeekLiveView::deleteFromDetail(const Quest& quest) {
  // The card goes first; then this occurrence alone, without a question.
  closeDetail();
  if (actions_.deleteOccurrence) actions_.deleteOccurrence(quest);
}

void KingdomWeekLiveView::minutePassed() {
  now_ = services_.clock.now();
  refresh();
}

void KingdomWeekLiveView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  minute_.start();
}

void KingdomWeekLiveView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  minute_.stop();
}

void KingdomWeekLiveView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void KingdomWeekLiveView::mouseReleaseEvent(QMouseEvent* event) {
  // A click a wider slot let through goes to the slot whose frame holds it.
  const QPointF at = event->position();
  for (qsizetype i = slotViews_.size() - 1; i >= 0; --i) {
    KingdomWeekLiveSlotView* slot = slotViews_[i];
    if (slot->frame().translated(slot->pos()).contains(at) && event->button() == Qt::LeftButton) {
      selectDay(slot->day().id);
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void KingdomWeekLiveView::keyPressEvent(QKeyEvent* event) {
  // Left and right turn the page, as the banner's arrows do.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const auto& turn = event->key() == Qt::Key_Left ? actions_.onPreviousWeek : actions_.onNextWeek;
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

void KingdomWeekLiveView::refresh() {
  while (slotViews_.size() > model_.days.size()) delete slotViews_.takeLast();
  while (slotViews_.size() < model_.days.size()) {
    auto* slot = new KingdomWeekLiveSlotView(this);
    slot->show();
    slotViews_.append(slot);
  }
  const KingdomWeekLiveScene layout = scene();
  for (qsizetype i = 0; i < model_.days.size(); ++i) {
    const KingdomWeekLiveDay& day = model_.days[i];
    slotViews_[i]->setDay(day, selection_.selectedDayID == day.id, model_.dayAttendees(day), layout.personSize,
                          model_.base.zone, language_);
    slotViews_[i]->onTap = [this, id = day.id] { selectDay(id); };
  }
  tovik_->setVisible(layout.playerCentre.has_value());
  tovik_->setContent(model_.tovikSpriteAssetName, model_.nextQuest(now_), layout.personSize, now_, model_.base.zone,
                     language_);
  banner_->setContent(weekTitle(), model_.base, selection_.selectedScope);
  strip_->setDays(monthDays(), model_.base.weekStart, model_.base.zone, language_);
  refreshThread();
  syncDetail();
  relayout();
  update();
}

void KingdomWeekLiveView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refresh();
}

void KingdomWeekLiveView::relayout() {
  const KingdomWeekLiveScene layout = scene();
  for (qsizetype i = 0; i < slotViews_.size() && i < layout.slotRects.size(); ++i) {
    // Room beside the slot for people standing wider than it.
    const double margin = layout.personSize;
    slotViews_[i]->setMargin(margin);
    slotViews_[i]->setGeometry(layout.slotRects[i].adjusted(-margin, 0, margin, 0).toRect());
  }
  if (layout.playerCentre) {
    const QPointF at = *layout.playerCentre - tovik_->spriteCentre();
    tovik_->move(at.toPoint());
    tovik_->raise();
  }
  const int sideInset = 18;
  banner_->setGeometry(sideInset, 40, std::max(0, width() - 2 * sideInset), banner_->sizeHint().height());
  banner_->raise();
  const int bottom = height() - services_.bottomReserve;
  strip_->setGeometry(sideInset, bottom - 14 - kStripHeight, std::max(0, width() - 2 * sideInset), kStripHeight);
  strip_->raise();
  if (!thread_->isHidden()) {
    const int available = std::max(0, bottom - kThreadTop - kThreadBottom);
    threadShow_->setFrame(QRect(width() - kThreadInset - KingdomWeekDayThread::kWidth, kThreadTop,
                                KingdomWeekDayThread::kWidth, thread_->preferredHeight(available)));
    thread_->raise();
    if (detail_ && detail_->parentWidget() == this) {
      // Without a popover host the card stands beside the thread, inside the screen.
      detail_->move(std::max(0, thread_->x() - kDetailSize.width() - 10), thread_->y());
      detail_->raise();
    }
  }
  sources_.place();
}

void KingdomWeekLiveView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  backdrop_.paint(painter, this);

  const KingdomWeekLiveScene layout = scene();
  if (layout.haloCentre) {
    QColor amber = Theme::color(Theme::amber, this);
    QRadialGradient halo(*layout.haloCentre, 0.9 * layout.personSize);
    amber.setAlphaF(0.55);
    halo.setColorAt(0, amber);
    amber.setAlphaF(0.12);
    halo.setColorAt(0.5, amber);
    amber.setAlphaF(0);
    halo.setColorAt(1, amber);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    const qreal side = layout.haloSize;
    painter.drawEllipse(QRectF(layout.haloCentre->x() - side / 2, layout.haloCentre->y() - side / 2, side, side));
  }
  // The thread on its way out fades over the halo.
  threadShow_->paintLeaving(painter);
}
