// Reading the books of a zip archive from any bytes: it names a fault of the
// archive, or gives its books, each a file of a format's ending outside
// macOS's resource forks, or of a bundle its one metadata.xml, within the
// limits, in name order; its progress counts up to the books it gives. It
// never crashes.

#include "check.h"
#include "format.h"
#include "textsource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    constexpr std::string_view kName = "fuzz.zip";
    // Small limits, so that an archive that unpacks to much is cut short soon.
    const tevorin::ReadLimits limits{std::uint64_t{1} << 16, std::uint64_t{1} << 18};
    std::size_t calls = 0;
    std::size_t total = 0;
    tevorin::ReadProgress progress;
    progress.read = [&](std::size_t done, std::size_t of) {
        if (calls == 0)
            total = of;
        FUZZ_CHECK(done == calls && of == total && done <= total);
        ++calls;
    };
    try {
        const std::vector<tevorin::SourceFile> books = tevorin::readZip(kName, bytes, progress, limits);
        FUZZ_CHECK(!books.empty());
        FUZZ_CHECK(calls == books.size() + 1 && total == books.size());
        std::uint64_t together = 0;
        std::size_t metadata = 0;
        for (std::size_t i = 0; i < books.size(); ++i) {
            const std::string &name = books[i].name;
            FUZZ_CHECK(name.compare(0, kName.size() + 1, std::string(kName) + "/") == 0);
            const std::string path = name.substr(kName.size() + 1);
            const std::string file = lowered(path.substr(path.rfind('/') + 1));
            if (books[i].bundleMetadata)
                FUZZ_CHECK(file == "metadata.xml" && ++metadata == 1);
            else
                FUZZ_CHECK(tevorin::isBookFileName(file));
            FUZZ_CHECK(file.compare(0, 2, "._") != 0);
            FUZZ_CHECK(path.compare(0, 9, "__MACOSX/") != 0 && path.find("/__MACOSX/") == std::string::npos);
            FUZZ_CHECK(books[i].bytes.size() <= limits.fileBytes);
            FUZZ_CHECK(i == 0 || books[i - 1].name <= name);
            together += books[i].bytes.size();
        }
        FUZZ_CHECK(together <= limits.totalBytes);
    } catch (const tevorin::SourceError &error) {
        // Named: the archive, or a file in it.
        const std::string_view message = error.what();
        FUZZ_CHECK(message.substr(0, kName.size()) == kName);
        FUZZ_CHECK(message.size() > kName.size() && (message[kName.size()] == ':' || message[kName.size()] == '/'));
    }
    return 0;
}
