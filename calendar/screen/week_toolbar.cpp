/*
 * Lays out the calendar's top row and turns the quick-add field's text into pages, previews and
 * events. refresh() reads the screen's state and sets the title, margins and field limit from it;
 * the buttons and menus write to the state or the preferences and leave the redrawing to signals.
 * Typed text goes through quickTextChanged(), which moves the page and the place search, and then
 * refreshDropDown(), which rebuilds the preview from the field. Return hands the sentence to the
 * coroutine create(), which may outlive the toolbar. The search object exists only once both a
 * store and a location service are set, so its users test it for null.
 */
#include "calendar/screen/week_toolbar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/ui/drop_down_layer.h"
#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/round_icon_button.h"
#include "app/ui/slide_in_box.h"
#include "app/ui/spring_easing.h"
#include "app/ui/theme.h"
#include "calendar/controls/location_suggestions_view.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/controls/quick_add_preview.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/quest_store.h"
#include "location/location_service.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/conflicts.h"
#include "rules/calendar/quick_parse.h"

namespace {

// The factor multiplies the colour's own alpha rather than replacing it: a colour at 0.5 faded by
// 0.55 ends at 0.275.
QColor faded(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

// An empty symbol gives a null icon, which leaves the menu row unmarked. The pixmap is made for
// the theme and pixel ratio of `on` at this moment, which suits menus that are rebuilt at each
// opening.
QIcon menuIcon(const QString& symbol, const QWidget* on) {
  if (symbol.isEmpty()) return {};
  return QIcon(IconCatalogue::pixmap(symbol, Theme::color(Theme::text, on), 16, on->devicePixelRatioF()));
}

// The box shrinks by 0.75 on each side, half the 1.5 pen, so the stroke stays inside the widget
// instead of being cut at its edge. The painter keeps the border pen afterwards, so a caller must
// set its own pen before drawing text.
void strokeCapsule(QPainter& p, const QRectF& box, const QWidget* on, ColorPair fill) {
  const QRectF r = box.adjusted(0.75, 0.75, -0.75, -0.75);
  QPainterPath shape;
  shape.addRoundedRect(r, r.height() / 2, r.height() / 2);
  p.fillPath(shape, Theme::color(fill, on));
  p.setPen(QPen(Theme::color(Theme::border, on), 1.5));
  p.drawPath(shape);
}

// "Aujourd'hui" on an elevated capsule.
class TodayButton : public QAbstractButton {
 public:
  explicit TodayButton(QWidget* parent) : QAbstractButton(parent) {
    setText(localized("Aujourd'hui"));
    setCursor(Qt::PointingHandCursor);
  }
  // Leaves 10 pixels on either side of the text and 5 above and below. The font must be the one
  // paintEvent() uses, or the capsule no longer fits its text.
  QSize sizeHint() const override {
    const QFontMetrics fm(Theme::body(12, true));
    return {fm.horizontalAdvance(text()) + 20, fm.height() + 10};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    strokeCapsule(p, rect(), this, Theme::cardElevated);
    p.setFont(Theme::body(12, true));
    p.setPen(Theme::color(Theme::primary, this));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
  }
};

// The title-mode menu's label: the text-size symbol and a small chevron on
// an elevated capsule.
class TitleModeButton : public QAbstractButton {
 public:
  explicit TitleModeButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(localized("Affichage des titres — Épique (RPG) / Réel / Les deux"));
  }
  // Left margin, symbol, gap, chevron and right margin give 44 by 27. paintEvent() places its
  // icons with the same 9, 13, 4 and 9, so the two change together.
  QSize sizeHint() const override { return {9 + 13 + 4 + 9 + 9, 6 + 15 + 6}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    strokeCapsule(p, rect(), this, Theme::cardElevated);
    const double y = height() / 2.0;
    IconCatalogue::paint(p, QRectF(9, y - 6.5, 13, 13), QStringLiteral("textformat.size"),
                         Theme::color(Theme::primary, this));
    IconCatalogue::paint(p, QRectF(9 + 13 + 4, y - 4.5, 9, 9), QStringLiteral("chevron.down"),
                         Theme::color(Theme::textDim, this));
  }
};

// The last word of the title, in capitals with a chevron, underlined: it
// opens the menu of the page kinds.
class ScopeButton : public QAbstractButton {
 public:
  explicit ScopeButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(localized("Portée de l'épopée — Jour (J) / Semaine (S) / Mois (M) / Vie (A)"));
  }
  // The 4 is the gap that paintEvent() leaves before the chevron and the 11 holds its 10 pixels
  // with one to spare. The 6 below the line holds the underline, which starts 2 under the text and
  // is 2 thick.
  QSize sizeHint() const override {
    const QFontMetrics fm(Theme::display(20));
    return {fm.horizontalAdvance(text()) + 4 + 11, fm.height() + 6};
  }
  // Equal to the size hint, so the layout cannot squeeze the word: in a tight row the prefix
  // beside it shrinks instead.
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = Theme::display(20);
    const QFontMetricsF fm(font);
    const double textW = fm.horizontalAdvance(text());
    const double lineH = fm.height();
    p.setFont(font);
    p.setPen(Theme::color(Theme::primary, this));
    p.drawText(QRectF(0, 0, textW + 1, lineH), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    IconCatalogue::paint(p, QRectF(textW + 4, lineH / 2 - 4, 10, 10), QStringLiteral("chevron.down"),
                         Theme::color(Theme::primaryBright, this));
    QPainterPath underline;
    // Runs over the whole width of the widget, so the chevron is underlined together with the
    // word.
    underline.addRoundedRect(QRectF(0, lineH + 2, width(), 2), 1, 1);
    p.fillPath(underline, faded(Theme::color(Theme::primaryBright, this), 0.55));
  }
};

