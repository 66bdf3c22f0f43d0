#pragma once
// The row across the top of the week calendar: the epic title whose last
// word is the menu of the page kind, the quick-add field, and the fixed
// controls (title-mode menu, previous page, "Aujourd'hui", next page, new
// quest). It works on the screen's state. The quick-add field colours the
// sentence as it is typed, turns the page to its day, shows under it what
// Return will create and the places its place words suggest, and creates
// through the quest store.

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include <QCoroTask>

#include "app/menu_command.h"
#include "app/ui/drop_down_layer.h"
#include "app/ui/spring_easing.h"
#include "calendar/controls/quick_add_places.h"
#include "rules/calendar/display_preferences.h"

class AnimationTick;
class EasedValue;
class NLQuickField;
class QuickAddPreview;
class LocationSuggestionsView;
class LocationService;
class QuestStore;
class QAbstractButton;
class QMenu;
class Preferences;
class SlideInBox;
class WeekCalendarState;

class WeekToolbar : public QWidget {
  Q_OBJECT

 public:
  using Now = std::function<QDateTime()>;

  WeekToolbar(WeekCalendarState& state, Preferences& preferences, Now now, QWidget* parent = nullptr);
  ~WeekToolbar() override;

  // Where Return creates, and whose scheduler delays the place search.
  // Without it the field only follows the parsed day.
  void setStore(QuestStore& store);
  // Where the place words are searched; without it no place is suggested.
  void setLocationService(LocationService* location);
  // The preview's rows, the drop-down and its list of places come and go,
  // and the field's width springs, on `tick` (none: at once).
  void setAnimationTick(AnimationTick* tick);
  // The drop-down's and the place list's coming and going.
  static constexpr Spring kDropSpring{0.3, 0.85};
  // The field's width moving to a new limit.
  static constexpr Spring kWidthSpring{0.38, 0.82};

  // "ÉPOPÉE DU" for the day and the month, "ÉPOPÉE DE LA" for the week and
  // the agenda.
  static QString titlePrefix(CalViewMode mode);
  // The title's prefix as drawn in `width`: at its size when it fits, else
  // at the largest size down to half that fits, and at half cut with "…"
  // when even that does not.
  static constexpr qreal kTitleSize = 20;
  struct FittedTitle {
    qreal size = kTitleSize;
    QString text;
    bool operator==(const FittedTitle&) const = default;
  };
  static FittedTitle fitTitle(const QString& text, double width);
  FittedTitle titleAsDrawn() const;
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
  static constexpr int quickAddMinWidth = 200;
  // The row's side insets: room for the title-bar buttons on the side whose
  // panel is hidden.
  static int leadingInset(bool showSidebar);
  static int trailingInset(bool showInspector);

  NLQuickField* quickAddField() const { return quickField_; }
  QuickAddPlaces* quickAddPlaces() const { return places_; }
  QuickAddPreview* quickAddPreview() const { return preview_; }
  LocationSuggestionsView* locationSuggestions() const { return suggestions_; }
  SlideInBox* locationSuggestionsBox() const { return suggestionsBox_; }
  // Open while the field has the keyboard and a sentence.
  DropDownLayer* quickAddDropDown() const { return dropDown_; }

  // Return: creates the event from the sentence with the chosen place, then
  // turns the page to it. The field empties at once.
  void submitQuickAdd();
  // Ctrl+Return and the menu command: the creation card, filled from the
  // sentence; nothing unless the field has the keyboard.
  void openParsedEditorFromQuick();
  void onQuickFocus(bool focused);
  void moveLocSelection(int delta);
  void resolveSelection(int index);
  void resetLocation();
  QWidget* quickAddFrame() const { return quickFrame_; }
  // The field's greatest width, moving while it springs to a new limit.
  EasedValue* quickAddWidth() const { return quickWidth_; }
  QAbstractButton* scopeButton() const { return scopeButton_; }
  QAbstractButton* titleModeButton() const { return titleModeButton_; }
  QAbstractButton* previousButton() const { return previousButton_; }
  QAbstractButton* todayButton() const { return todayButton_; }
  QAbstractButton* nextButton() const { return nextButton_; }
  QAbstractButton* newQuestButton() const { return newQuestButton_; }

  // The menus as they would open now (rebuilt on every opening).
  QMenu* buildScopeMenu(QWidget* parent);
  QMenu* buildTitleModeMenu(QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void measure();
  void quickTextChanged(const QString& text);
  // The drop-down's content and whether it shows, from the field and places.
  void refreshDropDown();
  void pickSuggestion(int index);
  static QCoro::Task<> create(QPointer<WeekToolbar> self, QString sentence,
                              QuickAddPlaces::Submission submission);

  WeekCalendarState& state_;
  Preferences& preferences_;
  Now now_;
  bool quickActive_ = false;

  class EpicTitle* title_;
  QAbstractButton* scopeButton_;
  QWidget* quickFrame_;
  EasedValue* quickWidth_;
  NLQuickField* quickField_;
  QuestStore* store_ = nullptr;
  LocationService* location_ = nullptr;
  QuickAddPlaces* places_ = nullptr;
  QuickAddPreview* preview_;
  LocationSuggestionsView* suggestions_;
  SlideInBox* suggestionsBox_;
  QPointer<DropDownLayer> dropDown_;
  QAbstractButton* titleModeButton_;
  QAbstractButton* previousButton_;
  QAbstractButton* todayButton_;
  QAbstractButton* nextButton_;
  QAbstractButton* newQuestButton_;
};
