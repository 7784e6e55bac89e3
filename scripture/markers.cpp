/*
 * Sorts USFM marker names into kinds by one hash table, built at the first lookup and constant
 * from then on. A name loses its trailing digits before it is looked up, so numbered levels share
 * one entry, and a name not in the table is Unknown. A second function groups the kinds into
 * structural and other ones.
 */
#include "markers.h"

#include <initializer_list>
#include <unordered_map>

namespace tevorin {

namespace {

const std::unordered_map<std::string_view, MarkerKind> &kinds()
{
    // The language runs this initializer once even when threads arrive together, so lookups need
    // no lock. The keys are views of string literals, which live as long as the program; a key
    // made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, MarkerKind> table = [] {
        std::unordered_map<std::string_view, MarkerKind> t;
        const auto add = [&t](MarkerKind kind, std::initializer_list<std::string_view> names) {
            // emplace keeps the entry already there, so a name listed under two kinds stays with
            // the first.
            for (std::string_view n : names)
                t.emplace(n, kind);
        };
        add(MarkerKind::Id, {"id"});
        add(MarkerKind::Chapter, {"c"});
        add(MarkerKind::Verse, {"v"});
        add(MarkerKind::PsalmTitle, {"d"});
        add(MarkerKind::Heading,
            {"ide", "sts", "rem", "h",   "toc", "toca", "usfm", "restore", "mt",  "mte", "ms",  "mr",   "s",     "sr",
             "r",   "sp",  "sd",  "cl",  "cp",  "cd",   "qa",   "qd",      "lit", "iex", "imt", "imte", "is",    "ip",
             "ipi", "im",  "imi", "ipq", "imq", "ipr",  "iq",   "ib",      "ili", "iot", "io",  "ie",   "periph"});
        add(MarkerKind::Paragraph,
            {"p",  "m",  "po", "pr", "cls", "pmo", "pm",  "pmc", "pmr", "pi", "mi",  "nb",  "pc", "ph",  "b",  "q",
             "qr", "qc", "qm", "lh", "li",  "lf",  "lim", "tr",  "pb",  "th", "thr", "thc", "tc", "tcr", "tcc"});
        add(MarkerKind::Character, {"add", "bk", "dc",  "k",   "nd",  "ord",  "pn", "png", "addpn", "qt", "sig", "sls",
                                    "tl",  "wj", "em",  "bd",  "it",  "bdit", "no", "sc",  "sup",   "w",  "wg",  "wh",
                                    "wa",  "rb", "pro", "lik", "liv", "litl", "qs", "qac", "jmp",   "ndx"});
        add(MarkerKind::LeftOut,
            {"f", "fe", "ef", "x", "ex", "ca", "va", "vp", "rq", "fig", "cat", "ior", "iqt", "ref"});
        add(MarkerKind::NoteContent, {"fr", "ft", "fk", "fq", "fqa", "fl",  "fw",  "fp",  "fv",  "fdc",
                                      "fm", "xo", "xk", "xq", "xt",  "xta", "xop", "xot", "xnt", "xdc"});
        add(MarkerKind::Sidebar, {"esb"});
        add(MarkerKind::SidebarEnd, {"esbe"});
        return t;
    }();
    return table;
}

} // namespace

MarkerKind markerKind(std::string_view name)
{
    // "q2" is looked up as "q", so a table name ending in a digit would never be found. A name of
    // digits alone becomes empty and gives Unknown.
    while (!name.empty() && name.back() >= '0' && name.back() <= '9')
        name.remove_suffix(1);
    const auto found = kinds().find(name);
    return found == kinds().end() ? MarkerKind::Unknown : found->second;
}

// Character, LeftOut, NoteContent, SidebarEnd and Unknown give false, as does a new kind until it
// is listed here.
bool isStructural(MarkerKind k)
{
    return k == MarkerKind::Id || k == MarkerKind::Chapter || k == MarkerKind::Verse || k == MarkerKind::PsalmTitle
           || k == MarkerKind::Heading || k == MarkerKind::Paragraph || k == MarkerKind::Sidebar;
}

} // namespace tevorin
