#pragma once
// The user's files the app could not read and moved aside: each copy kept is
// told once, in a notice of its own naming the file, where it is kept and
// that it was kept as it was, the notices one after the other. A damaged
// character file thus never turns into a new hero without a word.
//
// The stores read their files while they are made, before anything can
// listen to them: following a store takes what it kept aside so far, then
// looks again each time it reports a problem.

#include <QList>
#include <QObject>
#include <QSet>
#include <optional>

#include "platform/paths/kept_aside.h"

class KeptAsideNotices : public QObject {
  Q_OBJECT

 public:
  explicit KeptAsideNotices(QObject* parent = nullptr);

  // For the life of `store`: a store that lists its copies in keptAside()
  // and reports each new one with problemReported.
  template <class Store>
  void follow(const Store& store) {
    take(store.keptAside());
    connect(&store, &Store::problemReported, this, [this, &store] { take(store.keptAside()); });
  }
  // Copies kept aside; one already taken is not told again.
  void take(const QList<KeptAside>& copies);

  // The copy to tell about now; none once every one was told.
  std::optional<KeptAside> current() const;
  // The user has read the current notice: the next one comes.
  void dismiss();

  // The notice's texts. A file too large to keep whole that was read all
  // the same says so, and which settings (and how many other values) were
  // left out of what the app kept; a file read in part, up to damage, which
  // settings (and how many other values) were kept.
  static QString title(const KeptAside& copy);
  static QString message(const KeptAside& copy);
  static QString closeLabel();

 signals:
  // current() changed.
  void changed();

 private:
  QSet<QString> taken_;
  QList<KeptAside> waiting_;
};
