#include "data/contact_suggest.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/threads/worker_pool.h"
#include "rules/calendar/contact_suggestions.h"
#include "rules/core/text.h"

QCoro::Task<QList<ContactSuggestion>> ContactSuggest::search(QString query, qsizetype limit) const {
  const QString trimmed = Text::trimWhitespaceAndNewlines(query);
  if (trimmed.isEmpty()) co_return {};
  const ContactStore* store = &store_;
  // Named before it is awaited: GCC 12 miscompiles a capturing lambda inside
  // the awaited expression itself.
  QFuture<QList<ContactSuggestion>> found = WorkerPool::runInside(store_.gate(), {}, [store, trimmed, limit] {
    if (store->access() != ContactsAccess::granted) return QList<ContactSuggestion>();
    return ContactSuggestions::find(store->contacts(), trimmed, limit);
  });
  co_return co_await found;
}
