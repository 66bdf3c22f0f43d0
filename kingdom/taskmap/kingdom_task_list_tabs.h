#pragma once
// A row of list tabs, 36 high, scrolling sideways when they do not fit: each
// tab a rounded pill with the list's title and its task count. The row holds
// no selection: it is told which id is selected and tells which was clicked.

#include <QAbstractButton>
#include <QScrollArea>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"

class QHBoxLayout;

class KingdomTaskListTabButton : public QAbstractButton {
  Q_OBJECT

 public:
  KingdomTaskListTabButton(KingdomTaskListSection section, bool selected, ColorPair tint, QWidget* parent = nullptr);

  const KingdomTaskListSection& section() const { return section_; }
  bool isSelected() const { return selected_; }
  // "Courses · 3 items".
  static QString helpText(const KingdomTaskListSection& section);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomTaskListSection section_;
  bool selected_;
  ColorPair tint_;
};

class KingdomTaskListTabs : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kHeight = 36;

  explicit KingdomTaskListTabs(ColorPair tint, QWidget* parent = nullptr);

  std::function<void(const QString& id)> onSelect;

  // Selected exactly where the id matches; none when absent or unmatched.
  void setSections(const QList<KingdomTaskListSection>& sections, const std::optional<QString>& selectedID);
  QList<KingdomTaskListTabButton*> tabs() const;
  void setTint(ColorPair tint);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  ColorPair tint_;
  QWidget* content_;
  QHBoxLayout* row_;
  QList<KingdomTaskListSection> sections_;
  std::optional<QString> selectedID_;
};
