/*
 * Serves texts held in memory by resource name, and can later put mapped files under the same
 * bytes. find() and standOn() both go through text(), which returns a pointer to the member
 * itself, so a file is mapped over the stored bytes and not over a copy.
 */
#include "builttexts.h"

#include "constants.h"
#include "mappedfile.h"

#include <utility>

BuiltTexts::BuiltTexts(tevorin::PagedString list, tevorin::PagedString conc, tevorin::PagedString verses)
    : m_list(std::move(list)), m_conc(std::move(conc)), m_verses(std::move(verses))
{}

std::size_t BuiltTexts::standOn(const KeptPair &pair) const
{
    std::size_t standing = 0;
    for (const char *name : {tevorin::kListResource, tevorin::kConcResource, tevorin::kVersesResource}) {
        const tevorin::PagedString *bytes = text(normalisedKey(name));
        // A text that fails either test is passed over and not counted. Its pages are released
        // only after the mapping has succeeded.
        if (tevorin::hasPagesOfItsOwn(*bytes) && platform::mapFileOver(*bytes, pair.filePath(name))) {
            tevorin::releasePagesPast(*bytes);
            ++standing;
        }
    }
    return standing;
}

std::optional<tevorin::ResourceStream> BuiltTexts::find(const std::string &type, const std::string &name) const
{
    const tevorin::PagedString *bytes = text(name);
    // A text built from a pair made already has no verse texts.
    if (type != normalisedKey(tevorin::kTextType) || !bytes || (bytes == &m_verses && m_verses.empty()))
        return std::nullopt;
    return tevorin::ResourceStream(*bytes);
}

const tevorin::PagedString *BuiltTexts::text(const std::string &name) const
{
    if (name == normalisedKey(tevorin::kListResource))
        return &m_list;
    if (name == normalisedKey(tevorin::kConcResource))
        return &m_conc;
    if (name == normalisedKey(tevorin::kVersesResource))
        return &m_verses;
    return nullptr;
}
