/*
 * Builds the column once, then keeps it in step with its sources through their signals: the
 * character record decides whether the bar and the pill may show, the state's weather and
 * `showOmen` drive the popover, and its bursts drive the label and the pulse. Clicks go the other
 * way, into the state, the character source or a signal. followOmen and followBurst read the
 * current values rather than a change, so they may run again at any moment. The store,
 * preferences, character, state and tick are held by reference and must outlive the column.
 */
#include "calendar/sidebar/week_sidebar.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/tovik_bar_view.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/sidebar/calendars_section.h"
#include "calendar/sidebar/card_pulse.h"
#include "calendar/sidebar/sidebar_mini_cal.h"
#include "calendar/sidebar/weather_omen_pill.h"
#include "calendar/sidebar/xp_burst_label.h"
#include "data/character_source.h"
#include "data/quest_store.h"
#include "platform/preferences/preferences.h"

namespace {

// The day depends on the clock's own zone: 23:30 UTC on 17 March is already the 18th in a zone one
// hour ahead.
QDate todayOf(const Clock& clock) { return clock.now().toTimeZone(clock.timeZone()).date(); }

// The omen pill stands this far under the character card.
constexpr int kPillGap = 10;

}  // namespace

WeekSidebar::WeekSidebar(QuestStore& store, Preferences& preferences, CharacterSource& character,
                         DeedTitleLabel titleLabel, WeekCalendarState& state, AnimationTick& tick,
                         QWidget* parent)
    : QWidget(parent),
      store_(store),
      preferences_(preferences),
      character_(character),
      titleLabel_(std::move(titleLabel)),
      state_(state) {
  setObjectName(QStringLiteral("week-sidebar"));
  setFixedWidth(columnWidth);
  column_ = new QVBoxLayout(this);
  column_->setSpacing(sectionSpacing);

  bar_ = new TovikBarView({[this] { emit shareRequested(); },
                           [this](const std::optional<QString>& id) { character_.setEquippedTitle(id); },
                           [this](const std::optional<QString>& motto) { character_.setTagline(motto); }},
                          this);
  bar_->setObjectName(QStringLiteral("sidebar-character-bar"));
  // Bar and pill share a nested layout so that their gap is 10, not the column's 14; with both
  // hidden it takes neither room nor spacing.
  auto* card = new QVBoxLayout;
  card->setSpacing(kPillGap);
  card->addWidget(bar_);
  // Card and pill only with a character record and its level.
  pill_ = new WeatherOmenPill(
      [this]() -> std::optional<OmenPill::Content> {
        if (!character_.payload() || !character_.level()) return std::nullopt;
        return OmenPill::content(state_.weather(), store_.syncedMode());
      },
      this);
  connect(pill_, &QAbstractButton::clicked, this, [this] { state_.setShowOmen(!state_.showOmen()); });
  card->addWidget(pill_);
  column_->addLayout(card);
  pulse_ = new CardPulse(*bar_, tick, this);
  xpLabel_ = new XPBurstLabel(tick, this);
  // Installed only once the label exists, since the filter calls placeBurst, which moves it.
  bar_->installEventFilter(this);

  const Clock& clock = store_.clock();
  // `clock` names the store's own clock, so the reference kept by the lambda outlasts the
  // constructor for as long as the store lives.
  miniCal_ = new SidebarMiniCal(
      todayOf(clock), [&clock] { return todayOf(clock); }, this);
  connect(miniCal_, &MiniMonthView::picked, this, &WeekSidebar::dayPicked);
  column_->addWidget(miniCal_);

  calendars_ = new CalendarsSectionView(store_, preferences, this);
  calendars_->setAnimationTick(&tick);
  connect(calendars_, &CalendarsSectionView::newFactionRequested, this, &WeekSidebar::newFactionRequested);
  column_->addWidget(calendars_);
  column_->addStretch(1);

  setTopInsets(0, 0);
  connect(&character_, &CharacterSource::payloadChanged, this, &WeekSidebar::refreshCharacter);
  connect(&state_, &WeekCalendarState::weatherChanged, this, &WeekSidebar::followOmen);
  connect(&state_, &WeekCalendarState::showOmenChanged, this, &WeekSidebar::followOmen);
  // The omen speaks in the narrative mode of the moment.
  connect(&preferences, &Preferences::changed, pill_, [this](const QString& key) {
    if (key == QLatin1String("rpg_mode")) followOmen();
  });
  connect(&state_, &WeekCalendarState::xpBurstChanged, this, &WeekSidebar::followBurst);
  refreshCharacter();
}

