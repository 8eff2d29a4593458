#pragma once
// Inheritance along PARENTCLASS chains, answered for every section at once.
// Each section names at most one parent, so the sections and their parents
// form a graph in which every chain either ends or runs into a circle. Walking
// each chain from scratch for every key costs chain length × sections ×
// keys; a skin of a thousand chained sections would take minutes. Here every
// section is visited once per question, circles included.

#include <span>
#include <vector>

namespace vk {

// For every node i: the first node along i, parent[i], parent[parent[i]], ...
// for which has(node) is true. A chain stops at -1 and before the first node
// it would visit twice. -1 when no node on the chain qualifies.
// parent[i] is -1 or a valid node index.
template <typename Has>
std::vector<int> FirstAlongChains(std::span<const int> parent, Has has) {
    const int n = int(parent.size());
    enum : char { kNew, kOnPath, kDone };
    std::vector<char> state(std::size_t(n), kNew);
    std::vector<int> result(std::size_t(n), -1);
    std::vector<int> path;
    for (int start = 0; start < n; ++start) {
        if (state[std::size_t(start)] != kNew) continue;
        path.clear();
        int x = start;
        while (x >= 0 && state[std::size_t(x)] == kNew) {
            state[std::size_t(x)] = kOnPath;
            path.push_back(x);
            x = parent[std::size_t(x)];
        }
        std::size_t tailEnd = path.size();
        int beyond = x >= 0 ? result[std::size_t(x)] : -1;
        if (x >= 0 && state[std::size_t(x)] == kOnPath) {
            // The path closed a circle at x: every member sees the whole
            // circle once, starting from itself. Two rounds backwards give each
            // member the nearest qualifying member at or after it.
            std::size_t from = 0;
            while (path[from] != x) ++from;
            const std::size_t length = path.size() - from;
            int nearest = -1;
            for (std::size_t k = 2 * length; k-- > 0;) {
                const int node = path[from + k % length];
                if (has(node)) nearest = node;
                if (k < length) result[std::size_t(node)] = nearest;
            }
            for (std::size_t k = from; k < path.size(); ++k) state[std::size_t(path[k])] = kDone;
            tailEnd = from;
            beyond = result[std::size_t(x)];
        }
        for (std::size_t k = tailEnd; k-- > 0;) {
            const int node = path[k];
            if (has(node)) beyond = node;
            result[std::size_t(node)] = beyond;
            state[std::size_t(node)] = kDone;
        }
    }
    return result;
}

} // namespace vk
