// The main function of the desktop program's test programs. Under CTest
// each program is one test, so a case that skipped would pass unseen with
// it: when a case skipped and none failed, the program says which and why,
// one line each, and ends with SkippedExitCode, which CTest reports as a
// skipped test (SKIP_RETURN_CODE).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// tests/ui/CMakeLists.txt gives CTest the same number.
constexpr int SkippedExitCode = 77;

// The message GTEST_SKIP gave, on one line.
std::string skipReason(const testing::TestResult& result) {
    for (int part = 0; part < result.total_part_count(); ++part) {
        const testing::TestPartResult& reported = result.GetTestPartResult(part);
        if (reported.skipped()) {
            std::string message = reported.message();
            for (char& c : message) {
                if (c == '\n' || c == '\r') {
                    c = ' ';
                }
            }
            return message;
        }
    }
    return "";
}

// "skipped: Suite.Name: reason" for each case that skipped; how many.
int reportSkippedCases() {
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    int skipped = 0;
    for (int suite = 0; suite < run.total_test_suite_count(); ++suite) {
        const testing::TestSuite& cases = *run.GetTestSuite(suite);
        for (int index = 0; index < cases.total_test_count(); ++index) {
            const testing::TestInfo& test = *cases.GetTestInfo(index);
            if (test.result()->Skipped()) {
                std::printf("skipped: %s.%s: %s\n", cases.name(), test.name(), skipReason(*test.result()).c_str());
                ++skipped;
            }
        }
    }
    std::fflush(stdout);
    return skipped;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (RUN_ALL_TESTS() != 0) {
        return 1;
    }
    return reportSkippedCases() > 0 ? SkippedExitCode : 0;
}
