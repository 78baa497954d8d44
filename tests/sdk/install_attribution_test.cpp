/*
 * Checks that the attribution package reports an install once per device, through a callback that
 * comes some frames after Start(). The record of a report outlives Restart(), while a failed run
 * leaves no record, so the next run can still report.
 */
#include "sdk/install_attribution.hpp"

#include "tests/support/engine_fixture.hpp"

#include <optional>

namespace {

class InstallAttributionTest : public test::EngineFixture {
 protected:
  /// Starts the package and counts its reports over two seconds.
  int ReportsOverTwoSeconds(std::optional<sdk::Attribution>* last = nullptr) {
    int reports = 0;
    // The pointer is captured by value, but the counter by reference, so the frames must run
    // before this method returns.
    sdk::InstallAttribution::Of(Engine()).Start([&, last](const std::optional<sdk::Attribution>& a) {
      ++reports;
      if (last) *last = a;
    });
    EXPECT_EQ(reports, 0) << "the report is asynchronous";
    RunFrames(120);
    return reports;
  }
};

TEST_F(InstallAttributionTest, ReportsAnOrganicInstallOncePerDevice) {
  std::optional<sdk::Attribution> attribution;
  EXPECT_EQ(ReportsOverTwoSeconds(&attribution), 1);
  ASSERT_TRUE(attribution);
  EXPECT_EQ(attribution->network, "Organic");
  EXPECT_FALSE(attribution->campaign);
  EXPECT_FALSE(attribution->costAmount);
  EXPECT_TRUE(sdk::InstallAttribution::Of(Engine()).Reported());

  Restart();
  EXPECT_TRUE(sdk::InstallAttribution::Of(Engine()).Reported());
  EXPECT_EQ(ReportsOverTwoSeconds(), 0);
}

TEST_F(InstallAttributionTest, AFailedRunReportsNothingAndTheNextOneReports) {
  sdk::InstallAttribution::Of(Engine()).SetFail(true);
  // Failure means that no callback comes at all, not a callback with an empty attribution.
  EXPECT_EQ(ReportsOverTwoSeconds(), 0);
  EXPECT_FALSE(sdk::InstallAttribution::Of(Engine()).Reported());
  // A new run is needed because a second Start() in the same run is ignored. The failure switch
  // does not carry over into it.
  Restart();
  EXPECT_EQ(ReportsOverTwoSeconds(), 1);
}

TEST_F(InstallAttributionTest, ASecondStartInOneRunIsIgnored) {
  sdk::InstallAttribution& attribution = sdk::InstallAttribution::Of(Engine());
  int reports = 0;
  attribution.Start([&](const std::optional<sdk::Attribution>&) { ++reports; });
  attribution.Start([&](const std::optional<sdk::Attribution>&) { ++reports; });
  RunFrames(120);
  EXPECT_EQ(reports, 1);
}

}  // namespace
