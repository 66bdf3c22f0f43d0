#pragma once
// One member of the guild's ranking: the medal or place, the character's
// sprite, the name (with "toi" on the user's own row), the week's and
// today's XP, a strip of the weekly role, last week's titles and the streak,
// and a line on the member's recent activity. Read-only; the badges carry
// tooltips.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "rules/kingdom/guild_roles.h"
#include "rules/quest/rpg_mode.h"
#include "services/guild/guild_board.h"

class GuildMemberRow : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    int rank = 1;  // 1-based place in the board's list
    GuildBoard::Entry entry;
    QStringList titles;  // last week's title keys
    std::optional<GuildRole> role;
    QString todayKey;  // "yyyy-MM-dd" of today in the user's zone
    RPGMode localMode = RPGMode::heroicPapa;
    std::optional<QString> localVocation;  // the local character's, for the user's own row
  };

  struct TitleBadge {
    const char* id;
    const char* emoji;
  };
  // The four titles in their display order.
  static const QList<TitleBadge>& titleBadges();

  // A badge of the strip as shown.
  struct Badge {
    enum class Kind { role, title, streak };
    Kind kind;
    QString text;
    QString tooltip;  // empty for the streak
    QString objectName;
  };

  explicit GuildMemberRow(Inputs inputs, QWidget* parent = nullptr);

  const Inputs& inputs() const { return inputs_; }

  // 🥇, 🥈, 🥉, then "4.", "12."...
  static QString rankLabel(int rank);
  static QString roleLabel(GuildRole role);
  static QString roleHelp(GuildRole role);
  // The short label of a title key; a key it does not know comes back as is.
  static QString shortTitle(const QString& key);
  static QString titleHelp(const QString& key);
  // "1 quête cette semaine · actif aujourd'hui", "pas encore de push"...
  static QString activitySubtitle(const GuildBoard::Entry& entry, const QString& todayKey);
  // A day key as a reader reads it, in the app's language: "18 mars",
  // "Mar 18", with its year when it is not this year's; a key that is not a
  // date as it came.
  static QString readableDay(const QString& dayKey, const QString& todayKey);
  // The strip, or none when it is hidden (no role, no titles, no streak);
  // titles it does not know make no badge yet still show the strip.
  static std::optional<QList<Badge>> badgeLine(const GuildBoard::Entry& entry, const QStringList& titles,
                                               const std::optional<GuildRole>& role);
  // The character's sprite; none shows the 🧙.
  static std::optional<QString> spriteAsset(const Inputs& inputs);
  // A member's character: their own mode and vocation, the local ones for
  // the user's own entry.
  static std::optional<QString> spriteAsset(const GuildBoard::Entry& entry, RPGMode localMode,
                                            const std::optional<QString>& localVocation);
  // "+35 aujourd'hui", none below 1.
  static std::optional<QString> todayLine(qint64 todayXp);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // Where each badge of the strip is drawn (for the tooltips).
  QList<QRectF> badgeRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Inputs inputs_;
  std::optional<QList<Badge>> badges_;
  std::optional<QString> sprite_;
};
