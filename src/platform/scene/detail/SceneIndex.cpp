#include "platform/scene/detail/SceneIndex.h"

namespace {

constexpr size_t kEntriesPerLeaf = 8;

/// The branches of a tree over `count` entries, forks and leaves together.
size_t branchesFor(size_t count)
{
    return count <= kEntriesPerLeaf ? 1 : 1 + branchesFor(count / 2) + branchesFor(count - count / 2);
}

} // namespace

/// An entry while the tree is made: only its centre in plan decides where it goes. There is one for every
/// entry at once, so they lie without a gap.
#pragma pack(push, 4)
struct SceneIndex::Entry {
    double x;
    double y;
    quint32 number;
};
#pragma pack(pop)

void SceneIndex::build(size_t count, const BoxSource& boxOf)
{
    static_assert(sizeof(Entry) == 20);
    clear();
    m_covered = count;
    std::vector<Entry> entries;
    entries.reserve(count);
    for (quint32 number = 0; number < count; ++number) {
        const SceneBox box = boxOf(number);
        if (const ScenePoint centre = box.centre(); !box.isEmpty() && centre.isFinite())
            entries.push_back({centre.x, centre.y, number});
    }
    if (entries.empty())
        return;
    m_entries.reserve(entries.size());
    m_branches.reserve(branchesFor(entries.size()));
    m_branches.emplace_back();
    fill(0, entries, boxOf);
}

void SceneIndex::fill(size_t branch, std::span<Entry> entries, const BoxSource& boxOf)
{
    if (entries.size() <= kEntriesPerLeaf) {
        Branch& leaf = m_branches[branch];
        leaf.first = static_cast<quint32>(m_entries.size());
        leaf.count = static_cast<quint32>(entries.size());
        for (const Entry& entry : entries) {
            m_entries.push_back(entry.number);
            leaf.box.add(boxOf(entry.number));
        }
        return;
    }

    // Halve along the longer side in plan: a survey is mostly looked at from above.
    double left = SceneBox::kFar;
    double right = -SceneBox::kFar;
    double bottom = SceneBox::kFar;
    double top = -SceneBox::kFar;
    for (const Entry& entry : entries) {
        // Copied: the entries are packed, and a reference to one of their numbers may be misaligned.
        const double x = entry.x;
        const double y = entry.y;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const size_t half = entries.size() / 2;
    if (right - left >= top - bottom)
        std::nth_element(entries.begin(), entries.begin() + half, entries.end(),
                         [](const Entry& a, const Entry& b) { return a.x < b.x; });
    else
        std::nth_element(entries.begin(), entries.begin() + half, entries.end(),
                         [](const Entry& a, const Entry& b) { return a.y < b.y; });

    const size_t first = m_branches.size();
    m_branches.resize(first + 2);
    fill(first, entries.first(half), boxOf);
    fill(first + 1, entries.subspan(half), boxOf);
    m_branches[branch] = {m_branches[first].box, static_cast<quint32>(first), 0};
    m_branches[branch].box.add(m_branches[first + 1].box);
}
