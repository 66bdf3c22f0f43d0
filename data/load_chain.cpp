/*
 * Chains turns by handing each one the future its predecessor will finish.
 */
#include "data/load_chain.h"

LoadChain::LoadChain() : tail_(QtFuture::makeReadyFuture()) {}

LoadChain::Turn LoadChain::join() {
  auto done = std::make_unique<QPromise<void>>();
  done->start();
  QFuture<void> previous = tail_;
  tail_ = done->future();
  return Turn(std::move(previous), std::move(done), ++joined_);
}

void LoadChain::Turn::release() {
  // Null after a release or a move, so the destructor's call then does nothing.
  if (!done_) return;
  done_->finish();
  done_.reset();
}
