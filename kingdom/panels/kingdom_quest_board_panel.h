#pragma once
// The contract board's panel: the day's world quests with their chest, a
// header, and the pending offers, each with an accept button and, on the
// board, a menu that ties its giver to an inhabitant of the map. Also the
// popover of one inhabitant's offers (with `headerTitle`).
//
// It keeps nothing: accepting goes to `onAccept`, ties and their undoing to
// the giver alias store. The offer list scrolls past 420 points; the world
// quests and the header never scroll.

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/ui/choice_list.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/panels/kingdom_quest_board_panel_model.h"
#include "rules/kingdom/quest_offers.h"
#include "rules/kingdom/world_quest_board.h"

class KingdomGiverAliasStore;
class QMenu;
class QScrollArea;

class KingdomQuestBoardPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 312;
  static constexpr int kMaxListHeight = 420;

  KingdomQuestBoardPanel(QList<QuestOffers::Offer> offers,
                         std::function<void(const QuestOffers::Offer&)> onAccept,
                         std::optional<QString> headerTitle, QList<KingdomMapActor> linkableActors,
                         std::optional<WorldQuests::DailyBoard> worldQuestsBoard,
                         KingdomGiverAliasStore& giverAliases, QWidget* parent = nullptr,
                         KingdomQuestBoardElsewhere elsewhere = {});

  // The offer's context menu as it stands now (the unlink item only while
  // its giver is tied); the caller shows it and owns it.
  QMenu* contextMenu(const QString& offerID, QWidget* parent);
  // What "Rattacher à un habitant" lists under it: the people an offer's
  // giver can be tied to, each tying it when picked.
  QList<ChoiceList::Section> linkMenuSections(const QuestOffers::Offer& offer);
  // The offer list's scroll area; none without offers.
  QScrollArea* offerList() const { return list_; }

 private:
  QWidget* offerRow(const QuestOffers::Offer& offer, const struct KingdomQuestBoardPanelModel& model, qsizetype index,
                    QWidget* parent);
  QWidget* worldQuestsSection(const struct KingdomQuestBoardPanelModel& model, QWidget* parent);

  QList<QuestOffers::Offer> offers_;
  std::function<void(const QuestOffers::Offer&)> onAccept_;
  QList<KingdomMapActor> linkableActors_;
  KingdomGiverAliasStore& giverAliases_;
  QScrollArea* list_ = nullptr;
};
