/*
 * Shows one ticket as a header that stays in place above a scrolling column, on a sheet painted
 * behind both. A new ticket rebuilds header and column from nothing, while a change of Linear's
 * loading flag replaces the action bar alone. Replaced pieces are hidden at once and deleted
 * later, because the call may come from inside their own click. Only the comment composer is
 * carried over, when the ticket's id is the same. Clicks go to the owner, and the view changes
 * when it is given a ticket again.
 */
#include "kingdom/forge/parchment/forge_ticket_parchment_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/ui/control_click_guard.h"
#include "app/ui/divider.h"
#include "app/ui/panel_button.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "kingdom/forge/parchment/forge_meta_pill.h"
#include "kingdom/forge/parchment/forge_parchment_action_bar.h"
#include "kingdom/forge/parchment/forge_parchment_comment_composer.h"
#include "kingdom/forge/parchment/forge_parchment_comments.h"
#include "kingdom/forge/parchment/forge_parchment_description.h"
#include "kingdom/forge/parchment/forge_parchment_files.h"
#include "kingdom/forge/parchment/forge_parchment_owner.h"
#include "kingdom/forge/parchment/forge_parchment_paint.h"
#include "kingdom/forge/parchment/forge_parchment_screenshots.h"
#include "kingdom/forge/parchment/forge_parchment_section_title.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/loc.h"

