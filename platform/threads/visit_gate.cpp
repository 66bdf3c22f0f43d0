#include "platform/threads/visit_gate.h"

VisitGate::Visit::~Visit() {
  if (!gate_) return;
  const std::lock_guard lock(gate_->mutex_);
  if (--gate_->inside_ == 0) gate_->left_.notify_all();
}

VisitGate::Visit VisitGate::enter() {
  const std::lock_guard lock(mutex_);
  if (closed_) return Visit(nullptr);
  ++inside_;
  return Visit(this);
}

void VisitGate::close() {
  std::unique_lock lock(mutex_);
  closed_ = true;
  left_.wait(lock, [this] { return inside_ == 0; });
}
