/*
 * Builds a fixed-width panel from two stacked columns and switches between them. One QuestCard
 * serves both the quest and the editor; the other column scrolls the default sections. The public
 * show methods and clear() first prepare the card, then go through showContent(), the one place
 * that sets band heights, visibility and the current column. The card's signals are passed on
 * unchanged and do not switch the content: after a dismissal the panel stays as it is until its
 * owner calls one of those methods. The default column's sections are handed in after
 * construction.
 */
#include "calendar/card/inspector_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/menu_command.h"
#include "app/ui/divider.h"
#include "app/ui/key_names.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/card/quest_card.h"
#include "rules/core/loc.h"

namespace {

// One key of the keyboard reference.
class KeyCap : public QWidget {
 public:
  KeyCap(QString key, QWidget* parent) : QWidget(parent), key_(std::move(key)) {
    setFont(Theme::body(11, true));
    // A short key such as a single letter gets the floor, 18 + 10 = 28 wide; a name 40 wide gets
    // 50.
    setFixedSize(qMax(18, QFontMetrics(font()).horizontalAdvance(key_)) + 10, 20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    p.setBrush(Theme::color(Theme::cardElevated, this));
    p.setPen(QPen(Theme::color(Theme::border, this), 1.2));
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Theme::color(Theme::text, this));
    p.drawText(rect(), Qt::AlignCenter, key_);
  }

 private:
  QString key_;
};

// The key and label go to Loc::string together. They are bare pointers, so they must outlive the
// list; the rows below pass string literals.
struct Shortcut {
  const char* key;
  const char* label;
  QStringList keys;
};

// Each row is a label that takes the spare width and its key caps at the trailing end. The widgets
// belong to the group, and the nested layouts are taken over by the column when added.
QWidget* shortcutGroup(const QString& title, const QList<Shortcut>& rows, QWidget* parent) {
  auto* group = new QWidget(parent);
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(7);
  auto* heading = new ThemedText(title, Theme::body(10, true), Theme::primary, group);
  heading->setTracking(1);
  column->addWidget(heading);
  for (const Shortcut& s : rows) {
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* label = new ThemedText(Loc::string(s.key, s.label), Theme::body(12), Theme::textDim, group);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored,
                         QSizePolicy::Preferred);  // wraps to the column instead of widening it
    line->addWidget(label, 1);
    auto* caps = new QHBoxLayout;
    caps->setSpacing(3);
    for (const QString& key : s.keys) caps->addWidget(new KeyCap(key, group));
    line->addLayout(caps);
    column->addLayout(line);
  }
  return group;
}

// The screen's keys at a glance, named as this desktop names them.
QWidget* shortcutsBlock(QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(shortcutGroup(
      Loc::string("inspector.keys.navigation", "NAVIGATION"),
      {{"inspector.keys.previousNext", "Période préc. / suiv.", {QStringLiteral("←"), QStringLiteral("→")}},
       {"inspector.keys.today", "Aujourd'hui", {QStringLiteral("T")}}},
      block));
  // The letters come from viewModeKey, so these rows follow it; the single letters and arrows in
  // the other groups are fixed text.
  column->addWidget(shortcutGroup(
      Loc::string("inspector.keys.views", "VUES"),
      {{"inspector.keys.dayWeek", "Jour / Semaine",
        {viewModeKey(CalViewMode::day).toUpper(), viewModeKey(CalViewMode::week).toUpper()}},
       {"inspector.keys.monthAgenda", "Mois / Agenda",
        {viewModeKey(CalViewMode::month).toUpper(), viewModeKey(CalViewMode::agenda).toUpper()}}},
      block));
  column->addWidget(shortcutGroup(
      Loc::string("inspector.keys.actions", "ACTIONS"),
      {{"inspector.keys.new", "Nouvel événement", {QStringLiteral("N")}},
       {"inspector.keys.edit", "Éditer la sélection", {QStringLiteral("E")}},
       {"inspector.keys.delete", "Supprimer la sélection", KeyNames::parts(QKeySequence(Qt::Key_Delete))},
       {"inspector.keys.search", "Rechercher", KeyNames::parts(QKeySequence(Qt::CTRL | Qt::Key_F))},
       {"inspector.keys.panel", "Afficher / masquer le panneau", {QStringLiteral("\\")}}},
      block));
  return block;
}

// The default column's sections, as high as they are at the column's width:
// the scroll range ends with the last section, however narrow its wrapped
// lines could be squeezed.
class SectionsColumn : public QWidget {
 public:
  // The width of 0 lets the scroll area keep this widget at the viewport's width, and the height
  // is then worked out for that width. A narrower column wraps more lines and so reports a greater
  // height.
  QSize minimumSizeHint() const override {
    return {0, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                             : layout()->minimumSize().height()};
  }
};

