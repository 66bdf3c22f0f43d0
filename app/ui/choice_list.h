#pragma once
// A pick-one list in the app's own look, for a popover: sections of
// choices under their headings (a hairline above one that has none), each
// on one line after its symbol if it has one, a title too long for the list
// cut with an ellipsis (its whole text in the tooltip), the list scrolling
// once taller than its window allows. The arrows move the highlight over
// the choices that can be taken, Return or Space picks it, a click picks the
// row under the pointer; one that cannot be taken is drawn faint and never
// picked. The popover that holds the list closes on Escape, a click outside
// or a pick.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/ui/painted_accessible.h"

class QScrollArea;

class ChoiceList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 300;
  static constexpr int kRowHeight = 26;
  static constexpr int kHeadingHeight = 24;
  static constexpr int kPadding = 6;
  // At most this high, and never taller than its window less a margin.
  static constexpr int kMaxHeight = 320;
  static constexpr int kWindowMargin = 24;

  static constexpr int kDividerHeight = 9;

  struct Choice {
    QString title;  // shown as written: an ampersand is no shortcut
    std::function<void()> pick;
    QString symbol;  // of the icon catalogue; none when empty
    bool enabled = true;
  };
  struct Section {
    QString heading;  // none above the section when empty
    QList<Choice> choices;
  };

  explicit ChoiceList(QList<Section> sections, QWidget* parent = nullptr);

  // The list in a popover under `anchor`, on the overlay of the anchor's
  // window (made for it when the window has none); a pick closes it.
  static ChoiceList* popOver(QWidget* anchor, QList<Section> sections);

  // What the rows read, headings included, each as drawn (cut when long).
  QStringList shownTexts() const;
  // The choices in their order, across the sections.
  qsizetype choiceCount() const;
  QString choiceTitle(qsizetype index) const;
  qsizetype highlighted() const { return highlighted_; }
  // Picks the index-th choice, as a click on it.
  void pick(qsizetype index);
  // Fits the list's height to `available` (the height its window can give).
  void fitHeight(int available);

  QSize sizeHint() const override;

 signals:
  void picked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Rows;
  struct Line {
    bool heading = false;
    bool divider = false;
    qsizetype section = 0;
    qsizetype choice = -1;  // index among all choices; -1 for a heading
    QString text;
    QRectF rect;
  };
  void layOut();
  void highlight(qsizetype index);
  // The nearest choice that can be taken from `index` on, by `step`; -1 for none.
  qsizetype takeable(qsizetype index, int step) const;

  QList<Section> sections_;
  QList<Choice> choices_;
  QList<Line> lines_;
  QScrollArea* scroll_;
  Rows* rows_;
  qsizetype highlighted_ = -1;
  int maxHeight_ = kMaxHeight;
};
