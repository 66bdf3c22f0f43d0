#include "kingdom/week/kingdom_week_calendar_agenda_panel.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "app/ui/hot_spot.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "kingdom/stores/kingdom_territory_move_menu.h"
#include "kingdom/week/kingdom_week_calendar_day_stats_view.h"
#include "kingdom/week/kingdom_week_calendar_quest_chip.h"
#include "kingdom/week/kingdom_week_calendar_quest_inspector.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

constexpr int kPadding = 12;
constexpr int kSectionGap = 10;
constexpr int kHeaderHeight = 18;
constexpr int kChipGap = 8;
constexpr int kRowGap = 7;
constexpr int kStatsHeight = 22;

QString weekText() { return localized("Semaine"); }

int weekButtonWidth() { return int(std::ceil(18 + QFontMetricsF(Theme::body(11, true)).horizontalAdvance(weekText()))); }

int chipColumns(int width) {
  return std::max(1, (width + kChipGap) / (KingdomWeekCalendarQuestChip::kWidth + kChipGap));
}

}  // namespace

KingdomWeekCalendarAgendaPanel::KingdomWeekCalendarAgendaPanel(KingdomTerritoryOverrideStore* moves, QWidget* parent)
    : QWidget(parent),
      moves_(moves),
      weekButton_(new HotSpot(QStringLiteral("agenda-week"), this)),
      empty_(new QLabel(localized("Aucun bloc dans cette sélection."), this)),
      inspector_(new KingdomWeekCalendarQuestInspector(this)),
      stats_(new KingdomWeekCalendarDayStatsView(this)),
      chipGrid_(new QWidget(this)),
      scroll_(new QScrollArea(this)),
      rowStack_(new QWidget) {
  setObjectName(QStringLiteral("agenda-panel"));
  weekButton_->setCursor(Qt::PointingHandCursor);
  weekButton_->onClick = [this] {
    if (inputs_.onClearDay) inputs_.onClearDay();
  };
  empty_->setFont(Theme::body(11));
  empty_->setWordWrap(true);
  inspector_->onOpenInCalendar = [this] {
    if (inputs_.selectedQuest && inputs_.onOpenInCalendar) inputs_.onOpenInCalendar(*inputs_.selectedQuest);
  };
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->viewport()->setAutoFillBackground(false);
  rowStack_->setAutoFillBackground(false);
  scroll_->setWidget(rowStack_);
  scroll_->setWidgetResizable(false);
}

void KingdomWeekCalendarAgendaPanel::setInputs(Inputs inputs, const QTimeZone& zone, const QString& localeName) {
  picture_.invalidate();
  inputs_ = std::move(inputs);
  zone_ = zone;
  localeName_ = localeName;
  const Body shown = body();

  // Chips for the first eight quests, rows for all of them: only the branch
  // on show holds any.
  const qsizetype chipCount = shown == Body::chips ? std::min(inputs_.quests.size(), kMaxChips) : 0;
  const qsizetype rowCount = shown == Body::rows ? inputs_.quests.size() : 0;
  while (chips_.size() > chipCount) delete chips_.takeLast();
  while (chips_.size() < chipCount) chips_.append(new KingdomWeekCalendarQuestChip(chipGrid_));
  while (rows_.size() > rowCount) delete rows_.takeLast();
  while (rows_.size() < rowCount) rows_.append(new KingdomWeekCalendarQuestRow(rowStack_));

  const std::optional<QString> selectedID =
      inputs_.selectedQuest ? std::optional<QString>(inputs_.selectedQuest->id) : std::nullopt;
  const auto wire = [this, &selectedID](KingdomWeekCalendarQuestButton* button, const Quest& quest) {
    button->setQuest(quest, sourceOf(quest), selectedID == quest.id, zone_, localeName_,
                     inputs_.isAllDay && inputs_.isAllDay(quest));
    button->action = [this, quest] {
      if (inputs_.onSelectQuest) inputs_.onSelectQuest(quest);
    };
    button->onContextMenu = [this, quest](const QPoint& at) { openMoveMenu(quest, at); };
    button->show();
  };
  for (qsizetype i = 0; i < chips_.size(); ++i) wire(chips_[i], inputs_.quests[i]);
  for (qsizetype i = 0; i < rows_.size(); ++i) wire(rows_[i], inputs_.quests[i]);

  if (showsInspector()) {
    const Quest& selected = *inputs_.selectedQuest;
    inspector_->setQuest(selected, sourceOf(selected), zone_, localeName_,
                         inputs_.isAllDay && inputs_.isAllDay(selected));
  }
  if (inputs_.selectedDay) stats_->setDay(*inputs_.selectedDay);

  weekButton_->setVisible(inputs_.selectedDay.has_value());
  empty_->setVisible(shown == Body::empty);
  inspector_->setVisible(showsInspector());
  chipGrid_->setVisible(shown == Body::chips);
  stats_->setVisible(shown == Body::rows);
  scroll_->setVisible(shown == Body::rows);
  QPalette palette = empty_->palette();
  palette.setColor(QPalette::WindowText, Theme::color(Theme::textDim, this));
  empty_->setPalette(palette);
  relayout();
  update();
}

