#pragma once
// A position source for tests: counts the requests and answers when the test
// says so.

#include "platform/places/position_source.h"

class FakePositionSource : public PositionSource {
  Q_OBJECT

 public:
  std::optional<GeoCoordinate> lastKnown() const override { return last; }
  void requestPosition() override {
    ++requests;
    pending = true;
  }
  void cancel() override {
    ++cancellations;
    pending = false;
  }

  // The answer to the request out; `where` becomes the last known position.
  void answer(std::optional<GeoCoordinate> where) {
    if (where) last = where;
    pending = false;
    emit positioned(where);
  }
  void refuse(Refusal why) {
    pending = false;
    emit refused(why);
  }

  std::optional<GeoCoordinate> last;
  int requests = 0;
  int cancellations = 0;
  bool pending = false;
};
