/*
 * Turns a parsed document, or the reason one was refused, into indented JSON text. JsonText owns
 * the growing string and knows how to quote, escape and lay out numbers, while GraphPrinter walks
 * the nodes with a stack of its own and writes through the same JsonText. Nothing tracks open
 * brackets or pending commas, so the JSON is well formed just because the calls come in the right
 * order. Both public functions wrap their fields between open_document() and close_document(),
 * then move the string out. A class or array node is printed in full where it is first met and as
 * a "$ref" after that.
 */
#include "nrbf/json.hpp"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "utf8.hpp"

namespace nrbf {
namespace {

// Laid out like Python's json.dumps(indent=1): one space per level, ", " free separators,
// non-ASCII escaped, floats in Python's repr.
class JsonText {
 public:
  // Gives direct access for raw punctuation and literals; whatever is appended this way is not
  // escaped.
  std::string& text() { return text_; }

  void newline(std::size_t level) {
    text_.push_back('\n');
    text_.append(level, ' ');
  }

  // Decodes one code point at a time and hands each to code_point_char(), so the output is pure
  // ASCII whatever the input holds.
  void string(std::string_view value) {
    text_.push_back('"');
    const auto* p = reinterpret_cast<const std::uint8_t*>(value.data());
    const auto* end = p + value.size();
    while (p < end) {
      char32_t code_point = 0;
      const std::size_t length = detail::decode_utf8(p, end, code_point);
      if (length == 0) {  // not produced by the reader; escape the byte rather than fail
        // U+FFFD stands in for a single byte, and stepping over just that byte keeps the loop
        // moving and lets decoding pick up again at the next one.
        code_point = 0xFFFD;
        ++p;
      } else {
        p += length;
      }
      code_point_char(code_point);
    }
    text_.push_back('"');
  }

  void utf16_unit(char16_t unit) {
    text_.push_back('"');
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      escape(unit);
    } else {
      code_point_char(unit);
    }
    text_.push_back('"');
  }

  void key(std::string_view name) {
    string(name);
    text_ += ": ";
  }

  // Takes the shortest digits that read back as the same double from to_chars, then lays them out
  // again by Python's rules. A float is widened first, so 0.1f prints as 0.10000000149011612.
  void number(double value) {
    if (std::isnan(value)) {
      text_ += "NaN";
      return;
    }
    if (std::isinf(value)) {
      text_ += value < 0 ? "-Infinity" : "Infinity";
      return;
    }
    // The shortest scientific form of a double takes at most 24 characters, so the conversion
    // cannot run out of room and its error code is not looked at.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    bool negative = false;
    // Separates the sign and drops the point: "-1.25e+02" leaves negative set and digits "125".
    // Negative zero keeps its sign and ends as -0.0.
    for (const char c : scientific.substr(0, e)) {
      if (c == '-') negative = true;
      if (c >= '0' && c <= '9') digits.push_back(c);
    }
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over together with the 'e'.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(), exponent);
    if (negative) text_.push_back('-');
    const int n = static_cast<int>(digits.size());
    // Python writes plain decimals from 1e-4 up to but not including 1e16, and an exponent outside
    // that range.
    if (exponent >= -4 && exponent < 16) {
      // The number of digits before the decimal point. With digits "125", exponent 2 gives 125.0,
      // exponent 0 gives 1.25, and exponent -2 gives a point of -1 and so 0.0125.
      const int point = exponent + 1;
      if (point <= 0) {
        text_ += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
      } else if (point >= n) {
        text_ += digits + std::string(static_cast<std::size_t>(point - n), '0') + ".0";
      } else {
        text_ += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
      }
    } else {
      // A lone digit gets no point, and the exponent is padded to two digits: 1e-05, 1.5e+16.
      text_ += digits.substr(0, 1);
      if (n > 1) text_ += "." + digits.substr(1);
      text_ += exponent < 0 ? "e-" : "e+";
      const int magnitude = exponent < 0 ? -exponent : exponent;
      if (magnitude < 10) text_.push_back('0');
      text_ += std::to_string(magnitude);
    }
  }

  template <class T>
  void integer(T value) {
    text_ += std::to_string(value);
  }

