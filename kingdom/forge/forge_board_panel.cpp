/*
 * Draws the ticket board as a rounded card: a header with the scope menu and total, a row of
 * column filters, and a scrolling list of sections or a line saying there is nothing. The
 * constructor lays out the lasting widgets once; setInputs then stores new inputs and rebuilds the
 * filters and the list from them. Presses change nothing in the panel itself: they go out through
 * the callbacks in actions_, and the view changes when the owner passes new inputs. The text and
 * chip readers report what the last rebuild produced.
 */
#include "kingdom/forge/forge_board_panel.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include "app/ui/icon_catalogue.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/forge/forge_choice_menu.h"
#include "kingdom/forge/forge_ticket_chip.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr int kInset = 12;

// Multiplies the alpha the colour already has instead of replacing it: a colour at 0.5 faded by
// 0.94 ends at 0.47.
QColor faded(QColor color, double opacity) {
  color.setAlphaF(color.alphaF() * opacity);
  return color;
}

// The close button: the cross alone, no disc under it.
class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(18, 18);
    setCursor(Qt::PointingHandCursor);
    setText(Loc::text("Fermer"));
    setAccessibleName(text());
    setToolTip(Loc::text("Fermer le tableau"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 12-pixel cross with 3 pixels on each side fills the fixed 18-pixel button, whose whole
    // surface takes the click.
    IconCatalogue::paint(painter, QRectF(3, 3, 12, 12), QStringLiteral("xmark"), Theme::color(Theme::textDim, this));
  }
};

}  // namespace

// With a chosen column only that section is returned, even when it is empty; without one, the
// empty sections are left out. An id that matches no section gives an empty list.
QList<ForgeBoardSection> ForgeBoardPanel::displayedSections(const QList<ForgeBoardSection>& sections,
                                                            const std::optional<QString>& activeColumnID) {
  QList<ForgeBoardSection> shown;
  for (const ForgeBoardSection& section : sections) {
    if (activeColumnID ? section.id() == *activeColumnID : !section.issues.isEmpty()) shown.append(section);
  }
  return shown;
}

qint64 ForgeBoardPanel::totalCount(const QList<ForgeBoardSection>& sections) {
  qint64 total = 0;
  for (const ForgeBoardSection& section : sections) total += section.issues.size();
  return total;
}

ForgeBoardPanel::ForgeBoardPanel(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kInset, kInset, kInset, kInset);
  column->setSpacing(9);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  // Created without text or menu; rebuild fills it in, as it does the total beside it.
  scopeSwitch_ = new ForgeMenuLabel({11, Theme::amber, Theme::body(12, true), 8, Theme::textDim}, this);
  scopeSwitch_->setToolTip(Loc::text("Changer de membre"));
  scopeSwitch_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  header->addWidget(scopeSwitch_);
  total_ = new ThemedText({}, Theme::body(10), Theme::textDim, this);
  header->addWidget(total_);
  header->addStretch(1);
  header->addSpacing(4);
  auto* close = new CloseButton(this);
  connect(close, &QAbstractButton::clicked, this, [this] { pressClose(); });
  header->addWidget(close);
  column->addLayout(header);

  filterBar_ = new QWidget(this);
  auto* bar = new QHBoxLayout(filterBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(5);
  column->addWidget(filterBar_);

  empty_ = new ThemedText(Loc::text("Aucun ticket ici."), Theme::body(11), Theme::textDim, this);
  empty_->setContentsMargins(0, 6, 0, 6);
  column->addWidget(empty_);

  scroll_ = KingdomTaskPaint::transparentScrollArea(this);
  // A thin thumb that reads on both looks, no arrows.
  scroll_->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
      "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 0.55); border-radius: 3px; min-height: 20px; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
  // The only row with a stretch factor, so spare height goes to the list and not to the header or
  // the filters.
  column->addWidget(scroll_, 1);
  setFixedWidth(kWidth);
}

// Equal inputs leave the widgets alone, so a repeated update does not replace chips under the
// pointer. built_ covers the first call: inputs equal to the default ones would otherwise be
// skipped and the panel would stay unfilled.
void ForgeBoardPanel::setInputs(Inputs inputs) {
  if (built_ && inputs == inputs_) return;
  inputs_ = std::move(inputs);
  built_ = true;
  rebuild();
}

