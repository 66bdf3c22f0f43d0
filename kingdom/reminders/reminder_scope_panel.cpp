#include "kingdom/reminders/reminder_scope_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/ui/empty_realm_message.h"
#include "kingdom/reminders/kingdom_reminders_map_model.h"
#include "kingdom/reminders/reminder_card_picture.h"
#include "kingdom/reminders/reminder_detail_panel.h"
#include "rules/core/loc.h"

namespace {

// Out of the card at once; deleted once the event that may have led here
// (a click inside it) is over.
template <typename Part>
void drop(QVBoxLayout* column, Part*& part) {
  if (!part) return;
  column->removeWidget(part);
  part->hide();
  part->deleteLater();
  part = nullptr;
}

// A 27-point square: a symbol on a tinted rounded tile.
class SymbolTile : public QAbstractButton {
 public:
  SymbolTile(QString symbol, int symbolSize, ColorPair color, QWidget* parent)
      : QAbstractButton(parent), symbol_(std::move(symbol)), symbolSize_(symbolSize), color_(color) {
    setFixedSize(27, 27);
  }
  void setLook(QString symbol, ColorPair color) {
    symbol_ = std::move(symbol);
    color_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 7, 7);
    QColor fill = Theme::color(color_, this);
    fill.setAlphaF(isCheckable() ? 0.16f : 0.12f);
    painter.fillPath(shape, fill);
    const double s = symbolSize_;
    IconCatalogue::paint(painter, QRectF((width() - s) / 2, (height() - s) / 2, s, s), symbol_,
                         Theme::color(color_, this));
  }

 private:
  QString symbol_;
  int symbolSize_;
  ColorPair color_;
};

}  // namespace

class ReminderScopeHeader : public QWidget {
 public:
  ReminderScopeHeader(ReminderMapKind kind, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(9);
    icon_ = new SymbolTile(ReminderMapKinds::symbol(kind), 13, ReminderMapKinds::tint(kind), this);
    icon_->setCheckable(true);  // the kind's tile: tint at 0.16
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    title_ = new ThemedText(ReminderMapKinds::title(kind), Theme::display(18), Theme::text, this);
    subtitle_ = new ThemedText(ReminderMapKinds::subtitle(kind), Theme::body(10, true), Theme::textDim, this);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    row->addLayout(titles);
    row->addStretch(1);
    refresh_ = new SymbolTile(QStringLiteral("arrow.clockwise"), 12, Theme::primary, this);
    refresh_->setCursor(Qt::PointingHandCursor);
    refresh_->setToolTip(Loc::text("Actualiser les rappels"));
    refresh_->setAccessibleName(Loc::text("Actualiser"));
    row->addWidget(refresh_);
  }
  void setKind(ReminderMapKind kind) {
    icon_->setLook(ReminderMapKinds::symbol(kind), ReminderMapKinds::tint(kind));
    title_->setText(ReminderMapKinds::title(kind));
    subtitle_->setText(ReminderMapKinds::subtitle(kind));
  }
  QAbstractButton* refresh() const { return refresh_; }

 private:
  SymbolTile* icon_;
  ThemedText* title_;
  ThemedText* subtitle_;
  SymbolTile* refresh_;
};