// The quick-add field's frame: a card-coloured rounded rectangle stroked
// with the accent while the field has the focus.
class QuickFrame : public QWidget {
 public:
  explicit QuickFrame(QWidget* parent) : QWidget(parent) {}
  // It asks for all the width it may take, so the title gives way first.
  QSize sizeHint() const override { return {maximumWidth(), QWidget::sizeHint().height()}; }
  void setActive(bool active) {
    active_ = active;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(r, 9, 9);
    p.fillPath(shape, Theme::color(Theme::card, this));
    p.setPen(QPen(Theme::color(active_ ? Theme::primary : Theme::border, this), 1.5));
    p.drawPath(shape);
    // The icon covers x from 10 to 21; the left margin of the frame's layout keeps the text field
    // clear of it.
    IconCatalogue::paint(p, QRectF(10, height() / 2.0 - 5.5, 11, 11), QStringLiteral("wand.and.stars"),
                         Theme::color(Theme::textFaint, this));
  }

 private:
  bool active_ = false;
};

}  // namespace

// The title's prefix in the display font, shrinking down to half its size
// and then cut with "…" when the row is short of room.
class EpicTitle : public QWidget {
 public:
  explicit EpicTitle(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  // Both size hints are measured from the text, so the layout has to be told as well as the
  // painting.
  void setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
  }
  // Fitted afresh from the present width at each call, with nothing cached, so a resize needs no
  // bookkeeping and titleAsDrawn() reports what paintEvent() would draw.
  WeekToolbar::FittedTitle drawn() const { return WeekToolbar::fitTitle(text_, width()); }
  // The 2 pixels are slack over the whole-number advance, because fitTitle() compares fractional
  // widths and would otherwise drop a size for a fraction of a pixel.
  QSize sizeHint() const override {
    const QFontMetrics fm(Theme::display(WeekToolbar::kTitleSize));
    return {fm.horizontalAdvance(text_) + 2, fm.height()};
  }
  // In a narrow window it gives way down to its first word at half size
  // and "…", never vanishing whole; the quick-add field gives the rest.
  QSize minimumSizeHint() const override {
    // Measured at size 10 for the first word and the ellipsis, "ÉPOPÉE…" for both prefixes. The
    // height stays that of size 20, so the row does not change height as the title shrinks.
    const QFontMetrics least(Theme::display(WeekToolbar::kTitleSize / 2));
    return {least.horizontalAdvance(text_.section(QLatin1Char(' '), 0, 0) + QStringLiteral("…")) + 2,
            QFontMetrics(Theme::display(WeekToolbar::kTitleSize)).height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const WeekToolbar::FittedTitle title = drawn();
    p.setFont(Theme::display(title.size));
    p.setPen(Theme::color(Theme::primary, this));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title.text);
  }

