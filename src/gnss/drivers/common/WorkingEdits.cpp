/*
 * Queues edits under a mutex and runs them later on the caller's record.
 */
#include "gnss/drivers/common/WorkingEdits.h"

void WorkingEdits::leave(Edit edit)
{
    const std::lock_guard lock(m_mutex);
    m_edits.push_back(std::move(edit));
}

bool WorkingEdits::apply(G2Data& working)
{
    std::vector<Edit> edits;
    {
        const std::lock_guard lock(m_mutex);
        // Running the edits after unlocking lets one call leave() without deadlock.
        edits.swap(m_edits);
    }
    for (const Edit& edit : edits)
        edit(working);
    return !edits.empty();
}
