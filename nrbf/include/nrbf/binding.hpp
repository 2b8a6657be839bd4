// The binding layer: a C++ record declares once its class name, library and members in order,
// and is written and read from that one declaration.
//
//   struct Vector3 {
//     float x = 0, y = 0, z = 0;
//     static constexpr auto nrbf_layout() {
//       return nrbf::value_record<Vector3>("SerializableVector3", kGameLibrary,
//           nrbf::field("x", &Vector3::x), nrbf::field("y", &Vector3::y), nrbf::field("z", &Vector3::z));
//     }
//   };
//   enum class PartType : std::int32_t { Body, Engine };
//   constexpr nrbf::EnumName nrbf_enum(PartType) { return {"Gantry.CarPart+PartType", kGameLibrary}; }
//
//   std::vector<std::uint8_t> bytes = nrbf::serialize(save);
//   SaveData again = nrbf::deserialize<SaveData>(bytes);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "nrbf/binding/codecs.hpp"
#include "nrbf/binding/list.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/writer.hpp"

namespace nrbf {

template <class T>
Graph to_graph(const T& root) {
  GraphBuilder builder;
  builder.graph().root = Codec<T>::write(builder, root);
  return builder.take();
}

namespace binding_detail {

// The builder serialize() fills on this thread, kept between calls: a save is written again and
// again at about the same size, and memory used before costs no page faults. Past this size it
// is given back after each call rather than kept.
inline constexpr std::size_t kKeptBuilderBytes = std::size_t{96} << 20;

class BorrowedBuilder {
 public:
  BorrowedBuilder() {
    thread_local GraphBuilder kept;
    thread_local bool lent = false;
    if (!lent) {
      lent = true;
      lent_ = &lent;
      builder_ = &kept;
    } else {
      own_.emplace();  // a record that serializes while being serialized gets a builder of its own
      builder_ = &*own_;
    }
  }
  ~BorrowedBuilder() {
    if (lent_ == nullptr) return;
    builder_->reset(kKeptBuilderBytes);
    *lent_ = false;
  }
  BorrowedBuilder(const BorrowedBuilder&) = delete;
  BorrowedBuilder& operator=(const BorrowedBuilder&) = delete;
  GraphBuilder& get() { return *builder_; }

 private:
  GraphBuilder* builder_ = nullptr;
  bool* lent_ = nullptr;
  std::optional<GraphBuilder> own_;
};

}  // namespace binding_detail

// Throws BindError or WriteError.
template <class T>
std::vector<std::uint8_t> serialize(const T& root) {
  binding_detail::BorrowedBuilder borrowed;
  GraphBuilder& builder = borrowed.get();
  builder.graph().root = Codec<T>::write(builder, root);
  return write(builder.graph());
}

// Throws BindError.
template <class T>
T from_graph(const Graph& graph) {
  GraphView view(graph);
  T out{};
  Codec<T>::read(view, graph.root, out);
  return out;
}

// Throws ReadError or BindError. Warnings of the reader go to `warnings` when given.
template <class T>
T deserialize(std::span<const std::uint8_t> bytes, std::vector<std::string>* warnings = nullptr, const ReadLimits& limits = {}) {
  Document document = read(bytes, limits);
  if (warnings != nullptr) *warnings = std::move(document.warnings);
  return from_graph<T>(document.graph);
}

}  // namespace nrbf