 private:
  QString text_;
};

// Tries 20, 19 and so on down to 10, and returns the whole text at the first size that fits. If
// size 10 is still too wide, the text is cut at that size. An empty text has no advance and so
// keeps size 20.
WeekToolbar::FittedTitle WeekToolbar::fitTitle(const QString& text, double width) {
  // The display face comes in a few crisp sizes: the largest that fits, one
  // point at a time down to half.
  for (qreal size = kTitleSize; size >= kTitleSize / 2; size -= 1)
    if (QFontMetricsF(Theme::display(size)).horizontalAdvance(text) <= width) return {size, text};
  const qreal least = kTitleSize / 2;
  return {least, QFontMetricsF(Theme::display(least)).elidedText(text, Qt::ElideRight, width)};
}

// The switch has no default label, so a compiler that checks enum switches can point out a mode
// added later. Week, agenda and a value outside the enum end at the last return.
QString WeekToolbar::titlePrefix(CalViewMode mode) {
  switch (mode) {
    case CalViewMode::day:
    case CalViewMode::month:
      return localized("ÉPOPÉE DU");
    case CalViewMode::week:
    case CalViewMode::agenda:
      break;
  }
  return localized("ÉPOPÉE DE LA");
}

QString WeekToolbar::scopeWord(CalViewMode mode) {
  switch (mode) {
    case CalViewMode::day:
      return localized("Jour");
    case CalViewMode::week:
      return localized("Semaine");
    case CalViewMode::month:
      return localized("Mois");
    case CalViewMode::agenda:
      break;
  }
  return localized("Vie");
}

QString WeekToolbar::titleModeLabel(CalendarTitleMode mode) {
  switch (mode) {
    case CalendarTitleMode::epic:
      return localized("Titre épique (RPG)");
    case CalendarTitleMode::real:
      return localized("Vrai titre");
    case CalendarTitleMode::both:
      break;
  }
  return localized("Les deux");
}

// The check mark replaces the mode's own symbol, so it is tested first. With `both` current, the
// three rows show the wand, "textformat" and the check mark.
QString WeekToolbar::titleModeSymbol(CalendarTitleMode mode, CalendarTitleMode current) {
  if (mode == current) return QStringLiteral("checkmark");
  switch (mode) {
    case CalendarTitleMode::epic:
      return QStringLiteral("wand.and.stars");
    case CalendarTitleMode::real:
      return QStringLiteral("textformat");
    case CalendarTitleMode::both:
      break;
  }
  return QStringLiteral("text.append");
}

int WeekToolbar::quickAddMaxWidth(bool showSidebar, bool showInspector) {
  return showSidebar || showInspector ? 380 : 640;
}

// Gives 24 with the sidebar shown and 124 without it.
int WeekToolbar::leadingInset(bool showSidebar) { return (showSidebar ? 8 : 108) + 16; }

// Gives 16 with the inspector shown and 52 without it.
int WeekToolbar::trailingInset(bool showInspector) { return (showInspector ? 0 : 36) + 16; }

