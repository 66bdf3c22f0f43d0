#pragma once
// Keeps the last grid model of the kingdom calendar, so that repaints for
// hover, animation or swipe progress reuse it: it is built again only when
// the anchor, the snapshot (by its revision: every rebuild is a new one) or
// the span changes. Holds at most one model.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <memory>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/shell/kingdom_calendar_grid_span.h"

template <class Model>
class KingdomGridModelCache {
 public:
  using Builder = std::function<Model(const QDateTime& anchor, const KingdomRealmSnapshot& snapshot,
                                      KingdomCalendarGridSpan span)>;

  explicit KingdomGridModelCache(Builder build) : build_(std::move(build)) {}

  const Model& model(const QDateTime& anchor, const KingdomRealmSnapshot& snapshot, KingdomCalendarGridSpan span) {
    const QString key = keyOf(anchor, snapshot, span);
    if (!find(key)) keep(key, build_(anchor, snapshot, span));
    return *model_;
  }
  // The model kept under that key, if it is the one kept.
  const Model* find(const QString& key) const { return model_ && key == key_ ? model_.get() : nullptr; }
  // Keeps a model built elsewhere (on the pool) under its key, in place of
  // the one kept.
  void keep(const QString& key, Model model) {
    model_ = std::make_unique<Model>(std::move(model));
    key_ = key;
    ++builds_;
  }
  // A model built without being kept, for a snapshot that has no revision.
  Model buildNow(const QDateTime& anchor, const KingdomRealmSnapshot& snapshot, KingdomCalendarGridSpan span) const {
    return build_(anchor, snapshot, span);
  }
  // How many models were kept so far.
  int builds() const { return builds_; }

  // The anchor's seconds since 2001-01-01 UTC as exact text, the snapshot's
  // revision and the span's name.
  static QString keyOf(const QDateTime& anchor, const KingdomRealmSnapshot& snapshot, KingdomCalendarGridSpan span) {
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const double seconds = double(reference.msecsTo(anchor)) / 1000.0;
    return QString::number(seconds, 'g', 17) + QLatin1Char('|') + QString::number(snapshot.revision) +
           QLatin1Char('|') + KingdomCalendarGridSpans::name(span);
  }

 private:
  Builder build_;
  QString key_;
  std::unique_ptr<Model> model_;
  int builds_ = 0;
};
