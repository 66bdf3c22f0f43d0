#pragma once
// Page titles for screen tests: scripted by address, answered at once or
// held until the test lets them go (a slow page), with the addresses asked.

#include <QCoroSignal>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include "services/http/page_title_source.h"

class FakePageTitleSource : public QObject, public PageTitleSource {
  Q_OBJECT

 public:
  void setTitle(const QUrl& url, const QString& title) { titles_.insert(url, title); }
  // Answers for `url` wait for release(url).
  void hold(const QUrl& url) { held_.insert(url); }
  void release(const QUrl& url) {
    held_.remove(url);
    emit released(url);
  }
  const QList<QUrl>& asked() const { return asked_; }

  QCoro::Task<std::optional<QString>> title(QUrl url) override {
    asked_.append(url);
    while (held_.contains(url)) co_await qCoro(this, &FakePageTitleSource::released);
    if (!titles_.contains(url)) co_return std::nullopt;
    co_return titles_.value(url);
  }

 signals:
  void released(const QUrl& url);

 private:
  QHash<QUrl, QString> titles_;
  QSet<QUrl> held_;
  QList<QUrl> asked_;
};
