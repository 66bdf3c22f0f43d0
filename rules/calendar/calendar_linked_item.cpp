/*
 * Reads, writes and screens the item a calendar event is linked to, held as one of two payloads in
 * a variant. Decoding picks the payload by the single known top-level key that is present, and
 * encoding writes that key back, so the two must stay in step. The two typed accessors answer with
 * a copy of their own payload or nothing, and the URL check and the encoder use them to tell the
 * kinds apart.
 */
#include "rules/calendar/calendar_linked_item.h"

namespace {

const QString kLinearIssue = QStringLiteral("linearIssue");
const QString kTodoistTask = QStringLiteral("todoistTask");

bool isOnHost(const QString& host, const QString& domain) {
  // The dot is part of the compared suffix, so eu.linear.app passes for linear.app while
  // notlinear.app does not.
  return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

}  // namespace

std::optional<LinearTimeBlockMetadata> CalendarLinkedItem::linearIssue() const {
  if (const auto* linear = std::get_if<LinearTimeBlockMetadata>(&value)) return *linear;
  return std::nullopt;
}

std::optional<TodoistTimeBlockMetadata> CalendarLinkedItem::todoistTask() const {
  if (const auto* todoist = std::get_if<TodoistTimeBlockMetadata>(&value)) return *todoist;
  return std::nullopt;
}

std::optional<QString> CalendarLinkedItem::url() const {
  // Works for either payload because both have a url field of the same type; a new alternative
  // without one would not compile.
  return std::visit([](const auto& payload) { return payload.url; }, value);
}

std::optional<QUrl> CalendarLinkedItem::openableUrl() const {
  const auto text = url();
  if (!text) return std::nullopt;
  const QUrl address(*text, QUrl::StrictMode);
  // QUrl reports port -1 when the text gives none, so even an explicit :443 is refused.
  if (!address.isValid() || address.scheme() != QLatin1String("https") || !address.userInfo().isEmpty() ||
      address.port() != -1) {
    return std::nullopt;
  }
  const QString host = address.host().toLower();
  const QString domain = linearIssue() ? QStringLiteral("linear.app") : QStringLiteral("todoist.com");
  if (!isOnHost(host, domain)) return std::nullopt;
  return address;
}

QJsonValue toJson(const CalendarLinkedItem& item) {
  const auto text = [](const QString& s) { return QJsonValue(s); };
  Json::Writer outer;
  if (const auto linear = item.linearIssue()) {
    outer.set(kLinearIssue, Json::Writer()
                                .set("blockID", linear->blockID)
                                .set("issueID", linear->issueID)
                                .set("identifier", linear->identifier)
                                .setOptional("url", linear->url, text)
                                .object());
  } else if (const auto todoist = item.todoistTask()) {
    outer.set(kTodoistTask, Json::Writer()
                                .set("blockID", todoist->blockID)
                                .set("taskID", todoist->taskID)
                                .set("title", todoist->title)
                                .setOptional("url", todoist->url, text)
                                .object());
  }
  return outer.object();
}

template <>
CalendarLinkedItem fromJson<CalendarLinkedItem>(const QJsonValue& value, const QString& path) {
  Json::Reader outer(value, path);
  const bool linear = outer.object().contains(kLinearIssue);
  const bool todoist = outer.object().contains(kTodoistTask);
  // Equal flags mean neither key or both. Unrelated keys beside the one expected are ignored.
  if (linear == todoist)
    throw DecodingError(path, QStringLiteral("Invalid number of keys found, expected one."));
  if (linear) {
    Json::Reader r(outer.object().value(kLinearIssue), outer.pathOf(kLinearIssue));
    return {LinearTimeBlockMetadata{r.string("blockID"), r.string("issueID"), r.string("identifier"),
                                    r.optString("url")}};
  }
  Json::Reader r(outer.object().value(kTodoistTask), outer.pathOf(kTodoistTask));
  return {TodoistTimeBlockMetadata{r.string("blockID"), r.string("taskID"), r.string("title"),
                                   r.optString("url")}};
}
