#include "platform/scene/detail/SceneIndex.h"

namespace {
constexpr size_t kEntriesPerLeaf = 8;
}

struct SceneIndex::Entry {
    ScenePoint centre;
    quint32 number;
};

void SceneIndex::build(const std::vector<SceneBox>& boxes)
{
    clear();
    m_covered = boxes.size();
    std::vector<Entry> entries;
    entries.reserve(boxes.size());
    for (quint32 number = 0; number < boxes.size(); ++number) {
        if (!boxes[number].isEmpty() && boxes[number].centre().isFinite())
            entries.push_back({boxes[number].centre(), number});
    }
    if (entries.empty())
        return;
    m_entries.reserve(entries.size());
    m_branches.emplace_back();
    fill(0, entries, boxes);
}

void SceneIndex::fill(size_t branch, std::span<Entry> entries, const std::vector<SceneBox>& boxes)
{
    if (entries.size() <= kEntriesPerLeaf) {
        Branch& leaf = m_branches[branch];
        leaf.first = static_cast<quint32>(m_entries.size());
        leaf.count = static_cast<quint32>(entries.size());
        for (const Entry& entry : entries) {
            m_entries.push_back(entry.number);
            leaf.box.add(boxes[entry.number]);
        }
        return;
    }

    // Halve along the longer side in plan: a survey is mostly looked at from above.
    SceneBox spread;
    for (const Entry& entry : entries)
        spread.add(entry.centre);
    const auto axis = spread.size().x >= spread.size().y ? &ScenePoint::x : &ScenePoint::y;
    const size_t half = entries.size() / 2;
    std::nth_element(entries.begin(), entries.begin() + half, entries.end(),
                     [axis](const Entry& a, const Entry& b) { return a.centre.*axis < b.centre.*axis; });

    const size_t first = m_branches.size();
    m_branches.resize(first + 2);
    fill(first, entries.first(half), boxes);
    fill(first + 1, entries.subspan(half), boxes);
    m_branches[branch] = {m_branches[first].box, static_cast<quint32>(first), 0};
    m_branches[branch].box.add(m_branches[first + 1].box);
}
