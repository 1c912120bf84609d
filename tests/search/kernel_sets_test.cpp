// The choice of kernel set: by name, and only among the sets that run here.
// Forcing a set this processor lacks changes nothing, and no sweep ever gets
// instructions that the processor does not have.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "search/internal/kernels.h"
#include "search/kernel_sets.h"

namespace quorvel::search {
namespace {

// Gives back the set in use when the test began, whatever the test chose.
class KernelChoice : public testing::Test {
protected:
    void TearDown() override { useKernelSet(before); }

    const KernelSet before = kernelSetInUse();
};

TEST_F(KernelChoice, EachSetHasOneNameAndNoOtherNameIsASet) {
    for (const KernelSet set : AllKernelSets) {
        EXPECT_EQ(kernelSetNamed(nameOf(set)), std::optional<KernelSet>(set)) << nameOf(set);
    }
    for (const std::string_view name : {"", "AVX2", "sse2", "avx", "plain ", "avx512f"}) {
        EXPECT_EQ(kernelSetNamed(name), std::nullopt) << "'" << name << "'";
    }
}

TEST_F(KernelChoice, ThePlainSetRunsEverywhereAndAvx512OnlyWhereAvx2Does) {
    EXPECT_TRUE(kernelSetRuns(KernelSet::Plain));
    if (kernelSetRuns(KernelSet::Avx512)) {
        EXPECT_TRUE(kernelSetRuns(KernelSet::Avx2));
    }
}

TEST_F(KernelChoice, TheSetInUseRunsHere) {
    EXPECT_TRUE(kernelSetRuns(kernelSetInUse()));
    EXPECT_EQ(internal::kernelsInUse().set, kernelSetInUse());
}

// Each set that runs can be forced, the plain one included; one that does not
// run is refused and the set in use stays as it was.
TEST_F(KernelChoice, ForcingASetUsesItOnlyWhereItRuns) {
    for (const KernelSet set : AllKernelSets) {
        SCOPED_TRACE(nameOf(set));
        ASSERT_TRUE(useKernelSet(KernelSet::Plain));
        if (kernelSetRuns(set)) {
            EXPECT_TRUE(useKernelSet(set));
            EXPECT_EQ(kernelSetInUse(), set);
            EXPECT_EQ(internal::kernelsInUse().set, set);
        } else {
            EXPECT_FALSE(useKernelSet(set));
            EXPECT_EQ(kernelSetInUse(), KernelSet::Plain);
            EXPECT_EQ(internal::kernelsInUse().set, KernelSet::Plain);
        }
    }
}

// Asked for a set that does not run, kernelsOf gives the plain kernels,
// never code with instructions this processor lacks.
TEST_F(KernelChoice, TheKernelsOfASetThatDoesNotRunAreThePlainOnes) {
    for (const KernelSet set : AllKernelSets) {
        SCOPED_TRACE(nameOf(set));
        const internal::Kernels& kernels = internal::kernelsOf(set);
        EXPECT_EQ(kernels.set, kernelSetRuns(set) ? set : KernelSet::Plain);
        EXPECT_EQ(&kernels == &internal::plain::kernels, !kernelSetRuns(set) || set == KernelSet::Plain);
    }
}

// The most capable set that runs is the one a program uses by itself (the
// tests above give back the set they found).
TEST(KernelSetByItself, IsTheMostCapableThatRuns) {
    const KernelSet expected = kernelSetRuns(KernelSet::Avx512) ? KernelSet::Avx512
                               : kernelSetRuns(KernelSet::Avx2) ? KernelSet::Avx2
                                                                 : KernelSet::Plain;
    EXPECT_EQ(kernelSetInUse(), expected);
}

}  // namespace
}  // namespace quorvel::search
