// A second floor for the start-up benchmark: the viewer itself, with its
// windows, faces and pictures, but a word list and concordance of a few
// made-up lines in place of the built-in pair. Against the viewer it shows
// what the built-in texts cost; against the empty window, what the windows
// cost. The largest entry's word is listed, so that the harness's lookup
// finds a row to click.

#include "constants.h"
#include "resourcestore.h"
#include "startup.h"

namespace {

// Made-up lines, not Bible text: two words with a short entry each.
constexpr char kList[] = "១\r\nយេហូវ៉ា\r\n";
constexpr char kConc[] = "#១\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0១\r\n"
                         "លោក\t១\t:\t១\tថ្ងៃ ១ ល្អ\r\n"
                         "#យេហូវ៉ា\xC2\xA0\xC2\xA0\xE2\x80\x94\xC2\xA0\xC2\xA0១\r\n"
                         "លោក\t១\t:\t២\tផ្ទះ យ. ធំ\r\n";

} // namespace

int main(int argc, char *argv[])
{
    tevorin::MemoryResourceStore resources;
    resources.add(tevorin::kTextType, tevorin::kListResource, kList);
    resources.add(tevorin::kTextType, tevorin::kConcResource, kConc);
    return startTevorin(argc, argv, resources);
}
