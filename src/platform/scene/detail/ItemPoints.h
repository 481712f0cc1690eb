#pragma once

#include "platform/scene/ScenePoint.h"

#include <QtGlobal>

#include <bit>
#include <memory>
#include <new>
#include <span>

/// The points of one item, and its shared description where it has one (a `QSharedData`). Up to two points,
/// which is what markers and single lines have, or one with a description, as texts and icons have, are held
/// in place; more go to one block of their own.
template <class Detail>
class ItemPoints {
public:
    ItemPoints() {}
    ItemPoints(const ItemPoints& other) { copy(other); }
    ItemPoints(ItemPoints&& other) noexcept { take(other); }
    ItemPoints& operator=(const ItemPoints& other)
    {
        if (this != &other) {
            release();
            copy(other);
        }
        return *this;
    }
    ItemPoints& operator=(ItemPoints&& other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~ItemPoints() { release(); }

    [[nodiscard]] size_t size() const { return m_count == kInBlock ? block()->size : m_count; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] const ScenePoint* data() const
    {
        return m_count == kInBlock ? block()->points()
                                   : std::launder(reinterpret_cast<const ScenePoint*>(m_room));
    }
    [[nodiscard]] const ScenePoint* begin() const { return data(); }
    [[nodiscard]] const ScenePoint* end() const { return data() + size(); }
    [[nodiscard]] const ScenePoint& front() const { return *data(); }
    [[nodiscard]] const ScenePoint& operator[](size_t index) const { return data()[index]; }
    [[nodiscard]] std::span<const ScenePoint> span() const { return {data(), size()}; }

    void append(const ScenePoint& point) { append(std::span(&point, 1)); }
    void append(std::span<const ScenePoint> points)
    {
        const size_t had = size();
        const size_t wanted = had + points.size();
        if (m_count != kInBlock && wanted <= held()) {
            std::uninitialized_copy(points.begin(), points.end(), here() + had);
            m_count = static_cast<quint8>(wanted);
            return;
        }
        if (m_count != kInBlock || wanted > block()->capacity) {
            // A polyline that grows a vertex at a time doubles its room; one made whole gets what it needs.
            moveTo(had > 0 ? std::bit_ceil(wanted) : wanted);
        }
        std::uninitialized_copy(points.begin(), points.end(), block()->points() + had);
        block()->size = static_cast<quint32>(wanted);
    }

    [[nodiscard]] const Detail* detail() const { return m_hasDetail ? detailSlot() : nullptr; }
    /// Takes over `detail`, whose count of users is still to be raised.
    void setDetail(const Detail* detail)
    {
        if (const Detail* had = this->detail(); had && !had->ref.deref())
            delete had;
        if (!detail) {
            m_hasDetail = false;
            return;
        }
        if (m_count == kHeld)
            moveTo(kHeld);
        detail->ref.ref();
        std::construct_at(reinterpret_cast<const Detail**>(m_room + kDetailAt), detail);
        m_hasDetail = true;
    }

private:
    static constexpr quint8 kHeld = 2;
    /// The value of `m_count` when the points are in a block.
    static constexpr quint8 kInBlock = 0xFF;
    /// The description, where there is one, takes the place of the second point.
    static constexpr size_t kDetailAt = sizeof(ScenePoint);

    struct Block {
        quint32 size;
        quint32 capacity;
        [[nodiscard]] ScenePoint* points() { return reinterpret_cast<ScenePoint*>(this + 1); }
    };
    static_assert(alignof(ScenePoint) <= sizeof(Block), "the points follow the block's header");

    [[nodiscard]] size_t held() const { return m_hasDetail ? 1 : kHeld; }
    [[nodiscard]] ScenePoint* here() { return std::launder(reinterpret_cast<ScenePoint*>(m_room)); }
    [[nodiscard]] Block* block() const { return *std::launder(reinterpret_cast<Block* const*>(m_room)); }
    [[nodiscard]] const Detail* detailSlot() const
    {
        return *std::launder(reinterpret_cast<const Detail* const*>(m_room + kDetailAt));
    }

    /// Moves the points to a block of room for `capacity`.
    void moveTo(size_t capacity)
    {
        const size_t had = size();
        auto* moved = static_cast<Block*>(::operator new(sizeof(Block) + capacity * sizeof(ScenePoint)));
        moved->size = static_cast<quint32>(had);
        moved->capacity = static_cast<quint32>(capacity);
        std::uninitialized_copy_n(data(), had, moved->points());
        if (m_count == kInBlock)
            ::operator delete(block());
        std::construct_at(reinterpret_cast<Block**>(m_room), moved);
        m_count = kInBlock;
    }

    void copy(const ItemPoints& other)
    {
        if (other.m_hasDetail)
            setDetail(other.detailSlot());
        append(other.span());
    }
    void take(ItemPoints& other)
    {
        if (other.m_count == kInBlock)
            std::construct_at(reinterpret_cast<Block**>(m_room), other.block());
        else
            std::uninitialized_copy_n(other.here(), other.m_count, here());
        if (other.m_hasDetail)
            std::construct_at(reinterpret_cast<const Detail**>(m_room + kDetailAt), other.detailSlot());
        m_count = other.m_count;
        m_hasDetail = other.m_hasDetail;
        other.m_count = 0;
        other.m_hasDetail = false;
    }
    void release()
    {
        setDetail(nullptr);
        if (m_count == kInBlock)
            ::operator delete(block());
        m_count = 0;
    }

    alignas(ScenePoint) std::byte m_room[kHeld * sizeof(ScenePoint)];
    /// Points held in place, or `kInBlock`.
    quint8 m_count = 0;
    bool m_hasDetail = false;
};
