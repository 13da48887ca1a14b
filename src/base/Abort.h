#pragma once

#include <exception>

// A silent abort: an action that has already told the operator what went wrong stops
// here, and nothing else is shown. It never reaches the error window.
class Abort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operação abortada"; }
};
