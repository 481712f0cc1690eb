#pragma once

#include "platform/scene/ScenePoint.h"

#include <QtGlobal>

#include <span>
#include <vector>

/// A tree of boxes over numbered entries, built once and then searched.
class SceneIndex {
public:
    /// Entry i has `boxes[i]`; entries with an empty box are never found.
    void build(const std::vector<SceneBox>& boxes)
    {
        build(boxes.size(), [&boxes](quint32 entry) { return boxes[entry]; });
    }
    /// The same with the box of entry i given by `boxOf(i)`, which is asked twice rather than held for all.
    template <class BoxOf>
    void build(size_t count, const BoxOf& boxOf)
    {
        build(count, BoxSource{&boxOf, [](const void* source, quint32 entry) {
                                   return (*static_cast<const BoxOf*>(source))(entry);
                               }});
    }
    void clear() { *this = {}; }
    /// How many entries the index was built from.
    [[nodiscard]] size_t covered() const { return m_covered; }

    /// Calls `visit(entry)` for the entries of every leaf whose `distance(box)` is at most `reach`, nearer
    /// branches first. `visit` may lower `reach` to end the search sooner.
    template <class Distance, class Visit>
    void search(const Distance& distance, const double& reach, const Visit& visit) const
    {
        if (!m_branches.empty() && distance(m_branches.front().box) <= reach)
            descend(0, distance, reach, visit);
    }

private:
    struct Branch {
        SceneBox box;
        quint32 first = 0; ///< the first of two branches, or of a leaf's entries
        quint32 count = 0; ///< the number of a leaf's entries; 0 for a fork
    };
    struct BoxSource {
        const void* source;
        SceneBox (*boxOf)(const void* source, quint32 entry);

        SceneBox operator()(quint32 entry) const { return boxOf(source, entry); }
    };
    struct Entry;

    void build(size_t count, const BoxSource& boxOf);
    void fill(size_t branch, std::span<Entry> entries, const BoxSource& boxOf);

    template <class Distance, class Visit>
    void descend(size_t index, const Distance& distance, const double& reach, const Visit& visit) const
    {
        const Branch& branch = m_branches[index];
        if (branch.count > 0) {
            for (const quint32 entry : std::span(m_entries).subspan(branch.first, branch.count))
                visit(entry);
            return;
        }
        const double apart[] = {distance(m_branches[branch.first].box),
                                distance(m_branches[branch.first + 1].box)};
        const size_t nearer = apart[1] < apart[0] ? 1 : 0;
        for (const size_t side : {nearer, 1 - nearer}) {
            if (apart[side] <= reach)
                descend(branch.first + side, distance, reach, visit);
        }
    }

    std::vector<Branch> m_branches;
    std::vector<quint32> m_entries;
    size_t m_covered = 0;
};
