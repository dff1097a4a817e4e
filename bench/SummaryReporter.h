#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The console report, followed by the ratios the targets are set in: each one the
// median of one benchmark over the median of another, or a counter of one benchmark.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter();

    void AddTimeRatio(std::string label, std::string numerator, std::string denominator,
                      double limit);
    void AddCounter(std::string label, std::string benchmark, std::string counter, double limit);

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Line {
        std::string label;
        std::string first;
        std::string second; // empty for a counter
        std::string counter;
        double limit = 0;
    };
    struct Samples {
        std::vector<double> seconds;
        std::map<std::string, std::vector<double>> counters;
        double medianSeconds = -1; // from the median aggregate, when there is one
        std::map<std::string, double> medianCounters;
    };

    double Seconds(const std::string &name) const;
    double Counter(const std::string &name, const std::string &counter) const;

    std::vector<Line> m_lines;
    std::map<std::string, Samples> m_samples;
};
