#pragma once
// The tickets assigned to one Linear person of the live map: a header with
// the person's name and ticket count, then at most 18 rows, each with the
// ticket's identifier, a state chip tinted by state, a link that opens the
// ticket, its quest-styled name and its title with its team. Read-only but
// for the links, which go through the app's allow-listed opener. Names and
// titles are shown as plain text.

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QWidget>

#include "app/ui/color_pair.h"
#include "kingdom/live/kingdom_live_person.h"
#include "rules/quest/quest_display_title.h"
#include "rules/quest/rpg_mode.h"

class ThemedText;
class UrlOpener;

class KingdomLivePersonInboxRow : public QWidget {
  Q_OBJECT

 public:
  // The opener must outlive the row.
  KingdomLivePersonInboxRow(LinearIssue issue, const QuestDisplayTitle& title, UrlOpener& opener,
                            QWidget* parent = nullptr);

  // The workflow type decides ("started", "completed", "canceled"); else a
  // state name holding "review" in any case; else dim.
  static ColorPair stateTint(const LinearIssue& issue);
  static QString chipText(const LinearIssue& issue);
  static QString titleLine(const LinearIssue& issue, const QuestDisplayTitle& title);

  const LinearIssue& issue() const { return issue_; }
  QAbstractButton* link() const { return link_; }  // none without a URL
  ThemedText* chip() const { return chip_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LinearIssue issue_;
  QAbstractButton* link_ = nullptr;
  ThemedText* chip_ = nullptr;
};

class KingdomLivePersonInboxView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxRows = 18;
  static constexpr int kWidth = 330;
  static constexpr int kMaxListHeight = 360;

  // `mode`, `now` and `zone` style the quest names; the opener must outlive
  // the view.
  KingdomLivePersonInboxView(KingdomLivePerson person, RPGMode mode, const QDateTime& now, const QTimeZone& zone,
                             UrlOpener& opener, QWidget* parent = nullptr);

  static QString nameLine(const KingdomLivePerson& person);
  static QString countLine(const KingdomLivePerson& person);  // the person's count, not the rows shown
  static QString headerSymbol(const KingdomLivePerson& person);
  static ColorPair headerTint(const KingdomLivePerson& person);

  const QList<KingdomLivePersonInboxRow*>& rows() const { return rows_; }
  // The line shown instead of rows when the person has no ticket.
  ThemedText* emptyText() const { return emptyText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomLivePerson person_;
  QList<KingdomLivePersonInboxRow*> rows_;
  ThemedText* emptyText_ = nullptr;
};
