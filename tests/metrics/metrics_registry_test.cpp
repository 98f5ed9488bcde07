// The figures' text as a Prometheus scraper reads it, and the percentiles of durations.
#include "services/metrics/metrics_registry.h"

#include <gtest/gtest.h>

namespace drav::metrics {
namespace {

TEST(MetricsRegistry, WritesTheTextExpositionFormat) {
    Registry r;
    // In a label value the quote and the backslash are escaped, so a"b\c is written a\"b\\c. The
    // line break in the help text becomes a backslash and an n, which keeps the comment on one
    // line.
    r.GetCounter("drav_hits_total", "Hits\nby kind", {{"kind", "a\"b\\c"}}).Add(3);
    // Add without a number counts one. Both series share the name, so HELP and TYPE are written
    // once.
    r.GetCounter("drav_hits_total", "Hits\nby kind", {{"kind", "plain"}}).Add();
    r.GetGauge("drav_open", "Open things").Set(2.5);
    EXPECT_EQ(r.Render(),
              "# HELP drav_hits_total Hits\\nby kind\n"
              "# TYPE drav_hits_total counter\n"
              "drav_hits_total{kind=\"a\\\"b\\\\c\"} 3\n"
              "drav_hits_total{kind=\"plain\"} 1\n"
              "# HELP drav_open Open things\n"
              "# TYPE drav_open gauge\n"
              "drav_open 2.5\n");
}

TEST(MetricsRegistry, SameNameAndLabelsIsOneFigureAndTypesDoNotMix) {
    Registry r;
    Counter& a = r.GetCounter("drav_x_total", "X", {{"k", "1"}});
    Counter& b = r.GetCounter("drav_x_total", "X", {{"k", "1"}});
    // The addresses are compared: asking again must return the same object, not a second one with
    // an equal value.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &r.GetCounter("drav_x_total", "X", {{"k", "2"}}));
    // The name alone fixes the type, so a gauge is refused even with other labels.
    EXPECT_THROW(r.GetGauge("drav_x_total", "X"), std::logic_error);
}

TEST(MetricsRegistry, TimingReportsNearestRankPercentilesOfItsWindow) {
    Registry r;
    Timing& t = r.GetTiming("drav_tick_seconds", "Tick", {{"server", "a"}});
    // With the samples 1 to 100 each value equals its rank, so p90 is the 90th, 90. The sum is 100
    // * 101 / 2 = 5050.
    for (int i = 1; i <= 100; ++i) t.Record(i);
    const Timing::Snapshot s = t.Take();
    EXPECT_EQ(s.p50, 50);
    EXPECT_EQ(s.p90, 90);
    EXPECT_EQ(s.p99, 99);
    EXPECT_EQ(s.count, 100u);
    EXPECT_EQ(s.sum, 5050);
    const std::string text = r.Render();
    EXPECT_NE(text.find("# TYPE drav_tick_seconds summary\n"), std::string::npos) << text;
    EXPECT_NE(text.find("drav_tick_seconds{server=\"a\",quantile=\"0.99\"} 99\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("drav_tick_seconds_count{server=\"a\"} 100\n"), std::string::npos);

    // Only the most recent samples count for the percentiles; the total keeps them all.
    Timing small(4);
    // The window holds four samples, so the four ones push out every 100 and p99 is 1. The sum
    // still has all eight: 400 + 4 = 404.
    for (double v : {100.0, 100.0, 100.0, 100.0, 1.0, 1.0, 1.0, 1.0}) small.Record(v);
    EXPECT_EQ(small.Take().p99, 1);
    EXPECT_EQ(small.Take().sum, 404);
    EXPECT_EQ(Timing().Take().p50, 0);  // nothing recorded yet
}

}  // namespace
}  // namespace drav::metrics
