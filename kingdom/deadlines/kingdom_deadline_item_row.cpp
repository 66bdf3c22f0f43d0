#include "kingdom/deadlines/kingdom_deadline_item_row.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ui/control_click_guard.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/deadlines/deadline_linear_action_bar.h"
#include "kingdom/deadlines/kingdom_deadline_colors.h"
#include "platform/clock/clock.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"

namespace {

constexpr double kRadius = 9;
constexpr int kTile = 26;

bool isHouseholdListTask(const VaultSideQuest& task) {
  return Text::fold(task.sourceRel).contains(QStringLiteral("02 - maison/listes"));
}

// A 26-point tile holding one symbol: the complete button and the source link.
class DeadlineTileButton : public QAbstractButton {
 public:
  DeadlineTileButton(QString symbol, double symbolSize, ColorPair fill, double fillOpacity, ColorPair tint,
                     const QString& help, QWidget* parent)
      : QAbstractButton(parent),
        symbol_(std::move(symbol)),
        symbolSize_(symbolSize),
        fill_(fill),
        fillOpacity_(fillOpacity),
        tint_(tint) {
    setFixedSize(kTile, kTile);
    setToolTip(help);
    setAccessibleName(help);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const Appearance appearance = Theme::appearanceOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 7, 7);
    QColor fill = fill_.resolve(appearance);
    fill.setAlphaF(float(fillOpacity_));
    painter.fillPath(tile, fill);
    const double side = symbolSize_;
    IconCatalogue::paint(painter, QRectF((kTile - side) / 2, (kTile - side) / 2, side, side), symbol_,
                         tint_.resolve(appearance));
  }

 private:
  QString symbol_;
  double symbolSize_;
  ColorPair fill_;
  double fillOpacity_;
  ColorPair tint_;
};

// The due time over the urgency's label, both judged from the clock at paint.
class DeadlineDueBlock : public QWidget {
 public:
  DeadlineDueBlock(const KingdomDeadlineItemRow* row, const Clock* clock, QWidget* parent)
      : QWidget(parent), row_(row), clock_(clock) {
    setFixedSize(72, 28);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const Appearance appearance = Theme::appearanceOf(this);
    const KingdomDeadlineUrgency urgency = row_->urgencyNow();
    QPainter painter(this);
    painter.setFont(Theme::num(10));
    painter.setPen(KingdomDeadlineUrgencies::tint(urgency).resolve(appearance));
    const QTimeZone zone = clock_ ? clock_->timeZone() : QTimeZone::systemTimeZone();
    painter.drawText(QRectF(0, 0, width(), 14), Qt::AlignRight | Qt::AlignVCenter,
                     KingdomDeadlineItemRow::dueTime(row_->item(), zone));
    painter.setFont(Theme::body(8, true));
    painter.setPen(KingdomDeadlineColors::secondaryText().resolve(appearance));
    painter.drawText(QRectF(0, 16, width(), 12), Qt::AlignRight | Qt::AlignVCenter, row_->urgencyLabel());
  }

 private:
  const KingdomDeadlineItemRow* row_;
  const Clock* clock_;
};

}  // namespace

KingdomDeadlineItemRow::Titles KingdomDeadlineItemRow::titles(const KingdomDeadlineItem& item, RPGMode mode,
                                                              const QDateTime& now, const QTimeZone& zone) {
  if (const auto* task = std::get_if<VaultSideQuest>(&item.action)) {
    if (isHouseholdListTask(*task)) return {task->title, std::nullopt};
    const QuestDisplayTitle title = task->questDisplayTitle(mode, QString(), now, zone);
    return {title.questName, title.realName};
  }
  if (const auto* reminder = std::get_if<SideQuest>(&item.action)) {
    const QuestDisplayTitle title = reminder->questDisplayTitle(mode, now, zone);
    return {title.questName, title.realName};
  }
  if (const auto* issue = std::get_if<LinearIssue>(&item.action)) {
    const QuestDisplayTitle title = issue->questDisplayTitle(mode, now, zone);
    return {title.questName, title.realName};
  }
  return {item.title, std::nullopt};
}