// The state and the preferences are held by reference and must outlive the toolbar. The clock is
// kept as a function and asked again at each use, so a toolbar left open over midnight still
// parses "demain" from the right day.
WeekToolbar::WeekToolbar(WeekCalendarState& state, Preferences& preferences, Now now, QWidget* parent)
    : QWidget(parent), state_(state), preferences_(preferences), now_(std::move(now)) {
  setObjectName(QStringLiteral("week-toolbar"));
  auto* row = new QHBoxLayout(this);
  row->setSpacing(10);

  auto* titleGroup = new QHBoxLayout;
  titleGroup->setSpacing(6);
  title_ = new EpicTitle(this);
  titleGroup->addWidget(title_, 0, Qt::AlignVCenter);
  scopeButton_ = new ScopeButton(this);
  scopeButton_->setObjectName(QStringLiteral("scope-word"));
  titleGroup->addWidget(scopeButton_, 0, Qt::AlignVCenter);
  row->addLayout(titleGroup);
  // A spacer of stretch 1 stands on each side of the field, whose own stretch is 100. The field
  // takes nearly all the spare width until it reaches its maximum; after that the spacers share
  // what is left.
  row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
  // A spacer item is added without a stretch, so it is set by index here; count() - 1 is the right
  // index only directly after the item is added.
  row->setStretch(row->count() - 1, 1);

  quickFrame_ = new QuickFrame(this);
  quickFrame_->setObjectName(QStringLiteral("quick-add"));
  quickFrame_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Room for a short sentence at the least: the title gives way before,
  // down to its first word.
  quickFrame_->setMinimumWidth(quickAddMinWidth);
  // A side panel shown or hidden: the field's width springs to its new
  // limit rather than jumping there.
  quickWidth_ = new EasedValue(nullptr, kWidthSpring, 0, this);
  // The spring passes through fractions while a maximum width is in whole pixels, hence the
  // rounding. QuickFrame derives its size hint from that maximum, so the layout must be told at
  // each step.
  connect(quickWidth_, &EasedValue::moved, this, [this] {
    quickFrame_->setMaximumWidth(int(std::lround(quickWidth_->value())));
    quickFrame_->updateGeometry();
  });
  auto* quickRow = new QHBoxLayout(quickFrame_);
  // The left margin of 27 is the wand's offset, its width and a gap of 6, matching what QuickFrame
  // paints.
  quickRow->setContentsMargins(10 + 11 + 6, 7, 10, 7);
  quickField_ = new NLQuickField(now_, state_.zone(), false, quickFrame_);
  quickField_->setObjectName(QStringLiteral("quick-add-field"));
  quickField_->setPlaceholderText(localized("Ajout rapide — ex. « Sport à Lyon le 30 juin 15h »"));
  quickField_->onSubmit = [this] { submitQuickAdd(); };
  quickField_->onCommandSubmit = [this] { openParsedEditorFromQuick(); };
  quickField_->onFocusChange = [this](bool focused) { onQuickFocus(focused); };
  quickField_->onMove = [this](int delta) { moveLocSelection(delta); };
  quickRow->addWidget(quickField_);
  row->addWidget(quickFrame_, 100);
  row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
  row->setStretch(row->count() - 1, 1);

  auto* controls = new QHBoxLayout;
  controls->setSpacing(8);
  titleModeButton_ = new TitleModeButton(this);
  titleModeButton_->setObjectName(QStringLiteral("title-mode"));
  previousButton_ = new RoundIconButton(QStringLiteral("chevron.left"), this);
  previousButton_->setObjectName(QStringLiteral("previous-page"));
  todayButton_ = new TodayButton(this);
  todayButton_->setObjectName(QStringLiteral("today"));
  nextButton_ = new RoundIconButton(QStringLiteral("chevron.right"), this);
  nextButton_->setObjectName(QStringLiteral("next-page"));
  newQuestButton_ =
      new RoundIconButton(QStringLiteral("plus"), {Theme::primary, Theme::onAccentText, 12}, this);
  newQuestButton_->setObjectName(QStringLiteral("new-quest"));
  newQuestButton_->setToolTip(localized("Nouvelle quête (N)"));
  // The order of this list is the order on screen. None of the buttons takes the focus on a click,
  // so the quick-add field keeps the keyboard and its drop-down does not close for that reason.
  for (QAbstractButton* b : {titleModeButton_, previousButton_, todayButton_, nextButton_, newQuestButton_}) {
    b->setFocusPolicy(Qt::NoFocus);
    controls->addWidget(b, 0, Qt::AlignVCenter);
  }
  scopeButton_->setFocusPolicy(Qt::NoFocus);
  row->addLayout(controls);

  // popup() returns at once, so the menu cannot be deleted here. Deleting it on close keeps the
  // menus, built anew at each click, from piling up as children of the toolbar.
  connect(scopeButton_, &QAbstractButton::clicked, this, [this] {
    QMenu* menu = buildScopeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(scopeButton_->mapToGlobal(QPoint(0, scopeButton_->height())));
  });
  connect(titleModeButton_, &QAbstractButton::clicked, this, [this] {
    QMenu* menu = buildTitleModeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(titleModeButton_->mapToGlobal(QPoint(0, titleModeButton_->height())));
  });
  connect(previousButton_, &QAbstractButton::clicked, this, [this] { state_.navShift(-1); });
  connect(nextButton_, &QAbstractButton::clicked, this, [this] { state_.navShift(1); });
  connect(todayButton_, &QAbstractButton::clicked, this, [this] { state_.setAnchor(now_()); });
  connect(newQuestButton_, &QAbstractButton::clicked, this, [this] {
    // The button's centre is published before the card is opened, so the state holds its present
    // position and not that of the last resize.
    measure();
    state_.openCreate(EditorMode::create(), std::nullopt);
  });
  connect(quickField_, &NLQuickField::textEdited, this, &WeekToolbar::quickTextChanged);

  // The drop-down under the field: the preview, then the place suggestions.
  auto* dropContent = new QWidget;
  auto* dropColumn = new QVBoxLayout(dropContent);
  dropColumn->setContentsMargins(0, 0, 0, 0);
  dropColumn->setSpacing(8);
  // Keeps the content at its layout's size hint, so it grows and shrinks as preview rows and
  // places come and go, without being resized by hand.
  dropColumn->setSizeConstraint(QLayout::SetFixedSize);
  preview_ = new QuickAddPreview(dropContent);
  suggestions_ = new LocationSuggestionsView;
  suggestions_->onPick = [this](int index) { pickSuggestion(index); };
  // The panel and its list of places come down from their top edge as they
  // fade in, and go back up as they fade out, on the spring of the list.
  suggestionsBox_ = new SlideInBox(suggestions_, kDropSpring, dropContent);
  dropColumn->addWidget(preview_);
  dropColumn->addWidget(suggestionsBox_);
  dropDown_ = new DropDownLayer(quickFrame_, dropContent, kDropSpring);

  // Both signals lead to the same full refresh, which reads everything from the state and can
  // therefore run at any time and any number of times.
  connect(&state_, &WeekCalendarState::pageChanged, this, &WeekToolbar::refresh);
  connect(&state_, &WeekCalendarState::panelsChanged, this, &WeekToolbar::refresh);
  refresh();
}

