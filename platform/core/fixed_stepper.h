#pragma once

namespace zf {

// How many fixed physics steps a frame owes. Time not yet stepped carries over; a long frame
// (a phone waking from the background) is capped at `maxSteps` and the rest is dropped, so the
// loop never spirals.
class FixedStepper {
public:
    FixedStepper(float step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

    // Adds `seconds` of game time and returns the number of steps to run now.
    int advance(float seconds) {
        accumulator_ += seconds;
        int steps = 0;
        // A small tolerance keeps 0.02 + 0.02 + ... from falling a hair short of a step.
        while (accumulator_ + 1e-6 >= step_ && steps < maxSteps_) {
            accumulator_ -= step_;
            ++steps;
        }
        if (steps == maxSteps_ && accumulator_ >= step_) accumulator_ = 0.0;
        if (accumulator_ < 0.0) accumulator_ = 0.0;
        return steps;
    }

    float step() const { return step_; }
    void reset() { accumulator_ = 0.0; }

private:
    float step_;
    int maxSteps_;
    double accumulator_ = 0.0;
};

}  // namespace zf
