/*
 * Turns the calendars, hidden identifiers and calendar sets it is handed into the rows, label and
 * menu entries to draw, without touching a store or a widget. Rows keep the order of their input
 * and take their visibility from one set of identifiers, shared by event and integration
 * calendars. The active set is looked up in a single helper, so the menu's label and its delete
 * entry agree when the stored identifier names no set.
 */
#include "calendar/sidebar/calendars_section_model.h"

#include <algorithm>
#include <cctype>

#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace CalendarsSection {

namespace {

QString tr(const char* french) { return Loc::string(french, french); }

}  // namespace

QString collapsedKey() { return QStringLiteral("calendarsCollapsed"); }

bool isCollapsed(const std::optional<bool>& stored) { return stored.value_or(false); }

QString headerChevron(bool collapsed) {
  return collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down");
}

QString headerTooltip(bool collapsed) {
  return collapsed ? tr("Afficher les calendriers") : tr("Réduire les calendriers");
}

QString CalendarRow::tooltip() const {
  return hidden ? tr("Afficher ce calendrier") : tr("Masquer ce calendrier");
}

QList<CalendarRow> rows(const QList<StoreCalendar>& calendars, const QSet<QString>& hiddenIDs) {
  QList<CalendarRow> out;
  out.reserve(calendars.size());
  for (const StoreCalendar& c : calendars) out.append({c.id, c.title, c.colorHex, hiddenIDs.contains(c.id)});
  return out;
}

QString IntegrationRow::tooltip() const {
  return hidden ? tr("Afficher ce calendrier intégré") : tr("Masquer ce calendrier intégré");
}

std::optional<QString> strictColorHex(const QString& text) {
  const QStringView digits = QStringView(text).mid(text.startsWith(u'#') ? 1 : 0);
  // At most one "#" is dropped before counting: "#12345" leaves five characters and fails here,
  // while "##12345" leaves six and fails on its second "#" in the loop.
  if (digits.size() != 6) return std::nullopt;
  // The range test must come first: std::isxdigit is undefined for values outside unsigned char.
  // It also turns away full-width digits.
  for (const QChar c : digits)
    if (c.unicode() > 0x7F || !std::isxdigit(c.unicode())) return std::nullopt;
  return text;
}

QList<IntegrationRow> integrationRows(const QList<IntegrationCalendarSource>& sources,
                                      const QSet<QString>& hiddenIDs) {
  QList<IntegrationRow> out;
  out.reserve(sources.size());
  for (const IntegrationCalendarSource& s : sources)
    out.append({s.id, s.title, strictColorHex(s.colorHex), hiddenIDs.contains(s.id)});
  return out;
}

// Counts the calendars rather than subtracting set sizes, since the hidden set may name others:
// three calendars with one of them and one integration hidden give 2, not 1.
int visibleCount(const QList<StoreCalendar>& calendars, const QSet<QString>& hiddenIDs) {
  return int(std::count_if(calendars.cbegin(), calendars.cend(),
                           [&](const StoreCalendar& c) { return !hiddenIDs.contains(c.id); }));
}

std::optional<CalendarSet> activeSet(const QList<CalendarSet>& sets,
                                     const std::optional<QString>& activeSetID) {
  if (!activeSetID) return std::nullopt;
  for (const CalendarSet& set : sets)
    if (set.id == *activeSetID) return set;
  return std::nullopt;
}

MenuLabel menuLabel(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID) {
  if (const auto set = activeSet(sets, activeSetID)) return {set->emoji, set->name};
  return {QStringLiteral("🌍"), tr("Toutes")};
}

QList<MenuItem> menuItems(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID) {
  using Kind = MenuItem::Kind;
  // The check mark follows the identifier as stored: one that names no set
  // checks nothing, not even "Toutes".
  QList<MenuItem> items;
  items.append({Kind::all, tr("Toutes"), activeSetID ? QStringLiteral("globe") : QStringLiteral("checkmark"),
                std::nullopt});
  if (!sets.isEmpty()) items.append({Kind::separator, {}, {}, std::nullopt});
  for (const CalendarSet& set : sets) {
    const QString title = Format::format(tr("%@ %@"), {set.emoji, set.name});
    // An absent identifier equals no string, so every set gets the flag when none is active.
    items.append({Kind::set, title,
                  set.id == activeSetID ? QStringLiteral("checkmark") : QStringLiteral("flag"), set.id});
  }
  items.append({Kind::separator, {}, {}, std::nullopt});
  items.append({Kind::newFaction, tr("Nouvelle faction…"), QStringLiteral("plus"), std::nullopt});
  // A stale identifier finds no set, so there is no delete entry without a name to show.
  if (const auto active = activeSet(sets, activeSetID))
    items.append({Kind::deleteSet, Format::format(tr("Supprimer « %@ »"), {active->name}),
                  QStringLiteral("trash"), active->id});
  return items;
}

}  // namespace CalendarsSection
