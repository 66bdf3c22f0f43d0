#pragma once
// The inspector: the week screen's right-hand column, 300 points wide. It
// shows exactly one of three contents: the open creation or edit card; else
// the selected quest's card under the band "ÉVÉNEMENT"; else the default
// column: the side quests, the organiser identity with the booking link,
// and the keyboard reference.

#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

#include "calendar/screen/week_calendar_state.h"

class QuestCard;
class QuestStore;
class Preferences;
class QScrollArea;
class QStackedLayout;

class InspectorPanel : public QWidget {
  Q_OBJECT

 public:
  // Narrower than the 300 points of a larger screen's design, so that in the
  // smallest window (1180 wide, both panels shown) the toolbar keeps a
  // usable quick-add field and every day column its all-day summary.
  static constexpr int panelWidth = 272;

  enum class Content { editor, quest, empty };

  InspectorPanel(QuestStore& store, Preferences& preferences, QTimeZone zone, std::function<QDateTime()> now,
                 QWidget* parent = nullptr);

  void showEditor(const EditorMode& mode);
  void showQuest(const Quest& quest);
  void clear();
  // The band at the top of every content is this high, so that what follows
  // starts level with the toolbar's bottom; natural height without one.
  void setHeaderHeight(std::optional<double> height);

  // The default column's search: the field in its top band, the results in
  // place of its sections while `showSearchResults(true)`.
  void setChronicleSearch(QWidget* field, QWidget* results);
  void showSearchResults(bool shown);

  // The side quests at the head of the default column, with the divider
  // under them, shown only while the section is unfolded.
  void setSideQuests(QWidget* section);
  void setSideQuestsDividerShown(bool shown);
  // The organiser identity and, 12 under it, the booking link, between the
  // side quests and the keyboard reference (a divider above the reference).
  void setInvitations(QWidget* identity, QWidget* openingsLink);

  Content content() const { return content_; }
  QuestCard* card() const { return card_; }

 signals:
  void dismissed();
  void saved();
  void deleted(const Quest& quest);
  void dirtyChanged(bool dirty);
  void editingChanged(bool editing);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showContent(Content content);

  Content content_ = Content::empty;
  std::optional<double> headerHeight_;
  QuestCard* card_;
  QWidget* questBand_;
  QWidget* emptyBand_;
  QScrollArea* cardScroll_;
  QWidget* questColumn_;
  QWidget* emptyColumn_;
  QScrollArea* sectionsScroll_;
  QWidget* searchResults_ = nullptr;
  QWidget* sideQuestsDivider_ = nullptr;
  QWidget* shortcuts_ = nullptr;
  QStackedLayout* stack_;
};
