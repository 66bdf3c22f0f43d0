#pragma once
// The pieces every step of the first run is laid out with: its title, its
// centred sentences, the scroll area over the flow's gradient and the footer
// of "Retour" and the main action.

#include <QString>
#include <functional>

#include "app/ui/color_pair.h"

class PrimaryButton;
class QBoxLayout;
class QScrollArea;
class QWidget;
class SecondaryButton;
class ThemedText;

namespace OnboardingLayout {

ThemedText* title(const QString& text, qreal size, QWidget* parent);
// Wrapped on as many lines as it needs within `width`, each line centred
// (or leading), never clipped.
ThemedText* sentence(const QString& text, qreal size, ColorPair color, int width, QWidget* parent,
                     bool centred = true);
// An emoji in the system font at `size`, in colour.
ThemedText* emoji(const QString& text, qreal size, QWidget* parent = nullptr);
// Scrolls `content` vertically, drawing nothing of its own.
QScrollArea* scrollArea(QWidget* content, QWidget* parent);

// A step's centred header: its title at 26 over a dim sentence of 440.
QBoxLayout* header(const QString& titleText, const QString& sentenceText, QWidget* parent);

struct Footer {
  SecondaryButton* back = nullptr;
  PrimaryButton* next = nullptr;
  QBoxLayout* row = nullptr;
};
// "Retour" and "Continuer" side by side, 12 apart, in `row` (a stretch
// between them when `spread`), wired to the two actions.
Footer backAndContinue(QBoxLayout* row, QWidget* parent, bool spread, std::function<void()> onBack,
                       std::function<void()> onContinue);

// Lays `step` out as `content` scrolling over a faint divider and a footer
// bar that stays in place: "Retour" at the left, "Continuer" at the right.
// The bar is the footer's `row`, for what goes between them.
Footer scrollingStep(QWidget* step, QWidget* content, std::function<void()> onBack,
                     std::function<void()> onContinue);

}  // namespace OnboardingLayout
