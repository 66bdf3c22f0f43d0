#pragma once
// "Convoquer un allié" in the inspector, under the organiser identity: opens
// the booking-links sheet, and carries a badge with the number of booking
// requests that wait for a decision. The number is read at each paint.

#include <QAbstractButton>
#include <functional>

namespace OpeningsLink {

QString tooltip(int pendingCount);
// The badge's side padding: none for one digit, 4 from 10 on.
int badgePadding(int pendingCount);
// "3 demandes à valider", the plural even for one.
QString pendingText(int pendingCount);

}  // namespace OpeningsLink

class OpeningsLinkButton : public QAbstractButton {
  Q_OBJECT

 public:
  // `pendingCount` is asked at each paint.
  explicit OpeningsLinkButton(std::function<int()> pendingCount, QWidget* parent = nullptr);

  // The badge's frame, empty without requests.
  QRect badgeRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(int count);

  std::function<int()> pendingCount_;
};