// The menu belongs to `parent`. The actions are connected with the toolbar as context, so a menu
// that outlives it does not call into a destroyed object.
QMenu* WeekToolbar::buildScopeMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("scope-menu"));
  for (CalViewMode mode : {CalViewMode::day, CalViewMode::week, CalViewMode::month, CalViewMode::agenda}) {
    const bool current = mode == state_.viewMode();
    QAction* item =
        menu->addAction(menuIcon(current ? QStringLiteral("checkmark") : QString(), this), scopeWord(mode));
    connect(item, &QAction::triggered, this, [this, mode] { state_.chooseViewMode(mode); });
  }
  return menu;
}

QMenu* WeekToolbar::buildTitleModeMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("title-mode-menu"));
  // The mode the blocks are drawn in: the default, or epic for a stored
  // value that names no mode, is checked like a chosen one.
  const CalendarTitleMode current = calendarTitleModeOrEpic(preferences_.stringValue(calendarTitleModeKey()));
  for (CalendarTitleMode mode : allCases<CalendarTitleMode>()) {
    QAction* item = menu->addAction(menuIcon(titleModeSymbol(mode, current), this), titleModeLabel(mode));
    // Stores the text form of the mode, which calendarTitleModeOrEpic() reads back the next time
    // the menu is built.
    connect(item, &QAction::triggered, this,
            [this, mode] { preferences_.set(calendarTitleModeKey(), toString(mode)); });
  }
  return menu;
}

// With both panels hidden the insets are 124 and 52 and the field's limit is 640. Showing the
// sidebar alone changes them to 24, 52 and 380.
void WeekToolbar::refresh() {
  const CalViewMode mode = state_.viewMode();
  title_->setText(titlePrefix(mode));
  // The capitals are stored as the button's text, not made while painting, because its size hint
  // measures that text.
  scopeButton_->setText(scopeWord(mode).toUpper());
  scopeButton_->updateGeometry();
  scopeButton_->update();
  layout()->setContentsMargins(leadingInset(state_.showSidebar()), 6, trailingInset(state_.showInspector()),
                               6);
  const int limit = quickAddMaxWidth(state_.showSidebar(), state_.showInspector());
  // Before the toolbar shows, the field takes its limit at once.
  if (isVisible())
    quickWidth_->moveTo(limit);
  else
    quickWidth_->jumpTo(limit);
  quickFrame_->updateGeometry();
}

WeekToolbar::FittedTitle WeekToolbar::titleAsDrawn() const { return title_->drawn(); }