QString KingdomDeadlineItemRow::sourceDetail(const KingdomDeadlineItem& item) {
  const QString detail = item.detail.trimmed();
  return detail.isEmpty() ? item.source : item.source + QStringLiteral(" · ") + detail;
}

KingdomDeadlineItemRow::Controls KingdomDeadlineItemRow::controls(const KingdomDeadlineItem& item) {
  const bool link = item.url.has_value();
  if (std::holds_alternative<VaultSideQuest>(item.action)) return {true, false, false, link};
  if (std::holds_alternative<SideQuest>(item.action)) return {false, true, false, false};
  if (std::holds_alternative<LinearIssue>(item.action)) return {false, false, true, link};
  if (std::holds_alternative<QUrl>(item.action)) return {false, false, false, link};
  return {};
}

QString KingdomDeadlineItemRow::dueTime(const KingdomDeadlineItem& item, const QTimeZone& zone) {
  if (!item.dueHasTime)
    return DateSkeleton::format(item.dueDate, zone, QStringLiteral("MMMd"), Loc::currentLanguage());
  // On the 24-hour clock in every language, as every other time of the app.
  return DateSkeleton::format(item.dueDate, zone, QStringLiteral("Hm"), Loc::currentLanguage());
}

KingdomDeadlineItemRow::KingdomDeadlineItemRow(KingdomDeadlineItem item, KingdomDeadlineRowHooks hooks,
                                               KingdomDeadlineRowContext context, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), hooks_(std::move(hooks)), context_(context) {
  const QDateTime now = context_.clock ? context_.clock->now() : QDateTime::currentDateTimeUtc();
  const QTimeZone zone = context_.clock ? context_.clock->timeZone() : QTimeZone::systemTimeZone();
  const Titles shown = titles(item_, context_.mode, now, zone);
  const Controls offered = controls(item_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);
  auto* main = new QHBoxLayout;
  main->setSpacing(9);
  main->setAlignment(Qt::AlignTop);
  column->addLayout(main);

  auto* titleBlock = new QVBoxLayout;
  titleBlock->setSpacing(3);
  auto* display = new ThemedText(shown.display, Theme::body(12, true), Theme::text, this);
  display->setWordWrap(true);
  display->setMaximumLines(2);
  titleBlock->addWidget(display);
  if (shown.real)
    titleBlock->addWidget(
        new ThemedText(*shown.real, Theme::body(10, true), KingdomDeadlineColors::secondaryText().pair, this));
  titleBlock->addWidget(
      new ThemedText(sourceDetail(item_), Theme::body(10), KingdomDeadlineColors::metadataText().pair, this));
  main->addLayout(titleBlock, 1);
  main->addWidget(new DeadlineDueBlock(this, context_.clock, this), 0, Qt::AlignTop);

  if (offered.sourceLink) {
    sourceLink_ = new DeadlineTileButton(QStringLiteral("arrow.up.right"), 12, Theme::primary, 0.12, Theme::primary,
                                         Loc::text("Ouvrir la source"), this);
    connect(sourceLink_, &QAbstractButton::clicked, this, [this] {
      if (context_.opener && item_.url) context_.opener->open(*item_.url);
    });
  }
  if (offered.completeTask || offered.completeReminder) {
    const QString help = offered.completeTask ? Loc::text("Terminer la tâche")
                                              : Loc::text("Terminer le rappel");
    completeButton_ = new DeadlineTileButton(QStringLiteral("checkmark.circle.fill"), 13, Theme::amber, 1,
                                             Theme::onAccentText, help, this);
    if (const auto* task = std::get_if<VaultSideQuest>(&item_.action))
      ControlClickGuard::mark(completeButton_, deadlineGuardKey(*task));
    else if (const auto* reminder = std::get_if<SideQuest>(&item_.action))
      ControlClickGuard::mark(completeButton_, deadlineGuardKey(*reminder));
    connect(completeButton_, &QAbstractButton::clicked, this, [this] {
      if (const auto* task = std::get_if<VaultSideQuest>(&item_.action)) {
        if (hooks_.onCompleteTask) hooks_.onCompleteTask(*task);
      } else if (const auto* reminder = std::get_if<SideQuest>(&item_.action)) {
        if (hooks_.onCompleteReminder) hooks_.onCompleteReminder(*reminder);
      }
    });
    main->addWidget(completeButton_, 0, Qt::AlignTop);
  }
  if (offered.linearBar) {
    linearBar_ = makeLinearBar();
    linearLine_ = new QHBoxLayout;
    linearLine_->setSpacing(6);
    linearLine_->addWidget(linearBar_);
    if (sourceLink_) linearLine_->addWidget(sourceLink_);
    column->addLayout(linearLine_);
  } else if (sourceLink_) {
    main->addWidget(sourceLink_, 0, Qt::AlignTop);
  }
}

