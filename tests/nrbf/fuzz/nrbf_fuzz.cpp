// libFuzzer target: any input is read or refused with a ReadError, never a crash; whatever is
// read is printed, written, read back and written again to the same bytes; the binding layer
// refuses what does not fit its records with a BindError.
#include <cstddef>
#include <cstdint>

#include "nrbf/binding.hpp"
#include "nrbf/json.hpp"
#include "sample_records.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nrbf::Document document;
  try {
    document = nrbf::read({data, size});
  } catch (const nrbf::ReadError&) {
    return 0;
  }
  (void)nrbf::to_json(document, "input");
  try {
    (void)nrbf::from_graph<sample::SaveRoot>(document.graph);
  } catch (const nrbf::BindError&) {
  }
  try {
    (void)nrbf::from_graph<sample::Garage>(document.graph);
  } catch (const nrbf::BindError&) {
  }
  std::vector<std::uint8_t> written;
  try {
    written = nrbf::write(document.graph);
  } catch (const nrbf::WriteError&) {
    return 0;  // value types nested too deeply through references
  }
  const nrbf::Document again = nrbf::read(written);  // a ReadError here escapes: the writer wrote an unreadable stream
  if (nrbf::write(again.graph) != written) __builtin_trap();
  return 0;
}