// The former zone's list as it last stood, fading out where it was; it
// takes no clicks.
class ReminderScopeFadingBody : public QWidget {
 public:
  ReminderScopeFadingBody(QPixmap picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setOpacity(double opacity) {
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.drawPixmap(0, 0, picture_);
  }

 private:
  QPixmap picture_;
  double opacity_ = 1;
};

ReminderScopePanel::ReminderScopePanel(ReminderMapGroup group, ReminderTextContext context, UrlOpener& opener,
                                       std::function<void()> onRefresh,
                                       std::function<void(const SideQuest&)> onComplete, QWidget* parent)
    : PanelBox(style(group.kind), parent),
      group_(std::move(group)),
      context_(std::move(context)),
      opener_(opener),
      onComplete_(std::move(onComplete)),
      column_(column()) {
  column_->setContentsMargins(12, 12, 12, 12);
  column_->setSpacing(10);
  keepPanelPicture();
  header_ = new ReminderScopeHeader(group_.kind, this);
  refresh_ = header_->refresh();
  connect(refresh_, &QAbstractButton::clicked, this, [onRefresh = std::move(onRefresh)] {
    if (onRefresh) onRefresh();
  });
  column_->addWidget(header_);
  picture_ = new ReminderCardPicture(this);
  selection_.show(group_);
  rebuildBody();
}

void ReminderScopePanel::setMotion(AnimationTick* tick, std::function<bool()> animationsEnabled) {
  animationsEnabled_ = std::move(animationsEnabled);
  delete detailsArrival_;
  delete bodyArrival_;
  detailsArrival_ = tick ? new EasedValue(tick, KingdomRemindersMapModel::kSpring, 1, this) : nullptr;
  bodyArrival_ = tick ? new EasedValue(tick, KingdomRemindersMapModel::kSpring, 1, this) : nullptr;
  if (detailsArrival_) connect(detailsArrival_, &EasedValue::moved, this, &ReminderScopePanel::placeDetails);
  if (bodyArrival_) connect(bodyArrival_, &EasedValue::moved, this, &ReminderScopePanel::placeBody);
}

bool ReminderScopePanel::moves() const { return isVisible() && animationsEnabled_ && animationsEnabled_(); }

double ReminderScopePanel::detailsArrival() const { return detailsArrival_ ? detailsArrival_->value() : 1; }

double ReminderScopePanel::bodyArrival() const { return bodyArrival_ ? bodyArrival_->value() : 1; }

QWidget* ReminderScopePanel::leavingBody() const { return leavingBody_; }

void ReminderScopePanel::placeDetails() {
  QWidget* shown = details_ ? details_ : leavingDetails_;
  if (!shown) return;
  auto* look = static_cast<ReminderCardPicture*>(shown->graphicsEffect());
  // From just below the card's bottom edge; the card clips what is past it.
  const double away = height() - shown->y();
  look->setLook(1, std::clamp(detailsArrival(), 0.0, 1.0), QPointF(0, away * (1 - detailsArrival())));
  picture_->retake();
  if (leavingDetails_ && !detailsArrival_->moving()) {
    drop(column_, leavingDetails_);
    updateGeometry();
  }
}

void ReminderScopePanel::leaveBody() {
  QWidget* body = list_ ? static_cast<QWidget*>(list_) : static_cast<QWidget*>(empty_);
  // A swap under way ends here: the list that was coming is taken whole.
  if (bodyArrival_) bodyArrival_->jumpTo(1);
  delete leavingBody_;
  leavingBody_ = nullptr;
  if (body) body->setGraphicsEffect(nullptr);
  if (!body || !bodyArrival_ || !moves()) return;
  bodyArrival_->jumpTo(0);
  leavingBody_ = new ReminderScopeFadingBody(body->grab(), this);
  leavingBody_->setGeometry(body->geometry());
  leavingBody_->show();
}

void ReminderScopePanel::placeBody() {
  QWidget* body = list_ ? static_cast<QWidget*>(list_) : static_cast<QWidget*>(empty_);
  const double arrival = bodyArrival();
  if (auto* look = body ? qobject_cast<ReminderCardPicture*>(body->graphicsEffect()) : nullptr)
    look->setLook(1, std::clamp(arrival, 0.0, 1.0));
  if (leavingBody_) leavingBody_->setOpacity(1 - arrival);
  picture_->retake();
  if (!bodyArrival_->moving()) {
    delete leavingBody_;
    leavingBody_ = nullptr;
    if (body) body->setGraphicsEffect(nullptr);
  }
}

void ReminderScopePanel::setGroup(ReminderMapGroup group, ReminderTextContext context) {
  context_ = std::move(context);
  if (group == group_) return;
  // Another zone: its list fades in over the former one fading out.
  const bool anotherZone = group.kind != group_.kind;
  if (anotherZone) leaveBody();
  group_ = std::move(group);
  header_->setKind(group_.kind);
  setPanelStyle(style(group_.kind));
  picture_->retake();
  selection_.update(group_);
  rebuildBody();
  if (anotherZone && leavingBody_) {
    QWidget* body = list_ ? static_cast<QWidget*>(list_) : static_cast<QWidget*>(empty_);
    new ReminderCardPicture(body);
    leavingBody_->raise();
    bodyArrival_->moveTo(1);
    placeBody();
  }
}

void ReminderScopePanel::selectReminder(const QString& id) {
  if (selection_.selectedID() == id) return;
  selection_.select(id);
  // The rows stay: only their marks and the details change.
  for (ReminderMapRow* row : rows()) row->setSelected(row->reminder().id == id);
  rebuildDetails();
}

PanelStyle ReminderScopePanel::style(ReminderMapKind kind) {
  return {Theme::cardElevated, 0.94, ReminderMapKinds::tint(kind), 0.42, 1, false, 14};
}

QList<ReminderMapRow*> ReminderScopePanel::rows() const {
  return list_ ? list_->widget()->findChildren<ReminderMapRow*>(Qt::FindDirectChildrenOnly) : QList<ReminderMapRow*>();
}

void ReminderScopePanel::rebuildBody() {
  const int scroll = list_ ? list_->verticalScrollBar()->value() : 0;
  const qsizetype built = list_ ? rows_->count() - 1 : 0;
  drop(column_, list_);
  drop(column_, empty_);
  rows_ = nullptr;

  if (group_.reminders.isEmpty()) {
    empty_ = new EmptyRealmMessage(Loc::text("Aucun rappel dans cette zone."), this);
    column_->insertWidget(1, empty_);  // under the header, above details on their way out
    empty_->show();  // built after the card may be on screen
  } else {
    list_ = new QScrollArea(this);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const qsizetype count = group_.reminders.size();
    list_->setVerticalScrollBarPolicy(ReminderScopeSelection::showsScrollIndicator(count) ? Qt::ScrollBarAsNeeded
                                                                                         : Qt::ScrollBarAlwaysOff);
    list_->setFixedHeight(ReminderScopeSelection::listHeight(count));
    list_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 0, 2, 0);
    rows_->setSpacing(ReminderScopeSelection::kRowSpacing);
    rows_->addStretch(1);
    buildRows(std::max(built, kRowBatch));
    list_->setWidget(content);
    // More rows are built as the list nears its end.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
      picture_->retake();
      if (value >= list_->verticalScrollBar()->maximum() - 2 * ReminderScopeSelection::kRowHeight)
        buildRows(rows_->count() - 1 + kRowBatch);
    });
    list_->verticalScrollBar()->setValue(scroll);
    column_->insertWidget(1, list_);
    list_->show();  // built after the card may be on screen
  }
  rebuildDetails();
}

