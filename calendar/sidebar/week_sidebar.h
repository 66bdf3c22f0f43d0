#pragma once
// The week calendar's left column, 300 points wide on the raised colour:
// the character bar and the weather omen under it while there is a
// character record, the mini month, the calendars section, then the guild
// once the screen gives one, 14 points apart inside a 12-point inset. Its
// top lines up with the toolbar's bottom once the toolbar has been measured.
//
// The bar pulses and the earned XP rises over it after each reward the
// screen's state records; the omen's popover is open while the state's
// `showOmen` holds (a click outside it clears it).
//
// The column changes nothing else of the screen by itself: a picked day, the
// character bar's share action and the faction menu's new faction are
// reported for the screen to act on.

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/tovik_bar_model.h"
#include "calendar/sidebar/guild_section.h"

class QuestStore;
class Preferences;
class CharacterSource;
class TovikBarView;
class SidebarMiniCal;
class CalendarsSectionView;
class QVBoxLayout;
class WeekCalendarState;
class AnimationTick;
class WeatherOmenPill;
class OmenPopover;
class XPBurstLabel;
class CardPulse;
class GuildSectionView;
class GuildService;

class WeekSidebar : public QWidget {
  Q_OBJECT

 public:
  // As narrow as the mini month allows (its 232-point card between the
  // insets), so that the week keeps its room in the smallest window.
  static constexpr int columnWidth = 256;
  static constexpr int contentInset = 12;
  static constexpr int sectionSpacing = 14;

  // The anchor starts at the store clock's today.
  WeekSidebar(QuestStore& store, Preferences& preferences, CharacterSource& character,
              DeedTitleLabel titleLabel, WeekCalendarState& state, AnimationTick& tick,
              QWidget* parent = nullptr);

  // The guild as the last block; once only.
  void addGuild(GuildService& guild, GuildSectionView::Actions actions);

  // The day the screen shows; the mini month marks it (outside the agenda).
  void setAnchor(const QDate& day);
  // Whether the agenda page is shown: the mini month then marks the agenda's
  // focused day, while it has one.
  void setAgendaMode(bool isAgenda);
  void setAgendaFocus(const std::optional<QDate>& day);
  // The toolbar's measured bottom edge (0 until measured) and the top safe
  // inset, both in the screen's coordinates.
  void setTopInsets(double toolbarBottomY, double safeTop);
  // Where the first section starts: level with the toolbar's bottom once it
  // lies below the inset, else the safe inset plus 44 below the inset.
  static double firstSectionTop(double toolbarBottomY, double safeTop);

  TovikBarView* characterBar() const { return bar_; }
  SidebarMiniCal* miniCal() const { return miniCal_; }
  CalendarsSectionView* calendarsSection() const { return calendars_; }
  WeatherOmenPill* omenPill() const { return pill_; }
  // The omen's popover while it is open.
  OmenPopover* omenPopover() const;
  XPBurstLabel* xpBurstLabel() const { return xpLabel_; }
  CardPulse& cardPulse() const { return *pulse_; }
  GuildSectionView* guildSection() const { return guild_; }

 signals:
  // A day clicked in the mini month. The screen moves its anchor there (and
  // from the month page opens that week).
  void dayPicked(const QDate& day);
  // The character bar's share action: the character card of today's quests.
  void shareRequested();
  // "Nouvelle faction…" in the faction menu.
  void newFactionRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshCharacter();
  // Shows or closes the omen's popover as `showOmen` and the pill say.
  void followOmen();
  void followBurst();
  void placeBurst();

  QuestStore& store_;
  Preferences& preferences_;
  CharacterSource& character_;
  DeedTitleLabel titleLabel_;
  QVBoxLayout* column_;
  TovikBarView* bar_;
  SidebarMiniCal* miniCal_;
  CalendarsSectionView* calendars_;
  WeekCalendarState& state_;
  WeatherOmenPill* pill_;
  QPointer<OmenPopover> popover_;
  XPBurstLabel* xpLabel_;
  CardPulse* pulse_;
  GuildSectionView* guild_ = nullptr;
};
