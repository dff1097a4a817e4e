/*
 * Collects timing and counter samples as runs are reported, then appends a table of targets after
 * the console output. ReportRuns files each successful run under its function name. Median
 * aggregates set fixed medians, while plain repetitions add samples. Seconds and Counter prefer
 * the aggregate median and otherwise take the median of the samples, returning -1 when there is
 * none. Finalize checks each line added by AddTimeRatio or AddCounter against its limit, so lines
 * must be added before the run ends.
 */
#include "SummaryReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <unistd.h>

namespace {
double Median(std::vector<double> values)
{
    // A value of -1 means no value, which Finalize prints as "not run".
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    // An even count averages the two middle values. For example, {1, 3, 4, 8} gives (3 + 4) / 2 =
    // 3.5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
} // namespace

// Colours only on a terminal, so that a saved report stays plain text.
SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{}

void SummaryReporter::AddTimeRatio(std::string label, std::string numerator,
                                   std::string denominator, double limit)
{
    m_lines.push_back({std::move(label), std::move(numerator), std::move(denominator), {}, limit});
}

void SummaryReporter::AddCounter(std::string label, std::string benchmark, std::string counter,
                                 double limit)
{
    m_lines.push_back({std::move(label), std::move(benchmark), {}, std::move(counter), limit});
}

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        Samples &samples = m_samples[run.run_name.function_name];
        // Dividing by the unit multiplier turns every time into seconds, so ratios do not depend
        // on each benchmark's display unit.
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (run.run_type == Run::RT_Aggregate) {
            // Of the aggregates, only the median is kept. Mean, stddev and others are ignored.
            if (run.aggregate_name != "median")
                continue;
            samples.medianSeconds = seconds;
            for (const auto &[name, counter] : run.counters)
                samples.medianCounters[name] = counter.value;
        } else {
            samples.seconds.push_back(seconds);
            for (const auto &[name, counter] : run.counters)
                samples.counters[name].push_back(counter.value);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double SummaryReporter::Seconds(const std::string &name) const
{
    const auto it = m_samples.find(name);
    if (it == m_samples.end())
        return -1;
    // medianSeconds starts at -1, so any value of 0 or more means a median aggregate was reported.
    return it->second.medianSeconds >= 0 ? it->second.medianSeconds : Median(it->second.seconds);
}

double SummaryReporter::Counter(const std::string &name, const std::string &counter) const
{
    const auto it = m_samples.find(name);
    if (it == m_samples.end())
        return -1;
    if (const auto m = it->second.medianCounters.find(counter);
        m != it->second.medianCounters.end())
        return m->second;
    if (const auto c = it->second.counters.find(counter); c != it->second.counters.end())
        return Median(c->second);
    return -1;
}

void SummaryReporter::Finalize()
{
    std::ostream &out = GetOutputStream();
    char text[256];
    std::snprintf(text, sizeof text, "\n%-58s %10s %10s\n", "Targets (medians)", "measured",
                  "at most");
    out << text;
    for (const Line &line : m_lines) {
        double value = -1;
        // An empty second name marks a counter line and not a time ratio.
        if (line.second.empty()) {
            value = Counter(line.first, line.counter);
        } else {
            const double a = Seconds(line.first);
            const double b = Seconds(line.second);
            // Both times must be positive. For example, 0.006 s over 0.002 s gives 3.00, which is
            // met against a limit of 3.
            value = a > 0 && b > 0 ? a / b : -1;
        }
        if (value < 0)
            std::snprintf(text, sizeof text, "%-58s %10s %10.2f  not run\n", line.label.c_str(),
                          "-", line.limit);
        else
            std::snprintf(text, sizeof text, "%-58s %10.2f %10.2f  %s\n", line.label.c_str(), value,
                          line.limit, value <= line.limit ? "met" : "MISSED");
        // Values are compared to the limit unrounded, so 3.004 prints as 3.00 yet is MISSED
        // against 3.
        out << text;
    }
    out.flush();
    ConsoleReporter::Finalize();
}
