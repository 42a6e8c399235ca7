#pragma once

#include <QtGlobal>

namespace tarnex::remote {

// Keeps requests to one server within what it answers. The engine counts the
// requests of each address in a bucket: one in, and every whole period
// that passes one out; while the bucket holds `burst`, a request is dropped
// without a reply. The pacer keeps the same count for the requests sent, so
// that none is dropped: a burst at once, then one a period. Older engines
// take one request each 500 ms from anyone; after a request is lost the pacer
// sends one a period, a little over, which both take.
class RequestPacer {
public:
    struct Limit {
        int burst;
        qint64 periodMs;
    };
    // The engine's: a burst of 10, then one a second.
    static constexpr Limit kEngineLimit{10, 1000};
    // What the pacer adds to a wait, for the time a request takes to arrive
    // and the server's clock.
    static constexpr qint64 kMarginMs = 100;

    explicit RequestPacer(Limit limit = kEngineLimit)
        : m_limit(limit)
    {
    }

    // How long after `nowMs` (a steady clock's milliseconds) `requests`
    // requests may go one after another without one being dropped.
    qint64 waitMs(qint64 nowMs, int requests = 1) const;
    // The server has counted a request by `nowMs`: noted when its reply
    // comes, since the server counts it before it answers.
    void noteSent(qint64 nowMs);
    // A request got no reply at `nowMs`: the server may have dropped it, so
    // its bucket may be full (other senders share it), and the server may be
    // an older engine. From now on one request a period, the first a period
    // from now.
    void slowDown(qint64 nowMs);
    bool slowedDown() const { return m_slow; }

private:
    // The bucket as the server would hold it at `nowMs`, by its own rule.
    struct Bucket {
        int level;
        qint64 lastMs;
    };
    Bucket bucketAt(qint64 nowMs) const;

    Limit m_limit;
    int m_level = 0;
    qint64 m_lastMs = 0;
    qint64 m_lastSentMs = 0;
    bool m_slow = false;
};

} // namespace tarnex::remote
