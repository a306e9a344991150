/*
 * Keeps a mutex-guarded list of changed parameter identifiers that note extends and take empties.
 */
#include "AAXParameterUpdates.h"

#include <algorithm>
#include <utility>

void AAXParameterUpdates::note(const char* identifier)
{
    if (!identifier)
        return;
    std::lock_guard guard(lock);
    if (std::find(pending.begin(), pending.end(), identifier) == pending.end())
        pending.emplace_back(identifier);
}

std::vector<std::string> AAXParameterUpdates::take()
{
    std::lock_guard guard(lock);
    // Swapped out under the lock, so a change noted later lands in the next batch.
    return std::exchange(pending, {});
}

void AAXParameterUpdates::clear()
{
    std::lock_guard guard(lock);
    pending.clear();
}
