#pragma once

#include <QPointer>

/// Holds the map's redraw requests back while it lives, and redraws once when the outermost one ends. The
/// map still repaints when it is uncovered, and embedded views are not affected. Harmless without a map.
class KRVUpdateLock {
public:
    KRVUpdateLock();
    ~KRVUpdateLock();
    KRVUpdateLock(const KRVUpdateLock&) = delete;
    KRVUpdateLock& operator=(const KRVUpdateLock&) = delete;

    /// For an owner that leaves the map untouched or ends with a redraw of its own.
    void skipRedraw() { m_redraw = false; }

private:
    QPointer<QObject> m_view;
    bool m_redraw = true;
};
