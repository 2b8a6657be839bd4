// Writing a Graph as the platform serializer would write the same object graph: header with
// root id 1, one id counter shared by objects and libraries in first-seen breadth-first order,
// value types inline with negative ids, each library just before the first record that needs
// it, full class metadata once per class and ClassWithId after, strings written once and
// referenced after, null runs merged in single-dimension arrays, MessageEnd.
#pragma once

#include <cstdint>
#include <vector>

#include "nrbf/errors.hpp"
#include "nrbf/graph.hpp"

namespace nrbf {

// Writes the objects reachable from graph.root. Throws WriteError.
std::vector<std::uint8_t> write(const Graph& graph);

}  // namespace nrbf
