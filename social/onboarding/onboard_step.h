#pragma once
// The six steps of the first-run flow, in the order the user meets them.

#include <optional>

enum class OnboardStep { welcome, mode, persona, permissions, demo, done };

namespace OnboardSteps {

constexpr int kCount = 6;

constexpr std::optional<OnboardStep> next(OnboardStep step) {
  if (step == OnboardStep::done) return std::nullopt;
  return OnboardStep(int(step) + 1);
}

constexpr std::optional<OnboardStep> previous(OnboardStep step) {
  if (step == OnboardStep::welcome) return std::nullopt;
  return OnboardStep(int(step) - 1);
}

// The progress dots show the four steps between the welcome and the end.
constexpr bool showsDots(OnboardStep step) {
  return step != OnboardStep::welcome && step != OnboardStep::done;
}

}  // namespace OnboardSteps
