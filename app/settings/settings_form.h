#pragma once
// The grouped form the settings tabs are made of: a scrolling column of
// sections, each a rounded card of rows split by hairlines, with a caption
// above and a note below in the footnote style. Rows are labelled by a
// symbol and a title; the controls the tabs need beyond Qt's own (a switch,
// a stepper, an inline choice list) live here too. Every colour is resolved
// when painted, so the form follows a change of appearance at once.

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>

#include "app/ui/color_pair.h"

class QButtonGroup;
class QToolButton;
class QVBoxLayout;

namespace SettingsForm {

// A label whose text colour is a theme pair, kept in step with the appearance.
class ThemedLabel : public QLabel {
 public:
  ThemedLabel(const QString& text, ColorPair color, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void recolor();
  ColorPair color_;
  bool recoloring_ = false;
};

// A note under a section or between rows: the footnote font, the dim text
// colour, plain text wrapping over as many lines as it needs.
ThemedLabel* note(const QString& text, QWidget* parent = nullptr);

// A symbol of the icon catalogue in a theme colour, resolved when painted.
class Symbol : public QWidget {
 public:
  Symbol(QString symbol, ColorPair color, int size, QWidget* parent = nullptr);
  void setSymbol(const QString& symbol, ColorPair color);
  const QString& symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString symbol_;
  ColorPair color_;
};

// A row's title with its symbol in front, and an optional caption under it.
class RowLabel : public QWidget {
 public:
  RowLabel(QString symbol, QString title, QWidget* parent = nullptr);
  void setTitle(const QString& title);
  // A second line in the footnote style; a path elides in the middle.
  void setCaption(const QString& caption, Qt::TextElideMode elide = Qt::ElideRight);
  const QString& caption() const { return caption_; }
  const QString& title() const { return title_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString symbol_;
  QString title_;
  QString caption_;
  Qt::TextElideMode captionElide_ = Qt::ElideRight;
};

// A card of rows (none until the first row); hidden rows take no room and
// get no hairline.
class Section : public QWidget {
 public:
  // A header with a symbol shows the symbol before its title.
  explicit Section(const QString& header = {}, QWidget* parent = nullptr, const QString& symbol = {});

  // A row holding `content` across the card.
  QWidget* addRow(QWidget* content);
  // A row labelled on the left with `control` at its right end.
  QWidget* addRow(const QString& symbol, const QString& title, QWidget* control);
  // The row's label, as addRow made it.
  static RowLabel* labelOf(QWidget* row);
  void setFooter(const QString& text);
  ThemedLabel* footer() const { return footer_; }

 private:
  QWidget* card_;
  QVBoxLayout* rows_;
  ThemedLabel* footer_ = nullptr;
};

// The scrolling page a tab shows.
class Page : public QScrollArea {
 public:
  explicit Page(QWidget* parent = nullptr);
  Section* addSection(const QString& header = {}, const QString& symbol = {});
  void addWidget(QWidget* widget);
  // Ends the column: what follows the last section is empty space.
  void finish();

 private:
  QVBoxLayout* column_;
};

// An on/off switch: a rounded track with a knob, the accent colour when on.
class Switch : public QAbstractButton {
 public:
  explicit Switch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {36, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A value's text with a minus and a plus button; the owner decides what a
// step does and which buttons are enabled.
class Stepper : public QWidget {
  Q_OBJECT

 public:
  explicit Stepper(QWidget* parent = nullptr);
  void setText(const QString& text);
  QString text() const;
  void setEnabledSteps(bool down, bool up);
  QToolButton* downButton() const { return down_; }
  QToolButton* upButton() const { return up_; }

 signals:
  void stepped(int delta);

 private:
  ThemedLabel* label_;
  QToolButton* down_;
  QToolButton* up_;
};

// Every choice visible as a radio button, one under another.
class ChoiceList : public QWidget {
  Q_OBJECT

 public:
  explicit ChoiceList(const QStringList& choices, QWidget* parent = nullptr);
  // -1 selects none.
  void setCurrent(int index);
  int current() const;
  QAbstractButton* button(int index) const;

 signals:
  // The user picked a choice.
  void chosen(int index);

 private:
  QButtonGroup* group_;
};

// A key field: once focused, the next key combination typed (with at least
// one key that is not a modifier) becomes its key and ends the entry;
// Backspace or Delete alone clears it, Escape leaves it as it was. While it
// has the focus the app's own shortcuts do not fire, so any key can be taken.
class KeyField : public QLineEdit {
  Q_OBJECT

 public:
  explicit KeyField(QWidget* parent = nullptr);
  // Shows the key as the desktop names it.
  void setKeys(const QKeySequence& keys);
  const QKeySequence& keys() const { return keys_; }

 signals:
  // The user typed a key, or cleared it (empty).
  void captured(const QKeySequence& keys);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QKeySequence keys_;
};

}  // namespace SettingsForm
