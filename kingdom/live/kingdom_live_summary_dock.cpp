/*
 * Turns a map summary into a row of counter pills with a calendar notice before them. The static
 * pills() makes the models; the constructor builds one widget for each, and setSummary later hands
 * fresh models to those same widgets by position, so the order and length of that list must not
 * vary between calls. A pill whose model changed asks for a new size, and the dock's layout
 * resizes the dock to follow.
 */
#include "kingdom/live/kingdom_live_summary_dock.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/live/kingdom_live_paint.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr int kIconSize = 11;
constexpr int kPillSpacing = 5;
constexpr int kPadX = 7;
constexpr int kPadY = 5;
constexpr qreal kPillRadius = 7;
constexpr qreal kPillOpacity = 0.88;
constexpr int kDockSpacing = 7;
constexpr int kDockPadding = 7;
constexpr qreal kDockRadius = 10;
constexpr qreal kDockOpacity = 0.72;
// The calendars' notice names a folder by its path: two lines this wide
// hold most, beside the counters. The dock keeps its height with them (the
// buildings below stay in sight): less room above and below.
constexpr int kNoticeWidth = 260;
constexpr int kNoticeLines = 2;
constexpr int kNoticePadY = 5;
QFont noticeFont() { return Theme::body(10); }

QFont valueFont() { return Theme::num(11); }

}  // namespace

// The value 3 with the note "démo" gives "3 démo". sizeHint measures this same string and
// paintEvent draws it, so the two cannot disagree on the width.
QString KingdomLiveSummaryPillModel::valueText() const {
  const QString number = Format::format(Loc::text("%lld"), {value});
  return note.isEmpty() ? number : number + u' ' + note;
}

QString KingdomLiveSummaryPillModel::toolTip() const {
  QString text = Format::format(Loc::text("%@ : %lld"), {help, value});
  if (!note.isEmpty()) text += u' ' + note;
  if (!detail.isEmpty()) text += u'\n' + detail;
  return text;
}

KingdomLiveSummaryPill::KingdomLiveSummaryPill(KingdomLiveSummaryPillModel model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setToolTip(model_.toolTip());
}

void KingdomLiveSummaryPill::setModel(KingdomLiveSummaryPillModel model) {
  // The comparison covers every field, so a new detail refreshes the tooltip even when the count
  // is the same, while an equal model costs neither layout nor repaint.
  if (model == model_) return;
  model_ = std::move(model);
  setToolTip(model_.toolTip());
  // Going from 9 to 10 widens the text: without this the layout would keep the old width and the
  // number would be cut.
  updateGeometry();
  update();
}

QSize KingdomLiveSummaryPill::sizeHint() const {
  const QFontMetrics metrics(valueFont());
  const int textWidth = metrics.horizontalAdvance(model_.valueText());
  // Across, 14 of padding, 11 of icon and 5 of gap make 30 plus the text: a text 20 wide gives a
  // pill of 50. Down, the taller of icon and font line, plus 10.
  return {2 * kPadX + kIconSize + kPillSpacing + textWidth, 2 * kPadY + std::max(kIconSize, metrics.height())};
}

void KingdomLiveSummaryPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KingdomLivePaint::fillRounded(
      p, QRectF(rect()), kPillRadius,
      KingdomLivePaint::withOpacity(Theme::color(Theme::cardElevated, this), kPillOpacity));
  const QColor tint = Theme::color(model_.tint, this);
  // Halved as a real number so that an odd height keeps its half: 25 gives 12.5, and the icon
  // starts at 7.
  const qreal middle = height() / 2.0;
  IconCatalogue::paint(p, QRectF(kPadX, middle - kIconSize / 2.0, kIconSize, kIconSize), model_.icon, tint);
  p.setFont(valueFont());
  p.setPen(tint);
  // The same sum as in sizeHint: the text starts at 23 and leaves 7 at the right, which is just
  // the width measured there.
  const int textLeft = kPadX + kIconSize + kPillSpacing;
  p.drawText(QRect(textLeft, 0, width() - textLeft - kPadX, height()), Qt::AlignLeft | Qt::AlignVCenter,
             model_.valueText());
}