void ForgeBoardPanel::rebuild() {
  // The menu is made later, when the label is pressed. Its function holds copies of the inputs and
  // callback, so it does not reach into members that may have been replaced meanwhile.
  const auto onSelectScope = actions_.onSelectScope;
  const Inputs inputs = inputs_;
  scopeSwitch_->set(
      inputs_.isTeamScope ? QStringLiteral("person.3.fill") : QStringLiteral("person.crop.circle.fill"),
      inputs_.scopeTitle, [inputs, onSelectScope] {
        return ForgeChoiceMenu::members(inputs.members, inputs.isTeamScope, inputs.scopePersonID,
                                        [onSelectScope](const ForgeBoardScope& scope) {
                                          if (onSelectScope) onSelectScope(scope);
                                        });
      });
  // Counts the tickets of all sections, whatever the filter: with 3 and 2 tickets the header and
  // the "Tout" chip say 5 even while one column is chosen.
  const qint64 total = totalCount(inputs_.sections);
  total_->setText(Format::format(Loc::plural("forge.tickets", total, "%lld ticket", "%lld tickets"), {total}));

  auto* bar = static_cast<QHBoxLayout*>(filterBar_->layout());
  // Later: the press that asked for new inputs may still be running in one.
  while (QLayoutItem* item = bar->takeAt(0)) {
    KingdomTaskPaint::dropLater(item->widget());
    delete item;
  }
  // No id means all columns. The chip does not mark itself as chosen; that comes from
  // activeColumnID in the next inputs.
  const auto pickColumn = [this](std::optional<QString> id) {
    if (actions_.onSelectColumn) actions_.onSelectColumn(id);
  };
  auto* all = new ForgeBoardFilterChip(Loc::text("Tout"), QStringLiteral("square.grid.2x2"), Theme::textDim, total,
                                       !inputs_.activeColumnID, filterBar_);
  connect(all, &QAbstractButton::clicked, this, [pickColumn] { pickColumn(std::nullopt); });
  bar->addWidget(all);
  for (const ForgeBoardSection& section : std::as_const(inputs_.sections)) {
    // A copy, because section refers into inputs_, and the press that uses the id can come after
    // those inputs have been replaced.
    const QString id = section.id();
    auto* chip = new ForgeBoardFilterChip(ForgeTicketColumns::title(section.column),
                                          ForgeTicketColumns::symbol(section.column),
                                          ForgeTicketColumns::tint(section.column), section.issues.size(),
                                          inputs_.activeColumnID == id, filterBar_);
    connect(chip, &QAbstractButton::clicked, this, [pickColumn, id] { pickColumn(id); });
    bar->addWidget(chip);
  }
  bar->addStretch(1);

  const QList<ForgeBoardSection> shown = displayedSections(inputs_.sections, inputs_.activeColumnID);
  // Also true when the chosen column is empty: the single line then stands in for a heading with
  // nothing under it.
  const bool nothing = totalCount(shown) == 0;
  empty_->setVisible(nothing);
  scroll_->setVisible(!nothing);
  // Read before the list is taken out, since the scroll range goes with it. The value is put back
  // once the new list is in place, and the bar limits it if that list is shorter.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // Taking the widget out first matters: setWidget would delete the old list at once, perhaps
  // while one of its chips is still handling the press that led here.
  KingdomTaskPaint::dropLater(scroll_->takeWidget());
  // The readers and naturalHeight test this pointer, so it must not go on naming the list that was
  // just dropped.
  list_ = nullptr;
  if (!nothing) {
    // Needs no parent here: setWidget makes the scroll area its owner.
    list_ = new QWidget;
    list_->setAutoFillBackground(false);
    auto* sections = new QVBoxLayout(list_);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(10);
    for (const ForgeBoardSection& one : shown) sections->addWidget(section(one));
    sections->addStretch(1);
    scroll_->setWidget(list_);
    list_->setAutoFillBackground(false);  // the scroll area turns it on
    scroll_->verticalScrollBar()->setValue(scrolled);
  }
  updateGeometry();
  update();
}

