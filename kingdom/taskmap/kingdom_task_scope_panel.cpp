/*
 * Shows the tasks of one scope in a floating card and lets the user narrow them by source and by
 * list. The model holds the inputs and the picks; the widgets hold no choice of their own. A click
 * on a tab, a pick made by the owner and new content each change the model first and then go
 * through rebuild(), which brings heading, tabs, rows and height in line with it. Closing and
 * completing are only reported through the owner's callbacks.
 */
#include "kingdom/taskmap/kingdom_task_scope_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/scale_effect.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/taskmap/kingdom_task_list_tabs.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "kingdom/taskmap/kingdom_task_panel_row.h"

namespace {

// Shared by the shadow and the card's outline, so that their corners match.
constexpr qreal kRadius = 14;

// The scope's symbol on a tinted tile.
class ScopeBadge : public QWidget {
 public:
  ScopeBadge(QWidget* parent) : QWidget(parent) { setFixedSize(32, 32); }
  // Stores the values and asks for a repaint; the colour itself is resolved in paintEvent, from
  // the pair and this widget.
  void set(const QString& symbol, ColorPair tint) {
    symbol_ = symbol;
    tint_ = tint;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = Theme::color(tint_, this);
    p.fillPath(KingdomTaskPaint::roundedRect(rect(), 8), KingdomTaskPaint::withOpacity(tint, 0.16));
    // An inset of 8.5 on each side leaves the symbol a square of 32 - 17 = 15 in the middle of the
    // tile.
    IconCatalogue::paint(p, QRectF(rect()).adjusted(8.5, 8.5, -8.5, -8.5), symbol_, tint);
  }

 private:
  QString symbol_;
  ColorPair tint_;
};

}  // namespace

KingdomTaskScopePanel::KingdomTaskScopePanel(KingdomTaskScopeHeading heading, KingdomTaskScopeModel model,
                                             KingdomTaskRowContext rowContext, UrlOpener& opener, QWidget* parent)
    : QWidget(parent),
      heading_(std::move(heading)),
      model_(std::move(model)),
      rowContext_(std::move(rowContext)),
      opener_(opener) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  // The margin holds both the shadow's room and the card's padding, 16 + 14 = 30 a side. With
  // contents 520 - 28 = 492 wide, the card is 520 and the widget 552.
  column->setContentsMargins(kShadowRoom + kPadding, kShadowRoom + kPadding, kShadowRoom + kPadding,
                             kShadowRoom + kPadding);
  column->setSpacing(9);
  // Keeps the widget at its layout's size hint, so the card shrinks or grows by itself when
  // rebuild() hides a tab row or changes the list's height.
  column->setSizeConstraint(QLayout::SetFixedSize);

  auto* headingRow = new QHBoxLayout;
  headingRow->setSpacing(8);
  auto* badge = new ScopeBadge(this);
  // rebuild() finds the badge by this name. ScopeBadge declares no Q_OBJECT, so its type alone
  // does not tell it from other child widgets.
  badge->setObjectName(QStringLiteral("badge"));
  headingRow->addWidget(badge);
  title_ = new ThemedText(QString(), Theme::body(16, true), Theme::text, this);
  headingRow->addWidget(title_, 1);
  auto* close = new KingdomTaskSymbolButton({QStringLiteral("xmark"), Theme::primary, 10, {18, 18}},
                                            localized("Fermer"), this);
  // onClose is read at the click, so the owner may set it after construction; while unset, the
  // click does nothing.
  connect(close, &QAbstractButton::clicked, this, [this] {
    if (onClose) onClose();
  });
  headingRow->addWidget(close);
  column->addLayout(headingRow);

  sourceTabs_ = new KingdomTaskListTabs(heading_.tint, this);
  sourceTabs_->onSelect = [this](const QString& id) { selectSource(id); };
  column->addWidget(sourceTabs_);
  listTabs_ = new KingdomTaskListTabs(heading_.tint, this);
  listTabs_->onSelect = [this](const QString& id) { selectList(id); };
  column->addWidget(listTabs_);

  empty_ = new ThemedText(localized("Aucune tâche ici"), Theme::body(12, false), Theme::textDim, this);
  empty_->setContentsMargins(0, 12, 0, 12);
  column->addWidget(empty_);

  scroll_ = KingdomTaskPaint::transparentScrollArea(this);
  rowsHost_ = new QWidget;
  rowsColumn_ = new QVBoxLayout(rowsHost_);
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  rowsColumn_->setSpacing(KingdomTaskScopeModel::kRowSpacing);
  // The rows' layout is already installed, as QScrollArea expects. setWidget also takes ownership
  // of the host and turns its background fill on, so the fill has to be switched off after this
  // call.
  scroll_->setWidget(rowsHost_);
  // The scroll area fills what it holds; the card must show through.
  rowsHost_->setAutoFillBackground(false);
  scroll_->setFixedWidth(kWidth - 2 * kPadding);
  column->addWidget(scroll_);

  for (QWidget* fixed : {static_cast<QWidget*>(sourceTabs_), static_cast<QWidget*>(listTabs_),
                         static_cast<QWidget*>(empty_)}) {
    fixed->setFixedWidth(kWidth - 2 * kPadding);
  }
  // Comes last because it touches every widget created above.
  rebuild();
}