QScrollArea* scroller(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  // The content follows the viewport's width. With the horizontal bar off, anything wider would be
  // cut without a way to scroll to it.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

}  // namespace

InspectorPanel::InspectorPanel(QuestStore& store, Preferences& preferences, QTimeZone zone,
                               std::function<QDateTime()> now, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("inspectorPanel"));
  setFixedWidth(panelWidth);
  // Created without a parent; cardScroll_ takes ownership in setWidget below.
  card_ = new QuestCard(store, preferences, std::move(zone), std::move(now));
  connect(card_, &QuestCard::dismissed, this, &InspectorPanel::dismissed);
  connect(card_, &QuestCard::saved, this, &InspectorPanel::saved);
  connect(card_, &QuestCard::deleted, this, &InspectorPanel::deleted);
  connect(card_, &QuestCard::dirtyChanged, this, &InspectorPanel::dirtyChanged);
  connect(card_, &QuestCard::editingChanged, this, &InspectorPanel::editingChanged);

  // The selected quest: the band, a divider, the card. The open editor uses
  // the same column without the band: its card lays out its own header.
  questColumn_ = new QWidget(this);
  auto* questLayout = new QVBoxLayout(questColumn_);
  questLayout->setContentsMargins(0, 0, 0, 0);
  questLayout->setSpacing(0);
  questBand_ = new QWidget(questColumn_);
  auto* band = new QVBoxLayout(questBand_);
  band->setContentsMargins(16, 44, 16, 0);
  band->addWidget(new ThemedText(Loc::string("inspector.event", "ÉVÉNEMENT"), Theme::display(13),
                                 Theme::primary, questBand_));
  questLayout->addWidget(questBand_);
  // showContent() finds this divider as item 1 of the layout, and the title as item 0 of the band,
  // so keep both positions when adding widgets.
  questLayout->addWidget(new Divider(Qt::Horizontal, 0.4, questColumn_));
  cardScroll_ = scroller(questColumn_);
  cardScroll_->setWidget(card_);
  questLayout->addWidget(cardScroll_, 1);

  emptyColumn_ = new QWidget(this);
  auto* emptyLayout = new QVBoxLayout(emptyColumn_);
  emptyLayout->setContentsMargins(0, 0, 0, 0);
  emptyLayout->setSpacing(0);
  emptyBand_ = new QWidget(emptyColumn_);
  emptyBand_->setMinimumHeight(0);
  emptyLayout->addWidget(emptyBand_);
  emptyLayout->addWidget(new Divider(Qt::Horizontal, 0.4, emptyColumn_));
  QScrollArea* sectionsScroll = sectionsScroll_ = scroller(emptyColumn_);
  auto* sections = new SectionsColumn;
  auto* sectionsLayout = new QVBoxLayout(sections);
  sectionsLayout->setContentsMargins(16, 16, 16, 20);
  sectionsLayout->setSpacing(20);
  // Keeps the layout from imposing a minimum size of its own, leaving
  // SectionsColumn::minimumSizeHint to decide the height.
  sectionsLayout->setSizeConstraint(QLayout::SetNoConstraint);
  shortcuts_ = shortcutsBlock(sections);
  sectionsLayout->addWidget(shortcuts_);
  // Takes up the spare height, so that short sections stay at the top.
  sectionsLayout->addStretch(1);
  sectionsScroll->setWidget(sections);
  emptyLayout->addWidget(sectionsScroll, 1);

  stack_ = new QStackedLayout(this);
  stack_->addWidget(questColumn_);
  stack_->addWidget(emptyColumn_);
  // Comes last because it touches both bands, the card's column and the stack.
  showContent(Content::empty);
}

// The card gets the header height before it opens the editor; showContent() passes it again, which
// also covers a height that changes while the editor is open.
void InspectorPanel::showEditor(const EditorMode& mode) {
  card_->setHeaderHeight(headerHeight_);
  card_->showEditor(mode);
  showContent(Content::editor);
}

void InspectorPanel::showQuest(const Quest& quest) {
  // The band above the card already fills the header's height here, so the card is given none,
  // undoing what an earlier editor set.
  card_->setHeaderHeight(std::nullopt);
  card_->showQuest(quest);
  showContent(Content::quest);
}

void InspectorPanel::clear() {
  card_->clear();
  showContent(Content::empty);
}

