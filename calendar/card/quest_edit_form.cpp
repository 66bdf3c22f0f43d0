/*
 * Shows the fields of an event as rows of controls and writes each change straight back into
 * fields_, then emits changed. Times, days, the calendar and the other choices open one floating
 * panel at a time through toggle; a pick writes its field and calls edited, which builds the rows
 * again from the fields. Typed text and reminders use edited(false) instead, since new rows would
 * replace the control in use. The invitee model belongs to the form and not to the rows, so it
 * lasts through a rebuild. Text typed as a place waits for a pause, goes to the location service,
 * and comes back as suggestions under the field.
 */
#include "calendar/card/quest_edit_form.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/color_hex.h"
#include "app/ui/eased_value.h"
#include "app/ui/flow_layout.h"
#include "app/ui/mini_month_view.h"
#include "app/ui/overlay_host.h"
#include "app/ui/panel_button.h"
#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"
#include "location/location_service.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/calendar/event_alarm.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "social/invitations/invitee_field.h"

namespace {

// The rows of the time list have a fixed height so that timeList can work out its scroll position
// before any layout has run.
constexpr int kTimeRowHeight = 32;
constexpr int kTimeListHeight = 280;
constexpr int kPlaceRows = 5;
// How long the place text must rest before a query goes out; each new text starts the wait again.
constexpr std::chrono::milliseconds kPlacePause{220};

QHBoxLayout* hbox(int spacing) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

// Installs the layout on the widget, so call it once per widget: Qt refuses a second layout.
// fillReminderLines counts on the result being a QVBoxLayout when it casts the layout back.
QVBoxLayout* vbox(QWidget* on, int spacing) {
  auto* column = new QVBoxLayout(on);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

// A symbol centred in a column of its own width.
QWidget* symbolColumn(const QString& symbol, int size, ColorPair color, int width, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setFixedWidth(width);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new SymbolView(symbol, size, color, box), 0, Qt::AlignHCenter | Qt::AlignTop);
  return box;
}

// The floating panel of every choice: rows on a card-coloured rounded panel.
PanelBox* choicePanel(int width) {
  // Made without a parent: toggle hands the finished panel to the overlay host.
  auto* panel = new PanelBox(
      PanelStyle{.fill = Theme::card, .stroke = Theme::border, .strokeOpacity = 0.65, .radius = 14});
  panel->setObjectName(QStringLiteral("questEdit.panel"));
  panel->column()->setContentsMargins(0, 10, 0, 10);
  panel->setFixedWidth(width);
  return panel;
}

// The small rounded square of a calendar's colour.
PanelBox* swatch(ColorPair fill, QWidget* parent) {
  auto* dot = new PanelBox(PanelStyle{.fill = fill, .radius = 4}, parent);
  dot->setFixedSize(12, 12);
  return dot;
}

// A calendar's own colour, the accent for one without.
ColorPair calendarTint(const std::optional<QString>& hex) {
  const std::optional<QColor> color = colorFromHexString(hex);
  if (!color) return Theme::primaryBright;
  // Drops the alpha byte, so 0xFF336699 becomes 0x336699. Both halves of the pair get the same
  // value, as a calendar's colour does not change with the appearance.
  const quint32 rgb = color->rgb() & 0xFFFFFF;
  return ColorPair{rgb, rgb};
}

// One row of a panel: a tick, a colour swatch when given, the title (and
// its detail), the whole row clickable. It closes nothing by itself.
PanelButton* choice(const QString& title, const std::optional<QString>& detail, bool selected,
                    std::function<void()> action, QWidget* parent,
                    const std::optional<ColorPair>& tint = std::nullopt) {
  auto* row = new PanelButton(PanelStyle{}, parent);
  row->setObjectName(QStringLiteral("questEdit.choice"));
  // The state and the title are also kept as properties, so that a row can be identified without
  // searching its labels.
  row->setProperty("selected", selected);
  row->setProperty("title", title);
  row->row()->setContentsMargins(14, 8, 14, 8);
  row->row()->setSpacing(10);
  row->add(symbolColumn(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), 13,
                        selected ? Theme::primary : Theme::textFaint, 18, row));
  if (tint) row->add(swatch(*tint, row));
  auto* lines = new QWidget(row);
  auto* stack = vbox(lines, 2);
  stack->addWidget(
      new ThemedText(title, Theme::body(13, selected), selected ? Theme::text : Theme::textDim, lines));
  if (detail) stack->addWidget(new ThemedText(*detail, Theme::body(11), Theme::textFaint, lines));
  row->add(lines, 1);
  // The row is both sender and context, so the action it owns is dropped with it when the panel's
  // rows are replaced.
  QObject::connect(row, &QAbstractButton::clicked, row, std::move(action));
  return row;
}

// A text button of the options row, in the accent when selected.
PanelButton* textButton(const QString& name, const QString& title, bool selected, QWidget* parent) {
  auto* button = new PanelButton(PanelStyle{}, parent);
  // The name does more than label the button: toggle compares it to tell whether the open panel is
  // this button's, and rebuild uses it to find the button again for the focus and the panel. It
  // must stay the same from one build to the next and be unique among the rows.
  button->setObjectName(name);
  button->setProperty("title", title);
  button->add(
      new ThemedText(title, Theme::body(14, selected), selected ? Theme::primary : Theme::textFaint, button));
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

// A raised button with a label and a trailing symbol (video, reminders).
PanelButton* raisedButton(const QString& name, const QString& title, ColorPair tint, const QString& trailing,
                          QWidget* parent) {
  auto* button = new PanelButton(PanelStyle{.fill = Theme::raised, .fillOpacity = 0.45, .radius = 7}, parent);
  button->setObjectName(name);
  button->setProperty("title", title);
  button->row()->setContentsMargins(10, 7, 10, 7);
  button->row()->setSpacing(8);
  // The title takes the spare width, which pushes the symbol to the far end.
  button->add(new ThemedText(title, Theme::body(13), tint, button), 1);
  button->add(new SymbolView(trailing, 10, Theme::textFaint, button));
  return button;
}

// A row of the optional fields: the rule along its bottom.
class RuledRow : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Scales the border's own alpha, so an opaque border colour is drawn at 0.1. The line takes the
  // lowest pixel row, which optionalRow keeps free with its bottom margin of 1.
  void paintEvent(QPaintEvent*) override {
    QColor rule = Theme::color(Theme::border, this);
    rule.setAlphaF(rule.alphaF() * 0.1);
    QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), rule);
  }
};