std::optional<LinearIssue> KingdomDeadlineItemRow::issue() const {
  if (const auto* carried = std::get_if<LinearIssue>(&item_.action)) return *carried;
  return std::nullopt;
}

DeadlineLinearActionBar* KingdomDeadlineItemRow::makeLinearBar() {
  const LinearIssue carried = *issue();
  const LinearIssue shownIssue = hooks_.resolveLinearIssue ? hooks_.resolveLinearIssue(carried) : carried;
  const bool loadingDetail = hooks_.isLoadingLinearIssue && hooks_.isLoadingLinearIssue(carried);
  const bool storeLoading = hooks_.isLinearStoreLoading && hooks_.isLinearStoreLoading();
  return new DeadlineLinearActionBar(shownIssue, storeLoading, loadingDetail, hooks_.onMoveLinearIssue,
                                     hooks_.onAssignLinearIssue, this);
}

void KingdomDeadlineItemRow::refreshLinearBar() {
  if (!linearBar_) return;
  DeadlineLinearActionBar* fresh = makeLinearBar();
  delete linearLine_->replaceWidget(linearBar_, fresh);
  linearBar_->hide();
  linearBar_->deleteLater();
  linearBar_ = fresh;
}

KingdomDeadlineUrgency KingdomDeadlineItemRow::urgencyNow() const {
  const QDateTime now = context_.clock ? context_.clock->now() : QDateTime::currentDateTimeUtc();
  const QTimeZone zone = context_.clock ? context_.clock->timeZone() : QTimeZone::systemTimeZone();
  return KingdomDeadlineUrgencies::of(item_, now, zone);
}

QString KingdomDeadlineItemRow::urgencyLabel() const {
  const QDateTime now = context_.clock ? context_.clock->now() : QDateTime::currentDateTimeUtc();
  const QTimeZone zone = context_.clock ? context_.clock->timeZone() : QTimeZone::systemTimeZone();
  return KingdomDeadlineUrgencies::label(urgencyNow(), item_.dueDate, now, zone);
}

void KingdomDeadlineItemRow::fillContextMenu(QMenu& menu) const {
  if (item_.questID && hooks_.populateTerritoryMenu)
    hooks_.populateTerritoryMenu(menu, *item_.questID, item_.questCalendarID);
}

void KingdomDeadlineItemRow::paintEvent(QPaintEvent*) {
  const Appearance appearance = Theme::appearanceOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  painter.fillPath(shape, KingdomDeadlineColors::rowBackground().resolve(appearance));
  QColor border = KingdomDeadlineUrgencies::tint(urgencyNow()).resolve(appearance);
  border.setAlphaF(0.28f);
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

void KingdomDeadlineItemRow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each time the ticket comes on screen the owner may fetch its states and
  // members; it ignores a request it is already answering.
  if (const auto carried = issue(); carried && hooks_.onLoadLinearIssue) hooks_.onLoadLinearIssue(*carried);
}

void KingdomDeadlineItemRow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  fillContextMenu(menu);
  if (!menu.isEmpty()) menu.exec(event->globalPos());
}