// Gives the state the centre of the new-quest button and the toolbar's bottom edge, both in window
// coordinates. The layout can shift the button without resizing the toolbar, for instance when the
// title changes, which is why the card's openers call this again.
void WeekToolbar::measure() {
  const QWidget* root = window();
  state_.setPlusAnchor(newQuestButton_->mapTo(root, QRectF(newQuestButton_->rect()).center()));
  state_.setToolbarBottomY(mapTo(root, QPointF(0, height())).y());
}

// The layer is held by a QPointer, which reads null if the layer was destroyed first; deleting
// null does nothing.
WeekToolbar::~WeekToolbar() { delete dropDown_; }

void WeekToolbar::setStore(QuestStore& store) {
  store_ = &store;
  // The place search needs the store's scheduler, so it is rebuilt whenever the store changes.
  // This also lets the two setters be called in either order.
  setLocationService(location_);
}

void WeekToolbar::setAnimationTick(AnimationTick* tick) {
  preview_->setAnimationTick(tick);
  suggestionsBox_->setAnimationTick(tick);
  if (dropDown_) dropDown_->setAnimationTick(tick);
  quickWidth_->setTick(tick);
}

void WeekToolbar::setLocationService(LocationService* location) {
  location_ = location;
  // The old search is deleted with its connection to this toolbar. The pointer must be cleared
  // before the early return, or the null tests elsewhere would pass on a dangling pointer.
  delete places_;
  places_ = nullptr;
  if (!location_ || !store_) return;
  places_ = new QuickAddPlaces(*location_, store_->scheduler(), this);
  connect(places_, &QuickAddPlaces::changed, this, &WeekToolbar::refreshDropDown);
}

void WeekToolbar::quickTextChanged(const QString& text) {
  // Changes while the field is not focused (emptied from outside) are ignored.
  if (!quickActive_) return;
  const QString sentence = QuickParse::trimmedOfBlanks(text);
  // A blank sentence is not parsed and counts as no event, so the page stays and the place query
  // below is emptied.
  const auto parsed = sentence.isEmpty() ? std::nullopt : QuickParse::parse(sentence, now_(), state_.zone());
  if (parsed) state_.followParsedStart(parsed->start);
  // A sentence without place words sends an empty query, so suggestions for words just erased do
  // not linger.
  if (places_) places_->updateQuery(parsed && parsed->location ? *parsed->location : QString());
  // Called here as well as on the search's own signal, because the preview must follow text that
  // leaves the places unchanged, or a toolbar that has no search.
  refreshDropDown();
}

// Rebuilds everything from the field, the focus flag and the search, and keeps nothing between
// calls, so text, focus and place changes can all end here.
void WeekToolbar::refreshDropDown() {
  const bool listed = places_ && places_->listVisible();
  // Set before the early return, so the arrow keys also go back to the text when the drop-down
  // closes.
  quickField_->setCaptureArrows(listed);
  const QString sentence = QuickParse::trimmedOfBlanks(quickField_->text());
  if (!quickActive_ || sentence.isEmpty()) {
    // The content is left untouched, so the layer fades out showing what it last held.
    if (dropDown_) dropDown_->setOpen(false);
    return;
  }
  // Read once, so the parse and the preview agree on the present moment even if the clock turns
  // between them.
  const QDateTime now = now_();
  const auto parsed = QuickParse::parse(sentence, now, state_.zone());
  QList<DayEvent> conflicts;
  // An all-day event is not compared with others. For a timed one, the stretch of durationMin
  // minutes from its start is checked against the store's events.
  if (parsed && store_ && !parsed->isAllDay) {
    QList<DayEvent> loaded;
    for (const DayEvent& e : store_->rawEvents()) loaded.append(e);
    conflicts = Conflicts::overlapping(Instant::fromDateTime(parsed->start), parsed->durationMin, loaded);
  }
  std::optional<QString> placeName;
  if (places_ && places_->selectedPlace()) placeName = places_->selectedPlace()->name;
  std::optional<QString> calendarName;
  if (parsed && store_)
    if (const auto calendar = store_->calendar(parsed->calendarHint)) calendarName = calendar->title;
  preview_->setContent(parsed, placeName, calendarName, conflicts, now, state_.zone());
  // A list on its way out keeps the places it showed.
  if (listed) {
    suggestions_->setCompletions(places_->shown());
    suggestions_->setSelected(places_->selected());
  }
  suggestionsBox_->setShown(listed);
  // Opens even when the sentence could not be parsed; the preview then receives an empty result
  // and no conflicts.
  if (dropDown_) dropDown_->setOpen(true);
}

