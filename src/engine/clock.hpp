#pragma once

#include <cstdint>

namespace aircup {

// The frame-time source: how long the previous frame took, in microseconds.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    virtual std::int64_t lastFrameMicros() const = 0;
};

// Exactly one 50 Hz frame every frame, for the headless runner and tests.
class FixedClock final : public FrameClock {
  public:
    explicit FixedClock(std::int64_t micros = 20000) : micros_(micros) {}
    std::int64_t lastFrameMicros() const override { return micros_; }

  private:
    std::int64_t micros_;
};

}  // namespace aircup