void WeekSidebar::addGuild(GuildService& guild, GuildSectionView::Actions actions) {
  if (guild_) return;
  guild_ = new GuildSectionView(guild, preferences_, std::move(actions), this);
  // Last, above the stretch.
  column_->insertWidget(column_->count() - 1, guild_);
}

OmenPopover* WeekSidebar::omenPopover() const { return popover_; }

// Compares whether the popover should be open with whether it is, then opens it, closes it or
// hands it new content. Losing the reading or the character closes it even while `showOmen` holds.
void WeekSidebar::followOmen() {
  pill_->refresh();
  auto* host = window()->findChild<OverlayHost*>();
  const auto content = pill_->content();
  // isHidden() and not !isVisible(): in a window not yet on screen the pill is invisible without
  // having been hidden.
  const bool open = state_.showOmen() && content && host && !pill_->isHidden();
  if (open && !popover_) {
    popover_ = new OmenPopover(*content);
    QPointer<WeekSidebar> self(this);
    // Beside the pill, over the calendar rather than the mini month;
    // dismissed by a click outside or Escape, which the state hears.
    host->showPopoverBeside(popover_, pill_, [self] {
      if (!self) return;
      // Cleared first: setShowOmen(false) can lead straight back into followOmen, which must find
      // no popover left to close.
      self->popover_ = nullptr;
      self->state_.setShowOmen(false);
    });
  } else if (!open && popover_ && host) {
    host->close(popover_);
  } else if (open && popover_) {
    popover_->setContent(*content);
  }
}

void WeekSidebar::followBurst() {
  if (const auto& burst = state_.xpBurst()) xpLabel_->play(*burst);
  // It rises over the card: without one, nothing rises.
  if (bar_->isHidden()) xpLabel_->hide();
  pulse_->setPulsing(state_.tovikPulse());
  // Placed after play, because the label's width comes from the new burst's text.
  placeBurst();
}

void WeekSidebar::placeBurst() {
  // At the top centre of the card as laid out (its pulse is drawn only).
  const QRect card = bar_->geometry();
  // QRect::center() rounds down from the last column inside: a bar at x 12, 232 wide, gives 127,
  // and the 1 brings it to the true middle, 128.
  xpLabel_->placeAt(QPoint(card.center().x() + 1, card.top()));
  xpLabel_->raise();
}

bool WeekSidebar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bar_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) placeBurst();
  return QWidget::eventFilter(watched, event);
}

void WeekSidebar::setAnchor(const QDate& day) { miniCal_->setAnchor(day); }

void WeekSidebar::setAgendaMode(bool isAgenda) { miniCal_->setAgenda(isAgenda); }

void WeekSidebar::setAgendaFocus(const std::optional<QDate>& day) { miniCal_->setAgendaFocus(day); }

// With the inset of 12, a bottom edge at 52 gives 12 + 40 = 52. One at 12 or less counts as
// unmeasured, so a safe inset of 28 gives 12 + 28 + 44 = 84.
double WeekSidebar::firstSectionTop(double toolbarBottomY, double safeTop) {
  return contentInset + (toolbarBottomY > contentInset ? toolbarBottomY - contentInset : safeTop + 44);
}

void WeekSidebar::setTopInsets(double toolbarBottomY, double safeTop) {
  column_->setContentsMargins(contentInset, qRound(firstSectionTop(toolbarBottomY, safeTop)), contentInset,
                              contentInset);
}

void WeekSidebar::refreshCharacter() {
  const auto payload = character_.payload();
  const auto level = character_.level();
  // The bar shows only while there is a record with its level.
  bar_->setVisible(payload && level);
  if (payload && level) bar_->setContent(*payload, *level, store_.syncedMode(), titleLabel_);
  followOmen();
}

void WeekSidebar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Theme::color(Theme::raised, this));
}
