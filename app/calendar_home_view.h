#pragma once
// The main window's content once onboarding is done: one of the two homes,
// the kingdom or the classic calendar, each handed a callback that switches
// to the other. The home left is destroyed with everything it held and the
// other is built afresh. The choice is remembered under
// "macCalendarHomeMode", read once when the view is made and written on
// every switch (never at start, so a missing value stays missing).

#include <QWidget>
#include <functional>
#include <optional>

class Preferences;

enum class CalendarHomeMode { kingdom, calendar };

namespace CalendarHomeModes {

inline constexpr const char* kPreferenceKey = "macCalendarHomeMode";

QString rawValue(CalendarHomeMode mode);
// The two raw values exactly, letter case included; anything else nothing.
std::optional<CalendarHomeMode> fromRawValue(const QString& raw);
// The home a stored value opens: its mode when it names one, else
// `fallback` (the kingdom once that home exists).
CalendarHomeMode initial(const std::optional<QString>& stored, CalendarHomeMode fallback);

}  // namespace CalendarHomeModes

class CalendarHomeView : public QWidget {
  Q_OBJECT

 public:
  // Builds a home under `parent`; `switchHome` goes to the other one.
  using HomeFactory = std::function<QWidget*(QWidget* parent, std::function<void()> switchHome)>;

  struct Homes {
    HomeFactory kingdom;
    HomeFactory calendar;
  };

  CalendarHomeView(Preferences& preferences, Homes homes, CalendarHomeMode fallback,
                   QWidget* parent = nullptr);

  CalendarHomeMode mode() const { return mode_; }
  QWidget* home() const { return home_; }
  void setMode(CalendarHomeMode mode);

 signals:
  void homeChanged(QWidget* home);

 private:
  void build();

  Preferences& preferences_;
  Homes homes_;
  CalendarHomeMode mode_;
  QWidget* home_ = nullptr;
  CalendarHomeMode built_ = CalendarHomeMode::calendar;  // the mode home_ was built for
};