// Minutes since midnight on the zone's clock, from 0 to 1439, with the seconds dropped: 09:30:45
// gives 570.
int minutesOf(const QDateTime& instant, const QTimeZone& zone) {
  const QTime t = instant.toTimeZone(zone).time();
  return t.hour() * 60 + t.minute();
}

}  // namespace

QuestEditForm::QuestEditForm(QuestEditFields& fields, const QuestCardInputs& inputs, QTimeZone zone,
                             QuestEditServices services, QWidget* parent)
    : QWidget(parent),
      fields_(fields),
      inputs_(inputs),
      zone_(std::move(zone)),
      services_(services),
      invitees_(InviteeFieldModel::forContacts(services.contacts, this)),
      column_(vbox(this, 0)),
      swap_(new EasedValue(services.tick, kAllDaySwapMs, QEasingCurve::InOutQuad, 1, this)) {
  connect(swap_, &EasedValue::moved, this, &QuestEditForm::followSwap);
  setObjectName(QStringLiteral("questEdit"));
  // The model is filled before its changed signal is connected below, so opening the form does not
  // count as an edit.
  invitees_->setEntries(fields_.invitees, fields_.companions);
  invitees_->setAttendees(QuestCardModel::eventAttendees(inputs_));
  // What was typed before the form was built again is typed still.
  if (const auto pending =
          fields_.pendingInviteEmail ? fields_.pendingInviteEmail : fields_.pendingCompanionName)
    invitees_->setQuery(*pending);
  // Copies the whole state of the model, half-typed text included, so a form built later from the
  // same fields can restore it. It emits changed directly and does not rebuild, which would
  // replace the invitee field while it is in use.
  connect(invitees_, &InviteeFieldModel::changed, this, [this] {
    fields_.invitees = invitees_->invitees();
    fields_.companions = invitees_->companions();
    fields_.pendingInviteEmail = invitees_->pendingEmail();
    fields_.pendingCompanionName = invitees_->pendingCompanionName();
    emit changed();
  });
  // The form's own query is the field's: seeding sends none.
  lastLocQuery_ = Text::trimWhitespaceAndNewlines(fields_.location);
  if (services_.location) {
    connect(services_.location, &LocationService::completionsChanged, this,
            &QuestEditForm::showLocationSuggestions);
    findUser();
  }
  // Comes last because the rows read what is set above: the invitee model, the services and the
  // fields.
  rebuild();
}

// The scheduler, the location service and the overlay host come from outside the form, so whatever
// it left with them is taken back here: the waiting query, the completions and the open panel.
QuestEditForm::~QuestEditForm() {
  if (locDebounce_ && services_.scheduler) services_.scheduler->cancel(*locDebounce_);
  if (services_.location) services_.location->clear();
  closePanel();
}

// Call it only with a location service, as the constructor does. The form may be destroyed while
// the position is awaited, so after the co_await everything goes through self. Without an answer
// userCoord_ keeps its value and queries go out with that.
QCoro::Task<> QuestEditForm::findUser() {
  QPointer<QuestEditForm> self(this);
  QCoro::Task<std::optional<GeoCoordinate>> located = services_.location->currentLocation();
  const std::optional<GeoCoordinate> where = co_await std::move(located);
  if (self && where) self->userCoord_ = where;
}

// The rows are built first, so whoever listens to changed finds a form that already matches the
// fields. Pass false from a control that must survive its own edit, such as a text field.
void QuestEditForm::edited(bool rebuildRows) {
  if (rebuildRows) rebuild();
  emit changed();
}

// Both members are cleared before the host is told to close. If closing runs the dismissal
// callback from toggle, it then finds another value in panel_ and does nothing. Without an open
// panel the call has no effect.
void QuestEditForm::closePanel() {
  if (!panel_) return;
  QWidget* shown = panel_;
  panel_ = nullptr;
  panelAnchorName_.clear();
  if (OverlayHost* host = window()->findChild<OverlayHost*>()) host->close(shown);
}

// Keeps at most one panel open. With the end list showing, a click on the start button closes it
// and opens the start list; a second click on the start button only closes. Anchors are compared
// by name because a rebuild may have replaced the button since the panel opened.
void QuestEditForm::toggle(QWidget* anchor, const std::function<QWidget*()>& content) {
  const bool same = panel_ && panelAnchorName_ == anchor->objectName();
  closePanel();
  if (same) return;
  OverlayHost* host = window()->findChild<OverlayHost*>();
  if (!host) return;
  // The content is built at this moment and not with the button, so its ticks reflect the fields
  // as they are on opening.
  QWidget* shown = content();
  panel_ = shown;
  panelAnchorName_ = anchor->objectName();
  QPointer<QuestEditForm> self(this);
  // The check against shown matters when the dismissal of an older panel arrives after a new one
  // has opened: it must not make the form forget the new one. The pointer is only compared, never
  // followed, and self covers a form already gone.
  host->showFieldPopover(shown, anchor, [self, shown] {
    if (self && self->panel_ == shown) {
      self->panel_ = nullptr;
      self->panelAnchorName_.clear();
    }
  });
}

