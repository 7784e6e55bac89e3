#pragma once

// Three full-size translations for the benchmarks that show or search other
// kept texts: the pair and verse texts of a store kept twice more, as texts
// the reader opened from elsewhere.

#include "constants.h"
#include "kepttexts.h"
#include "resourcestore.h"
#include "textlibrary.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace benchsupport {

// The library of the texts of `store` with its pair and verse texts kept in
// `home` twice more, as the texts "ខ" and "គ"; `store` and `home` must
// outlive it.
inline std::unique_ptr<TextLibrary> libraryWithTwoMore(const tevorin::ResourceStore &store, const QTemporaryDir &home)
{
    const KeptTexts kept(home.filePath(QStringLiteral("data")), home.filePath(QStringLiteral("Tevorin.ini")));
    const auto bytes = [&store](const char *name) { return store.open(name, tevorin::kTextType).bytes(); };
    for (const char *name : {"ខ", "គ"}) {
        kept.keep(bytes(tevorin::kListResource), bytes(tevorin::kConcResource), bytes(tevorin::kVersesResource),
                  {QString::fromUtf8(name), QString::fromUtf8(name), {}, {}});
    }
    auto library = std::make_unique<TextLibrary>(store, kept);
    library->listKept();
    return library;
}

} // namespace benchsupport
