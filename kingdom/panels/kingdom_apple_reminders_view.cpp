/*
 * Builds the whole panel in the constructor: a header with its button, then either the empty
 * message or one section per day group. Each row is made by makeRow from the reminder and the text
 * context, which supplies the moment, the zone and the display mode. Clicks go back through the
 * two callbacks, and nothing here changes the list. Two small widgets paint the completion ring
 * and the priority dot.
 */
#include "kingdom/panels/kingdom_apple_reminders_view.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/localized.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/ui/empty_realm_message.h"
#include "kingdom/ui/kingdom_realm_panel.h"

namespace {

// The ring that completes the reminder, in its priority's colour.
class CompleteRing : public QAbstractButton {
 public:
  // Keeps the ColorPair and resolves it against the theme at each paint, so a repaint uses the
  // colour that applies then.
  CompleteRing(ColorPair color, QWidget* parent) : QAbstractButton(parent), color_(color) {
    setCursor(Qt::PointingHandCursor);
    // The 2 extra points in height push the ring down from the row's top.
    setFixedSize(17, 17 + 2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::color(color_, this), 1.8));
    p.setBrush(Qt::NoBrush);
    // The pen adds 0.9 on each side, so 15.2 + 1.8 fills the width of 17, and vertically the ring
    // spans 2 to 19, the widget's bottom edge. Changing the pen width means changing these numbers
    // too, or the ring is clipped.
    p.drawEllipse(QRectF(0.9, 2.9, 15.2, 15.2));
  }

 private:
  ColorPair color_;
};

// The priority's dot, 6 points below the row's top.
class PriorityDot : public QWidget {
 public:
  PriorityDot(ColorPair color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(8, 8 + 6); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(color_, this));
    p.drawEllipse(QRectF(0, 6, 8, 8));
  }

 private:
  ColorPair color_;
};

}  // namespace

// The list is used only while building. The callbacks are kept for later clicks, and either may be
// empty.
KingdomAppleRemindersView::KingdomAppleRemindersView(QList<SideQuest> reminders, bool authorized,
                                                     const ReminderTextContext& context,
                                                     std::function<void()> onRefresh,
                                                     std::function<void(const SideQuest&)> onComplete,
                                                     QWidget* parent)
    : QWidget(parent), onRefresh_(std::move(onRefresh)), onComplete_(std::move(onComplete)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* button = new KingdomRealmPanelButton(QStringLiteral("arrow.clockwise"),
                                             KingdomAppleReminders::headerButtonTitle(authorized), this);
  headerButton_ = button;
  connect(button, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function throws, hence the test.
    if (onRefresh_) onRefresh_();
  });
  column->addLayout(KingdomRealmPanel::header(this, new KingdomRealmPanelTile(QStringLiteral("bell.badge.fill"),
                                                                              Theme::primaryBright, this),
                                              localized("Rappels"), localized("Rappels séparés du calendrier."),
                                              button));

  // The early return leaves out the sections, and empty_ stays null in the other case, so
  // emptyMessage() tells the two layouts apart. The text depends on authorized: nothing open, or
  // no folder chosen yet.
  if (reminders.isEmpty()) {
    empty_ = new EmptyRealmMessage(KingdomAppleReminders::emptyText(authorized), this);
    column->addWidget(empty_);
    column->addStretch(1);
    return;
  }

  auto* sections = new QVBoxLayout;
  sections->setSpacing(18);
  // Grouping and row texts use the same moment and zone, so a row under "Aujourd'hui" and its due
  // text agree on the day. Empty groups never arrive here, so no section is without rows.
  for (const KingdomAppleReminderGroup& group : KingdomAppleReminders::groups(reminders, context.now, context.zone)) {
    QList<QWidget*> rows;
    for (const SideQuest& reminder : group.reminders) rows.append(makeRow(reminder, context));
    sections->addLayout(KingdomRealmPanel::section(this, group.title, rows));
  }
  column->addLayout(sections);
  column->addStretch(1);
}

// Lays out one row: the ring on the left, the texts in the middle and the dot on the right. The
// row is created without a parent and handed back to the caller, which passes it to the section;
// the ring, texts and dot belong to the row.
QWidget* KingdomAppleRemindersView::makeRow(const SideQuest& reminder, const ReminderTextContext& context) {
  const QuestDisplayTitle titles = reminder.questDisplayTitle(context.mode, context.now, context.zone);
  const ColorPair color = ReminderMapRow::priorityColor(reminder.priority);
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(12, 10, 12, 10);
  line->setSpacing(11);

  auto* complete = new CompleteRing(color, row);
  // The ring shows no text, so its purpose has to be given to screen readers here and to mouse
  // users by the tooltip.
  complete->setAccessibleName(ReminderMapRow::completeAccessibilityText(reminder.title));
  complete->setToolTip(localized("Terminer le rappel"));
  // The row stays until the host builds the panel without it.
  connect(complete, &QAbstractButton::clicked, this, [this, reminder] {
    // The reminder was captured by value: the reference passed to makeRow points into a group list
    // that is gone once the constructor ends, long before a click.
    if (onComplete_) onComplete_(reminder);
  });
  // Aligned to the top so that the ring stays beside the first line when the quest name wraps,
  // which it may do up to three lines.
  line->addWidget(complete, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(5);
  auto* questName = new ThemedText(titles.questName, Theme::body(13, true), Theme::text, row);
  questName->setWordWrap(true);
  questName->setMaximumLines(3);
  texts->addWidget(questName);
  texts->addWidget(new ThemedText(titles.realName, Theme::body(10, false), Theme::textDim, row));
  auto* meta = new QHBoxLayout;
  meta->setSpacing(8);
  auto* due = new QHBoxLayout;
  due->setSpacing(3);
  due->addWidget(new SymbolView(ReminderMapRow::dueSymbol(reminder), 10, Theme::textFaint, row));
  due->addWidget(new ThemedText(ReminderMapRow::dueText(reminder, context.zone), Theme::body(10, false),
                                Theme::textFaint, row));
  meta->addLayout(due);
  meta->addWidget(new ThemedText(ReminderMapRow::rewardText(reminder.priority), Theme::body(10, false),
                                 Theme::textFaint, row));
  // Takes the spare width, which keeps the due date and the reward together on the left.
  meta->addStretch(1);
  texts->addLayout(meta);
  // The only stretching item in the row, so the texts get the width left by the ring and the dot.
  line->addLayout(texts, 1);
  auto* dot = new PriorityDot(color, row);
  // The name lets the dot be found among the row's children, as its class is private to this
  // source.
  dot->setObjectName(QStringLiteral("reminder-priority"));
  line->addWidget(dot, 0, Qt::AlignTop);
  return row;
}
