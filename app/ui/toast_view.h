#pragma once
// The capsule that tells the user about something that just happened; the
// error look when the news is a failure.
//
// The card look is the larger message of a sending (an invitation): a paper
// plane, or a warning triangle for a failure, beside the text on at most two
// lines, on a raised card with a shadow, never wider than 420.

#include <QWidget>

class ToastView : public QWidget {
  Q_OBJECT

 public:
  enum class Look { capsule, card };
  static constexpr int kCardMaxWidth = 420;

  explicit ToastView(QWidget* parent = nullptr, Look look = Look::capsule);

  void setMessage(const QString& text, bool isError);
  const QString& text() const { return text_; }
  bool isError() const { return error_; }
  Look look() const { return look_; }
  // The icon beside the text.
  QString symbol() const;
  // The lines drawn: one for the capsule (its line ends as spaces, cut at
  // the end when too long); at most two for the card, each line end of the
  // text starting one, the second cut when the text goes on.
  QStringList shownLines() const;
  // The card within the widget (the rest is its shadow); the whole widget for
  // the capsule.
  QRect cardRect() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintCard(QPainter& p);

  Look look_;
  QString text_;
  bool error_ = false;
};
