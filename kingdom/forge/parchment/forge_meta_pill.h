#pragma once
// One fact of a ticket on the parchment (assignee, team, state, project,
// cycle): a small symbol and the text on one line, on a rounded card.

#include <QString>
#include <QWidget>

class ForgeMetaPill : public QWidget {
  Q_OBJECT

 public:
  ForgeMetaPill(QString icon, QString text, QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  const QString& text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  QString text_;
};
