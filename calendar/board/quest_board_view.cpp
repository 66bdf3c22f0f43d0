/*
 * Builds the board from the store's quests and rebuilds its list whenever the quests, their source
 * or the title mode change, and when the board is shown. All of these go through refresh(), which
 * recounts, picks the list's form, closes a card whose quest has left and puts a new list in place
 * of the old one. A row's signal leads to openCard(), which copies what the row knows into a popup
 * and keeps the popup's pointer and the quest's id together until closeCard() clears both. The
 * store and the preferences are held by reference, so they must outlive the board.
 */
#include "calendar/board/quest_board_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/animation_tick.h"
#include "app/ui/divider.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "calendar/board/quest_row.h"
#include "calendar/card/quest_card.h"
#include "rules/calendar/meeting_detector.h"

namespace {

// The card opened from a row: a popup beside it, closed by a click outside.
class RowCardPopup : public QWidget {
 public:
  explicit RowCardPopup(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
    // A click outside closes the popup without passing through the board. Deletion on close then
    // empties the board's QPointer, so no stale card pointer remains.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("quest-board-card"));
  }
};

constexpr int kCardWidth = 360;

}  // namespace

BoardHeader::BoardHeader(QWidget* parent) : QWidget(parent) {
  setFixedHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 0, 14, 0);
  row->addWidget(new ThemedText(localized("ÉPOPÉE DU JOUR"), Theme::display(16), Theme::primary, this));
  row->addStretch();
  auto* countRow = new QHBoxLayout;
  countRow->setSpacing(4);
  mark_ = new SymbolView(QStringLiteral("wand.and.stars"), 9, Theme::textFaint, this);
  mark_->setObjectName(QStringLiteral("mock-mark"));
  countRow->addWidget(mark_);
  count_ = new ThemedText(QString(), Theme::body(10), Theme::textFaint, this);
  countRow->addWidget(count_);
  row->addLayout(countRow);
}

// Hiding the mark also frees its place in the layout, so the count does not keep a gap before it.
void BoardHeader::set(int count, bool mock) {
  count_->setText(QuestBoard::countText(count));
  mark_->setVisible(mock);
}

QString BoardHeader::countText() const { return count_->text(); }

// Asks isHidden() rather than isVisible(): the latter is false while the board itself is not on
// screen, whatever set() decided.
bool BoardHeader::showsMockMark() const { return !mark_->isHidden(); }

BoardFooter::BoardFooter(std::function<void()> showWeek, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new Divider(Qt::Horizontal, 0.18, this));
  auto* line = new QWidget(this);
  line->setFixedHeight(38);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(14, 0, 14, 0);
  row->setSpacing(12);
  auto* button = new QPushButton(localized("Voir la semaine"), line);
  button->setObjectName(QStringLiteral("show-week"));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFont(Theme::body(11));
  button->setIcon(
      QIcon(IconCatalogue::pixmap(QStringLiteral("calendar"), Theme::color(Theme::textDim, this), 11)));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, Theme::color(Theme::textDim, this));
  button->setPalette(palette);
  // The callback moves into the connection, so the footer needs no member for it. It may be empty;
  // calling an empty std::function would throw, hence the test.
  connect(button, &QPushButton::clicked, this, [showWeek = std::move(showWeek)] {
    if (showWeek) showWeek();
  });
  row->addWidget(button);
  row->addStretch();
  column->addWidget(line);
}