void WeekToolbar::submitQuickAdd() {
  const QString sentence = quickField_->text().trimmed();
  if (sentence.isEmpty()) return;
  // Taken before the field is emptied and the search reset, since both can make the search forget
  // the words and the chosen place.
  const QuickAddPlaces::Submission submission =
      places_ ? places_->submission() : QuickAddPlaces::Submission{};
  quickField_->setText(QString());
  resetLocation();
  // The returned task is not kept: a QCoro task starts at once and runs on after its handle is
  // gone.
  create(QPointer(this), sentence, submission);
}

// Static, with its arguments by value, because it can be suspended while the toolbar is destroyed.
// `self` turns null in that case and is tested after each wait before it is used.
QCoro::Task<> WeekToolbar::create(QPointer<WeekToolbar> self, QString sentence,
                                  QuickAddPlaces::Submission submission) {
  if (!self->store_) co_return;
  QuestStore* store = self->store_;
  std::optional<Place> place = submission.place;
  // A place already resolved is used as it is; otherwise the submission is resolved now, and the
  // event waits for that answer.
  if (!place && self->location_) {
    QCoro::Task<std::optional<Place>> resolving = QuickAddPlaces::placeFor(*self->location_, submission);
    place = co_await std::move(resolving);
    // If the toolbar goes away during the resolution, nothing is created.
    if (!self) co_return;
  }
  QCoro::Task<std::optional<QDateTime>> adding = store->quickAdd(sentence, place);
  const std::optional<QDateTime> start = co_await std::move(adding);
  // The event does not depend on the toolbar once quickAdd() runs; only the turn of the page is
  // skipped. No start means that there is no day to turn to.
  if (self && start) self->state_.setAnchor(*start);
}

// The card gets the parsed sentence with its place words; a place chosen from the list is not
// passed on.
void WeekToolbar::openParsedEditorFromQuick() {
  if (!quickActive_) return;
  const QString sentence = QuickParse::trimmedOfBlanks(quickField_->text());
  if (sentence.isEmpty()) return;
  const QDateTime now = now_();
  std::optional<ParsedEvent> parsed = QuickParse::parse(sentence, now, state_.zone());
  if (!parsed) {
    // Not understood: the whole text as the title, at the next half hour.
    ParsedEvent whole;
    whole.title = sentence;
    whole.start = QuestEditView::defaultStart(now, state_.zone());
    whole.durationMin = 60;
    parsed = whole;
  }
  // The parsed event is already a separate value here, so emptying the field does not touch it.
  quickField_->setText(QString());
  measure();
  state_.openCreate(EditorMode::createParsed(*parsed), std::nullopt);
}

void WeekToolbar::onQuickFocus(bool focused) {
  // The flag is set first because refreshDropDown() reads it. The search hears of the focus before
  // that call too, so whether its list shows is already settled.
  quickActive_ = focused;
  // The member is typed as a plain QWidget because QuickFrame is local to this source file; the
  // constructor creates no other type for it.
  static_cast<QuickFrame*>(quickFrame_)->setActive(focused);
  if (places_) places_->focusChanged(focused);
  refreshDropDown();
}

// Does nothing without a search. A new selection comes back through the search's changed signal,
// which redraws the list.
void WeekToolbar::moveLocSelection(int delta) {
  if (places_) places_->move(delta);
}

void WeekToolbar::resolveSelection(int index) {
  if (places_) places_->resolveSelection(index);
}

void WeekToolbar::resetLocation() {
  if (places_) places_->reset();
}

// The click path, which picks a place for good, whereas moving with the arrows only selects one.
void WeekToolbar::pickSuggestion(int index) {
  if (places_) places_->pick(index);
}

// Resizing, moving and showing each end in measure(), so the state's window coordinates follow the
// toolbar.
void WeekToolbar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  measure();
}

void WeekToolbar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  measure();
}

void WeekToolbar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  measure();
}
