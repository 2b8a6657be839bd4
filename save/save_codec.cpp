/*
 * Converts save records to and from the file's bytes and lists the car models they name. Decoding
 * goes in three steps: the bytes become a graph, OtherRoot checks the graph's root, and only then
 * are the records bound. Decoding reports failure through the result's reason, while encoding lets
 * exceptions reach the caller.
 */
#include "save/save_codec.h"

#include <set>

namespace wrenchly {
namespace {

// What the stream's root is when it is not a saved game, for a refusal that names it.
std::optional<std::string> OtherRoot(const nrbf::Graph& graph) {
  const auto* ref = std::get_if<nrbf::Ref>(&graph.root);
  // The range check must precede the lookup below; a reference past the last node is reported like
  // a plain value.
  if (!ref || ref->node >= graph.nodes.size()) return "a value";
  const auto& body = graph.nodes[ref->node].body;
  if (const auto* object = std::get_if<nrbf::ClassNode>(&body)) {
    const std::string& name = graph.classes[object->cls].name;
    if (name == nrbf::layout_of<SaveData>().name) return std::nullopt;
    return "the class " + name;
  }
  if (std::holds_alternative<nrbf::StringNode>(body)) return "a string";
  return "an array";
}

}  // namespace

std::vector<uint8_t> EncodeSaveData(const SaveData& data) { return nrbf::serialize(data); }

DecodedSave DecodeSaveData(std::span<const uint8_t> bytes) {
  DecodedSave result;
  if (bytes.empty()) {
    result.reason = "the file is empty";
    return result;
  }
  try {
    nrbf::Document document = nrbf::read(bytes);
    // Moved out before the root is checked, so a refused file still brings its warnings.
    result.warnings = std::move(document.warnings);
    if (auto other = OtherRoot(document.graph)) {
      result.reason = "the file holds " + *other + ", not a saved game (SaveData)";
      return result;
    }
    result.data = nrbf::from_graph<SaveData>(document.graph);
  } catch (const std::exception& e) {  // the reader's and the binding's refusals, or out of memory
    result.reason = e.what();
  }
  return result;
}

std::vector<std::string> CarNamesIn(const SaveData& data) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  auto add = [&](const std::string& name) {
    // The set spots repeats and the vector keeps the order: A, B, A gives A, B.
    if (seen.insert(name).second) names.push_back(name);
  };
  for (const OrderSaveData& order : data.orders)
    if (order._carForOrder) add(order._carForOrder->CarName);
  for (const ParkingSaveData& place : data.parking)
    if (place._carForOrder) add(place._carForOrder->CarName);
  for (const SaveAuc& auction : data.auctions)
    for (const SaveAucSlot& slot : auction._auctionSlots) add(slot._auctionCar._carName);
  return names;
}

}  // namespace wrenchly