namespace {

// A plain button: a symbol, then a text when there is one.
PanelButton* plainButton(const QString& symbol, int symbolSize, const QString& text, const QFont& font,
                         ColorPair color, QWidget* parent) {
  auto* button = new PanelButton(PanelStyle{}, parent);
  button->row()->setContentsMargins(0, 0, 0, 0);
  button->row()->setSpacing(5);
  button->add(new SymbolView(symbol, symbolSize, color, button));
  if (!text.isEmpty()) button->add(new ThemedText(text, font, color, button));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QWidget* labelChip(const QString& name, QWidget* parent) {
  // The border colour at 28 %, taken again at 45 %; the label's own colour
  // is not used.
  auto* chip = new PanelBox(PanelStyle{Theme::border, 0.28 * 0.45, std::nullopt, 1, 0, false, 6, false}, parent);
  chip->column()->setContentsMargins(8, 4, 8, 4);
  chip->column()->addWidget(new ThemedText(name, Theme::body(10, true), Theme::text, chip));
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return chip;
}

// Where a line of text in `font` has its baseline, from the top of a box
// of `height` that centres it (as a themed text does).
int baselineIn(int height, const QFont& font) {
  // A box of 20 with a font 16 high and 12 above its baseline gives 2 + 12 = 14.
  const QFontMetrics metrics(font);
  return (height - metrics.height()) / 2 + metrics.ascent();
}

// The owner often shows the ticket again from inside a click of the
// parchment (the pin, a menu): the pieces it replaces go once that click is
// over, never under it.
void retire(QWidget* widget) {
  if (!widget) return;
  // Detached, the widget no longer goes with its former parent; the deletion itself waits for the
  // event loop. A member that pointed to it has to be cleared or set anew by the caller.
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace

// The first three pills are there for every ticket, with words for what is missing; project and
// cycle come only when set, so there are three to five.
QList<ForgeTicketParchmentView::Pill> ForgeTicketParchmentView::metaPills(const LinearIssue& issue) {
  // The bundled icons have no dotted circle nor box: the plain circle and the
  // shipping box stand for them.
  QList<Pill> pills{
      {QStringLiteral("person.fill"), issue.assigneeName.value_or(Loc::text("Non assigné"))},
      {QStringLiteral("person.3.fill"), issue.teamName.value_or(Loc::text("Sans équipe"))},
      {QStringLiteral("circle"), issue.stateName.value_or(Loc::text("Sans état"))},
  };
  if (issue.projectName) pills.append({QStringLiteral("shippingbox.fill"), *issue.projectName});
  if (issue.cycleName) pills.append({QStringLiteral("arrow.triangle.2.circlepath"), *issue.cycleName});
  return pills;
}

ForgeTicketParchmentView::ForgeTicketParchmentView(ForgeParchmentOwner* owner, const Clock& clock,
                                                   QWidget* parent)
    : QWidget(parent), owner_(owner), guard_(new ControlClickGuard(this, clock)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  header_ = new QWidget(this);
  outer->addWidget(header_);
  outer->addWidget(new Divider(Qt::Horizontal, 0.28, this));
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The bar keeps its room at all times, so the content's width does not change when a longer
  // ticket arrives.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll_, 1);
  // The constructor installs it as the header's layout; `rebuildHeader` casts that layout back and
  // fills it, so it must exist first.
  new QHBoxLayout(header_);
  rebuildHeader();
  rebuildContent();
}

void ForgeTicketParchmentView::setTicket(ForgeParchmentTicket ticket) {
  ticket_ = std::move(ticket);
  rebuildHeader();
  rebuildContent();
}

// The argument is not read: the new action bar asks the owner for the flag, which must therefore
// already have its new value. The scroll position and the comment being typed are left alone.
void ForgeTicketParchmentView::setLinearLoading(bool) { rebuildActionBar(); }

void ForgeTicketParchmentView::rebuildHeader() {
  auto* row = static_cast<QHBoxLayout*>(header_->layout());
  // The items stand in cells of their own.
  const auto empty = [](QLayout* layout, const auto& self) -> void {
    // `takeAt` hands the item over, hence the `delete`. An item that holds a layout is that
    // layout, so its own items are emptied first. The lambda gets itself as an argument because it
    // has no name to call inside its body.
    while (QLayoutItem* item = layout->takeAt(0)) {
      retire(item->widget());
      if (item->layout()) self(item->layout(), self);
      delete item;
    }
  };
  empty(row, empty);
  row->setContentsMargins(18, 12, 18, 10);
  row->setSpacing(10);
  const bool followed = ticket_.isFollowed;
  const ColorPair pinColor = followed ? Theme::primaryBright : Theme::textDim;
  pin_ = plainButton(followed ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"), 11,
                     Loc::text("Épingler"), Theme::body(11, true), pinColor, header_);
  pin_->setToolTip(followed ? Loc::text("Désépingler ce ticket") : Loc::text("Épingler ce ticket sur la carte"));
  // The box is drawn from the ticket, not toggled by the click: it changes when the header is
  // built again with another `isFollowed`.
  pin_->setCheckable(false);
  connect(pin_, &QAbstractButton::clicked, this, [this] {
    if (owner_) owner_->toggleFollow(ticket_.issue);
  });
  auto* identifier = new ThemedText(ticket_.issue.identifier, Theme::num(11), Theme::primaryBright, header_);
  auto* questName = new ThemedText(ticket_.questName, Theme::display(19), Theme::text, header_);
  questName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* title = new ThemedText(ticket_.issue.title, Theme::body(12, true), Theme::textDim, header_);
  // A long title asks for no width of its own: it gets what the others leave, down to 8 points,
  // and does not widen the sheet.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  title->setMinimumWidth(8);
  close_ = plainButton(QStringLiteral("xmark"), 12, QString(), Theme::body(11), Theme::textDim, header_);
  close_->setToolTip(Loc::text("Fermer le parchemin"));
  close_->setAccessibleName(Loc::text("Fermer"));
  connect(close_, &QAbstractButton::clicked, this, [this] {
    if (owner_) owner_->closeTicket();
  });

  // The items stand on the first baseline of their texts: each is lowered
  // by what its own baseline lacks to the lowest one. A symbol alone has
  // its baseline at its bottom edge.
  const auto textBaseline = [](const ThemedText* text) {
    return baselineIn(text->sizeHint().height(), text->textFont());
  };
  // There is a word to find because `plainButton` was given one; the close button has only its
  // symbol.
  const ThemedText* pinWord = pin_->findChild<ThemedText*>();
  const struct {
    QWidget* widget;
    int baseline;
    int stretch;
  } items[] = {
      {pin_, (pin_->sizeHint().height() - pinWord->sizeHint().height()) / 2 + textBaseline(pinWord), 0},
      {identifier, textBaseline(identifier), 0},
      {questName, textBaseline(questName), 0},
      {title, textBaseline(title), 1},
      {close_, close_->sizeHint().height(), 0},
  };
  // With baselines at 14 and 22, the first item gets a top margin of 8 and the second none.
  int lowest = 0;
  for (const auto& item : items) lowest = std::max(lowest, item.baseline);
  for (const auto& item : items) {
    if (item.widget == close_) row->addSpacing(8);
    auto* cell = new QVBoxLayout;
    cell->setContentsMargins(0, lowest - item.baseline, 0, 0);
    cell->setSpacing(0);
    cell->addWidget(item.widget);
    cell->addStretch(1);
    row->addLayout(cell, item.stretch);
  }
}

void ForgeTicketParchmentView::rebuildActionBar() {
  // Without a column there is nowhere to put the bar; `rebuildContent` makes the column first,
  // then calls here.
  if (!column_) return;
  // The new bar takes the old one's place; just after a rebuild of the content there is none, and
  // it goes to the top.
  const int at = actionBar_ ? column_->indexOf(actionBar_) : 0;
  if (actionBar_) column_->removeWidget(actionBar_);
  retire(actionBar_);
  ForgeParchmentOwner* owner = owner_;
  actionBar_ = new ForgeParchmentActionBar(
      ticket_.issue, owner && owner->isLinearLoading(),
      [owner, guard = guard_](LinearIssue issue, LinearWorkflowState state) -> QCoro::Task<> {
        // The key is made before the ticket is moved into the lambda below, which would leave it
        // nothing to read.
        const QString key = deadlineGuardKey(issue);
        return guard->complete(key, [owner, issue = std::move(issue), state = std::move(state)] {
          return owner->moveIssue(issue, state);
        });
      },
      [owner](LinearIssue issue, std::optional<LinearTeamMember> member) -> QCoro::Task<> {
        // Assigning goes straight to the owner, without the click guard that a move passes
        // through.
        return owner->assignIssue(std::move(issue), std::move(member));
      },
      content_);
  column_->insertWidget(std::max(0, at), actionBar_);
}

void ForgeTicketParchmentView::rebuildContent() {
  // Noted before the old content is taken away, since the bar then serves the new one; put back at
  // the end.
  const int scrolledTo = scroll_->verticalScrollBar()->value();
  // The comment field outlives a new rendering of the same ticket only.
  ForgeParchmentCommentComposer* composer = composer_;
  // Detached before the old content goes, or it would be deleted with it and the words being typed
  // lost. The composer of another ticket stays in the old content and goes with it.
  if (composer && composer->issue().id == ticket_.issue.id)
    composer->setParent(nullptr);
  else
    composer = nullptr;
  // These pointed into the old content. With `actionBar_` still set, `rebuildActionBar` would look
  // for the old bar in the new column; `link_` stays null for a ticket without an address.
  actionBar_ = nullptr;
  composer_ = nullptr;
  link_ = nullptr;
  retire(scroll_->takeWidget());

  const LinearIssue& issue = ticket_.issue;
  UrlOpener* opener = owner_ ? &owner_->urlOpener() : nullptr;
  content_ = new QWidget;
  content_->setAttribute(Qt::WA_TranslucentBackground);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(18, 18, 18, 18);
  column_->setSpacing(10);
  rebuildActionBar();

  auto* pills = new QHBoxLayout;
  pills->setSpacing(8);
  for (const Pill& pill : metaPills(issue)) pills->addWidget(new ForgeMetaPill(pill.icon, pill.text, content_));
  pills->addStretch();
  column_->addLayout(pills);

  if (!issue.labels.isEmpty()) {
    auto* labels = new QHBoxLayout;
    labels->setSpacing(6);
    // Labels beyond `kMostLabels` are not shown; a shorter list comes whole.
    for (const LinearIssueLabel& label : issue.labels.mid(0, kMostLabels))
      labels->addWidget(labelChip(label.name, content_));
    labels->addStretch();
    column_->addLayout(labels);
  }

  column_->addWidget(new ForgeParchmentSectionTitle(Loc::text("Description"), content_));
  column_->addWidget(new ForgeParchmentDescription(issue, ticket_.isLoadingDetail, opener, content_));
  const QList<QUrl> pictures = issue.imageURLs();
  if (!pictures.isEmpty()) {
    column_->addWidget(new ForgeParchmentSectionTitle(Loc::text("Screenshots"), content_));
    column_->addWidget(new ForgeParchmentScreenshots(pictures, owner_, content_));
  }
  const QList<LinearIssueAttachment> files = issue.fileAttachments();
  if (!files.isEmpty()) {
    column_->addWidget(new ForgeParchmentSectionTitle(Loc::text("Pièces jointes"), content_));
    column_->addWidget(new ForgeParchmentFiles(files, opener, content_));
  }
  // This title stands even without comments, because the composer comes under it; pictures and
  // files have theirs only when there are some.
  column_->addWidget(new ForgeParchmentSectionTitle(Loc::text("Commentaires"), content_));
  if (!issue.comments.isEmpty()) column_->addWidget(new ForgeParchmentComments(issue.comments, opener, content_));
  composer_ = composer ? composer : new ForgeParchmentCommentComposer(issue, owner_);
  composer_->setParent(content_);
  column_->addWidget(composer_);
  if (issue.url) {
    column_->addSpacing(4);
    link_ = plainButton(QStringLiteral("arrow.up.right"), 12, Loc::text("Ouvrir dans Linear"), Theme::body(12, true),
                        Theme::primaryBright, content_);
    // Holds a copy of the address, so the link does not read `ticket_`, which may have been
    // replaced by then.
    connect(link_, &QAbstractButton::clicked, this, [opener, url = *issue.url] {
      if (opener) opener->open(url);
    });
    column_->addWidget(link_, 0, Qt::AlignLeft);
  }
  column_->addStretch();
  scroll_->setWidget(content_);
  // Has to follow `setWidget`, which turns this fill on.
  content_->setAutoFillBackground(false);  // the sheet shows through
  // Qt hides a widget when its parent changes, so a composer carried over has to be shown again.
  composer_->show();
  // Qt clamps the value to the bar's range, so a position too far down for the new content is cut
  // back.
  scroll_->verticalScrollBar()->setValue(scrolledTo);
}

// Lists the pieces from top to bottom, without spacers and stretches; pills and labels each count
// for themselves. A bare ticket gives eight: the action bar, three pills, the description's title
// and block, the comments' title and the composer.
QList<QWidget*> ForgeTicketParchmentView::blocks() const {
  QList<QWidget*> out;
  if (!column_) return out;
  for (int i = 0; i < column_->count(); ++i) {
    QLayoutItem* item = column_->itemAt(i);
    if (item->widget()) {
      out.append(item->widget());
    } else if (item->layout()) {
      // A row of pills or labels counts as its first piece's parent row.
      for (int j = 0; j < item->layout()->count(); ++j)
        if (QWidget* widget = item->layout()->itemAt(j)->widget()) out.append(widget);
    }
  }
  return out;
}

void ForgeTicketParchmentView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The 2 pt pen runs centred on the edge, so drawing in by 1 keeps the whole outline within the
  // widget.
  const QRectF sheet = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath shape;
  shape.addRoundedRect(sheet, kCornerRadius, kCornerRadius);
  painter.fillPath(shape, ForgeParchmentPaint::faded(Theme::cardElevated, this, 0.96));
  painter.setPen(QPen(ForgeParchmentPaint::faded(Theme::border, this, 0.38), 2));
  painter.drawPath(shape);
}
