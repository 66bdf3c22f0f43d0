/*
 * Keeps the anchor, the agenda flag and the agenda's focused day, and ends each setter in
 * follow(), which works out the selected day from all three, so the setters can be called in any
 * order.
 */
#include "calendar/sidebar/sidebar_mini_cal.h"

SidebarMiniCal::SidebarMiniCal(QDate anchor, Today today, QWidget* parent)
    : MiniMonthView(anchor, std::move(today), parent), anchor_(anchor) {
  setObjectName(QStringLiteral("sidebar-mini-cal"));
}

void SidebarMiniCal::setAnchor(const QDate& anchor) {
  anchor_ = anchor;
  follow();
}

void SidebarMiniCal::setAgenda(bool isAgenda) {
  isAgenda_ = isAgenda;
  follow();
}

void SidebarMiniCal::setAgendaFocus(const std::optional<QDate>& day) {
  agendaFocus_ = day;
  follow();
}

QDate SidebarMiniCal::selection(const QDate& anchor, bool isAgenda, const std::optional<QDate>& agendaFocus) {
  // A focus that is not a valid date counts as none, so the anchor stays marked.
  if (isAgenda && agendaFocus && agendaFocus->isValid()) return *agendaFocus;
  return anchor;
}

void SidebarMiniCal::follow() { setSelected(selection(anchor_, isAgenda_, agendaFocus_)); }
