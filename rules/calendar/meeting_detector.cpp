#include "rules/calendar/meeting_detector.h"

#include <unicode/uchar.h>

#include <QRegularExpression>
#include <array>

#include "rules/core/text.h"

namespace MeetingDetector {
namespace {

struct PatternRow {
  MeetingProvider provider;
  QRegularExpression pattern;
  // Letters every match holds, in any case: a text without them is not
  // searched. None is a k or an s, whose case has partners beyond ASCII.
  QLatin1String needle;
};

// Each row: not glued to a preceding host character (so a host is matched on
// whole labels), an optional http(s) scheme, the service's host, then a slash
// and a path that stops at white space and at < > " ' ) ].
QRegularExpression rowPattern(const QString& host) {
  const QString shape = QStringLiteral(R"((?<![\w.\-])(?:https?://)?(?:%1)/[^\s<>"'\)\]]+)").arg(host);
  return QRegularExpression(
      shape, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

const QList<PatternRow>& patterns() {
  static const QList<PatternRow> table = [] {
    struct Host {
      MeetingProvider provider;
      QString pattern;
      QLatin1String needle;
    };
    const std::array<Host, 6> hosts = {{
        {MeetingProvider::zoom, QStringLiteral(R"((?:[a-z0-9\-]+\.)*zoom\.(?:us|com))"),
         QLatin1String("zoom.")},
        {MeetingProvider::meet, QStringLiteral(R"(meet\.google\.com|tel\.meet)"), QLatin1String("meet")},
        {MeetingProvider::teams, QStringLiteral(R"(teams\.(?:microsoft|live)\.com)"), QLatin1String("team")},
        {MeetingProvider::webex, QStringLiteral(R"((?:[a-z0-9\-]+\.)*webex\.com)"),
         QLatin1String("webex.com")},
        {MeetingProvider::whereby, QStringLiteral(R"((?:www\.)?whereby\.com)"), QLatin1String("whereby.com")},
        {MeetingProvider::jitsi, QStringLiteral(R"(meet\.jit\.si)"), QLatin1String("meet.jit.")},
    }};
    QList<PatternRow> rows;
    for (const Host& host : hosts) {
      QRegularExpression re = rowPattern(host.pattern);
      if (!re.isValid()) continue;
      re.optimize();
      rows.append({host.provider, re, host.needle});
    }
    return rows;
  }();
  return table;
}

// Whether `text` holds `needle` in any case, for a needle of lower-case
// ASCII without k or s: the other ASCII letters have no case partner
// beyond ASCII, so comparing ASCII cases finds what a Unicode-caseless
// search finds, without folding the text.
bool holdsCaseless(QStringView text, QLatin1String needle) {
  const auto same = [](char16_t c, char n) { return c == n || (n >= 'a' && n <= 'z' && c == n - 32); };
  for (qsizetype i = 0; i + needle.size() <= text.size(); ++i) {
    qsizetype j = 0;
    while (j < needle.size() && same(text[i + j].unicode(), needle[j].toLatin1())) ++j;
    if (j == needle.size()) return true;
  }
  return false;
}

bool isTrailingPunctuation(QChar c) {
  static const QString marks = QStringLiteral(".,;:!?)]}>\"'");
  return marks.contains(c);
}

// A separator unit followed by a combining mark is one character with it, and
// so no longer a separator; a line feed after a carriage return is part of the
// pair, which is not a line feed either.
bool extendsPrevious(const QString& text, qsizetype next) {
  if (next >= text.size()) return false;
  char32_t scalar = text.at(next).unicode();
  if (QChar::isHighSurrogate(scalar) && next + 1 < text.size() && text.at(next + 1).isLowSurrogate()) {
    scalar = QChar::surrogateToUcs4(text.at(next), text.at(next + 1));
  }
  const int kind = u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_GRAPHEME_CLUSTER_BREAK);
  return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

bool isWordSeparator(const QString& text, qsizetype i) {
  const QChar c = text.at(i);
  const bool separator =
      c == u' ' || c == u'\t' || c == u',' || (c == u'\n' && (i == 0 || text.at(i - 1) != u'\r'));
  return separator && !extendsPrevious(text, i + 1);
}

std::optional<MeetingLink> firstFaceTime(const QString& text) {
  if (!holdsCaseless(text, QLatin1String("facetime"))) return std::nullopt;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isWordSeparator(text, i)) continue;
    if (i > start) {
      const QString word = text.mid(start, i - start);
      const QString lowered = Text::lowercased(word);
      for (const QString& scheme : linkSchemes()) {
        if (!lowered.startsWith(scheme) || lowered.mid(scheme.size(), 1) != QLatin1String(":")) continue;
        const QUrl url(word, QUrl::StrictMode);
        if (url.isValid()) return MeetingLink{MeetingProvider::facetime, url};
      }
    }
    start = i + 1;
  }
  return std::nullopt;
}

std::optional<MeetingLink> firstWebLink(const QString& text) {
  // Every web link has a slash before its path.
  if (!text.contains(u'/')) return std::nullopt;
  std::optional<MeetingProvider> provider;
  qsizetype bestStart = -1;
  QString candidate;
  for (const PatternRow& row : patterns()) {
    if (!holdsCaseless(text, row.needle)) continue;
    const QRegularExpressionMatch match = row.pattern.match(text);
    if (!match.hasMatch()) continue;
    const qsizetype start = match.capturedStart();
    if (provider && start >= bestStart) continue;
    provider = row.provider;
    bestStart = start;
    candidate = match.captured();
  }
  if (!provider) return std::nullopt;
  while (!candidate.isEmpty() && isTrailingPunctuation(candidate.back())) candidate.chop(1);

  const QString lowered = candidate.toLower();
  if (!lowered.startsWith(QLatin1String("https://")) && !lowered.startsWith(QLatin1String("http://"))) {
    candidate.prepend(QLatin1String("https://"));
  }
  const QUrl url(candidate, QUrl::TolerantMode);
  if (!url.isValid()) return std::nullopt;
  const MeetingLink link{*provider, url};
  if (!link.isJoinable()) return std::nullopt;
  return link;
}

}  // namespace

const QStringList& linkSchemes() {
  static const QStringList schemes = {QStringLiteral("facetime"), QStringLiteral("facetime-audio")};
  return schemes;
}

std::optional<MeetingLink> detect(const QString& text) {
  if (auto facetime = firstFaceTime(text)) return facetime;
  return firstWebLink(text);
}

std::optional<MeetingLink> detect(const QList<std::optional<QString>>& texts) {
  for (const std::optional<QString>& text : texts) {
    if (!text || text->isEmpty()) continue;
    if (auto link = detect(*text)) return link;
  }
  return std::nullopt;
}

std::optional<MeetingLink> detect(const DayEvent& event) {
  return detect({event.location.toOptional(), event.notes.toOptional(), event.url.toOptional()});
}

}  // namespace MeetingDetector