 private:
  void code_point_char(char32_t cp) {
    switch (cp) {
      case '"': text_ += "\\\""; return;
      case '\\': text_ += "\\\\"; return;
      case '\n': text_ += "\\n"; return;
      case '\r': text_ += "\\r"; return;
      case '\t': text_ += "\\t"; return;
      case '\b': text_ += "\\b"; return;
      case '\f': text_ += "\\f"; return;
      default: break;
    }
    if (cp >= 0x20 && cp < 0x7F) {
      text_.push_back(static_cast<char>(cp));
    } else if (cp < 0x10000) {
      escape(static_cast<char16_t>(cp));
    } else {
      cp -= 0x10000;
      escape(static_cast<char16_t>(0xD800 + (cp >> 10)));
      escape(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }

  void escape(char16_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_ += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) text_.push_back(kHex[(unit >> shift) & 0xF]);
  }

  std::string text_;
};

// Prints the graph depth-first without recursion, so a long chain of references cannot
// exhaust the stack.
class GraphPrinter {
 public:
  GraphPrinter(const Graph& graph, JsonText& out) : graph_(graph), out_(out), visited_(graph.nodes.size(), false) {}

  // value() either finishes the root at once or leaves a frame on the stack, and the loop then
  // runs until each frame pushed has been closed.
  void print(const Value& root, std::size_t level) {
    value(root, level);
    while (!stack_.empty()) step();
  }

 private:
  // An object whose closing brace is still to be written: `next` is the member or element to print
  // next, `level` the indentation of the closing brace.
  struct Frame {
    NodeIndex node;
    std::size_t next;
    std::size_t level;
  };

  template <class T>
  void scalar(const T& held) {
    if constexpr (std::is_same_v<T, Null> || std::is_same_v<T, Ref>) {
      out_.text() += "null";  // a Ref never gets here: value() prints objects
    } else if constexpr (std::is_same_v<T, bool>) {
      out_.text() += held ? "true" : "false";
    } else if constexpr (std::is_same_v<T, char16_t>) {
      out_.utf16_unit(held);
    } else if constexpr (std::is_same_v<T, Decimal>) {
      out_.string(held.text());
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
      out_.number(static_cast<double>(held));
    } else if constexpr (std::is_same_v<T, TimeSpan>) {
      out_.integer(held.ticks);
    } else if constexpr (std::is_same_v<T, DateTime>) {
      // The whole stored 64-bit field, not the result of ticks().
      out_.integer(held.raw);
    } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::uint8_t>) {
      out_.integer(static_cast<int>(held));
    } else {
      out_.integer(held);
    }
  }

  // Writes a scalar, string, "$ref" or empty array completely. For any other object it writes just
  // the opening and the "$id", then pushes a frame for step() to continue. Strings are printed in
  // place at each reference, without an id, so a shared string is repeated.
  void value(const Value& value, std::size_t level) {
    const auto* ref = std::get_if<Ref>(&value);
    if (ref == nullptr) {
      std::visit([&](const auto& held) { scalar(held); }, value);
      return;
    }
    const Node& target = graph_.nodes[ref->node];
    if (const auto* text = std::get_if<StringNode>(&target.body)) {
      out_.string(text->value);
      return;
    }
    out_.text() += "{";
    out_.newline(level + 1);
    // The first alternative of the body means the node was not filled, so there is nothing to
    // print but its id.
    if (visited_[ref->node] || target.body.index() == 0) {
      out_.key("$ref");
      out_.integer(target.id);
      out_.newline(level);
      out_.text() += "}";
      return;
    }
    // Marked before its contents are printed, so that an object reached again from inside itself
    // becomes a "$ref" and a cycle ends.
    visited_[ref->node] = true;
    out_.key("$id");
    out_.integer(target.id);
    if (const ArrayNode* array = target.array()) {
      out_.text() += ",";
      out_.newline(level + 1);
      out_.key("items");
      if (array->size() == 0) {
        out_.text() += "[]";
        out_.newline(level);
        out_.text() += "}";
        return;
      }
      out_.text() += "[";
    }
    stack_.push_back({ref->node, 0, level});
  }