void QuestEditForm::rebuild() {
  // The keyboard stays on the control it was on (the time whose list just
  // gave it back, say): on its twin in the new rows, not on whatever follows
  // the old ones once they hide.
  QString focused;
  // The name is read before the old rows are hidden, because hiding them takes the focus away. A
  // control without an object name cannot be found again and loses the keyboard.
  if (QWidget* on = QApplication::focusWidget(); rows_ && on && rows_->isAncestorOf(on))
    focused = on->objectName();
  // Deletion waits for the event loop, so for a while the old rows are still children of the form
  // beside the new ones, with the same object names. This is why the searches below start from the
  // new rows_ and not from the form.
  if (rows_) {
    rows_->hide();
    rows_->deleteLater();
  }
  // Must be assigned before the builders run: they use rows_ as the parent of what they make. They
  // also replace when_, placeText_, placePanel_ and reminderLines_, which pointed into the old
  // rows.
  rows_ = new QWidget(this);
  auto* column = vbox(rows_, 4);
  column->addWidget(dateTimeCard());
  column->addWidget(optionalFields());
  column->addSpacing(8);
  column->addWidget(calendarFooter());
  column_->addWidget(rows_);
  if (!focused.isEmpty()) {
    if (auto* twin = rows_->findChild<QWidget*>(focused)) twin->setFocus(Qt::OtherFocusReason);
  }
  // Hands the new rows the picture of the old ones when a swap is running, so they do not appear
  // at once in their final state.
  followSwap();
  // A panel left open stays with its button as built again: a click on it
  // still closes the panel.
  if (panel_) {
    OverlayHost* host = window()->findChild<OverlayHost*>();
    QWidget* anchor = rows_->findChild<QWidget*>(panelAnchorName_);
    if (host && anchor) host->moveAnchor(panel_, anchor);
  }
}

// Takes a picture of the rows before they are replaced, so it has to run before the rebuild that
// follows the change of mode. Without a tick source, with animations off or with the rows out of
// sight nothing starts, and the new rows simply appear.
void QuestEditForm::beginSwap() {
  if (!services_.tick || !DesktopMotion::animationsEnabled() || !when_ || !when_->isVisible()) return;
  // A swap during a swap starts from the rows as they show now.
  swapFrom_ = when_->grab();
  swapFromHeight_ = when_->height();
  // Progress goes from 0, the old picture, to 1, the new rows.
  swap_->jumpTo(0);
  swap_->moveTo(1);
}

// Runs on each step of the animation and at the end of every rebuild. Once the value rests at 1
// the picture is released; outside a movement the rows are given 1, which means fully swapped.
void QuestEditForm::followSwap() {
  if (!swap_->moving() && swap_->value() >= 1) swapFrom_ = QPixmap();
  if (when_) when_->swapFrom(swapFrom_, swapFromHeight_, swap_->moving() ? swap_->value() : 1);
}

// --- When ---

