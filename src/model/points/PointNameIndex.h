#pragma once

#include <QHashFunctions>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

/// Items by their exact `name`. The index neither owns nor moves them.
///
/// An open table probed in line: each slot holds, beside the item, the name's hash and, for a short name, the
/// name itself. A look-up of a short name thus reads one place in memory, however many items there are; one
/// of a longer name reads the item's name as well.
template <typename T>
class PointNameIndex {
public:
    [[nodiscard]] T* find(QStringView name) const { return find(name, hashOf(name)); }
    /// The same, for a name whose hashOf() is known.
    [[nodiscard]] T* find(QStringView name, size_t hash) const
    {
        if (m_count == 0)
            return nullptr;
        for (size_t at = hash & mask();; at = (at + 1) & mask()) {
            const Slot& slot = m_slots[at];
            if (!slot.item)
                return nullptr;
            if (matches(slot, quint32(hash), name))
                return slot.item;
        }
    }

    /// Asks memory for the place where the name of that hashOf() is looked for first: a find() of it a little
    /// later need not wait for it. A large project's index is far larger than the processor's caches. Only
    /// once reserve() has sized the index.
    void prefetch(size_t hash) const
    {
        Q_ASSERT(!m_slots.empty());
        // Unconditional: the compiler drops a prefetch that stands alone under a test.
        __builtin_prefetch(m_slots.data() + (hash & mask()));
    }

    /// Adds an item whose name the index does not hold yet.
    void insert(T* item) { insert(item, hashOf(item->name)); }
    /// The same, for an item whose name's hashOf() is known.
    void insert(T* item, size_t hash)
    {
        reserve(m_count + 1);
        const QStringView name = item->name;
        Slot slot{.item = item, .hash = quint32(hash), .length = lengthOf(name)};
        if (slot.length != kLong)
            std::copy_n(name.utf16(), slot.length, slot.name);
        put(slot);
        ++m_count;
    }

    /// Takes out the item of that name; false when there is none.
    bool erase(QStringView name)
    {
        if (m_count == 0)
            return false;
        const size_t hash = hashOf(name);
        size_t hole = hash & mask();
        while (!matches(m_slots[hole], quint32(hash), name)) {
            if (!m_slots[hole].item)
                return false;
            hole = (hole + 1) & mask();
        }
        // The slots after the hole that would be found no more across it move back into it.
        for (size_t next = (hole + 1) & mask(); m_slots[next].item; next = (next + 1) & mask()) {
            const size_t home = m_slots[next].hash & mask();
            if (((next - home) & mask()) >= ((next - hole) & mask())) {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = Slot{};
        --m_count;
        return true;
    }

    /// Sizes the table for `count` items.
    void reserve(qsizetype count)
    {
        // At most four slots in five are taken: a probe still meets an empty one within a few cache lines,
        // and a large project's table is half the size that a half-empty one would be.
        const size_t wanted = std::bit_ceil(std::max<size_t>(kSmallest, (size_t(count) * 5 + 3) / 4));
        if (wanted <= m_slots.size())
            return;
        std::vector<Slot> old(wanted);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.item)
                put(slot);
        }
    }

    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }

    [[nodiscard]] qsizetype size() const { return m_count; }

    /// Gives `visit` the name of every item, in no particular order. A short name is read from the index
    /// itself: going through a large project's names this way does not visit its items.
    template <class Visit>
    void forEachName(Visit&& visit) const
    {
        for (const Slot& slot : m_slots) {
            if (slot.item)
                visit(slot.length == kLong ? QStringView(slot.item->name)
                                           : QStringView(slot.name, slot.length));
        }
    }

    // Unseeded, as the standard library hashes a QString: a seeded hash costs many times more per look-up,
    // and the names are the project's own.
    [[nodiscard]] static size_t hashOf(QStringView name) { return qHash(name, 0); }

private:
    static constexpr size_t kSmallest = 16;
    static constexpr qsizetype kInline = 9;
    static constexpr quint16 kLong = 0xFFFF;

    struct Slot {
        T* item = nullptr;
        quint32 hash = 0;   ///< low bits of the name's hash; the lowest give the slot it starts from
        quint16 length = 0; ///< of the name, or kLong beyond what a slot holds
        char16_t name[kInline] = {};
    };
    static_assert(sizeof(Slot) == 32);

    [[nodiscard]] size_t mask() const { return m_slots.size() - 1; }
    [[nodiscard]] static quint16 lengthOf(QStringView name)
    {
        return name.size() <= kInline ? quint16(name.size()) : kLong;
    }

    [[nodiscard]] static bool matches(const Slot& slot, quint32 hash, QStringView name)
    {
        if (!slot.item || slot.hash != hash || slot.length != lengthOf(name))
            return false;
        if (slot.length == kLong)
            return slot.item->name == name;
        return name.isEmpty() ||
               std::memcmp(slot.name, name.utf16(), size_t(name.size()) * sizeof(char16_t)) == 0;
    }

    void put(const Slot& slot)
    {
        size_t at = slot.hash & mask();
        while (m_slots[at].item)
            at = (at + 1) & mask();
        m_slots[at] = slot;
    }

    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
};
