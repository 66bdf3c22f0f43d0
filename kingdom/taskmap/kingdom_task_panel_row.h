#pragma once
// One household task in a scope panel: a button to tick it off (a dashed
// circle where its service has no completion), its quest name over its own
// title, its date and reward, and a button to its page when it has one.

#include <QWidget>
#include <functional>

#include "app/ui/color_pair.h"
#include "kingdom/taskmap/kingdom_task_panel_row_model.h"
#include "kingdom/taskmap/kingdom_task_scope_model.h"

class UrlOpener;
class KingdomTaskSymbolButton;

class KingdomTaskPanelRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = KingdomTaskScopeModel::kRowHeight;

  KingdomTaskPanelRow(const VaultSideQuest& task, const std::optional<KingdomProductiveItem>& productive,
                      ColorPair tint, const KingdomTaskRowContext& context, UrlOpener& opener,
                      std::function<void()> onComplete, QWidget* parent = nullptr);

  const KingdomTaskPanelRowModel& model() const { return model_; }
  // Absent for a dashed circle.
  KingdomTaskSymbolButton* completeButton() const { return completeButton_; }
  KingdomTaskSymbolButton* openButton() const { return openButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF textRect() const;

  KingdomTaskPanelRowModel model_;
  ColorPair tint_;
  KingdomTaskSymbolButton* completeButton_ = nullptr;
  KingdomTaskSymbolButton* openButton_ = nullptr;
};
