#pragma once
// The floating card of a member's or a district's tasks: a heading with the
// scope's badge and a close button, the source tabs when there are two
// sources or more, the vault's list tabs where they are offered, and the
// rows of the tasks listed (five rows high at most), or "Aucune tâche ici".

#include <QWidget>
#include <functional>

#include "app/ui/color_pair.h"
#include "kingdom/taskmap/kingdom_task_panel_row_model.h"
#include "kingdom/taskmap/kingdom_task_scope_model.h"

class AnimationTick;
class ThemedText;
class QScrollArea;
class QVBoxLayout;
class UrlOpener;
class KingdomTaskListTabs;
class KingdomTaskPanelRow;

struct KingdomTaskScopeHeading {
  QString title;
  QString icon;  // the badge's symbol
  ColorPair tint;
  bool operator==(const KingdomTaskScopeHeading&) const = default;
};

class KingdomTaskScopePanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 520;
  static constexpr int kPadding = 14;
  static constexpr int kShadowRoom = 16;

  KingdomTaskScopePanel(KingdomTaskScopeHeading heading, KingdomTaskScopeModel model,
                        KingdomTaskRowContext rowContext, UrlOpener& opener, QWidget* parent = nullptr);

  std::function<void(const VaultSideQuest&)> onComplete;
  std::function<void()> onClose;

  // New inputs; the tab picks stay.
  void setContent(KingdomTaskScopeHeading heading, const QList<VaultSideQuest>& tasks,
                  const QList<KingdomTaskListSection>& taskListSections,
                  const QList<KingdomTaskIntegrationSource>& connectedSources,
                  const QList<KingdomProductiveItem>& productiveItems, KingdomTaskRowContext rowContext);

  // The tabs turn on this tick when picked.
  void setAnimationTick(AnimationTick* tick);
  const KingdomTaskScopeModel& model() const { return model_; }
  void selectSource(const QString& id);
  void selectList(const QString& id);

  KingdomTaskListTabs* sourceTabs() const { return sourceTabs_; }
  KingdomTaskListTabs* listTabs() const { return listTabs_; }
  QList<KingdomTaskPanelRow*> rows() const;
  bool showsEmptyText() const;
  // The card within the widget; the rest is room for its shadow.
  QRect cardRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  KingdomTaskScopeHeading heading_;
  KingdomTaskScopeModel model_;
  KingdomTaskRowContext rowContext_;
  UrlOpener& opener_;
  ThemedText* title_;
  KingdomTaskListTabs* sourceTabs_;
  KingdomTaskListTabs* listTabs_;
  ThemedText* empty_;
  QScrollArea* scroll_;
  QWidget* rowsHost_;
  QVBoxLayout* rowsColumn_;
  QList<VaultSideQuest> shownTasks_;
};
