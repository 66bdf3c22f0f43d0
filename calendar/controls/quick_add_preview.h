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
// tick or without motion). A row whose text changes keeps its place.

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
  // preview, and be given before the first content.
  void setAnimationTick(AnimationTick* tick) { tick_ = tick; }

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
  struct ShownRow {
    QuickAddPreviewRows::Row row;
    qreal presence = 1;
    bool leaving = false;
  };
  QList<ShownRow> shownRows() const;
  // How far the conflict badge has come in (0 gone, 1 in place).
  qreal badgePresence() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Entry {
    QuickAddPreviewRows::Row row;
    EasedValue* presence;
    bool leaving = false;
  };
  // The rows of the sentence and those still fading out, in their order.
  void followRows();
  void entryMoved(EasedValue* presence);

  AnimationTick* tick_ = nullptr;
  std::optional<QString> title_;
  QList<QuickAddPreviewRows::Row> rows_;
  QList<Entry> entries_;
  QString conflict_;
  QString shownConflict_;  // the badge's text, kept while it fades out
  EasedValue* badge_ = nullptr;
  QString signature_;
};
