#pragma once

#include "linelist.h"
#include "wordfilter.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tevorin {

// The very frequent words that the concordance leaves out, as the About
// window shows them: one line, words separated by single spaces.
inline constexpr std::string_view kExcludedWords =
    "ការ កាល ក្នុង ក៏ ខាង ខ្ញុំ ខ្លួន គាត់ គឺ គេ គ្នា ចុះ ចូរ ចេញ ចំពោះ ជា ដល់ ដូច ដូច្នេះ ដើម្បី ដែរ ដែល ដោយ ដ្បិត ដ៏ ណា តាម តើ តែ ត្រូវ ថា "
    "ទាំង ទី ទូល ទៀត ទេ ទៅ ទ្រង់ ធ្វើ នាំ នឹង នេះ នៃ នោះ នៅ បាន បើ ផង ពី ពួក ព្រម ព្រោះ ព្រះ មក មនុស្ស មាន មិន យក យ៉ាង យើង របស់ រាល់ រួច "
    "លើ លោក វា វិញ សេចក្ដី សំរាប់ ហើយ ឡើង ឡើយ អញ អស់ អើយ អ្នក អ្វី ឥត ឯ ឯង ឱ ឲ្យ ឬ";

// The words of kExcludedWords, in its order.
std::vector<std::string_view> excludedWordList();

// What a search text that lists no word begins with: an excluded word, as
// kExcludedWords writes it, and the word of the list that the rest of the
// text is, if it goes on. Compared with their spellings folded (foldKhmer),
// so that a unit such as ព្រះយេស៊ូវ, in any spelling, gives ព្រះ and the
// listed យេស៊ូវ. The longest excluded word with a listed word after it
// wins; then the text as an excluded word alone; else there is none.
struct ExcludedStart {
    std::string_view excluded;
    std::optional<std::size_t> wordAfter; // in the list
};
std::optional<ExcludedStart> excludedStart(std::string_view typed, const LineList &words, const FoldedWords &folded);

} // namespace tevorin
