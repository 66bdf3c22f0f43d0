#pragma once
// The card under a quick-add field that shows what the sentence will
// create: its title, one line per recognised detail (the calendar it goes
// to among them), a warning when the slot overlaps events, and the two ways
// of submitting. When the sentence gives no event yet it asks for a date or
// a time. It only paints: the rows come from the quick-add preview rules.

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "rules/calendar/quick_add_preview_rows.h"

class QuickAddPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int cardWidth = 340;

  explicit QuickAddPreview(QWidget* parent = nullptr);

  // `calendarName`: the display name of the calendar the event will go to.
  void setContent(const std::optional<ParsedEvent>& parsed, const std::optional<QString>& locationOverride,
                  const std::optional<QString>& calendarName, const QList<DayEvent>& conflicts,
                  const QDateTime& now, const QTimeZone& zone, const QLocale& locale = QLocale());

  const QList<QuickAddPreviewRows::Row>& rows() const { return rows_; }
  std::optional<QString> title() const { return title_; }
  // The conflict badge's text; empty without conflicts.
  const QString& conflictText() const { return conflict_; }
  const QString& signature() const { return signature_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QString> title_;
  QList<QuickAddPreviewRows::Row> rows_;
  QString conflict_;
  QString signature_;
};