QWidget* QuestEditForm::dateTimeCard() {
  auto* card = new QWidget(rows_);
  auto* line = new QHBoxLayout(card);
  line->setContentsMargins(0, 2, 0, 2);
  line->setSpacing(10);
  auto* clock = symbolColumn(QStringLiteral("clock"), 16, Theme::textFaint, 18, card);
  clock->setContentsMargins(0, 5, 0, 0);
  line->addWidget(clock, 0, Qt::AlignTop);
  auto* times = new QVBoxLayout;
  times->setSpacing(9);
  when_ = new WhenRows(card);
  auto* when = vbox(when_->rows(), 9);
  times->addWidget(when_);
  // A whole-day event shows two days and no times; a timed one shows start, end and length above a
  // single day.
  if (fields_.allDay) {
    // The last day goes under the first when the column is too narrow.
    auto* days = new FlowLayout(nullptr, 10, 9);
    days->setContentsMargins(0, 0, 0, 0);
    days->addWidget(dayButton(QStringLiteral("questCard.day"), &fields_.day, std::nullopt));
    days->addWidget(new SymbolView(QStringLiteral("arrow.right"), 14, Theme::textFaint, card));
    // The first day is passed by value as the lower bound. It stays right because picking another
    // first day builds the rows, and this button, again.
    days->addWidget(dayButton(QStringLiteral("questCard.endDay"), &fields_.endDay, fields_.day));
    when->addLayout(days);
  } else {
    auto* hours = hbox(8);
    const int start = fields_.startMinutes;
    auto* startButton =
        textButton(QStringLiteral("questCard.start"), QuestEditView::timeLabel(start), false, card);
    startButton->setFixedWidth(50);
    connect(startButton, &QAbstractButton::clicked, this, [this, startButton] {
      toggle(startButton, [this] {
        // The pick is turned into an instant on the chosen day and read back from the zone's
        // clock, so what is stored is a time that exists on that day.
        return timeList(fields_.startMinutes, [this](int m) {
          // A time in a daylight-saving gap moves to its end; the length
          // is kept, so the end moves with the start.
          fields_.startMinutes = minutesOf(QuestEditView::combine(fields_.day, m, zone_), zone_);
          closePanel();
          edited();
        });
      });
    });
    // Wraps past midnight: a start at 23:30 (1410) with 90 minutes gives 1500, shown as 60, or
    // 01:00. The label beside it carries the full length.
    const int end = int((start + fields_.durationMin) % 1440);
    auto* endButton = textButton(QStringLiteral("questCard.end"), QuestEditView::timeLabel(end), false, card);
    endButton->setFixedWidth(50);
    // There is no field for the end. A pick here is converted to a length counted from the start,
    // so it changes durationMin and leaves the start alone.
    connect(endButton, &QAbstractButton::clicked, this, [this, endButton] {
      toggle(endButton, [this] {
        return timeList(int((fields_.startMinutes + fields_.durationMin) % 1440), [this](int m) {
          fields_.durationMin = QuestEditView::durationForEnd(fields_.startMinutes, m);
          closePanel();
          edited();
        });
      });
    });
    auto* length = new ThemedText(QuestEditView::durationLabel(fields_.durationMin), Theme::body(13),
                                  Theme::textFaint, card);
    length->setObjectName(QStringLiteral("questCard.duration"));
    hours->addWidget(startButton);
    hours->addWidget(new SymbolView(QStringLiteral("arrow.right"), 13, Theme::textFaint, card));
    hours->addWidget(endButton);
    hours->addWidget(length);
    hours->addStretch(1);
    when->addLayout(hours);
    auto* dayRow = hbox(0);
    dayRow->addSpacing(32);
    dayRow->addWidget(dayButton(QStringLiteral("questCard.day"), &fields_.day, std::nullopt));
    dayRow->addStretch(1);
    when->addLayout(dayRow);
  }

  // The option buttons wrap to the column's width.
  auto* options = new FlowLayout(nullptr, 8, 8);
  options->setContentsMargins(0, 0, 0, 0);
  auto* allDay = textButton(QStringLiteral("questCard.allDay"),
                            fields_.allDay ? Loc::string("questCard.allDayOn", "Jour entier ✓")
                                           : Loc::string("questCard.allDay", "Jour entier"),
                            fields_.allDay, card);
  connect(allDay, &QAbstractButton::clicked, this, [this, allDay] {
    toggle(allDay, [this] {
      PanelBox* panel = choicePanel(270);
      for (bool on : {false, true}) {
        const QString title = on ? Loc::string("questCard.allDay", "Jour entier")
                                 : Loc::string("questCard.allDayOff", "Désactivé");
        panel->column()->addWidget(choice(
            title, std::nullopt, fields_.allDay == on,
            [this, on] {
              // Only the flag changes: the times come back when switched off.
              if (fields_.allDay != on) beginSwap();
              // beginSwap has already taken its picture, and the rows on screen only change in
              // edited() below. Picking the value already set starts no animation.
              fields_.allDay = on;
              closePanel();
              edited();
            },
            panel));
      }
      return panel;
    });
  });
  options->addWidget(allDay);
  auto* zone = textButton(QStringLiteral("questCard.timeZone"),
                          Loc::string("questCard.timeZone", "Fuseau horaire"), false, card);
  connect(zone, &QAbstractButton::clicked, this, [this, zone] {
    toggle(zone, [this] {
      // Times are always those of the user's zone: the panel only says which.
      PanelBox* panel = choicePanel(270);
      panel->column()->addWidget(choice(
          QString::fromUtf8(zone_.id()), Loc::string("questCard.currentZone", "Fuseau actuel"), true,
          [this] { closePanel(); }, panel));
      return panel;
    });
  });
  options->addWidget(zone);
  // The recurrence is offered for a new event or one that already repeated when the card was
  // filled. An existing one-off event gets no such button.
  if (inputs_.isCreate || inputs_.initialRecurs) {
    const bool repeats = fields_.keepsRule || fields_.recurrence != RecurrenceChoice::none;
    auto* recurrence =
        textButton(QStringLiteral("questCard.recurrence"), fields_.recurrenceTitle(), repeats, card);
    connect(recurrence, &QAbstractButton::clicked, this, [this, recurrence] {
      toggle(recurrence, [this] {
        PanelBox* panel = choicePanel(270);
        // A rule no option gives stays on offer, in words, until another is picked.
        if (const std::optional<QString> kept = QuestCardModel::keptRule(inputs_, zone_))
          panel->column()->addWidget(choice(
              *kept, Loc::string("questCard.recurrence.kept", "Gardée telle quelle"), fields_.keepsRule,
              [this] {
                fields_.keepRule();
                closePanel();
                edited();
              },
              panel));
        // An option is ticked only when no rule is kept, whatever fields_.recurrence still holds;
        // otherwise two rows could be ticked together.
        for (RecurrenceChoice c : allCases<RecurrenceChoice>())
          panel->column()->addWidget(choice(
              RecurrenceChoices::label(c), std::nullopt, !fields_.keepsRule && fields_.recurrence == c,
              [this, c] {
                fields_.pickRecurrence(c);
                closePanel();
                edited();
              },
              panel));
        return panel;
      });
    });
    options->addWidget(recurrence);
  }
  times->addSpacing(2);
  times->addLayout(options);
  // The rule kept reads whole under the row, where a long one has room.
  if (const std::optional<QString> kept =
          fields_.keepsRule ? QuestCardModel::keptRule(inputs_, zone_) : std::nullopt) {
    auto* rule = new ThemedText(*kept, Theme::body(13), Theme::textDim, card);
    rule->setObjectName(QStringLiteral("questCard.keptRule"));
    rule->setWordWrap(true);
    // With the width ignored, a long rule wraps inside the column and does not make the whole card
    // wider.
    rule->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    times->addWidget(rule);
  }
  line->addLayout(times, 1);
  return card;
}

