#pragma once

#include "gnss/data/G2Data.h"

#include <functional>
#include <mutex>
#include <vector>

/// Changes that an operation makes to what the parser publishes. The parser's working record belongs to
/// the port's thread alone, so an operation (on the task or the UI thread) leaves its change here, and the
/// parser makes the changes, in the order they were left, before it decodes its next message, and then
/// publishes them. A message decoded after that sees the change; one decoded before it does not.
class WorkingEdits {
public:
    using Edit = std::function<void(G2Data&)>;

    /// Any thread.
    void leave(Edit edit);
    /// Makes the changes left so far on `working`; true when there were any. The port's thread.
    bool apply(G2Data& working);

private:
    std::mutex m_mutex;
    std::vector<Edit> m_edits;
};
