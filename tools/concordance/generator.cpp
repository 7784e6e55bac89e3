#include "generator.h"

#include "entrysizes.h"
#include "excerpts.h"
#include "pairwriter.h"
#include "randomsource.h"
#include "references.h"
#include "shape.h"
#include "wordlist.h"

#include <vector>

namespace tevorin {

GeneratedPair generatePair()
{
    // Each stage draws from a source of its own, so that a change to one
    // leaves the others' draws as they were.
    Random wordRandom(0x7E5012);
    const std::vector<std::string> words = makeWordList(wordRandom);

    Random sizeRandom(0x51E5);
    const std::vector<unsigned> sizes = assignEntrySizes(sizeRandom, words);

    Random referenceRandom(0xB1B1E);
    const Bible bible(referenceRandom);
    const std::vector<std::vector<Reference>> entries =
        makeReferences(referenceRandom, bible, sizes, kRepeatedReferences, kHeadingLines);
    const std::vector<bool> identical = chooseIdenticalLines(referenceRandom, entries, kIdenticalRepeats);

    Random textRandom(0x7E47);
    const Vocabulary vocabulary(words, sizes);
    ConcWriter conc(textRandom, vocabulary, kBodyLines);
    auto nextIdentical = identical.cbegin();
    for (std::size_t i = 0; i < words.size(); ++i)
        conc.writeEntry(words[i], entries[i], nextIdentical);

    GeneratedPair pair{writeList(words), conc.take()};
    checkShape(pair.list, pair.conc);
    return pair;
}

} // namespace tevorin