// Lists the slots of the day and opens scrolled to the selected time, given in minutes since
// midnight. The callback is copied into each row, so it may outlive the caller's own.
QWidget* QuestEditForm::timeList(int selected, const std::function<void(int)>& pick) {
  PanelBox* panel = choicePanel(160);
  auto* scroll = new QScrollArea(panel);
  scroll->setObjectName(QStringLiteral("questEdit.timeList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setFixedHeight(kTimeListHeight);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = vbox(content, 0);
  const QList<int>& slots_ = QuestEditOptions::timeSlots();
  for (int m : slots_) {
    PanelButton* row = choice(
        QuestEditView::timeLabel(m), std::nullopt, m == selected, [pick, m] { pick(m); }, content);
    row->setFixedHeight(kTimeRowHeight);
    column->addWidget(row);
  }
  scroll->setWidget(content);
  panel->column()->addWidget(scroll);
  // The marked time in the middle. Off the quarter-hour grid nothing is
  // marked, and the slot just before the time takes the middle: the list
  // opens where the time is, not at midnight.
  const auto after = std::upper_bound(slots_.cbegin(), slots_.cend(), selected);
  // The search needs the slots in ascending order. With quarter hours from midnight, 09:00 (540)
  // gives index 36, and so does 09:07 (547), because both have 09:15 as the next slot. The floor
  // of 0 covers a time before the first slot.
  const qsizetype index = std::max<qsizetype>(0, (after - slots_.cbegin()) - 1);
  // The height and the scroll range are set by hand because no layout has run yet. With the range
  // still at its initial value, setValue would be clamped and the list would open at the wrong
  // place.
  content->setFixedHeight(int(slots_.size()) * kTimeRowHeight);
  scroll->verticalScrollBar()->setRange(0, content->height() - kTimeListHeight);
  // Puts the centre of the row in the centre of the list. For index 36 that is 36 * 32 + 16 - 140
  // = 1028. Near the ends the scroll bar clamps the result: index 0 gives -124, which becomes 0.
  scroll->verticalScrollBar()->setValue(int(index) * kTimeRowHeight + kTimeRowHeight / 2 -
                                        kTimeListHeight / 2);
  return panel;
}

// day points into fields_ and is read and written by the clicks later on, so the field must live
// as long as the button and its panel.
QWidget* QuestEditForm::dayButton(const QString& name, QDate* day, std::optional<QDate> lowerBound) {
  auto* button = new PanelButton(PanelStyle{}, rows_);
  button->setObjectName(name);
  button->setProperty("title", QuestEditView::dayLabel(*day));
  button->add(new ThemedText(QuestEditView::dayLabel(*day), Theme::body(15), Theme::text, button));
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(button, &QAbstractButton::clicked, this, [this, button, day, lowerBound] {
    toggle(button, [this, day, lowerBound] {
      auto* box = new PanelBox(PanelStyle{.fill = Theme::card, .radius = 14});
      box->column()->setContentsMargins(12, 12, 12, 12);
      // The kit's month, as the sidebar draws it, in the light appearance
      // whatever the window's; before the lower bound no day is offered.
      auto* picker = new MiniMonthView(*day, {}, box);
      picker->setObjectName(QStringLiteral("questEdit.dayPicker"));
      Theme::forceAppearance(picker, Appearance::light);
      picker->setEarliest(lowerBound);
      // The day is written at once; the panel stays until dismissed. The
      // last day follows the first.
      connect(picker, &MiniMonthView::picked, this, [this, day, picker](const QDate& picked) {
        // The address tells which of the two days this button edits. Only the first one goes
        // through moveFirstDay, since it has to take the last day along.
        if (day == &fields_.day)
          fields_.moveFirstDay(picked);
        else
          *day = picked;
        // The picker sits in the panel, outside the rows that edited() builds again, so its
        // selection has to be updated by hand. The rebuild then attaches the open panel to the new
        // button.
        picker->setSelected(picked);
        edited();
      });
      box->column()->addWidget(picker);
      return box;
    });
  });
  return button;
}

// --- Who, how, where ---

QWidget* QuestEditForm::optionalRow(const QString& icon, const QString& label, QWidget* content) {
  // The content is moved under the new row, whatever parent it was made with. The label is not
  // drawn: it is set as the accessible name, which is how a screen reader tells the rows apart.
  auto* row = new RuledRow(rows_);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 1);
  line->setSpacing(12);
  auto* symbol = symbolColumn(icon, 14, Theme::textFaint, 22, row);
  symbol->setContentsMargins(0, 7, 0, 0);
  line->addWidget(symbol, 0, Qt::AlignTop);
  content->setParent(row);
  content->setAccessibleName(label);
  content->setContentsMargins(0, 7, 0, 7);
  line->addWidget(content, 1);
  return row;
}

QWidget* QuestEditForm::optionalFields() {
  auto* box = new QWidget(rows_);
  auto* column = vbox(box, 4);
  // Only the view is new here. The people and the half-typed text are in the model, which the form
  // keeps from one build to the next.
  auto* people = new InviteeField(invitees_, box);
  column->addWidget(optionalRow(QStringLiteral("person.2"),
                                Loc::string("questCard.participants", "Participant·e·s et salles"), people));
  column->addWidget(
      optionalRow(QStringLiteral("video"), Loc::string("questCard.video", "Visioconférence"), videoField()));
  column->addWidget(optionalRow(QStringLiteral("mappin.and.ellipse"), Loc::string("questCard.place", "Lieu"),
                                placeField()));

  auto* link = new QLineEdit(fields_.linkURL, box);
  link->setObjectName(QStringLiteral("questCard.link"));
  link->setPlaceholderText(
      Loc::string("questCard.linkPlaceholder", "Ajoutez des liens et des pièces jointes"));
  link->setFont(Theme::body(13));
  link->setFrame(false);
  // Connected after the text was given to the constructor, so showing the link is not an edit. A
  // rebuild at each keystroke would replace the field and lose the cursor, hence the false.
  connect(link, &QLineEdit::textChanged, this, [this](const QString& text) {
    fields_.linkURL = text;
    edited(false);
  });
  column->addWidget(
      optionalRow(QStringLiteral("globe"),
                  Loc::string("questCard.linkPlaceholder", "Ajoutez des liens et des pièces jointes"), link));

  auto* notes = new QPlainTextEdit(box);
  notes->setObjectName(QStringLiteral("questCard.notes"));
  notes->setPlainText(fields_.notes);
  notes->setPlaceholderText(Loc::string("questCard.notesPlaceholder", "Ajouter des notes…"));
  notes->setFont(Theme::body(12));
  notes->setFrameShape(QFrame::NoFrame);
  // Two lines high, growing with the text up to six, then scrolling.
  const auto fit = [notes] {
    const int line = QFontMetrics(notes->font()).lineSpacing();
    // For a QPlainTextEdit the document's height is counted in lines and not in pixels, so it can
    // be clamped directly and then multiplied by the line height. With lines of 16 pixels and a
    // document margin of 4, three lines give 48 + 8 + 2 = 58.
    const int lines = std::clamp(int(notes->document()->size().height()), 2, 6);
    notes->setFixedHeight(lines * line + 2 * int(notes->document()->documentMargin()) + 2);
  };
  fit();
  connect(notes, &QPlainTextEdit::textChanged, this, [this, notes, fit] {
    fields_.notes = notes->toPlainText();
    fit();
    edited(false);
  });
  column->addWidget(
      optionalRow(QStringLiteral("note.text"), Loc::string("questCard.description", "Description"), notes));
  return box;
}

QWidget* QuestEditForm::videoField() {
  auto* box = new QWidget(rows_);
  auto* column = vbox(box, 7);
  auto* button =
      raisedButton(QStringLiteral("questCard.video"), fields_.videoChoiceLabel(),
                   fields_.hasVideo() ? Theme::text : Theme::textFaint, QStringLiteral("chevron.down"), box);
  connect(button, &QAbstractButton::clicked, this, [this, button] {
    toggle(button, [this] {
      PanelBox* panel = choicePanel(270);
      // A Meet link can only be asked for on a new event; for an existing one the panel offers
      // just the removal.
      if (inputs_.isCreate)
        panel->column()->addWidget(choice(
            QStringLiteral("Google Meet"), Loc::string("questCard.video.onSave", "Généré à l'enregistrement"),
            fields_.wantsGoogleMeet,
            [this] {
              fields_.wantsGoogleMeet = true;
              // The wish for a new link and an existing address exclude each other, so choosing
              // one option clears what belonged to the other.
              fields_.meetingURL.clear();
              closePanel();
              edited();
            },
            panel));
      panel->column()->addWidget(choice(
          Loc::string("questCard.video.none", "Aucune visioconférence"), std::nullopt, !fields_.hasVideo(),
          [this] {
            fields_.wantsGoogleMeet = false;
            fields_.meetingURL.clear();
            closePanel();
            edited();
          },
          panel));
      return panel;
    });
  });
  column->addWidget(button);
  if (fields_.hasVideo()) {
    auto* line = hbox(8);
    auto* label = new ThemedText(Loc::string("questCard.video.link", "Lien Google Meet"), Theme::body(12),
                                 Theme::textFaint, box);
    label->setFixedWidth(96);
    line->addWidget(label);
    auto* link = new ThemedText(fields_.meetDisplayLink(), Theme::body(12), Theme::text, box);
    link->setObjectName(QStringLiteral("questCard.videoLink"));
    // A long link is cut to the width available and does not push the column wider.
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(link, 1);
    column->addLayout(line);
  }
  return box;
}

QWidget* QuestEditForm::placeField() {
  auto* box = new QWidget(rows_);
  auto* column = vbox(box, 6);
  placeText_ = new QLineEdit(fields_.location, box);
  placeText_->setObjectName(QStringLiteral("questCard.location"));
  placeText_->setPlaceholderText(Loc::string("questCard.placePlaceholder", "Ajouter un lieu…"));
  placeText_->setFont(Theme::body(13));
  placeText_->setFrame(false);
  // Focus changes have no signal on a QLineEdit, so eventFilter watches them to show and hide the
  // suggestions.
  placeText_->installEventFilter(this);
  connect(placeText_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The field is written before the query is updated and before changed goes out, so both find
    // the new text in fields_.
    fields_.location = text;
    updateLocationQuery(text);
    edited(false);
  });
  // Neither Return nor the arrows pick a suggestion: only a click does.
  column->addWidget(placeText_);
  // This panel is part of the row and not of the overlay, so it is outside toggle's rule of one
  // open panel and is built again with the rows. It stays hidden until showLocationSuggestions has
  // something to put in it.
  placePanel_ = new PanelBox(
      PanelStyle{.fill = Theme::card, .stroke = Theme::border, .strokeOpacity = 0.65, .radius = 14}, box);
  placePanel_->setObjectName(QStringLiteral("questEdit.placeSuggestions"));
  placePanel_->column()->setContentsMargins(0, 10, 0, 10);
  placePanel_->setFixedWidth(270);
  placePanel_->hide();
  column->addWidget(placePanel_);
  return box;
}

