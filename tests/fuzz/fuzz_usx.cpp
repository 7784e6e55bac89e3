// The concordance builder on any bytes as USX, read with expat: it names a
// fault of its input or it makes a pair that passes the validator, and never
// crashes (buildcheck.h).

#include "buildcheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    testsupport::checkBuilds(data, size, "a.usx", "b.usx");
    return 0;
}
