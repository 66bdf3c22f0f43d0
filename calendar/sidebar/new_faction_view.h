#pragma once
// The "NOUVELLE FACTION" sheet: a name, an emblem among twelve, and the two
// buttons. It stores nothing and never closes itself: "FORGER" (or Return in
// the name field) hands the name as typed and the emblem to `onCreate`,
// "ANNULER" calls `onCancel`, and the presenter closes the sheet in both.
// It is drawn in the light colours whatever the window's appearance.

#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;

class NewFactionView : public QWidget {
  Q_OBJECT

 public:
  using OnCreate = std::function<void(const QString& name, const QString& emoji)>;

  NewFactionView(qint64 visibleCount, OnCreate onCreate, std::function<void()> onCancel,
                 QWidget* parent = nullptr);

  QLineEdit* nameField() const { return name_; }
  QAbstractButton* createButton() const { return create_; }
  QAbstractButton* cancelButton() const { return cancel_; }
  // One tile per emblem, in the order of the list.
  QList<QAbstractButton*> emblemTiles() const;
  QString emoji() const { return emoji_; }
  QString hintText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void submit();

  OnCreate onCreate_;
  std::function<void()> onCancel_;
  QString emoji_;
  QWidget* header_;
  QWidget* footer_;
  QLineEdit* name_;
  QButtonGroup* tiles_;
  QLabel* hint_;
  QAbstractButton* create_;
  QAbstractButton* cancel_;
};
