#pragma once
// The capsule that tells the user about something that just happened; the
// error look when the news is a failure.

#include <QWidget>

class ToastView : public QWidget {
  Q_OBJECT

 public:
  explicit ToastView(QWidget* parent = nullptr);

  void setMessage(const QString& text, bool isError);
  const QString& text() const { return text_; }
  bool isError() const { return error_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool error_ = false;
};
