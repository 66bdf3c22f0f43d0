#pragma once
// The command palette's card: a search field over the grouped rows and a
// footer of key caps. The host shows it as a cover of its window (backdrop
// black at 28 %, the card centred 110 below the top) and removes it when
// `onClose` runs; a row's effect runs after the palette has asked to close.
// Whenever the highlight moves, the list eases over 0.1 s to hold the
// highlighted row in its middle.

#include <QWidget>
#include <functional>

#include "app/command_palette_model.h"

class AnimationTick;
class EasedValue;
class QLineEdit;
class QScrollArea;
class PaletteListView;

class CommandPalette : public QWidget {
  Q_OBJECT

 public:
  struct Callbacks {
    std::function<void()> onClose;                        // isPresented = false
    std::function<void(const MenuCommand&)> onCommand;    // a command row
    std::function<void(const QString&)> onAppearanceRaw;  // an appearance row
  };

  // Transparent margin around the card, where its shadow falls.
  static constexpr int kShadowMargin = 32;
  static constexpr int kCardWidth = 560;
  static constexpr int kTop = 110;
  // The fade of the palette coming and going, and the ease of the list
  // bringing the highlighted row to its middle.
  static constexpr int kFadeMs = 120;
  static constexpr int kScrollMs = 100;

  CommandPalette(bool hasSelection, Callbacks callbacks, QWidget* parent = nullptr);

  // Where the host puts the palette in a window of that rect.
  static QRect placement(const QRect& host, const QSize& size);

  // The list's scrolling eases on `tick` (none: it jumps); it must outlive
  // the palette.
  void setAnimationTick(AnimationTick* tick);
  void setHasSelection(bool value);
  const CommandPaletteModel& model() const { return model_; }
  QLineEdit* searchField() const { return field_; }
  QScrollArea* list() const { return scroll_; }

  // Return in the field; a click on the row at that filtered index.
  void runSelected();
  void runRow(int index);
  // The pointer entering the row at that filtered index.
  void hoverRow(int index);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void selectionMoved();
  void perform(const PaletteRow& row);
  void applyColours();

  CommandPaletteModel model_;
  Callbacks callbacks_;
  QLineEdit* field_;
  QScrollArea* scroll_;
  PaletteListView* list_;
  QWidget* footer_;
  EasedValue* scrolled_;
};
