#pragma once
// One reusable array per length: the same array comes back for the same length, and
// its contents belong to whoever filled it last.
#include <cstddef>
#include <map>
#include <vector>

template <class T>
class CachedArray {
public:
    std::vector<T>& GetArray(size_t len) {
        auto it = arrays.find(len);
        if (it == arrays.end()) it = arrays.emplace(len, std::vector<T>(len)).first;
        return it->second;
    }

private:
    std::map<size_t, std::vector<T>> arrays;
};
