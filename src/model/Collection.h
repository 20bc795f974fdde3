// An ordered collection that owns its items and numbers them from 1, as the model's
// collections (a site's pages, a page's objects) are numbered everywhere in the program.
#pragma once

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace talvena {

template <typename T> class Collection {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    // Item n, 1 <= n <= Count().
    T& Item(int n) {
        assert(n >= 1 && n <= Count());
        return *m_items[static_cast<std::size_t>(n - 1)];
    }
    const T& Item(int n) const {
        assert(n >= 1 && n <= Count());
        return *m_items[static_cast<std::size_t>(n - 1)];
    }
    T& Add(std::unique_ptr<T> item) {
        m_items.push_back(std::move(item));
        return *m_items.back();
    }
    T& Add() { return Add(std::make_unique<T>()); }
    void Clear() { m_items.clear(); }
    // Hands every item over and leaves the collection empty.
    std::vector<std::unique_ptr<T>> TakeAll() { return std::exchange(m_items, {}); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

} // namespace talvena
