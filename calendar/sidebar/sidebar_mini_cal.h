#pragma once
// The week calendar sidebar's mini month: the kit's month picker selecting
// the anchor, or on the agenda page the agenda's focused day, with no busy
// days and the primary accent.

#include <QDate>
#include <optional>

#include "app/ui/mini_month_view.h"

class SidebarMiniCal : public MiniMonthView {
  Q_OBJECT

 public:
  SidebarMiniCal(QDate anchor, Today today, QWidget* parent = nullptr);

  // The day it marks: on the agenda page the agenda's focused day when it
  // has reported one, else the anchor.
  static QDate selection(const QDate& anchor, bool isAgenda, const std::optional<QDate>& agendaFocus);

  void setAnchor(const QDate& anchor);
  void setAgenda(bool isAgenda);
  // The day the agenda reported at its top, if any; read only on the agenda page.
  void setAgendaFocus(const std::optional<QDate>& day);

 private:
  void follow();

  QDate anchor_;
  bool isAgenda_ = false;
  std::optional<QDate> agendaFocus_;
};