void KingdomTaskScopePanel::setContent(KingdomTaskScopeHeading heading, const QList<VaultSideQuest>& tasks,
                                       const QList<KingdomTaskListSection>& taskListSections,
                                       const QList<KingdomTaskIntegrationSource>& connectedSources,
                                       const QList<KingdomProductiveItem>& productiveItems,
                                       KingdomTaskRowContext rowContext) {
  heading_ = std::move(heading);
  rowContext_ = std::move(rowContext);
  model_.setInputs(tasks, taskListSections, connectedSources, productiveItems);
  // rebuild() compares tasks alone, so equal tasks would keep rows made with the old tint, items
  // and context.
  shownTasks_.clear();  // the rows carry the context: build them again
  rebuild();
}

void KingdomTaskScopePanel::setAnimationTick(AnimationTick* tick) {
  sourceTabs_->setAnimationTick(tick);
  listTabs_->setAnimationTick(tick);
}

void KingdomTaskScopePanel::selectSource(const QString& id) {
  model_.selectSource(id);
  rebuild();
}

void KingdomTaskScopePanel::selectList(const QString& id) {
  model_.selectList(id);
  rebuild();
}

// Read from the widget tree, so there is no second list to keep in step with the layout. Children
// stand in the order they were created, which is the order of the tasks.
QList<KingdomTaskPanelRow*> KingdomTaskScopePanel::rows() const {
  return rowsHost_->findChildren<KingdomTaskPanelRow*>(Qt::FindDirectChildrenOnly);
}

// isHidden() tells whether the text itself was hidden; isVisible() would also be false while the
// panel is not on screen yet.
bool KingdomTaskScopePanel::showsEmptyText() const { return !empty_->isHidden(); }

QRect KingdomTaskScopePanel::cardRect() const {
  return rect().adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
}

void KingdomTaskScopePanel::rebuild() {
  // Drawn from a picture while it comes in: the picture follows the content.
  if (auto* effect = qobject_cast<ScaleEffect*>(graphicsEffect())) effect->retakePicture();
  title_->setText(heading_.title);
  findChild<ScopeBadge*>(QStringLiteral("badge"))->set(heading_.icon, heading_.tint);
  sourceTabs_->setTint(heading_.tint);
  listTabs_->setTint(heading_.tint);

  const QList<KingdomTaskListSection>& sources = model_.sourceSections();
  // A single source still yields one section, but a lone tab offers no choice, so the row shows
  // from two on.
  sourceTabs_->setVisible(sources.size() >= 2);
  sourceTabs_->setSections(sources, model_.activeSourceID());
  const QList<KingdomTaskListSection> lists = model_.visibleTaskListSections();
  listTabs_->setVisible(!lists.isEmpty());
  listTabs_->setSections(lists, model_.activeListID());

  const QList<VaultSideQuest> tasks = model_.visibleTasks();
  empty_->setVisible(tasks.isEmpty());
  scroll_->setVisible(!tasks.isEmpty());
  // Equal tasks keep their row widgets, for example when two tabs list the same ones.
  if (tasks != shownTasks_) {
    shownTasks_ = tasks;
    // takeAt gives up the layout item, which is deleted here; the row widget is not part of it and
    // has to be disposed of separately.
    while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
      KingdomTaskPaint::dropLater(item->widget());
      delete item;
    }
    for (const VaultSideQuest& task : tasks) {
      // The callback holds its own copy of the task, so it does not depend on shownTasks_, and it
      // reads onComplete when called.
      rowsColumn_->addWidget(new KingdomTaskPanelRow(task, model_.productiveItem(task.id), heading_.tint,
                                                     rowContext_, opener_,
                                                     [this, task] {
                                                       if (onComplete) onComplete(task);
                                                     },
                                                     rowsHost_));
    }
  }
  const int count = int(tasks.size());
  // The height stays at least 1 whatever listHeight gives for no tasks; the area is hidden then
  // anyway.
  scroll_->setFixedHeight(std::max(KingdomTaskScopeModel::listHeight(count), 1));
  // Up to five rows fit in full, so the bar is off; from the sixth on it may appear.
  scroll_->setVerticalScrollBarPolicy(KingdomTaskScopeModel::showsScrollIndicators(count) ? Qt::ScrollBarAsNeeded
                                                                                           : Qt::ScrollBarAlwaysOff);
  // The border is painted by the panel itself in the heading's tint, which no child's repaint
  // would refresh.
  update();
}

void KingdomTaskScopePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = cardRect();
  // The shadow goes first, so that the card covers its middle.
  KingdomTaskPaint::softShadow(p, card, kRadius, Theme::color(Theme::primary, this), 0.2, kShadowRoom - 2, {0, 10});
  // Moving the edge in by half a pixel centres the 1 px border on whole pixels and keeps it sharp.
  const QPainterPath shape = KingdomTaskPaint::roundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius);
  p.fillPath(shape, KingdomTaskPaint::withOpacity(Theme::color(Theme::cardElevated, this), 0.96));
  p.setPen(QPen(KingdomTaskPaint::withOpacity(Theme::color(heading_.tint, this), 0.45), 1));
  p.drawPath(shape);
}
