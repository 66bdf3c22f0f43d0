#include "kingdom/taskmap/kingdom_task_list_tabs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/ui/eased_value.h"
#include "app/ui/localized.h"
#include "app/ui/mixed_color.h"
#include "app/ui/theme.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "rules/core/format.h"

namespace {

constexpr int kPaddingX = 9;
constexpr int kPaddingY = 6;
constexpr int kSpacing = 6;
constexpr qreal kRadius = 9;

QFont titleFont() { return Theme::body(11, true); }
QFont countFont() { return Theme::num(9); }

QSizeF countSize(const QString& count) {
  const QFontMetricsF metrics(countFont());
  return {metrics.horizontalAdvance(count) + 10, metrics.height() + 2};
}

}  // namespace

KingdomTaskListTabButton::KingdomTaskListTabButton(KingdomTaskListSection section, bool selected, ColorPair tint,
                                                   AnimationTick* tick, QWidget* parent)
    : QAbstractButton(parent),
      section_(std::move(section)),
      selected_(selected),
      tint_(tint),
      selection_(new EasedValue(tick, kPickSpring, selected ? 1 : 0, this)) {
  connect(selection_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  setText(section_.title);
  setToolTip(helpText(section_));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void KingdomTaskListTabButton::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  selection_->moveTo(selected ? 1 : 0);
}

double KingdomTaskListTabButton::selection() const { return selection_->value(); }
void KingdomTaskListTabButton::setAnimationTick(AnimationTick* tick) { selection_->setTick(tick); }

QString KingdomTaskListTabButton::helpText(const KingdomTaskListSection& section) {
  return Format::format(Loc::plural("taskmap.tab.items", qint64(section.tasks.size()), "%@ · %lld élément", "%@ · %lld éléments"), {section.title, qint64(section.tasks.size())});
}

QSize KingdomTaskListTabButton::sizeHint() const {
  const QFontMetricsF metrics(titleFont());
  const QSizeF count = countSize(QString::number(section_.tasks.size()));
  const qreal width = 2 * kPaddingX + metrics.horizontalAdvance(section_.title) + kSpacing + count.width();
  const qreal height = 2 * kPaddingY + std::max(metrics.height(), count.height());
  return {int(std::ceil(width)), int(std::ceil(height))};
}

void KingdomTaskListTabButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor tint = Theme::color(tint_, this);
  const QPainterPath shape = KingdomTaskPaint::roundedRect(frame, kRadius);
  // Each colour is on its way from the tab's look aside to its look picked.
  const double s = selection_->value();
  const auto turn = [s](const QColor& aside, const QColor& picked) { return mixedColor(aside, picked, s); };
  p.fillPath(shape, turn(KingdomTaskPaint::withOpacity(Theme::color(Theme::card, this), 0.82), tint));
  p.setPen(QPen(turn(KingdomTaskPaint::withOpacity(Theme::color(Theme::border, this), 0.18),
                     KingdomTaskPaint::withOpacity(tint, 0.9)),
                1));
  p.drawPath(shape);

  const QColor content = turn(Theme::color(Theme::text, this), Theme::color(Theme::onAccentText, this));
  const QString count = QString::number(section_.tasks.size());
  const QSizeF countBox = countSize(count);
  const QRectF titleRect(kPaddingX, 0, width() - 2 * kPaddingX - kSpacing - countBox.width(), height());
  p.setFont(titleFont());
  p.setPen(content);
  p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, section_.title);
  const QRectF countRect(width() - kPaddingX - countBox.width(), (height() - countBox.height()) / 2, countBox.width(),
                         countBox.height());
  p.fillPath(KingdomTaskPaint::roundedRect(countRect, 5),
             turn(Theme::color(Theme::raised, this), KingdomTaskPaint::withOpacity(tint, 0.9)));
  p.setFont(countFont());
  p.setPen(turn(Theme::color(Theme::textDim, this), Theme::color(Theme::onAccentText, this)));
  p.drawText(countRect, Qt::AlignCenter, count);
}

KingdomTaskListTabs::KingdomTaskListTabs(ColorPair tint, QWidget* parent) : QScrollArea(parent), tint_(tint) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  setFixedHeight(kHeight);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("background: transparent;"));
  content_ = new QWidget;
  row_ = new QHBoxLayout(content_);
  row_->setContentsMargins(0, 2, 0, 2);
  row_->setSpacing(6);
  setWidget(content_);
}

void KingdomTaskListTabs::setSections(const QList<KingdomTaskListSection>& sections,
                                      const std::optional<QString>& selectedID) {
  if (sections == sections_ && selectedID == selectedID_ && row_->count() == sections.size()) return;
  if (sections == sections_ && row_->count() == sections.size()) {
    // The same tabs, another pick: they turn in place.
    selectedID_ = selectedID;
    for (KingdomTaskListTabButton* tab : tabs()) tab->setSelected(selectedID && *selectedID == tab->section().id);
    return;
  }
  sections_ = sections;
  selectedID_ = selectedID;
  while (QLayoutItem* item = row_->takeAt(0)) {
    KingdomTaskPaint::dropLater(item->widget());
    delete item;
  }
  for (const KingdomTaskListSection& section : sections) {
    auto* tab =
        new KingdomTaskListTabButton(section, selectedID && *selectedID == section.id, tint_, tick_, content_);
    const QString id = section.id;
    connect(tab, &QAbstractButton::clicked, this, [this, id] {
      if (onSelect) onSelect(id);
    });
    row_->addWidget(tab);
    // Shown now, not at the layout's later turn: the row is sized below
    // from the tabs on show, and a row made anew on a shown panel would
    // otherwise be sized empty and hide them.
    tab->show();
  }
  content_->adjustSize();
  content_->setMinimumHeight(kHeight);
}

void KingdomTaskListTabs::setAnimationTick(AnimationTick* tick) {
  tick_ = tick;
  for (KingdomTaskListTabButton* tab : tabs()) tab->setAnimationTick(tick);
}

void KingdomTaskListTabs::setTint(ColorPair tint) {
  if (tint == tint_) return;
  tint_ = tint;
  const QList<KingdomTaskListSection> sections = sections_;
  sections_.clear();
  setSections(sections, selectedID_);
}

QList<KingdomTaskListTabButton*> KingdomTaskListTabs::tabs() const {
  return content_->findChildren<KingdomTaskListTabButton*>(Qt::FindDirectChildrenOnly);
}

void KingdomTaskListTabs::wheelEvent(QWheelEvent* event) {
  // A vertical wheel scrolls the row sideways.
  const QPoint delta = event->angleDelta();
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (delta.x() != 0 ? delta.x() : delta.y()) / 2);
  event->accept();
}
