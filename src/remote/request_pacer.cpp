/*
 * Mirrors the server's per-address bucket: m_level is the count, and m_lastMs is the time from
 * which whole periods are reckoned. bucketAt ages these to a given time without changing them,
 * noteSent adds one request, and slowDown fills the bucket and makes waitMs space requests a
 * period apart from the last one sent.
 */
#include "remote/request_pacer.h"

#include <algorithm>

namespace tarnex::remote {

// With level 3, lastMs 1000 and now 3500, two periods have expired: the result is level 1 with
// lastMs 3000, keeping the unused 500 ms. A clock that runs backward, or more periods expired than
// the bucket holds, empties it.
RequestPacer::Bucket RequestPacer::bucketAt(qint64 nowMs) const
{
    const qint64 interval = nowMs - m_lastMs;
    const qint64 expired = interval / m_limit.periodMs;
    if (interval < 0 || expired > m_level)
        return {0, nowMs};
    return {int(m_level - expired), nowMs - interval % m_limit.periodMs};
}

qint64 RequestPacer::waitMs(qint64 nowMs, int requests) const
{
    if (m_slow)
        return std::max<qint64>(0, m_lastSentMs + m_limit.periodMs + kMarginMs - nowMs);
    const Bucket bucket = bucketAt(nowMs);
    // Room for all of them once the bucket holds at most burst - requests.
    const int over = bucket.level - std::max(0, m_limit.burst - requests);
    if (over <= 0)
        return 0;
    // With burst 10, level 10 and one request, over is 1: the wait is until lastMs + 1000 + 100.
    const qint64 due = bucket.lastMs + over * m_limit.periodMs + kMarginMs;
    return std::max<qint64>(0, due - nowMs);
}

void RequestPacer::noteSent(qint64 nowMs)
{
    const Bucket bucket = bucketAt(nowMs);
    m_level = std::min(bucket.level + 1, m_limit.burst);
    m_lastMs = bucket.lastMs;
    m_lastSentMs = nowMs;
}

void RequestPacer::slowDown(qint64 nowMs)
{
    m_slow = true;
    m_level = m_limit.burst;
    m_lastMs = nowMs;
    m_lastSentMs = nowMs;
}

} // namespace tarnex::remote
