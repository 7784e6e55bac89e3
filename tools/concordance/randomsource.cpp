#include "randomsource.h"

namespace tevorin {

bool Selection::next(Random &r)
{
    // Take with the chance of wanted/left; once all wanted are taken that is
    // nought, and when as many are wanted as are left it is one.
    const bool take = r.below(m_left) < m_wanted;
    --m_left;
    m_wanted -= take;
    return take;
}

} // namespace tevorin
