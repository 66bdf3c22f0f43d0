#pragma once
// The sidebar's last block: "GUILDE", the guild's emblem and name over the
// week's boss (or an invitation to join), and a chevron. A member's click
// opens the guild hall; anyone else's writes "guild" as the settings' tab,
// then opens the settings. Each time the block comes on screen it asks the
// service to refresh a stale season.

#include <QAbstractButton>
#include <functional>

class GuildService;
class Preferences;

class GuildSectionView : public QAbstractButton {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> openHall;
    std::function<void()> openSettings;
  };

  GuildSectionView(GuildService& guild, Preferences& preferences, Actions actions, QWidget* parent = nullptr);

  // The row's text: the guild's name and the subtitle, or the invitation.
  QString title() const;
  QString subtitle() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void open();
  void refresh();

  GuildService& guild_;
  Preferences& preferences_;
  Actions actions_;
};
