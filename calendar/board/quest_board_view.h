#pragma once
// The panel of the app's tray item: today's quests that have not ended, in
// start order, the first (the current or next one) marked, under a header
// that counts them and above "Voir la semaine". A row's click opens the
// quest's card beside it; the board holds no state of its own but that open
// card, which stays while its quest is listed. Each time the board shows it
// asks the store for the days around today, unless no calendar folder was
// ever chosen.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "calendar/board/quest_board_model.h"
#include "data/quest_store.h"

class AnimationTick;
struct LinkServices;
struct PlaceServices;
class Preferences;
class ThemedText;
class QVBoxLayout;
class QuestRow;

// "ÉPOPÉE DU JOUR" and the count, with the demonstration mark before it.
class BoardHeader : public QWidget {
  Q_OBJECT

 public:
  explicit BoardHeader(QWidget* parent = nullptr);
  void set(int count, bool mock);
  QString countText() const;
  bool showsMockMark() const;

 private:
  ThemedText* count_;
  QWidget* mark_;
};

// The line at the bottom: "Voir la semaine".
class BoardFooter : public QWidget {
  Q_OBJECT

 public:
  BoardFooter(std::function<void()> showWeek, QWidget* parent = nullptr);
};

class QuestBoardView : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    // Brings the main window forward ("Voir la semaine", a card's "Éditer").
    std::function<void()> showWeek;
    // A card's answer to an invitation.
    std::function<void(const Quest&)> accept;
    // Whether the user ever chose a calendar folder: never, and showing the
    // board loads nothing.
    std::function<bool()> calendarAccessDecided;
    // Opens a meeting's link.
    std::function<void(const QUrl&)> openURL;
  };
  struct Services {
    Preferences& preferences;
    const PlaceServices* places = nullptr;
    const LinkServices* links = nullptr;
  };

  QuestBoardView(QuestStore& store, Services services, Actions actions,
                 int maxVisible = QuestBoard::kMaxVisible, double rowEstimate = QuestBoard::kRowEstimate,
                 QWidget* parent = nullptr);
  ~QuestBoardView() override;

  QList<Quest> upcoming() const;
  QList<QuestRow*> rows() const;
  BoardHeader* header() const { return header_; }
  QuestBoard::ListForm listForm() const { return form_; }
  // The scroll area's height when the list scrolls, else the list's.
  int listHeight() const;
  // The card opened from a row, while it shows.
  QWidget* openCard() const { return card_; }
  void openCard(QuestRow* row);
  // The frames the open card's refresh arrow and busy marks turn with.
  AnimationTick& animationTick() const { return *tick_; }

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void closeCard();

  QuestStore& store_;
  Services services_;
  Actions actions_;
  int maxVisible_;
  double rowEstimate_;
  BoardHeader* header_;
  QVBoxLayout* middle_;
  QPointer<QWidget> list_;
  QuestBoard::ListForm form_ = QuestBoard::ListForm::empty;
  QPointer<QWidget> card_;
  QString cardQuestID_;
  AnimationTick* tick_;
};
