#include "calendar/sidebar/week_sidebar.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/tovik_bar_view.h"
#include "app/ui/theme.h"
#include "calendar/sidebar/calendars_section.h"
#include "calendar/sidebar/sidebar_mini_cal.h"
#include "data/character_source.h"
#include "data/quest_store.h"

namespace {

QDate todayOf(const Clock& clock) { return clock.now().toTimeZone(clock.timeZone()).date(); }

}  // namespace

WeekSidebar::WeekSidebar(QuestStore& store, Preferences& preferences, CharacterSource& character,
                         DeedTitleLabel titleLabel, QWidget* parent)
    : QWidget(parent), store_(store), character_(character), titleLabel_(std::move(titleLabel)) {
  setObjectName(QStringLiteral("week-sidebar"));
  setFixedWidth(columnWidth);
  column_ = new QVBoxLayout(this);
  column_->setSpacing(sectionSpacing);

  bar_ = new TovikBarView({[this] { emit shareRequested(); },
                           [this](const std::optional<QString>& id) { character_.setEquippedTitle(id); },
                           [this](const std::optional<QString>& motto) { character_.setTagline(motto); }},
                          this);
  bar_->setObjectName(QStringLiteral("sidebar-character-bar"));
  column_->addWidget(bar_);

  const Clock& clock = store_.clock();
  miniCal_ = new SidebarMiniCal(
      todayOf(clock), [&clock] { return todayOf(clock); }, this);
  connect(miniCal_, &MiniMonthView::picked, this, &WeekSidebar::dayPicked);
  column_->addWidget(miniCal_);

  calendars_ = new CalendarsSectionView(store_, preferences, this);
  connect(calendars_, &CalendarsSectionView::newFactionRequested, this, &WeekSidebar::newFactionRequested);
  column_->addWidget(calendars_);
  column_->addStretch(1);

  setTopInsets(0, 0);
  connect(&character_, &CharacterSource::payloadChanged, this, &WeekSidebar::refreshCharacter);
  refreshCharacter();
}

void WeekSidebar::setAnchor(const QDate& day) { miniCal_->setAnchor(day); }

void WeekSidebar::setAgendaMode(bool isAgenda) { miniCal_->setAgenda(isAgenda); }

void WeekSidebar::setAgendaFocus(const std::optional<QDate>& day) { miniCal_->setAgendaFocus(day); }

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
}

void WeekSidebar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Theme::color(Theme::raised, this));
}