void ReminderScopePanel::rebuildDetails() {
  // One leaving at a time.
  drop(column_, leavingDetails_);
  const bool hadDetails = details_ != nullptr;
  const std::optional<SideQuest> selected = selection_.selectedReminder(group_);
  if (!selected && hadDetails && detailsArrival_ && moves()) {
    // They slide down out of the card while they fade, taking no clicks and
    // keeping no focus, and go once out of sight.
    if (QWidget* focus = QApplication::focusWidget(); focus && details_->isAncestorOf(focus)) focus->clearFocus();
    details_->setAttribute(Qt::WA_TransparentForMouseEvents);
    leavingDetails_ = std::exchange(details_, nullptr);
    detailsArrival_->moveTo(0);
    placeDetails();
    return;
  }
  drop(column_, details_);
  if (selected) {
    details_ = new ReminderDetailPanel(*selected, context_, opener_, this);
    new ReminderCardPicture(details_);
    column_->addWidget(details_);
    details_->show();
    if (detailsArrival_) {
      if (!hadDetails && moves()) {
        detailsArrival_->jumpTo(0);
        detailsArrival_->moveTo(1);
      } else {
        detailsArrival_->jumpTo(1);
      }
    }
  }
  picture_->retake();
  updateGeometry();
}

void ReminderScopePanel::buildRows(qsizetype upTo) {
  QWidget* content = list_->widget() ? list_->widget() : rows_->parentWidget();
  const qsizetype end = std::min(upTo, group_.reminders.size());
  for (qsizetype i = rows_->count() - 1; i < end; ++i) {
    const SideQuest& reminder = group_.reminders.at(i);
    const QString id = reminder.id;
    auto* row = new ReminderMapRow(
        reminder, selection_.selectedID() == id, context_, [this, id] { selectReminder(id); },
        [this, reminder] {
          if (onComplete_) onComplete_(reminder);
        },
        content);
    row->setMinimumHeight(ReminderScopeSelection::kRowHeight);
    rows_->insertWidget(rows_->count() - 1, row);
    row->show();
  }
}
