// The concordance builder on any bytes as USFM: it names a fault of its input
// at a file and line, or it makes a pair and verse texts that pass the
// validator and give every occurrence its line, and never crashes
// (buildcheck.h).

#include "buildcheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    testsupport::checkBuilds(data, size, "a.usfm", "b.usfm");
    return 0;
}
