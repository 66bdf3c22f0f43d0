/*
 * Splits iCalendar text into unfolded lines and groups them by component, so tests can compare
 * content without regard to folding or line ends. components() is the base that event() and uid()
 * search, while the list helpers work on the lines it collects. Values stay as written, with
 * escapes not undone.
 */
#include "platform/event_store/testing/ical_text.h"

namespace IcalText {

QByteArray withCrlf(const QByteArray& text) {
  QByteArray out = text;
  // Going through LF first keeps an existing CRLF from becoming CR CR LF.
  out.replace("\r\n", "\n");
  out.replace("\n", "\r\n");
  return out;
}

QStringList unfolded(const QByteArray& text) {
  QStringList out;
  const QString all = QString::fromUtf8(text);
  for (QString raw : all.split(QLatin1Char('\n'))) {
    if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
    if (!out.isEmpty() && (raw.startsWith(QLatin1Char(' ')) || raw.startsWith(QLatin1Char('\t')))) {
      // Drops just the one folding character: "SUMMARY:Pia" followed by " no" gives
      // "SUMMARY:Piano".
      out.last() += raw.mid(1);
    } else if (!raw.isEmpty()) {
      out.append(raw);
    }
  }
  return out;
}

QString nameOf(const QString& line) {
  qsizetype end = 0;
  while (end < line.size() && line.at(end) != QLatin1Char(';') && line.at(end) != QLatin1Char(':')) ++end;
  return line.left(end).toUpper();
}

QString valueOf(const QString& line) {
  // A colon inside quotes belongs to a parameter: ATTENDEE;CN="a:b":mailto:x gives mailto:x.
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line.at(i) == QLatin1Char('"')) quoted = !quoted;
    if (!quoted && line.at(i) == QLatin1Char(':')) return line.mid(i + 1);
  }
  return {};
}

QList<Component> components(const QByteArray& text) {
  QList<Component> out;
  // VCALENDAR is depth 1, a VEVENT 2 and its VALARM 3, so the alarm's lines join the event but its
  // UID is not taken for the event's.
  int depth = 0;
  for (const QString& l : unfolded(text)) {
    const QString name = nameOf(l);
    if (name == QLatin1String("BEGIN")) {
      ++depth;
      if (depth == 2) out.append(Component{valueOf(l).toUpper(), {}, {}, {}});
    }
    if (depth >= 2) {
      Component& c = out.last();
      c.lines.append(l);
      if (depth == 2 && name == QLatin1String("UID")) c.uid = valueOf(l);
      if (depth == 2 && name == QLatin1String("RECURRENCE-ID")) c.recurrenceId = valueOf(l);
    }
    // Lowered after the line is stored, so a component keeps its own END line.
    if (name == QLatin1String("END")) --depth;
  }
  return out;
}

Component event(const QByteArray& text, const QString& uid, const QString& recurrenceId) {
  for (const Component& c : components(text)) {
    if (c.kind == QLatin1String("VEVENT") && c.uid == uid && c.recurrenceId == recurrenceId) return c;
  }
  // An empty `kind` tells the caller that nothing matched.
  return {};
}

QString uid(const QByteArray& text) {
  for (const Component& c : components(text)) {
    if (!c.uid.isEmpty()) return c.uid;
  }
  return {};
}

QStringList without(const QStringList& lines, const QStringList& names) {
  QStringList out;
  for (const QString& l : lines) {
    // nameOf() gives upper case, so `names` must be upper case too.
    if (!names.contains(nameOf(l))) out.append(l);
  }
  return out;
}

QString line(const QStringList& lines, const QString& name) {
  for (const QString& l : lines) {
    if (nameOf(l) == name) return l;
  }
  return {};
}

// Works on its own copy; without a match the lines come back unchanged.
QStringList replaced(QStringList lines, const QString& from, const QString& to) {
  const qsizetype at = lines.indexOf(from);
  if (at >= 0) lines[at] = to;
  return lines;
}

}  // namespace IcalText
