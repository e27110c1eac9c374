// The instant a zoned wall clock time stands for, where the clocks go forward or back: RFC 5545
// 3.3.5 reads a time that occurs twice as the first of the two and a time that never occurs with
// the offset before the gap. Its own two examples first, then the same rule in other zones,
// south of the equator and with a change of half an hour.
#include "dates/ics_zones.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvin {
namespace {

struct InstantCase {
  const char* Name;
  const char* Zone;
  const char* Wall;
  const char* Utc;
};

const InstantCase InstantCases[] = {
    // "TZID=America/New_York:20070311T023000 indicates March 11, 2007 at 3:30 A.M. EDT (UTC-04:00)"
    {"RfcGap", "America/New_York", "20070311T023000", "20070311T073000"},
    // "TZID=America/New_York:20071104T013000 indicates November 4, 2007 at 1:30 A.M. EDT (UTC-04:00)"
    {"RfcFold", "America/New_York", "20071104T013000", "20071104T053000"},
    {"JustBeforeTheGap", "America/New_York", "20070311T015959", "20070311T065959"},
    {"TheHourAfterTheGap", "America/New_York", "20070311T030000", "20070311T070000"},
    {"TheHourAfterTheFold", "America/New_York", "20071104T020000", "20071104T070000"},
    {"GapInBerlin", "Europe/Berlin", "20260329T023000", "20260329T013000"},
    {"FoldInBerlin", "Europe/Berlin", "20261025T023000", "20261025T003000"},
    {"FoldInSydney", "Australia/Sydney", "20260405T023000", "20260404T153000"},
    {"GapInSydney", "Australia/Sydney", "20261004T023000", "20261003T163000"},
    {"HalfHourFoldOnLordHowe", "Australia/Lord_Howe", "20260405T014500", "20260404T144500"},
    {"HalfHourGapOnLordHowe", "Australia/Lord_Howe", "20261004T021500", "20261003T154500"},
    {"AnOrdinaryWinterDay", "Europe/Moscow", "20260115T120000", "20260115T090000"},
};

class IcsInstant : public ::testing::TestWithParam<InstantCase> {};

TEST_P(IcsInstant, IsTheOneRfc5545Names) {
  IcsZones zones(IcsLimits{}, 2030);
  const IcsTime time{icaltime_from_string(GetParam().Wall), zones.Intern(0, GetParam().Zone)};
  ASSERT_TRUE(zones.IsAbsolute(time));
  const std::int64_t utc = zones.UtcSeconds(time);
  EXPECT_EQ(utc, WallSeconds(icaltime_from_string(GetParam().Utc)));
  // Reading the instant back gives the wall clock, except in a gap, which the clocks skip.
  const icaltimetype back = zones.WallIn(utc, time.Zone);
  if (std::string(GetParam().Name).find("Gap") == std::string::npos) {
    EXPECT_EQ(WallSeconds(back), WallSeconds(time.Wall));
  }
}

std::string InstantCaseName(const ::testing::TestParamInfo<InstantCase>& row) { return row.param.Name; }

INSTANTIATE_TEST_SUITE_P(Cases, IcsInstant, ::testing::ValuesIn(InstantCases), InstantCaseName);

}  // namespace
}  // namespace tarvin