// Call it once: it installs the band's layout, and a widget can have only one. The results share
// the column with the sections and start hidden.
void InspectorPanel::setChronicleSearch(QWidget* field, QWidget* results) {
  // The field leaves the band's trailing end to the round buttons floating
  // over it.
  auto* band = new QHBoxLayout(emptyBand_);
  // In a band 272 wide these margins leave 172 for the field.
  band->setContentsMargins(28, 0, 72, 0);
  band->addWidget(field, 0, Qt::AlignVCenter);
  // Must be set before showSearchResults(), which does nothing while it is null.
  searchResults_ = results;
  results->setParent(emptyColumn_);
  static_cast<QVBoxLayout*>(emptyColumn_->layout())->addWidget(results, 1);
  showSearchResults(false);
}

// Inserting at 0 and 1 puts the section and its divider ahead of whatever is there. Together with
// the lookup in setInvitations(), this gives the same order whichever of the two is called first.
void InspectorPanel::setSideQuests(QWidget* section) {
  auto* sections = static_cast<QVBoxLayout*>(sectionsScroll_->widget()->layout());
  sideQuestsDivider_ = new Divider(Qt::Horizontal, 0.4, sectionsScroll_->widget());
  sections->insertWidget(0, section);
  sections->insertWidget(1, sideQuestsDivider_);
}

void InspectorPanel::setInvitations(QWidget* identity, QWidget* openingsLink) {
  QWidget* sections = sectionsScroll_->widget();
  auto* column = static_cast<QVBoxLayout*>(sections->layout());
  auto* group = new QWidget(sections);
  group->setObjectName(QStringLiteral("inspector-invitations"));
  auto* stack = new QVBoxLayout(group);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(12);
  stack->addWidget(identity);
  stack->addWidget(openingsLink);
  // Looks up the reference's place instead of assuming it: 0 in the initial column, 2 once the
  // side quests and their divider are in. The group goes there and its divider just after, pushing
  // the reference down by two.
  const int at = column->indexOf(shortcuts_);
  column->insertWidget(at, group);
  column->insertWidget(at + 1, new Divider(Qt::Horizontal, 0.4, sections));
}

void InspectorPanel::setSideQuestsDividerShown(bool shown) {
  // Does nothing until setSideQuests() has created the divider.
  if (sideQuestsDivider_) sideQuestsDivider_->setVisible(shown);
}

// The results and the sections both have stretch 1, so exactly one of them is shown at a time to
// have the whole height under the band.
void InspectorPanel::showSearchResults(bool shown) {
  if (!searchResults_) return;
  searchResults_->setVisible(shown);
  sectionsScroll_->setVisible(!shown);
}

void InspectorPanel::setHeaderHeight(std::optional<double> height) {
  if (headerHeight_ == height) return;
  headerHeight_ = height;
  // Shows the same content again, so that the new height reaches the bands and an open editor at
  // once.
  showContent(content_);
}

// Safe to repeat with the same content: each branch sets every property the other one changes. The
// content is remembered so that setHeaderHeight() can run it again.
void InspectorPanel::showContent(Content content) {
  content_ = content;
  // Level with the toolbar, the title centred beside it: the panel starts
  // below the window's title bar, so the room kept above the title for one
  // is not needed there. Without a toolbar to match, the band keeps it.
  auto* band = static_cast<QVBoxLayout*>(questBand_->layout());
  if (headerHeight_) {
    // Fixes both minimum and maximum, dropping any fraction: 52.8 becomes 52. The other branch
    // must therefore lift both limits, or the band would keep its former height.
    questBand_->setFixedHeight(int(*headerHeight_));
    band->setContentsMargins(16, 0, 16, 0);
    band->setAlignment(band->itemAt(0)->widget(), Qt::AlignVCenter);
  } else {
    questBand_->setMinimumHeight(0);
    questBand_->setMaximumHeight(QWIDGETSIZE_MAX);
    band->setContentsMargins(16, 44, 16, 0);
    band->setAlignment(band->itemAt(0)->widget(), Qt::AlignTop);
  }
  if (headerHeight_) {
    emptyBand_->setFixedHeight(int(*headerHeight_));
  } else {
    emptyBand_->setMinimumHeight(0);
    emptyBand_->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  if (content == Content::editor) card_->setHeaderHeight(headerHeight_);
  questBand_->setVisible(content == Content::quest);
  // The divider under the band goes with it.
  questColumn_->layout()->itemAt(1)->widget()->setVisible(content == Content::quest);
  // The quest and the editor share a column; the band's visibility is what tells them apart.
  stack_->setCurrentWidget(content == Content::empty ? emptyColumn_ : questColumn_);
}

void InspectorPanel::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), Theme::color(Theme::raised, this));
}
