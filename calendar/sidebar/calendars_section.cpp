/*
 * Shows the sidebar's calendars under a header that folds them away, with a menu beside it that
 * switches between calendar sets. The state lives in the store and the preferences: clicks on a
 * row or on the fold write there, and their change signals lead to refresh(), which measures the
 * header and compares the rows with those last made. When they differ, addRows() makes a new list
 * out of sight, a batch per turn of the event loop, and swaps it in whole. The fold is a value
 * eased between 0 and 1, which placeList() turns into the list's height.
 */
#include "calendar/sidebar/calendars_section.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "app/ui/color_hex.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "calendar/sidebar/calendars_section_model.h"
#include "data/integration_sources.h"
#include "data/quest_store.h"
#include "platform/preferences/preferences.h"

namespace {

// In pixels. A list taller than this scrolls.
constexpr double kListMaxHeight = 220;
// Limits the name alone, not the whole button; a longer name is elided when drawn.
constexpr int kFactionNameMaxWidth = 130;

QFont systemFont(qreal size, bool bold = false) {
  QFont f;
  f.setPixelSize(int(size));
  f.setBold(bold);
  return f;
}

// A button that draws itself with the painter it is given.
class PaintedButton : public QAbstractButton {
 public:
  using Paint = std::function<void(QPainter&, const QWidget*)>;
  // The callback runs at each repaint, so what it reads from outside is read anew each time. The
  // button takes no keyboard focus.
  PaintedButton(Paint paint, QWidget* parent) : QAbstractButton(parent), paint_(std::move(paint)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }
  // The button cannot measure what its callback draws, so the size comes from outside. The layout
  // is told of it, and the button repaints even when the size is the same.
  void setHint(QSize hint) {
    hint_ = hint;
    updateGeometry();
    update();
  }
  QSize sizeHint() const override { return hint_; }
  // With no minimum width, a narrow column may squeeze the button below its hint; the height is
  // kept.
  QSize minimumSizeHint() const override { return QSize(0, hint_.height()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint_(p, this);
  }

 private:
  Paint paint_;
  QSize hint_;
};

// Used both to measure the header in refresh() and to draw it. The two must agree, since the
// letter spacing adds to the text's width.
QFont headerFont() {
  QFont f = Theme::body(10, true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  return f;
}

// The state mark at the end of a row: a filled circle carrying a check
// while the calendar shows, an empty ring while it is hidden.
void paintStateMark(QPainter& p, const QRectF& box, bool hidden, const QWidget* w) {
  if (hidden) {
    IconCatalogue::paint(p, box, QStringLiteral("circle"), Theme::color(Theme::textFaint, w));
    return;
  }
  IconCatalogue::paint(p, box, QStringLiteral("circle.fill"), Theme::color(Theme::primary, w));
  // In a box of 11 pixels this takes 2.2 off each side and leaves 6.6 for the check.
  const double inset = box.width() * 0.2;
  IconCatalogue::paint(p, box.adjusted(inset, inset, -inset, -inset), QStringLiteral("checkmark"),
                       Theme::color(Theme::onAccentText, w));
}

// A row's end: the state mark, and the title from `titleLeft` up to it.
void paintRowEnd(QPainter& p, const QWidget* w, const QString& title, const QFont& font, ColorPair color,
                 double titleLeft, bool hidden) {
  const QRectF box = QRectF(w->rect());
  // The mark is 11 pixels wide, 6 from the right edge. In a row 200 wide it starts at 183, and a
  // title starting at 25 gets 183 - 4 - 25 = 154 pixels before it is elided.
  const QRectF mark(box.right() - 6 - 11, box.center().y() - 5.5, 11, 11);
  paintStateMark(p, mark, hidden, w);
  const double titleWidth = mark.left() - 4 - titleLeft;
  p.setFont(font);
  p.setPen(Theme::color(color, w));
  p.drawText(QRectF(titleLeft, 0, titleWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(font).elidedText(title, Qt::ElideRight, int(titleWidth)));
}

// A row as a button over the column's width, as high as its title's font
// allows, naming its calendar.
QAbstractButton* rowButton(const QString& name, const QString& id, const QString& title,
                           const QString& tooltip, const QFont& font, PaintedButton::Paint paint,
                           QWidget* parent) {
  auto* button = new PaintedButton(std::move(paint), parent);
  button->setObjectName(name);
  // Rows of one kind share their object name; this property tells which calendar a row stands for.
  button->setProperty("calendarID", id);
  button->setToolTip(tooltip);
  button->setAccessibleName(title);
  // Four pixels above and below the taller of the title and the 11-pixel mark: a font 14 high
  // gives 22, one 9 high gives 19. The width hint is 0, so a long title does not widen the column.
  button->setHint(QSize(0, 4 + std::max(11, QFontMetrics(font).height()) + 4));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

// The drawing works on copies of the row and its font, so a row goes on showing what it was made
// from. A changed calendar needs a new row, which refresh() sees to.
QAbstractButton* makeRow(const CalendarsSection::CalendarRow& row, QWidget* parent) {
  const QFont font = Theme::body(11, !row.hidden);
  return rowButton(
      QStringLiteral("calendar-row"), row.id, row.title, row.tooltip(), font,
      [row, font](QPainter& p, const QWidget* w) {
        const QRectF box = QRectF(w->rect());
        if (!row.hidden) {
          QColor card = Theme::color(Theme::card, w);
          card.setAlphaF(0.5);
          p.setPen(Qt::NoPen);
          p.setBrush(card);
          p.drawRoundedRect(box, 6, 6);
        }
        // A colour that cannot be read falls back to the theme's primary one, looked up at each
        // repaint.
        const QColor tint = colorFromHexString(row.colorHex).value_or(Theme::color(Theme::primary, w));
        // The pen runs along the middle of the outline, so the circle is drawn in by half its 1.5
        // pixels on each side. Ring and filled dot then both measure 11 pixels across.
        const QRectF dot(6 + 0.75, box.center().y() - 5.5 + 0.75, 11 - 1.5, 11 - 1.5);
        p.setPen(QPen(tint, 1.5));
        p.setBrush(row.hidden ? QBrush(Qt::NoBrush) : QBrush(tint));
        p.drawEllipse(dot);
        paintRowEnd(p, w, row.title, font, row.hidden ? Theme::textFaint : Theme::text, 6 + 11 + 8,
                    row.hidden);
      },
      parent);
}

// A connected service's calendar: its dot stays filled and its title regular
// while it is hidden; the cloud says where it comes from.
QAbstractButton* makeIntegrationRow(const CalendarsSection::IntegrationRow& row, QWidget* parent) {
  const QFont font = Theme::body(11);
  return rowButton(
      QStringLiteral("integration-calendar-row"), row.id, row.title, row.tooltip(), font,
      [row, font](QPainter& p, const QWidget* w) {
        const double mid = w->height() / 2.0;
        const QColor tint = colorFromHexString(row.colorHex).value_or(Theme::color(Theme::primary, w));
        QColor ring = Theme::color(Theme::border, w);
        ring.setAlphaF(0.35);
        p.setPen(QPen(ring, 1));
        p.setBrush(tint);
        // Drawn in by half the pen's width, as in the other rows, for a dot of 9 pixels with its
        // ring.
        p.drawEllipse(QRectF(6 + 0.5, mid - 4.5 + 0.5, 9 - 1, 9 - 1));
        // The cloud has a slot 12 wide starting at 23, and its 9 pixels are centred in it by the
        // 1.5 added below. The title then starts at 23 + 12 + 8 = 43.
        const double cloudLeft = 6 + 9 + 8;
        IconCatalogue::paint(p, QRectF(cloudLeft + 1.5, mid - 4.5, 9, 9), QStringLiteral("cloud"),
                             Theme::color(Theme::textFaint, w));
        paintRowEnd(p, w, row.title, font, Theme::text, cloudLeft + 12 + 8, row.hidden);
      },
      parent);
}

}  // namespace

CalendarsSectionView::CalendarsSectionView(QuestStore& store, Preferences& preferences, QWidget* parent)
    : QWidget(parent), store_(store), preferences_(preferences) {
  setObjectName(QStringLiteral("calendars-section"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  // The fold's state is read from the preferences while painting, so a repaint is enough to turn
  // the chevron.
  fold_ = new PaintedButton(
      [this](QPainter& p, const QWidget* w) {
        const bool collapsed =
            CalendarsSection::isCollapsed(preferences_.boolValue(CalendarsSection::collapsedKey()));
        const QColor primary = Theme::color(Theme::primary, w);
        const double mid = w->height() / 2.0;
        IconCatalogue::paint(p, QRectF(0, mid - 4.5, 9, 9), CalendarsSection::headerChevron(collapsed),
                             primary);
        p.setFont(headerFont());
        p.setPen(primary);
        p.drawText(QRectF(9 + 5, 0, w->width() - 14, w->height()), Qt::AlignLeft | Qt::AlignVCenter,
                   localized("CALENDRIERS"));
      },
      this);
  fold_->setObjectName(QStringLiteral("calendars-fold"));
  connect(fold_, &QAbstractButton::clicked, this, &CalendarsSectionView::toggleCollapsed);
  header->addWidget(fold_);
  header->addStretch(1);

  faction_ = new PaintedButton(
      [this](QPainter& p, const QWidget* w) {
        const auto label = CalendarsSection::menuLabel(store_.calendarSets(), store_.activeSetID());
        const QRectF box = QRectF(w->rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        p.setPen(QPen(Theme::color(Theme::border, w), 1.5));
        p.setBrush(Theme::color(Theme::cardElevated, w));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);

        const QFont emojiFont = systemFont(12);
        const QFont nameFont = Theme::body(11, true);
        const int emojiW = QFontMetrics(emojiFont).horizontalAdvance(label.emoji);
        // The name gets what the fixed parts leave over, the same sum refresh() uses for the hint.
        // With an emoji of 15 and a name of 60 the hint is 113, and 60 remain here; in a narrower
        // button the name is elided. Change both sums together.
        const int nameW = w->width() - 10 - emojiW - 5 - 5 - 8 - 10;
        double x = 10;
        p.setFont(emojiFont);
        p.drawText(QRectF(x, 0, emojiW, w->height()), Qt::AlignCenter, label.emoji);
        x += emojiW + 5;
        p.setFont(nameFont);
        p.setPen(Theme::color(Theme::primary, w));
        p.drawText(QRectF(x, 0, nameW, w->height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(nameFont).elidedText(label.name, Qt::ElideRight, nameW));
        x += nameW + 5;
        IconCatalogue::paint(p, QRectF(x, w->height() / 2.0 - 4, 8, 8), QStringLiteral("chevron.down"),
                             Theme::color(Theme::textDim, w));
      },
      this);
  faction_->setObjectName(QStringLiteral("faction-menu"));
  faction_->setToolTip(localized("Factions — bascule de contexte (calendriers visibles)"));
  connect(faction_, &QAbstractButton::clicked, this, &CalendarsSectionView::openFactionMenu);
  header->addWidget(faction_);
  column->addLayout(header);
  // A spacer of its own rather than the layout's spacing, so that placeList() can shrink the gap
  // along with the list.
  gap_ = new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
  column->addItem(gap_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("calendar-list"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The list follows the viewport's width, which lets rows with a width hint of 0 fill the column.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(newList(scroll_));
  // The column's colour shows through (setting the widget made it opaque).
  scroll_->widget()->setAutoFillBackground(false);
  column->addWidget(scroll_);

  // Starts at the stored state, so a section opened folded does not play its fold first. It has no
  // tick until setAnimationTick() gives it one.
  unfolded_ = new EasedValue(
      nullptr, kFoldMs, QEasingCurve::InOutQuad,
      CalendarsSection::isCollapsed(preferences_.boolValue(CalendarsSection::collapsedKey())) ? 0 : 1, this);
  connect(unfolded_, &EasedValue::moved, this, &CalendarsSectionView::placeList);

  for (auto signal : {&QuestStore::hiddenCalendarIDsChanged, &QuestStore::calendarSetsChanged,
                      &QuestStore::activeSetIDChanged, &QuestStore::questsChanged})
    connect(&store_, signal, this, &CalendarsSectionView::refresh);
  connect(&store_.integrations(), &IntegrationSources::itemsChanged, this, &CalendarsSectionView::refresh);
  // Other preferences change too; only the fold's key concerns this section.
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key == CalendarsSection::collapsedKey()) refresh();
  });
  // Comes last, since it uses the buttons, the scroll area and the eased value made above.
  refresh();
}

// Counts among the store's own display calendars; those of the connected services are not passed
// in.
int CalendarsSectionView::visibleCalendarCount() const {
  return CalendarsSection::visibleCount(store_.displayCalendars(), store_.hiddenCalendarIDs());
}

// Brings the section in line with the store and the preferences, whichever signal called it. It
// may run often: the header is measured each time, while the rows are made again only on a
// difference.
void CalendarsSectionView::refresh() {
  const QList<StoreCalendar> calendars = store_.displayCalendars();
  const QList<IntegrationCalendarSource> sources =
      IntegrationCalendarSource::of(store_.integrations().items(), QLocale());
  // Hidden while there is nothing to list; shown again only if that was why.
  if (calendars.isEmpty() && sources.isEmpty()) {
    emptyHidden_ = emptyHidden_ || !isHidden();
    hide();
  } else if (emptyHidden_) {
    emptyHidden_ = false;
    show();
  }
  const bool collapsed =
      CalendarsSection::isCollapsed(preferences_.boolValue(CalendarsSection::collapsedKey()));

  const QFont header = headerFont();
  fold_->setToolTip(CalendarsSection::headerTooltip(collapsed));
  // The chevron's 9 pixels, the gap of 5 and the text as drawn, with 2 to spare. The cast holds
  // because the constructor makes both header buttons as PaintedButton.
  static_cast<PaintedButton*>(fold_)->setHint(
      QSize(9 + 5 + QFontMetrics(header).horizontalAdvance(localized("CALENDRIERS")) + 2,
            QFontMetrics(header).height() + 4));

  const auto label = CalendarsSection::menuLabel(store_.calendarSets(), store_.activeSetID());
  const QFont nameFont = Theme::body(11, true);
  // One pixel is added to the measured width, and the limit applies after that: a name measuring
  // 80 asks for 81, one measuring 200 gets 130.
  const int nameW = std::min(kFactionNameMaxWidth, QFontMetrics(nameFont).horizontalAdvance(label.name) + 1);
  const QFontMetrics emoji(systemFont(12));
  static_cast<PaintedButton*>(faction_)->setHint(
      QSize(10 + emoji.horizontalAdvance(label.emoji) + 5 + nameW + 5 + 8 + 10,
            6 + std::max(emoji.height(), QFontMetrics(nameFont).height()) + 6));

  const QList<CalendarsSection::CalendarRow> calendarRows =
      CalendarsSection::rows(calendars, store_.hiddenCalendarIDs());
  // The connected services' calendars come after the user's own.
  const QList<CalendarsSection::IntegrationRow> integrationRows =
      CalendarsSection::integrationRows(sources, store_.hiddenCalendarIDs());
  // Every load announces its quests: the rows are made again only when what
  // they show changed.
  if (!rowsMade_ || calendarRows != madeRows_ || integrationRows != madeIntegrationRows_) {
    // Makes the first refresh build a list even when there are no rows, as empty lists would equal
    // the empty ones held at the start.
    rowsMade_ = true;
    madeRows_ = calendarRows;
    madeIntegrationRows_ = integrationRows;
    // Made aside and put in place whole: rows added to the list shown would
    // each lay it out again, and a thousand of them take long even hidden.
    delete building_;
    building_ = newList(this);
    buildingHeight_ = 0;
    // The raised number makes a batch still waiting from an earlier build stop when its turn
    // comes. The first batch runs at once, so a short list is in place before refresh() returns.
    addRows(++rowBuilds_, 0);
  }
  unfolded_->moveTo(collapsed ? 0 : 1);
  placeList();
  fold_->update();
  faction_->update();
}

QWidget* CalendarsSectionView::newList(QWidget* parent) {
  // Not shown until placed in the scroll area.
  auto* list = new QWidget(parent);
  list->hide();
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  // addRows() counts these 2 pixels between rows in its height; the two must stay the same.
  rows->setSpacing(2);
  return list;
}

// Makes the rows from `first` on, at most kRowsPerTurn of them, then either books the next batch
// or puts the finished list in place. The position runs through both kinds of rows as if they were
// one list.
void CalendarsSectionView::addRows(qint64 build, qsizetype first) {
  // A newer refresh may have replaced the rows since this turn was booked; going on would mix two
  // builds in one list.
  if (build != rowBuilds_ || !building_) return;
  const qsizetype total = madeRows_.size() + madeIntegrationRows_.size();
  const qsizetype end = std::min(total, first + kRowsPerTurn);
  for (qsizetype n = first; n < end; ++n) {
    // With three calendars of the user's own and two connected ones, position 3 is the first
    // connected row, at index 3 - 3 = 0 of its list.
    const bool own = n < madeRows_.size();
    const QString id = own ? madeRows_.at(n).id : madeIntegrationRows_.at(n - madeRows_.size()).id;
    QAbstractButton* button = own ? makeRow(madeRows_.at(n), building_)
                                  : makeIntegrationRow(madeIntegrationRows_.at(n - madeRows_.size()), building_);
    // The id is copied into the connection, because the lists of rows may have been replaced by
    // the time of the click. The click changes the store alone; the new look comes back through
    // refresh().
    connect(button, &QAbstractButton::clicked, this, [this, id] { store_.toggleCalendar(id); });
    building_->layout()->addWidget(button);
    // Summed from the hints, as the list has not been laid out yet. The gap is counted from the
    // second row on: three rows of 22 give 22 + 24 + 24 = 70.
    buildingHeight_ += (buildingHeight_ ? 2 : 0) + button->sizeHint().height();
  }
  // A thousand calendars take longer to make than the interface may wait:
  // the rest come in the next turns, the rows shown staying meanwhile.
  if (end < total) {
    store_.scheduler().after(Scheduler::Duration(0), this, [this, build, end] { addRows(build, end); });
    return;
  }
  // The row clicked may be the one whose signal runs this: the rows shown
  // go later.
  QWidget* shown = scroll_->takeWidget();
  // setWidget() deletes the widget it replaces, hence the old list taken out first. Clearing
  // `building_` keeps the next refresh from deleting the list now shown.
  scroll_->setWidget(std::exchange(building_, nullptr));
  scroll_->widget()->setAutoFillBackground(false);
  if (shown) {
    shown->hide();
    shown->deleteLater();
  }
  // Ten rows of 22 add up to 238, so the list stops at 220 and scrolls; three rows keep their 70.
  listHeight_ = int(std::min<double>(buildingHeight_, kListMaxHeight));
  placeList();
  // Decided by the full height of the rows, not by the height of the moment: a short list being
  // folded is cut off without a scroll bar appearing.
  scroll_->setVerticalScrollBarPolicy(buildingHeight_ > kListMaxHeight ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
}

void CalendarsSectionView::setAnimationTick(AnimationTick* tick) { unfolded_->setTick(tick); }

void CalendarsSectionView::placeList() {
  // It hangs from the header: the rows below the fold's edge are cut off.
  const qreal unfolded = std::clamp<qreal>(unfolded_->value(), 0, 1);
  // Fully folded, the area is hidden rather than left with no height.
  scroll_->setVisible(unfolded > 0);
  // Half unfolded, a list of 70 is 35 high and the gap under the header 3.
  scroll_->setFixedHeight(int(std::lround(unfolded * listHeight_)));
  gap_->changeSize(0, int(std::lround(unfolded * 6)), QSizePolicy::Minimum, QSizePolicy::Fixed);
  // A spacer does not tell its layout that its size changed; without this the old gap could stay.
  layout()->invalidate();
}

// Writes the preference and nothing else. Its change signal runs refresh(), which moves the fold,
// so a change made elsewhere takes the same path.
void CalendarsSectionView::toggleCollapsed() {
  const bool collapsed =
      CalendarsSection::isCollapsed(preferences_.boolValue(CalendarsSection::collapsedKey()));
  preferences_.set(CalendarsSection::collapsedKey(), !collapsed);
}

// Makes a new menu from the sets as they are now; it is not updated afterwards. It belongs to the
// given parent unless the caller deletes it sooner.
QMenu* CalendarsSectionView::buildFactionMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("faction-menu-items"));
  const qreal dpr = devicePixelRatioF();
  const QColor tint = Theme::color(Theme::text, this);
  for (const CalendarsSection::MenuItem& item :
       CalendarsSection::menuItems(store_.calendarSets(), store_.activeSetID())) {
    using Kind = CalendarsSection::MenuItem::Kind;
    if (item.kind == Kind::separator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QIcon(IconCatalogue::pixmap(item.symbol, tint, 16, dpr)), item.title);
    action->setData(int(item.kind));
    // A copy for the connections below, which outlive the loop and its items.
    const auto setID = item.setID;
    switch (item.kind) {
      case Kind::all:
      case Kind::set:
        connect(action, &QAction::triggered, this, [this, setID] { store_.activateSet(setID); });
        break;
      case Kind::newFaction:
        // Only passes the wish on: making the new set is left to whoever listens to this signal.
        connect(action, &QAction::triggered, this, &CalendarsSectionView::newFactionRequested);
        break;
      case Kind::deleteSet:
        // The id is dereferenced here, so an item of this kind must carry one. Activating a set
        // passes it on as it is.
        connect(action, &QAction::triggered, this, [this, setID] { store_.deleteSet(*setID); });
        break;
      // Separators have left the loop above; the case is there so that the switch names each kind.
      case Kind::separator:
        break;
    }
  }
  return menu;
}

void CalendarsSectionView::openFactionMenu() {
  QMenu* menu = buildFactionMenu(this);
  // Each click makes another menu with this view as its parent. Without this they would pile up
  // until the view goes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // popup() returns at once, so the menu has to live beyond this method. It opens at the button's
  // lower left corner.
  menu->popup(faction_->mapToGlobal(QPoint(0, faction_->height())));
}