KingdomWeekCalendarAgendaPanel::Body KingdomWeekCalendarAgendaPanel::body() const {
  if (inputs_.quests.isEmpty()) return Body::empty;
  return inputs_.selectedDay ? Body::rows : Body::chips;
}

bool KingdomWeekCalendarAgendaPanel::showsInspector() const {
  return body() != Body::empty && inputs_.showsInlineInspector && inputs_.selectedQuest.has_value();
}

std::optional<KingdomWeekCalendarSourceSummary> KingdomWeekCalendarAgendaPanel::sourceOf(const Quest& quest) const {
  return inputs_.sourceForQuest ? inputs_.sourceForQuest(quest) : std::nullopt;
}

std::optional<QString> KingdomWeekCalendarAgendaPanel::moveCalendarID(const Quest& quest) const {
  if (inputs_.calendarIDForQuest) {
    if (std::optional<QString> id = inputs_.calendarIDForQuest(quest)) return id;
  }
  if (const auto source = sourceOf(quest)) return source->id;
  return std::nullopt;
}

bool KingdomWeekCalendarAgendaPanel::populateMoveMenu(QMenu& menu, const Quest& quest) const {
  if (!moves_) return false;
  KingdomTerritoryMoveMenu::populate(menu, quest.id, moveCalendarID(quest), *moves_);
  return true;
}

void KingdomWeekCalendarAgendaPanel::openMoveMenu(const Quest& quest, const QPoint& at) {
  QMenu menu(this);
  if (populateMoveMenu(menu, quest)) menu.exec(at);
}

void KingdomWeekCalendarAgendaPanel::setOutline(ColorPair color, qreal opacity, qreal width) {
  picture_.invalidate();
  outline_ = color;
  outlineOpacity_ = opacity;
  outlineWidth_ = width;
  update();
}

QString KingdomWeekCalendarAgendaPanel::headerSymbol() const {
  return KingdomWeekCalendarScopes::symbolName(inputs_.scope);
}

QColor KingdomWeekCalendarAgendaPanel::borderColor() const {
  return KingdomWeekPaint::faded(Theme::color(KingdomWeekCalendarScopes::tint(inputs_.scope), this), 0.52);
}

QList<KingdomWeekCalendarQuestChip*> KingdomWeekCalendarAgendaPanel::chips() const { return chips_; }

QList<KingdomWeekCalendarQuestRow*> KingdomWeekCalendarAgendaPanel::rows() const { return rows_; }

int KingdomWeekCalendarAgendaPanel::preferredHeight(int width) const {
  const int inner = std::max(0, width - 2 * kPadding);
  int y = kPadding + kHeaderHeight + kSectionGap;
  switch (body()) {
    case Body::empty:
      return y + empty_->heightForWidth(inner) + kPadding;
    case Body::chips: {
      if (showsInspector()) y += inspector_->heightForWidth(inner) + kSectionGap;
      const int lines = int((chips_.size() + chipColumns(inner) - 1) / chipColumns(inner));
      return y + lines * KingdomWeekCalendarQuestChip::kHeight + std::max(0, lines - 1) * kChipGap + kPadding;
    }
    case Body::rows: {
      if (showsInspector()) y += inspector_->heightForWidth(inner) + kSectionGap;
      y += kStatsHeight + kSectionGap;
      const int rowWidth = inner - scroll_->verticalScrollBar()->sizeHint().width() - 4;
      for (const KingdomWeekCalendarQuestRow* row : rows_) y += row->heightForWidth(rowWidth) + kRowGap;
      return y - (rows_.isEmpty() ? 0 : kRowGap) + kPadding;
    }
  }
  return y;
}

void KingdomWeekCalendarAgendaPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void KingdomWeekCalendarAgendaPanel::relayout() {
  const int inner = std::max(0, width() - 2 * kPadding);
  const int buttonWidth = weekButtonWidth();
  weekButton_->setGeometry(width() - kPadding - buttonWidth, kPadding, buttonWidth, kHeaderHeight);
  int y = kPadding + kHeaderHeight + kSectionGap;
  if (body() == Body::empty) {
    empty_->setGeometry(kPadding, y, inner, empty_->heightForWidth(inner));
    return;
  }
  if (showsInspector()) {
    const int height = inspector_->heightForWidth(inner);
    inspector_->setGeometry(kPadding, y, inner, height);
    y += height + kSectionGap;
  }
  if (body() == Body::chips) {
    const int columns = chipColumns(inner);
    const int columnWidth = (inner - (columns - 1) * kChipGap) / columns;
    const int lines = int((chips_.size() + columns - 1) / columns);
    chipGrid_->setGeometry(kPadding, y, inner,
                           lines * KingdomWeekCalendarQuestChip::kHeight + std::max(0, lines - 1) * kChipGap);
    for (qsizetype i = 0; i < chips_.size(); ++i) {
      chips_[i]->move(int(i % columns) * (columnWidth + kChipGap),
                      int(i / columns) * (KingdomWeekCalendarQuestChip::kHeight + kChipGap));
    }
    return;
  }
  stats_->setGeometry(kPadding, y, inner, kStatsHeight);
  y += kStatsHeight + kSectionGap;
  scroll_->setGeometry(kPadding, y, inner, std::max(0, height() - kPadding - y));
  const int rowWidth = std::max(0, scroll_->viewport()->width() - 4);
  int top = 0;
  for (KingdomWeekCalendarQuestRow* row : rows_) {
    const int height = row->heightForWidth(rowWidth);
    row->setGeometry(0, top, rowWidth, height);
    top += height + kRowGap;
  }
  rowStack_->resize(rowWidth + 4, std::max(0, top - kRowGap));
}

void KingdomWeekCalendarAgendaPanel::paintEvent(QPaintEvent*) {
  // The panel's plate and outline are tall antialiased shapes: kept as a
  // picture until its inputs, outline or size change.
  QPainter painter(this);
  picture_.paint(painter, this, [this](QPainter& picture) { paintPicture(picture); });
}

void KingdomWeekCalendarAgendaPanel::paintPicture(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  KingdomWeekPaint::plate(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12,
                          KingdomWeekPaint::faded(Theme::color(Theme::card, this), 0.94), borderColor(), 1);

  // The header: the title and the scope's symbol, then "Semaine" with a day.
  const QFont font = Theme::body(13, true);
  const QColor text = Theme::color(Theme::text, this);
  const QRectF header(kPadding, kPadding, width() - 2 * kPadding, kHeaderHeight);
  IconCatalogue::paint(painter, QRectF(header.left(), header.center().y() - 7, 14, 14), headerSymbol(), text);
  const qreal titleRight = weekButton_->isVisible() ? weekButton_->geometry().left() - 8 : header.right();
  painter.setFont(font);
  painter.setPen(text);
  const QRectF title(header.left() + 20, header.top(), std::max<qreal>(0, titleRight - header.left() - 20),
                     header.height());
  painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(inputs_.title, Qt::ElideRight, title.width()));
  if (weekButton_->isVisible()) {
    const QRectF button = weekButton_->geometry();
    const QColor amber = Theme::color(Theme::amber, this);
    IconCatalogue::paint(painter, QRectF(button.left(), button.center().y() - 6, 12, 12), QStringLiteral("calendar"),
                         amber);
    painter.setFont(Theme::body(11, true));
    painter.setPen(amber);
    painter.drawText(button.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, weekText());
  }
  if (outline_) {
    const qreal inset = outlineWidth_ / 2;
    KingdomWeekPaint::plate(
        painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), 12, Qt::transparent,
        KingdomWeekPaint::faded(Theme::color(*outline_, this), outlineOpacity_), outlineWidth_);
  }
}
