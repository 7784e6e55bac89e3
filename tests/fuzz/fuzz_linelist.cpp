// The line splitter on any bytes: no line holds CR or LF, the lines with the
// breaks found between them give the text back, and the lines are exactly
// those of the literal splitter.

#include "check.h"
#include "linelist.h"
#include "literalscan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool isLineBreak(std::string_view bytes)
{
    return bytes == "\r\n" || bytes == "\r" || bytes == "\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    tevorin::LineList lines;
    lines.loadFromBytes(text);

    std::string rejoined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
        // Lines are views into the text, one after another.
        FUZZ_CHECK(line.data() == text.data() + lines.offsetOf(i));
        FUZZ_CHECK(lines.offsetOf(i) == rejoined.size());
        rejoined.append(line);

        const std::size_t end = lines.offsetOf(i) + line.size();
        const std::size_t next = i + 1 < lines.size() ? lines.offsetOf(i + 1) : text.size();
        FUZZ_CHECK(end <= next);
        const std::string_view lineBreak = text.substr(end, next - end);
        // Every line but the last ends at a break; the last one may too.
        FUZZ_CHECK(isLineBreak(lineBreak) || (i + 1 == lines.size() && lineBreak.empty()));
        rejoined.append(lineBreak);
    }
    FUZZ_CHECK(rejoined == text);

    testsupport::checkSameLines(lines, testsupport::literalSplit(text));
    return 0;
}
