#pragma once

// A list indexed from 1, as every list of the sounding state is: a list with upper bound n has
// the elements 1..n; element 0 exists but is never used, so an empty list has upper bound 0.

#include <cassert>
#include <vector>

namespace engine {

template <typename T>
class OneBasedList {
public:
    OneBasedList() = default;
    explicit OneBasedList(int upperBound) : m_items(upperBound + 1) {}

    int upperBound() const { return static_cast<int>(m_items.size()) - 1; }

    T &operator()(int index)
    {
        assert(index >= 1 && index <= upperBound());
        return m_items[index];
    }
    const T &operator()(int index) const
    {
        assert(index >= 1 && index <= upperBound());
        return m_items[index];
    }

    // New elements are value-initialised (a_sounding: x 0, appResistivity -1).
    void resize(int upperBound) { m_items.resize(upperBound + 1); }
    void append(const T &item) { m_items.push_back(item); }
    // Inserts item as element index (1..upperBound() + 1); the elements from index move up.
    void insert(int index, const T &item)
    {
        assert(index >= 1 && index <= upperBound() + 1);
        m_items.insert(m_items.begin() + index, item);
    }
    void remove(int index)
    {
        assert(index >= 1 && index <= upperBound());
        m_items.erase(m_items.begin() + index);
    }

    // Elements 1..upperBound() in order.
    auto begin() { return m_items.begin() + 1; }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin() + 1; }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items = std::vector<T>(1);
};

} // namespace engine