// Decides whether a new text deserves a query. Typing "P" clears the suggestions, "Pa" starts the
// wait, and "Par" typed before it ends cancels that one and starts another, so a single query for
// "Par" leaves.
void QuestEditForm::updateLocationQuery(const QString& text) {
  const QString trimmed = Text::trimWhitespaceAndNewlines(text);
  // The comparison uses the trimmed text, so a space added at the end neither sends a query nor
  // drops the suggestions. It is also how resolveLocation writes a name without starting a search.
  if (trimmed == lastLocQuery_) return;
  lastLocQuery_ = trimmed;
  locSelected_ = 0;
  if (locDebounce_ && services_.scheduler) services_.scheduler->cancel(*locDebounce_);
  locDebounce_.reset();
  if (!services_.location) return;
  // The focus is required so that text set by the code does not search, and two characters so that
  // the first letter does not either.
  if (placeText_ && placeText_->hasFocus() && trimmed.size() >= 2 && services_.scheduler) {
    locDebounce_ = services_.scheduler->after(kPlacePause, this, [this, trimmed] {
      locDebounce_.reset();
      // The position is read when the wait ends, not when it starts, so one found in the meantime
      // is used.
      services_.location->updateQuery(trimmed, userCoord_);
    });
    return;
  }
  // Text too short, or set without the focus, drops the old suggestions at once, as they no longer
  // match it.
  services_.location->clear();
  if (placePanel_) placePanel_->hide();
}

