#pragma once
// Linear's token endpoint refused a request: its status (0 when the answer
// was not HTTP), described "OAuth HTTP <status>". The refused answer's body
// is never read, so no text of it reaches the user.

#include <stdexcept>

class LinearOAuthError : public std::runtime_error {
 public:
  explicit LinearOAuthError(int status);
  int status() const { return status_; }

 private:
  int status_;
};
