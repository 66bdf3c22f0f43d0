#pragma once
// A drop-down drawn in the window's overlay layer right under a widget (a
// field's frame): it is a child of the window, never a window of its own, so
// the field keeps the keyboard, and it follows the widget when the window
// moves things around. Sheets and popovers of the overlay host still cover it.

#include <QPointer>
#include <QWidget>

class DropDownLayer : public QWidget {
  Q_OBJECT

 public:
  static constexpr int gap = 6;

  // `content` is laid out inside, at its size hint.
  DropDownLayer(QWidget* anchor, QWidget* content);

  void setOpen(bool open);
  bool isOpen() const { return open_; }
  // Takes the content's new size and the anchor's place again.
  void reposition();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> anchor_;
  QWidget* content_;
  bool open_ = false;
};
