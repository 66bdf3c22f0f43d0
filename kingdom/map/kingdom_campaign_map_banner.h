#pragma once
// The pill over the building of the first campaign under way: its title and
// how far its chapters have gone. A click opens the campaigns.

#include <QAbstractButton>
#include <functional>

class KingdomCampaignMapBanner : public QAbstractButton {
  Q_OBJECT

 public:
  // "Déménagement · 2/5", and what a screen reader says for it.
  static QString text(const QString& title, qint64 chapterIndex, qint64 chapterTotal);
  static QString accessibleText(const QString& title, qint64 chapterIndex, qint64 chapterTotal);

  KingdomCampaignMapBanner(QString title, qint64 chapterIndex, qint64 chapterTotal, std::function<void()> onTap,
                           QWidget* parent = nullptr);
  void setCampaign(QString title, qint64 chapterIndex, qint64 chapterTotal);
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  QString text() const { return text(title_, chapterIndex_, chapterTotal_); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool captioned_ = false;
  QString title_;
  qint64 chapterIndex_ = 0;
  qint64 chapterTotal_ = 0;
  std::function<void()> onTap_;
};
