#pragma once
// The card under a quick-add field that shows what the sentence will
// create: its title, one line per recognised detail (the calendar it goes
// to among them), a warning when the slot overlaps events, and the two ways
// of submitting. When the sentence gives no event yet it asks for a date or
// a time. It only paints: the rows come from the quick-add preview rules.
//
// A detail added to the sentence slides its row in from the leading edge
// while it fades in; one taken away fades out; the conflict badge comes and
// goes like a row; all on a spring, on the shared tick (at once without a
// tick or without motion). A row whose text changes keeps its place: its
// figures roll, the characters that change leaving upwards as the new ones
// come from below, or its text cross-fades; a new title cross-fades from
// the old one, and the request for a date fades in and out.

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "rules/calendar/quick_add_preview_rows.h"

class AnimationTick;
class EasedValue;

class QuickAddPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int cardWidth = 340;

  explicit QuickAddPreview(QWidget* parent = nullptr);
  // The rows come and go on `tick` (none: at once); it must outlive the
  // preview.
  void setAnimationTick(AnimationTick* tick);

  // `calendarName`: the display name of the calendar the event will go to.
  void setContent(const std::optional<ParsedEvent>& parsed, const std::optional<QString>& locationOverride,
                  const std::optional<QString>& calendarName, const QList<DayEvent>& conflicts,
                  const QDateTime& now, const QTimeZone& zone, const QLocale& locale = QLocale());

  const QList<QuickAddPreviewRows::Row>& rows() const { return rows_; }
  std::optional<QString> title() const { return title_; }
  // The conflict badge's text; empty without conflicts.
  const QString& conflictText() const { return conflict_; }
  const QString& signature() const { return signature_; }

  // A row as drawn now: how far it has come in (0 gone, 1 in place; the
  // spring may overshoot) and whether it is on its way out.
  // While its text changes, the text it had and how far the change has
  // gone (1 once done).
  struct ShownRow {
    QuickAddPreviewRows::Row row;
    qreal presence = 1;
    bool leaving = false;
    QString previousText;
    qreal change = 1;
  };
  QList<ShownRow> shownRows() const;
  // How far the conflict badge has come in (0 gone, 1 in place).
  qreal badgePresence() const;
  // The title it had and how far the new one has come in (1 once done).
  const QString& previousTitle() const { return previousTitle_; }
  qreal titleChange() const;
  // How far the request for a date or a time shows (0 gone, 1 shown).
  qreal hintPresence() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Entry {
    QuickAddPreviewRows::Row row;
    EasedValue* presence;
    bool leaving = false;
    QString previous;
    EasedValue* change = nullptr;  // made at the first change of its text
  };
  // The rows of the sentence and those still fading out, in their order.
  void followRows();
  void entryMoved(EasedValue* presence);
  EasedValue* cardValue(qreal value);
  void repaintMoved();
  // A row's text as drawn, rolling or cross-fading while it changes.
  void paintRowText(QPainter& p, const Entry& entry, const QRect& box) const;

  AnimationTick* tick_ = nullptr;
  std::optional<QString> title_;
  QList<QuickAddPreviewRows::Row> rows_;
  QList<Entry> entries_;
  QString conflict_;
  QString shownConflict_;  // the badge's text, kept while it fades out
  EasedValue* badge_ = nullptr;
  QString signature_;
  QString previousTitle_;
  EasedValue* titleChange_ = nullptr;
  EasedValue* hint_ = nullptr;
};
