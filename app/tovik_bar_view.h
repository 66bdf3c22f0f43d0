#pragma once
// The character bar: avatar, name, vocation, title, motto, level with its
// XP bar, gold and streak. The vocation opens a read-only popover, the title
// a menu of unlocked titles, the motto a small editor; the host stores what
// the callbacks report. Without a callback its control is read-only or absent.

#include <QWidget>
#include <functional>
#include <optional>

#include "app/tovik_bar_model.h"

class QVBoxLayout;
class QLineEdit;

class TovikBarView : public QWidget {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void()> onShare;
    std::function<void(const std::optional<QString>&)> onPickTitle;
    std::function<void(const std::optional<QString>&)> onSetTagline;
  };

  TovikBarView(Callbacks callbacks, QWidget* parent = nullptr);

  // Rebuilds the bar from the host's current record and level.
  void setContent(const CharacterSnapshot& payload, const LevelInfo& level, RPGMode mode,
                  DeedTitleLabel titleLabel);
  const std::optional<TovikBarModel>& model() const { return model_; }

  // The three controls, as a click would (also for tests).
  void openClassPopover();
  void openTaglineEditor();
  QWidget* taglineEditor() const { return tagEditor_; }
  QWidget* classPopover() const { return classPopover_; }
  const QString& tagDraft() const { return tagDraft_; }
  bool showTagPopover() const { return tagEditor_ != nullptr; }
  bool showClassPopover() const { return classPopover_ != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void showTitleMenu(QWidget* anchor);
  class OverlayHost* overlayHost() const;

  Callbacks callbacks_;
  std::optional<TovikBarModel> model_;
  QString tagDraft_;
  QWidget* tagEditor_ = nullptr;
  QWidget* classPopover_ = nullptr;
  QWidget* content_ = nullptr;
};