  // Advances the innermost open object by one member or element, or closes it. Contents that are
  // objects themselves go on top of the stack and are finished before this frame is resumed.
  void step() {
    Frame& frame = stack_.back();
    const Node& target = graph_.nodes[frame.node];
    const std::size_t level = frame.level;
    if (const auto* object = std::get_if<ClassNode>(&target.body)) {
      const ClassInfo& cls = graph_.classes[object->cls];
      // "$id" or an earlier member has already been written, so a comma is due whether a member or
      // the closing "__class__" follows.
      out_.text() += ",";
      out_.newline(level + 1);
      if (frame.next < object->members.size()) {
        // Advanced before value() is called, because a push may reallocate the stack and leave
        // `frame` dangling.
        const std::size_t i = frame.next++;
        out_.key(cls.member_names[i]);
        value(object->members[i], level + 1);  // may push: frame is not used after this
        return;
      }
      out_.key("__class__");
      out_.string(cls.name);
      out_.newline(level);
      out_.text() += "}";
      stack_.pop_back();
      return;
    }
    // Strings and empty bodies return from value() without a frame, so a node here that is not a
    // class is taken to be an array.
    const ArrayNode& array = *target.array();
    if (frame.next < array.size()) {
      const std::size_t i = frame.next++;
      if (i > 0) out_.text() += ",";
      out_.newline(level + 2);
      if (const auto* values = std::get_if<std::vector<Value>>(&array.items)) {
        value((*values)[i], level + 2);
      } else {
        // The cast gives scalar() the element type itself even where vector<bool> hands out a
        // proxy. These elements cannot be references, so no frame is pushed.
        std::visit([&](const auto& items) { scalar(static_cast<typename std::decay_t<decltype(items)>::value_type>(items[i])); },
                   std::get<PrimitiveItems>(array.items));
      }
      return;
    }
    out_.newline(level + 1);
    out_.text() += "]";
    out_.newline(level);
    out_.text() += "}";
    stack_.pop_back();
  }

  const Graph& graph_;
  JsonText& out_;
  std::vector<bool> visited_;
  std::vector<Frame> stack_;
};

// Leaves the "nrbf" object open and empty. The caller writes its fields at level 2, the first
// without a leading comma, and then calls close_document().
void open_document(JsonText& out, std::string_view file_name, std::size_t size) {
  out.text() += "{";
  out.newline(1);
  out.key("file");
  out.string(file_name);
  out.text() += ",";
  out.newline(1);
  out.key("size");
  out.integer(size);
  out.text() += ",";
  out.newline(1);
  out.key("nrbf");
  out.text() += "{";
}

void close_document(JsonText& out) {
  out.newline(1);
  out.text() += "}";
  out.newline(0);
  out.text() += "}\n";
}

}  // namespace

std::string to_json(const Document& document, std::string_view file_name) {
  JsonText out;
  open_document(out, file_name, document.size);
  auto field = [&](std::string_view name) {
    out.newline(2);
    out.key(name);
  };
  field("stream_end");
  out.integer(document.stream_end);
  out.text() += ",";
  field("trailing_bytes");
  // Cannot wrap for a document from the reader, whose stream_end is a position within the stream.
  out.integer(document.size - document.stream_end);
  out.text() += ",";
  field("root_id");
  out.integer(document.root_id);
  out.text() += ",";
  field("libraries");
  if (document.graph.libraries.empty()) {
    out.text() += "{}";
  } else {
    out.text() += "{";
    for (std::size_t i = 0; i < document.graph.libraries.size(); ++i) {
      if (i > 0) out.text() += ",";
      out.newline(3);
      // JSON keys must be strings, so the numeric id is turned into text.
      out.key(std::to_string(document.graph.libraries[i].id));
      out.string(document.graph.libraries[i].name);
    }
    out.newline(2);
    out.text() += "}";
  }
  out.text() += ",";
  field("root");
  GraphPrinter(document.graph, out).print(document.graph.root, 2);
  out.text() += ",";
  field("ok");
  out.text() += "true";
  close_document(out);
  // text() returns a reference, so without the move the whole output would be copied.
  return std::move(out.text());
}

// Uses the same envelope as to_json(), so a consumer can look at "ok" in either case. The size is
// passed in because a refused stream has no Document.
std::string refusal_json(std::string_view file_name, std::size_t size, std::string_view reason) {
  JsonText out;
  open_document(out, file_name, size);
  out.newline(2);
  out.key("ok");
  out.text() += "false,";
  out.newline(2);
  out.key("error");
  out.string(reason);
  close_document(out);
  return std::move(out.text());
}

}  // namespace nrbf