KingdomLiveSummaryDock::KingdomLiveSummaryDock(const KingdomLiveMapSummary& summary, QWidget* parent)
    : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kDockPadding, kDockPadding, kDockPadding, kDockPadding);
  row->setSpacing(kDockSpacing);
  // The dock takes the size its layout asks for, so a wider pill or a notice that appears resizes
  // it without a call from here.
  row->setSizeConstraint(QLayout::SetFixedSize);
  // Before the counters, beside today's events it explains.
  notice_ = new QWidget(this);
  notice_->setObjectName(QStringLiteral("summary-calendar-notice"));
  auto* line = new QHBoxLayout(notice_);
  line->setContentsMargins(2, 0, 2, 0);
  line->setSpacing(kPillSpacing);
  line->addWidget(
      new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), kIconSize, Theme::amber, notice_), 0,
      Qt::AlignVCenter);
  noticeText_ = new ThemedText(QString(), noticeFont(), Theme::text, notice_);
  noticeText_->setWordWrap(true);
  noticeText_->setMaximumLines(kNoticeLines);
  noticeText_->setMaximumWidth(kNoticeWidth);
  line->addWidget(noticeText_, 0, Qt::AlignVCenter);
  row->addWidget(notice_, 0, Qt::AlignVCenter);
  // The dock owns the pills as their parent; pills_ only points at them, in the order setSummary
  // relies on.
  for (const KingdomLiveSummaryPillModel& model : pills(summary)) {
    auto* pill = new KingdomLiveSummaryPill(model, this);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    pills_.append(pill);
  }
  // Comes last because it needs the notice's widgets and the row layout to exist.
  showNotice(summary.calendarNotice);
}

void KingdomLiveSummaryDock::showNotice(const QString& notice) {
  noticeText_->setText(notice);
  // A long folder's path is cut on the map: whole where the pointer rests.
  notice_->setToolTip(notice);
  // A hidden widget takes no room in the row, nor the spacing beside it, so the first pill then
  // starts right at the padding.
  notice_->setVisible(!notice.isEmpty());
  const int padY = notice.isEmpty() ? kDockPadding : kNoticePadY;
  layout()->setContentsMargins(kDockPadding, padY, kDockPadding, padY);
}

QList<KingdomLiveSummaryPillModel> KingdomLiveSummaryDock::pills(const KingdomLiveMapSummary& summary) {
  return {
      {QStringLiteral("calendar"), summary.todayEvents, Theme::primaryBright,
       Loc::text("Événements aujourd'hui"), summary.demoEvents ? Loc::text("démo") : QString(),
       summary.calendarNotice},
      {QStringLiteral("checklist.checked"), summary.tasks, Theme::primary, Loc::text("Tâches ouvertes"), {}},
      {QStringLiteral("bell.badge.fill"), summary.reminders, kReminderTint, Loc::text("Rappels ouverts"), {}},
      {QStringLiteral("ticket.fill"), summary.tickets, Theme::amber, Loc::text("Tickets assignés"), {}},
      {QStringLiteral("shield.lefthalf.filled"),
       summary.guildSignals,
       Theme::ember,
       Loc::text("Tableau de bord de la guilde"),
       {}},
  };
}

void KingdomLiveSummaryDock::setSummary(const KingdomLiveMapSummary& summary) {
  const QList<KingdomLiveSummaryPillModel> models = pills(summary);
  // Both lists come from pills(), so one index means one counter; at(i) needs models to be at
  // least as long as pills_.
  for (qsizetype i = 0; i < pills_.size(); ++i) pills_[i]->setModel(models.at(i));
  showNotice(summary.calendarNotice);
}

void KingdomLiveSummaryDock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  KingdomLivePaint::fillRounded(p, QRectF(rect()), kDockRadius,
                                KingdomLivePaint::withOpacity(Theme::color(Theme::card, this), kDockOpacity));
}