QuestBoardView::QuestBoardView(QuestStore& store, Services services, Actions actions, int maxVisible,
                               double rowEstimate, QWidget* parent)
    : QWidget(parent),
      store_(store),
      services_(services),
      actions_(std::move(actions)),
      maxVisible_(maxVisible),
      rowEstimate_(rowEstimate),
      tick_(new AnimationTick({}, this)) {
  setObjectName(QStringLiteral("quest-board"));
  setFixedWidth(QuestBoard::kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new BoardHeader(this);
  column->addWidget(header_);
  column->addWidget(new Divider(Qt::Horizontal, 0.18, this));
  middle_ = new QVBoxLayout;
  middle_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(middle_);
  column->addStretch();
  // Takes the member, since the parameter was moved from in the initialiser list. The footer gets
  // its own copy, and the card's edit action goes on using actions_.
  column->addWidget(new BoardFooter(actions_.showWeek, this));
  connect(&store_, &QuestStore::questsChanged, this, &QuestBoardView::refresh);
  connect(&store_, &QuestStore::sourceChanged, this, &QuestBoardView::refresh);
  // Other preferences do not change what a row is built from, so they cause no rebuild.
  connect(&services_.preferences, &Preferences::changed, this, [this](const QString& key) {
    if (key == calendarTitleModeKey()) refresh();
  });
  // Comes last, as it needs header_ and middle_. The board thus has its count and rows before it
  // is first shown.
  refresh();
}

// The popup is a child and would go with the board anyway; closing it here happens while the
// board's members still exist.
QuestBoardView::~QuestBoardView() { closeCard(); }

QList<Quest> QuestBoardView::upcoming() const {
  return QuestBoard::upcoming(store_.quests(), store_.clock().now(), store_.clock().timeZone());
}

// The search is recursive, so it finds the rows both in a plain stack and inside a scroll area.
// They come in the order they were created, which is the order shown. With the empty text in place
// the result is an empty list.
QList<QuestRow*> QuestBoardView::rows() const {
  return list_ ? list_->findChildren<QuestRow*>() : QList<QuestRow*>();
}

int QuestBoardView::listHeight() const { return list_ ? list_->height() : 0; }

void QuestBoardView::refresh() {
  const QList<Quest> items = upcoming();
  // Done before the early return below, so that an empty day also gets its "0 quête" and the right
  // mark.
  header_->set(int(items.size()), QuestBoard::isMock(store_.source()));
  form_ = QuestBoard::listForm(int(items.size()), maxVisible_);
  // A card stays open while its quest is listed.
  if (card_ &&
      std::none_of(items.cbegin(), items.cend(), [this](const Quest& q) { return q.id == cardQuestID_; }))
    closeCard();
  // Deleting at once also takes the old list out of middle_ and removes its rows, so rows() cannot
  // return old and new ones together. Row pointers kept from before a refresh are invalid
  // afterwards. On the first call list_ is null and nothing happens.
  delete list_;
  if (form_ == QuestBoard::ListForm::empty) {
    auto* empty = new ThemedText(localized("Aucune quête à venir aujourd'hui."), Theme::body(11),
                                 Theme::textFaint, this);
    empty->setObjectName(QStringLiteral("no-quest"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setContentsMargins(0, 22, 0, 22);
    // The text takes the list's place in list_, so the next refresh removes it like any other
    // list.
    list_ = empty;
    middle_->addWidget(empty);
    return;
  }
  // Has no parent yet: the form chosen below decides whether the board or the scroll area owns it.
  auto* stack = new QWidget;
  auto* rows = new QVBoxLayout(stack);
  rows->setContentsMargins(8, 6, 8, 6);
  rows->setSpacing(2);
  const QTimeZone zone = store_.clock().timeZone();
  const CalendarTitleMode titleMode =
      calendarTitleModeOrEpic(services_.preferences.stringValue(calendarTitleModeKey()));
  for (qsizetype i = 0; i < items.size(); ++i) {
    const Quest& quest = items[i];
    std::optional<DayEvent> event = store_.dayEvent(quest);
    // Must come before the event is moved into the row on the next statement. A quest without a
    // calendar event gets no join button.
    std::optional<MeetingLink> meeting = event ? MeetingDetector::detect(*event) : std::nullopt;
    auto* row =
        new QuestRow(quest, i == 0, std::move(event), meeting, zone, titleMode, actions_.openURL, stack);
    connect(row, &QuestRow::detailRequested, this, [this, row] { openCard(row); });
    rows->addWidget(row);
  }
  if (form_ == QuestBoard::ListForm::natural) {
    stack->setParent(this);
    list_ = stack;
  } else {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("quest-board-scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The height comes from the row estimate, not from the real rows, so a row made taller by its
    // join button does not make the board grow.
    scroll->setFixedHeight(int(QuestBoard::scrollHeight(maxVisible_, rowEstimate_)));
    scroll->viewport()->setAutoFillBackground(false);
    stack->setAutoFillBackground(false);
    // The scroll area takes ownership here. Qt wants the widget's layout set before this call,
    // which is why the rows are added first.
    scroll->setWidget(stack);
    list_ = scroll;
  }
  middle_->addWidget(list_);
}

// Closing first keeps at most one card open. The inputs are taken from the row now, so the card
// does not need the row once a refresh has deleted it.
void QuestBoardView::openCard(QuestRow* row) {
  closeCard();
  auto* popup = new RowCardPopup(this);
  auto* column = new QVBoxLayout(popup);
  column->setContentsMargins(0, 0, 0, 0);
  const Clock& clock = store_.clock();
  // The clock belongs to the store, so the reference in the callback stays good as long as the
  // store does. The card asks it anew and does not keep the time of opening.
  auto* card = new QuestCard(
      store_, services_.preferences, clock.timeZone(), [&clock] { return clock.now(); }, popup);
  card->setPlaceServices(services_.places);
  card->setLinkServices(services_.links);
  card->setAnimationTick(tick_);
  // An invitation the card cannot answer in place is answered where the
  // app shows the quest.
  if (actions_.accept) card->setOnAccept(actions_.accept);
  // What the board knows of the quest: its event's place, notes, link and
  // number of participants; no editing, sharing or invitees' answers. A
  // pending invitation is answered in place through Google, else by the
  // board's own action.
  QuestCardInputs inputs;
  inputs.quest = row->quest();
  if (const auto& event = row->dayEvent()) {
    inputs.location = event->location.toOptional();
    inputs.notes = event->notes.toOptional();
    inputs.eventURL = event->url.toOptional();
    inputs.participants = event->attendees;
  }
  inputs.needsResponse = row->quest().needsResponse;
  card->showDetail(inputs);
  // Called from inside the card. A widget deleted on close is deleted later, from the event loop,
  // so the card still exists when its callback returns.
  card->setOnEdit([this](const Quest&) {
    closeCard();
    if (actions_.showWeek) actions_.showWeek();
  });
  // The card closes first; then this occurrence alone goes.
  card->setOnDelete([this](const Quest& quest) {
    closeCard();
    store_.deleteEvent(quest, EventSpan::thisEvent);
  });
  column->addWidget(card);
  // Set together with the id below: refresh() looks for that id among the listed quests to decide
  // whether this popup stays.
  card_ = popup;
  cardQuestID_ = row->quest().id;
  popup->setFixedWidth(kCardWidth);
  // After the fixed width, so that the height is worked out for text wrapped at that width.
  popup->adjustSize();
  // Beside the row, on its trailing side; the window manager keeps it on
  // the screen.
  const QPoint at = row->mapToGlobal(QPoint(row->width() + 6, 0));
  popup->move(at);
  popup->show();
}

// May be called with no card, or after the popup closed itself: the pointer is then null or its
// close() has no further effect.
void QuestBoardView::closeCard() {
  if (card_) card_->close();
  card_ = nullptr;
  cardQuestID_.clear();
}

QSize QuestBoardView::sizeHint() const { return {QuestBoard::kWidth, QWidget::sizeHint().height()}; }

void QuestBoardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Quests end as time passes without any signal from the store, so a board opened again later
  // must recount.
  refresh();
  // A missing callback counts as decided, and the board then asks the store for its days.
  if (actions_.calendarAccessDecided && !actions_.calendarAccessDecided()) return;
  // Loads only when the days around today are not held yet.
  store_.ensureWindow(store_.clock().now(), 120, 35);
}

void QuestBoardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, Theme::color(Theme::raised, this));
  gradient.setColorAt(1, Theme::color(Theme::base, this));
  p.fillRect(rect(), gradient);
}
