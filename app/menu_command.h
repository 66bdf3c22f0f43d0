#pragma once
// The commands the main menu and the command palette hand to the calendar
// screen, and the page kinds of that screen.

#include <QMetaType>
#include <QString>

#include "rules/core/enum_coding.h"

// The raw value is the menu label.
enum class CalViewMode { day, week, month, agenda };

template <>
struct EnumTable<CalViewMode> {
  static constexpr EnumCase<CalViewMode> cases[] = {{CalViewMode::day, "Jour"},
                                                    {CalViewMode::week, "Semaine"},
                                                    {CalViewMode::month, "Mois"},
                                                    {CalViewMode::agenda, "Agenda"}};
};

// The letter that switches the calendar screen to `mode`, lower case: the
// first of the mode's name in the language shown (j jour and s semaine in
// French, d day and w week in English), m and a in both. The screen's keys
// and every legend that names them read it here.
QString viewModeKey(CalViewMode mode);

struct MenuCommand {
  enum class Kind {
    reschedule,
    setMode,
    forgeQuest,
    quickForge,
    editSelected,
    banishSelected,
    undoMove,
    today,
    prevPage,
    nextPage,
    refreshCalendars,
    toggleSidebar,
    toggleInspector,
    searchChronicles,
    newFaction,
    convokeAlly,
    shareCard,
    omen,
    revealSideQuests,
    // The palette's way to the settings window (the app menu has its own).
    openSettings,
  };

  Kind kind = Kind::forgeQuest;
  qint64 days = 0;                       // reschedule only
  CalViewMode mode = CalViewMode::week;  // setMode only

  static MenuCommand reschedule(qint64 days) { return {Kind::reschedule, days, CalViewMode::week}; }
  static MenuCommand setMode(CalViewMode mode) { return {Kind::setMode, 0, mode}; }
  static MenuCommand plain(Kind kind) { return {kind, 0, CalViewMode::week}; }

  // Equal when the case and its payload are equal.
  bool operator==(const MenuCommand& other) const;
};

Q_DECLARE_METATYPE(MenuCommand)
