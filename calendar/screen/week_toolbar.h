#pragma once
// The row across the top of the week calendar: the epic title whose last
// word is the menu of the page kind, the quick-add field, and the fixed
// controls (title-mode menu, previous page, "Aujourd'hui", next page, new
// quest). It works on the screen's state; the sentence typed into the field
// leaves through `quickAddSubmitted`.

#include <QDateTime>
#include <QWidget>
#include <functional>

#include "app/menu_command.h"
#include "rules/calendar/display_preferences.h"

class QLineEdit;
class QVariantAnimation;
class QAbstractButton;
class QMenu;
class Preferences;
class WeekCalendarState;

class WeekToolbar : public QWidget {
  Q_OBJECT

 public:
  using Now = std::function<QDateTime()>;

  WeekToolbar(WeekCalendarState& state, Preferences& preferences, Now now, QWidget* parent = nullptr);

  // "ÉPOPÉE DU" for the day and the month, "ÉPOPÉE DE LA" for the week and
  // the agenda.
  static QString titlePrefix(CalViewMode mode);
  // "Jour", "Semaine", "Mois", "Vie": the agenda reads as a life, not as the
  // menu's "Agenda". Drawn in capitals after the prefix.
  static QString scopeWord(CalViewMode mode);
  // "Titre épique (RPG)", "Vrai titre", "Les deux".
  static QString titleModeLabel(CalendarTitleMode mode);
  // "checkmark" on the stored mode (the stored text must be exactly its raw
  // value, so an unknown text marks none), else the mode's own symbol.
  static QString titleModeSymbol(CalendarTitleMode mode, CalendarTitleMode current);
  // The quick-add field stays narrow while a side panel takes room.
  static int quickAddMaxWidth(bool showSidebar, bool showInspector);
  static constexpr int quickAddMinWidth = 240;
  // The row's side insets: room for the title-bar buttons on the side whose
  // panel is hidden.
  static int leadingInset(bool showSidebar);
  static int trailingInset(bool showInspector);

  QLineEdit* quickAddField() const { return quickField_; }
  QWidget* quickAddFrame() const { return quickFrame_; }
  // Runs while the field's width moves to a new limit.
  QVariantAnimation* quickAddWidthSpring() const { return quickWidthSpring_; }
  QAbstractButton* scopeButton() const { return scopeButton_; }
  QAbstractButton* titleModeButton() const { return titleModeButton_; }
  QAbstractButton* previousButton() const { return previousButton_; }
  QAbstractButton* todayButton() const { return todayButton_; }
  QAbstractButton* nextButton() const { return nextButton_; }
  QAbstractButton* newQuestButton() const { return newQuestButton_; }

  // The menus as they would open now (rebuilt on every opening).
  QMenu* buildScopeMenu(QWidget* parent);
  QMenu* buildTitleModeMenu(QWidget* parent);

 signals:
  // Return in the quick-add field with a sentence that is not blank; the
  // field is emptied first.
  void quickAddSubmitted(const QString& sentence);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void measure();
  void submitQuickAdd();

  WeekCalendarState& state_;
  Preferences& preferences_;
  Now now_;
  bool quickActive_ = false;

  class EpicTitle* title_;
  QAbstractButton* scopeButton_;
  QWidget* quickFrame_;
  QVariantAnimation* quickWidthSpring_;
  int quickWidthFrom_ = 0;
  int quickWidthTo_ = 0;
  QLineEdit* quickField_;
  QAbstractButton* titleModeButton_;
  QAbstractButton* previousButton_;
  QAbstractButton* todayButton_;
  QAbstractButton* nextButton_;
  QAbstractButton* newQuestButton_;
};
