#pragma once
// The chronicle search's widgets in the inspector: the field in the band at
// the top of its default column, and the result list that takes the place
// of the sections while the field holds a query: the searching state, the
// "Nulle trace" message, or the count over one row per hit. Both follow a
// ChronicleSearchModel; picking a row, or Return on the first hit, asks for
// the jump.

#include <QDateTime>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "calendar/card/chronicle_search_model.h"

class QLineEdit;
class QStackedLayout;
class QToolButton;
class QuestStore;
class ThemedText;

class ChronicleSearchField : public QWidget {
  Q_OBJECT

 public:
  explicit ChronicleSearchField(ChronicleSearchModel& model, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return edit_; }
  // Gives the keyboard to the field.
  void focusField();

 signals:
  // Return with hits: the first one.
  void submitted(const ChronicleSearchModel::Hit& hit);
  // Escape: the search was put away (its text and hits cleared) and the
  // field gave up the keyboard.
  void left();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();

  ChronicleSearchModel& model_;
  QLineEdit* edit_;
  QToolButton* clear_;
};

class ChronicleSearchResults : public QWidget {
  Q_OBJECT

 public:
  ChronicleSearchResults(ChronicleSearchModel& model, const QuestStore& store, QTimeZone zone,
                         std::function<QDateTime()> now, QWidget* parent = nullptr);

  // The rows' widget, for the screen's tests.
  QWidget* list() const { return list_; }

 signals:
  void picked(const ChronicleSearchModel::Hit& hit);

 private:
  void follow();

  ChronicleSearchModel& model_;
  QWidget* message_;
  QWidget* hitsColumn_;
  ThemedText* count_;
  QWidget* list_;
  QStackedLayout* stack_;
};
