#pragma once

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

} // namespace tevorin