void QuestEditForm::showLocationSuggestions() {
  if (!placePanel_ || !services_.location) return;
  const QList<PlaceCompletion> completions = services_.location->completions();
  // Suggestions are shown only while the field has the focus, there is something to list and the
  // last query is not empty. The old rows are removed either way, so a hidden panel keeps no
  // outdated ones.
  const bool show =
      placeText_ && placeText_->hasFocus() && !completions.isEmpty() && !lastLocQuery_.isEmpty();
  while (QLayoutItem* item = placePanel_->column()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  placePanel_->setVisible(show);
  if (!show) return;
  // Lists the first five at most; the row's position is what a click passes to pickLocation.
  for (int i = 0; i < std::min<int>(kPlaceRows, int(completions.size())); ++i) {
    const PlaceCompletion& c = completions[i];
    const bool highlighted = i == locSelected_;
    auto* row = new PanelButton(
        highlighted ? PanelStyle{.fill = Theme::primary, .fillOpacity = 0.12, .radius = 0} : PanelStyle{},
        placePanel_);
    row->setObjectName(QStringLiteral("questEdit.placeSuggestion"));
    row->setProperty("selected", highlighted);
    row->row()->setContentsMargins(14, 8, 14, 8);
    row->row()->setSpacing(10);
    row->add(symbolColumn(QStringLiteral("mappin.and.ellipse"), 13,
                          highlighted ? Theme::primary : Theme::textFaint, 18, row));
    auto* lines = new QWidget(row);
    auto* stack = vbox(lines, 2);
    stack->addWidget(new ThemedText(c.title, Theme::body(13, highlighted), Theme::text, lines));
    if (!c.subtitle.isEmpty())
      stack->addWidget(new ThemedText(c.subtitle, Theme::body(11), Theme::textFaint, lines));
    row->add(lines, 1);
    connect(row, &QAbstractButton::clicked, this, [this, i] { pickLocation(i); });
    placePanel_->column()->addWidget(row);
  }
}

void QuestEditForm::pickLocation(int index) {
  locSelected_ = index;
  const QList<PlaceCompletion> completions = services_.location->completions();
  showLocationSuggestions();
  // The index was fixed when the row was built, and the service may have replaced its list with a
  // shorter one since.
  if (index >= completions.size()) return;
  resolveLocation(completions[index]);
}

// The completion is taken by value because the coroutine goes on after its caller has returned and
// the caller's list is gone.
QCoro::Task<> QuestEditForm::resolveLocation(PlaceCompletion completion) {
  QPointer<QuestEditForm> self(this);
  LocationService* location = services_.location;
  QCoro::Task<std::optional<Place>> resolving = location->resolve(std::move(completion));
  const std::optional<Place> place = co_await std::move(resolving);
  // The form may have been destroyed during the wait. When the place cannot be resolved, the text
  // already typed stays as it is.
  if (!self || !place) co_return;
  const QString name = place->displayName();
  // The field's new text is the last query: writing it sends none.
  self->lastLocQuery_ = name;
  // Reaches textChanged like any typing, so the name is stored in fields_.location and changed
  // goes out. Since lastLocQuery_ was set just before, no new search follows.
  if (self->placeText_) self->placeText_->setText(name);
  location->clear();
  if (self->placePanel_) self->placePanel_->hide();
}

// Only reacts to the change of focus and passes the event on, as the field still needs it to draw
// its cursor.
bool QuestEditForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == placeText_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    showLocationSuggestions();
  return QWidget::eventFilter(watched, event);
}

// --- The calendar, the availability, the reminders ---

QWidget* QuestEditForm::calendarFooter() {
  auto* box = new QWidget(rows_);
  auto* column = vbox(box, 10);
  // With no calendar to choose from, the line is left out altogether.
  if (!inputs_.calendars.isEmpty()) {
    auto* line = hbox(9);
    const QList<QuestCardModel::CalendarChoice> choices = QuestCardModel::calendarChoices(fields_, inputs_);
    const auto chosen = std::find_if(choices.begin(), choices.end(),
                                     [](const QuestCardModel::CalendarChoice& c) { return c.selected; });
    // When no calendar is marked as selected, the swatch falls back to the accent colour and the
    // button has an empty title.
    const bool any = chosen != choices.end();
    auto* dot = swatch(calendarTint(any ? chosen->colorHex : std::nullopt), box);
    dot->setObjectName(QStringLiteral("questCard.calendarSwatch"));
    line->addWidget(dot);
    auto* picker = raisedButton(QStringLiteral("questCard.calendar"), any ? chosen->title : QString(),
                                Theme::text, QStringLiteral("chevron.down"), box);
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The choices are copied into the handler because the local list ends with this function. They
    // stay current since a pick builds the footer again.
    connect(picker, &QAbstractButton::clicked, this, [this, picker, choices] {
      toggle(picker, [this, choices] {
        PanelBox* panel = choicePanel(270);
        for (const QuestCardModel::CalendarChoice& c : choices)
          panel->column()->addWidget(choice(
              c.title, std::nullopt, c.selected,
              [this, id = c.id] {
                fields_.calendarID = id;
                closePanel();
                edited();
              },
              panel, calendarTint(c.colorHex)));
        return panel;
      });
    });
    line->addWidget(picker);
    line->addStretch(1);
    column->addLayout(line);
  }

  auto* availabilityLine = hbox(28);
  auto* availability =
      textButton(QStringLiteral("questCard.availability"), fields_.availabilityLabel(), false, box);
  availability->setPanelStyle(PanelStyle{});
  connect(availability, &QAbstractButton::clicked, this, [this, availability] {
    toggle(availability, [this] {
      PanelBox* panel = choicePanel(210);
      // A value other than free ticks the busy row, so one of the two is ticked in any case.
      const bool free = fields_.availability == EventAvailability::free;
      panel->column()->addWidget(choice(
          Loc::string("questCard.busy", "Occupé·e"), std::nullopt, !free,
          [this] {
            fields_.availability = EventAvailability::busy;
            closePanel();
            edited();
          },
          panel));
      panel->column()->addWidget(choice(
          Loc::string("questCard.available", "Disponible"), std::nullopt, free,
          [this] {
            fields_.availability = EventAvailability::free;
            closePanel();
            edited();
          },
          panel));
      return panel;
    });
  });
  availabilityLine->addWidget(availability);
  auto* pill = new PanelButton(PanelStyle{.fill = Theme::cardElevated,
                                          .stroke = Theme::border,
                                          .strokeOpacity = 0.14,
                                          .strokeWidth = 1,
                                          .radius = 7},
                               box);
  pill->setObjectName(QStringLiteral("questCard.visibility"));
  // This one is for information only: it is disabled, has no handler, and keeps the plain arrow so
  // that it does not look clickable.
  pill->setEnabled(false);
  pill->setCursor(Qt::ArrowCursor);
  pill->row()->setContentsMargins(9, 6, 9, 6);
  pill->add(new ThemedText(Loc::string("questCard.defaultVisibility", "Visibilité par défaut"),
                           Theme::body(12), Theme::textDim, pill));
  pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  availabilityLine->addWidget(pill);
  availabilityLine->addStretch(1);
  column->addLayout(availabilityLine);

  auto* remindersLine = hbox(9);
  remindersLine->addWidget(symbolColumn(QStringLiteral("bell"), 12, Theme::primary, 16, box), 0,
                           Qt::AlignTop);
  remindersLine->addWidget(reminderRow(), 1);
  column->addLayout(remindersLine);
  return box;
}

