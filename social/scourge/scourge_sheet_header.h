#pragma once
// The top bar of the two fight sheets: a framed icon tile, the title over a
// subtitle, and a close button at the trailing edge ("Fermer"). The host
// gives the texts (already in the user's language), the tile's side, what
// the tile shows and what closing does; Escape, handed on by the host,
// closes as a click does. No background and no divider of its own.

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

class ScourgeSheetHeader : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPadding = 16;
  static constexpr int kSpacing = 11;
  static constexpr int kCloseSize = 16;

  using Icon = std::function<void(QPainter&, const QRectF& tile)>;

  ScourgeSheetHeader(QString title, QString subtitle, std::function<void()> onClose, int iconSize, Icon icon,
                     QWidget* parent = nullptr);

  void setTitle(const QString& title);
  void setIcon(Icon icon);
  const QString& title() const { return title_; }
  QAbstractButton* closeButton() const { return close_; }
  // Calls the close action once.
  void close() const;

  // Grows with wrapped texts; the tile and the close button keep their sizes.
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  qreal textWidth(int width) const;
  qreal textHeight(qreal width) const;

  QString title_;
  QString subtitle_;
  std::function<void()> onClose_;
  int iconSize_;
  Icon icon_;
  QAbstractButton* close_;
};