// Returns a box without a parent; adding it to the list's layout gives it one. The rows inside
// belong to the box and go away with it.
QWidget* ForgeBoardPanel::section(const ForgeBoardSection& section) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(5);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(6);
  const ColorPair tint = ForgeTicketColumns::tint(section.column);
  heading->addWidget(new SymbolView(ForgeTicketColumns::symbol(section.column), 9, tint, box));
  auto* title = new ThemedText(ForgeTicketColumns::title(section.column), Theme::body(10, true), Theme::textDim, box);
  // sectionHeadings finds the labels by the names "heading" and "count", so these must change
  // together with the lookups there.
  title->setObjectName(QStringLiteral("heading"));
  heading->addWidget(title);
  auto* count =
      new ThemedText(Format::format(Loc::text("%lld"), {qint64(section.issues.size())}), Theme::num(10), Theme::text, box);
  count->setObjectName(QStringLiteral("count"));
  heading->addWidget(count);
  heading->addStretch(1);
  column->addLayout(heading);
  if (section.issues.isEmpty())
    column->addWidget(new ThemedText(Loc::text("Aucun ticket."), Theme::body(10), Theme::textFaint, box));
  for (const LinearIssue& issue : section.issues) {
    ForgeTicketChip::Inputs chip;
    chip.issue = issue;
    // Falls back to the ticket's own title when no naming callback was given.
    chip.questName = actions_.questName ? actions_.questName(issue) : issue.title;
    chip.tint = tint;
    chip.flags.selected = inputs_.selectedTicketID == issue.id;
    chip.flags.followed = inputs_.followedTicketID == issue.id;
    chip.flags.highlighted = chip.flags.selected || chip.flags.followed;
    chip.showsIdentifier = true;
    // The chip's functions hold their own copies of callback and ticket, so they depend neither on
    // the loop's reference nor on inputs_, which a press may cause to be replaced.
    const auto onOpen = actions_.onOpen;
    const auto onToggleFollow = actions_.onToggleFollow;
    chip.action = [onOpen, issue] {
      if (onOpen) onOpen(issue);
    };
    chip.onToggleFollow = [onToggleFollow, issue] {
      if (onToggleFollow) onToggleFollow(issue);
    };
    column->addWidget(new ForgeTicketChip(std::move(chip), box), 0, Qt::AlignLeft);
  }
  return box;
}

QString ForgeBoardPanel::totalText() const { return total_->text(); }

// The "Tout" chip is among them, so there is one chip more than there are sections.
QList<ForgeBoardFilterChip*> ForgeBoardPanel::filterChips() const {
  return filterBar_->findChildren<ForgeBoardFilterChip*>(Qt::FindDirectChildrenOnly);
}

QList<ForgeTicketChip*> ForgeBoardPanel::ticketChips() const {
  // isHidden reads the scroll area's own state. isVisible would be false whenever the panel is not
  // on screen, and the list would wrongly look empty.
  return list_ && !scroll_->isHidden() ? list_->findChildren<ForgeTicketChip*>() : QList<ForgeTicketChip*>{};
}

QStringList ForgeBoardPanel::sectionHeadings() const {
  QStringList headings;
  if (!list_ || scroll_->isHidden()) return headings;
  // Each section adds one heading and one count, so the two lists run in step and the same index
  // belongs to the same section, giving for example "Titre 3".
  const auto titles = list_->findChildren<ThemedText*>(QStringLiteral("heading"));
  const auto counts = list_->findChildren<ThemedText*>(QStringLiteral("count"));
  for (qsizetype i = 0; i < titles.size() && i < counts.size(); ++i)
    headings.append(titles[i]->text() + QLatin1Char(' ') + counts[i]->text());
  return headings;
}

QString ForgeBoardPanel::emptyText() const { return empty_->isHidden() ? QString() : empty_->text(); }

void ForgeBoardPanel::pressClose() const {
  if (actions_.onClose) actions_.onClose();
}

// Adds margins, visible rows and the gaps between them. With header, filters and list there are
// three rows, so 2 × 12 for the margins and 2 × 9 for the gaps come on top of the rows' own
// heights. Hidden rows skip the counter, so they add no gap either.
int ForgeBoardPanel::naturalHeight() const {
  // The column's rows as they ask, the list as tall as all its sections.
  const QLayout* column = layout();
  int height = column->contentsMargins().top() + column->contentsMargins().bottom();
  int rows = 0;
  for (int i = 0; i < column->count(); ++i) {
    QLayoutItem* item = column->itemAt(i);
    if (item->widget() == scroll_) {
      if (scroll_->isHidden() || !list_) continue;
      // Takes the height of the list itself plus the frame above and below, because the scroll
      // area's own hint does not grow with all its content.
      height += list_->sizeHint().height() + 2 * scroll_->frameWidth();
    } else if (item->widget() && item->widget()->isHidden()) {
      continue;
    } else {
      // The header lands here too: it is a layout, so its item has no widget to test.
      height += item->sizeHint().height();
    }
    ++rows;
  }
  return height + std::max(0, rows - 1) * column->spacing();
}

void ForgeBoardPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Half a pixel inwards on each side, so that the one-pixel border, drawn centred on the path,
  // stays within the widget instead of being cut at its edge.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
  painter.fillPath(shape, faded(Theme::color(Theme::cardElevated, this), 0.94));
  painter.setPen(QPen(faded(Theme::color(Theme::border, this), 0.45), 1));
  painter.drawPath(shape);
}