QWidget* QuestEditForm::reminderRow() {
  auto* box = new QWidget(rows_);
  auto* column = vbox(box, 8);
  auto* add = raisedButton(QStringLiteral("questCard.addReminder"),
                           Loc::string("questCard.addReminder", "Ajouter un rappel"), Theme::text,
                           QStringLiteral("plus"), box);
  connect(add, &QAbstractButton::clicked, this, [this, add] {
    toggle(add, [this] {
      PanelBox* panel = choicePanel(270);
      // The rows come from a separate method because the panel stays open and is filled again
      // after each tick.
      fillReminderChoices(panel);
      return panel;
    });
  });
  column->addWidget(add);
  // Kept in a member so that ticking or removing a reminder can replace these lines alone, without
  // building the whole form again.
  reminderLines_ = new QWidget(box);
  vbox(reminderLines_, 8);
  fillReminderLines();
  column->addWidget(reminderLines_);
  return box;
}

// Replaces the rows of an open panel. ticked is the offset just clicked; its new row takes over
// the keyboard focus if the old rows had it, so that several reminders can be set from the
// keyboard.
void QuestEditForm::fillReminderChoices(PanelBox* panel, std::optional<qint64> ticked) {
  // The focus and its ring are read before the old rows are taken out, as afterwards there is
  // nothing left to ask.
  auto* focused = qobject_cast<PanelButton*>(QApplication::focusWidget());
  const bool hadKeys = focused && panel->isAncestorOf(focused);
  const bool ring = hadKeys && focused->showsFocusRing();
  while (QLayoutItem* item = panel->column()->takeAt(0)) {
    // The call may come from the click of one of these very rows, so they are deleted later and
    // not under their own handler.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  for (qint64 m : QuestEditOptions::reminderOffsets()) {
    QPointer<PanelBox> shown(panel);
    // The fields hold minutes before the start, while the alarm takes seconds relative to it: 10
    // becomes -600.
    PanelButton* row = choice(
        reminderText(EventAlarm::fromStart(-m * 60)), std::nullopt, fields_.reminders.contains(m),
        [this, shown, m] {
          // The panel stays open: several reminders can be
          // ticked in a row.
          fields_.toggleReminder(m);
          // The field has just been toggled, so the new rows and the lines below the button both
          // read the updated list. The panel is followed through a QPointer in case it has been
          // closed.
          if (shown) fillReminderChoices(shown, m);
          fillReminderLines();
          edited(false);
        },
        panel);
    panel->column()->addWidget(row);
    if (hadKeys && ticked == m) {
      // A widget added to a visible parent is not itself visible until it is shown, and focus
      // needs a visible widget. The Tab reason brings the ring back for someone using the
      // keyboard; after a mouse click it stays off.
      row->show();
      row->setFocus(ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
    }
  }
}

QString QuestEditForm::reminderText(const EventAlarm& alarm) const {
  // A whole day's reminders say their day and time, as the card does.
  if (!fields_.allDay) return EventAlarms::text(alarm, zone_);
  // The end is the day after the last one, so a single day on the 18th gives the 19th. If the last
  // day is still before the first, the first counts as the last.
  return EventAlarms::wholeDayText(alarm, fields_.day, std::max(fields_.day, fields_.endDay).addDays(1),
                                   zone_);
}

// Builds the lines again from fields_.reminders. It does nothing as long as reminderRow has not
// made their container, and the cast relies on the vbox installed there.
void QuestEditForm::fillReminderLines() {
  if (!reminderLines_) return;
  auto* column = static_cast<QVBoxLayout*>(reminderLines_->layout());
  while (QLayoutItem* item = column->takeAt(0)) {
    // A cross calls this method from its own click, so its line must outlive the call.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  for (qint64 m : fields_.reminders) {
    auto* line = new QWidget(reminderLines_);
    line->setObjectName(QStringLiteral("questCard.reminder"));
    line->setProperty("offset", m);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(
        new ThemedText(reminderText(EventAlarm::fromStart(-m * 60)), Theme::body(13), Theme::text, line), 1);
    auto* remove = new PanelButton(PanelStyle{}, line);
    remove->setObjectName(QStringLiteral("questCard.removeReminder"));
    remove->add(new SymbolView(QStringLiteral("xmark"), 9, Theme::textFaint, remove));
    // The offset is copied into the handler, since removing it changes the very list this loop
    // reads. As with the ticks, the form is told of the edit without a rebuild.
    connect(remove, &QAbstractButton::clicked, this, [this, m] {
      fields_.reminders.removeAll(m);
      fillReminderLines();
      edited(false);
    });
    row->addWidget(remove);
    column->addWidget(line);
  }
  // The calendar's own alarms the list cannot say stay as the calendar has
  // them: shown, without a cross.
  for (const EventAlarm& alarm : inputs_.ownAlarms) {
    auto* line = new QWidget(reminderLines_);
    // Has its own name and no offset, which sets it apart from the reminders that can be removed.
    line->setObjectName(QStringLiteral("questCard.ownAlarm"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(2, 0, 0, 0);
    row->addWidget(new ThemedText(reminderText(alarm), Theme::body(13), Theme::text, line), 1);
    column->addWidget(line);
  }
}
