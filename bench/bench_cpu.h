#pragma once
// The frame loop's CPU figures of bench_game: samples of CPU-seconds per second while the real
// loop runs, and the scenes that blink or animate, played by a mouse as a player's would be.
#include <vector>

class PlayDriver;

// The bench's clocks: seconds of the steady wall clock, and CPU-seconds of the whole process.
double wallSeconds();
double processCpuSeconds();

struct CpuSamples {
    std::vector<double> perSecond;  // one a sample
    double median() const;
    double max() const;
};

// Runs the real frame loop for `seconds`, one sample every `sample` seconds of the wall clock.
CpuSamples sampleCpu(PlayDriver& d, double seconds, double sample = 1.0);
// "what: median 0.004 CPU-s/s (target 0.005), samples 0.003-0.006 (...)"; a sample target of
// 0 prints none.
void printCpu(const char* what, const CpuSamples& s, double target, double sampleTarget = 0);

// bench_game blink: the lab computer's login, its cursor blinking.
int blinkBench();
// bench_game motion: the star wheel's slides, the wheel lock's turns, the four discs dragged.
int motionBench();
