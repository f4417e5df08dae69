/*
 * Builds a JSON DOM from text with a cap on nesting, then carries values between that DOM and
 * reflected memory by switching on each ValueType's kind. Reading and writing each recurse between
 * a value function and a field function, down through structs and lists. The ReadContext holds the
 * path to the value in hand and the first error, so a failure deep down returns false straight up
 * and still names its place. Struct fields are stored as they are read, so a bad later field
 * leaves earlier ones changed unless a null-target pass came first.
 */
#include "platform/data/ValueIO.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"

using nlohmann::json;

// Keeps the first message only. The place is turned into text here, while the path still holds its
// pieces: with "lanes" and 2 on it, "expected a number" becomes "file: /lanes/2: expected a
// number". The constant false lets a caller fail and return in one statement.
bool ReadContext::Fail(const std::string& what) {
  if (error.empty()) error = file + ": " + Place() + ": " + what;
  return false;
}

std::string ReadContext::Piece::Text() const {
  if (describe) return describe(subject);
  if (isIndex) return std::to_string(index);
  return std::string(key);
}

std::string ReadContext::Place() const {
  std::string p;
  for (const Piece& piece : path) p += "/" + piece.Text();
  return p.empty() ? "/" : p;
}

namespace {
// The DOM builder with the byte of the first error kept and a depth limit; its exceptions are
// turned off, so a number overflow (out_of_range.406) reports here instead of aborting.
struct BoundedParser : nlohmann::detail::json_sax_dom_parser<json> {
  using Base = nlohmann::detail::json_sax_dom_parser<json>;
  explicit BoundedParser(json& out) : Base(out, false) {}
  int depth = 0;
  size_t byte = 0;
  std::string what;
  // Counts the level before the base opens it: the 256th nested level passes and the 257th returns
  // false, which stops the parse.
  bool Deeper(size_t len, bool object) {
    if (++depth > kMaxJsonDepth) {
      what = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    return object ? Base::start_object(len) : Base::start_array(len);
  }
  bool start_object(size_t len) { return Deeper(len, true); }
  bool start_array(size_t len) { return Deeper(len, false); }
  // Lowering the count on close keeps siblings from adding up: [[],[]] reaches depth 2, not 3.
  bool end_object() { return --depth, Base::end_object(); }
  bool end_array() { return --depth, Base::end_array(); }
  template <class Exception>
  bool parse_error(size_t position, const std::string&, const Exception& e) {
    byte = position;
    what = e.what();
    return false;
  }
};
}  // namespace

bool ParseJson(std::string_view text, const std::string& fileName, json& out, std::string& error) {
  // Built apart from `out`, which is replaced only after the whole text has passed; on failure it
  // keeps its old content.
  json result;
  BoundedParser sax(result);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &sax) && sax.what.empty();
  } catch (const std::exception& e) {  // the builder's own size checks; never seen from text
    sax.what = e.what();
  }
  if (!ok) {
    error = fileName + ": byte " + std::to_string(sax.byte) +
            ": malformed JSON: " + (sax.what.empty() ? std::string("unreadable") : sax.what);
    return false;
  }
  out = std::move(result);
  return true;
}

namespace {
// `key` must outlive the push (the document's own keys do).
struct PathPush {
  ReadContext& ctx;
  PathPush(ReadContext& c, std::string_view key) : ctx(c) { ctx.path.push_back(ReadContext::Piece::Key(key)); }
  PathPush(ReadContext& c, size_t index) : ctx(c) { ctx.path.push_back(ReadContext::Piece::Index(index)); }
  ~PathPush() { ctx.path.pop_back(); }
};

// A JSON number as a float, refused beyond float range (the conversion would be undefined).
bool ToFloat(const json& in, float& out, ReadContext& ctx) {
  const double d = in.get<double>();
  // Negating <= also refuses a NaN, which a plain > test would let through. 1e39 is refused, while
  // a tiny 1e-50 passes and becomes 0.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
    return ctx.Fail("number " + in.dump() + " is beyond the range of a float");
  out = float(d);
  return true;
}

// A JSON number as an integer in [lo, hi]; integral floats (5.0) count as integers.
bool ToInteger(const json& in, int64_t lo, int64_t hi, int64_t& out, ReadContext& ctx) {
  bool fits = false;
  // Unsigned goes first because is_number_integer is true for it as well, and a value above
  // INT64_MAX would wrap as int64_t. lo needs no test here, since both callers pass a negative
  // one.
  if (in.is_number_unsigned()) {
    fits = in.get<uint64_t>() <= uint64_t(hi);
    if (fits) out = int64_t(in.get<uint64_t>());
  } else if (in.is_number_integer()) {
    out = in.get<int64_t>();
    fits = out >= lo && out <= hi;
  } else {
    const double d = in.get<double>();
    // double(INT64_MAX) rounds up to 2^63, so comparing with hi would admit 2^63 and overflow the
    // cast. The test must precede the cast, and NaN fails it.
    fits = d >= double(lo) && d < -double(lo);  // -lo is 2^31 or 2^63, exactly representable
    if (fits) out = int64_t(d);
    fits = fits && out >= lo && out <= hi;
  }
  if (!fits) return ctx.Fail("number " + in.dump() + " is beyond the integer range");
  return true;
}

// Vectors, colours and rectangles: an array of `count` numbers, or an object with every one of
// the named keys (a missing key is refused rather than read as 0).
bool ReadFloats(const json& in, const char* const* names, int count, float* out, ReadContext& ctx) {
  // Numbers reach `out` only when the last one has passed, so a bad third component cannot leave a
  // half-changed vector. Four slots are the limit for `count`.
  float tmp[4] = {0, 0, 0, 0};
  if (in.is_array()) {
    if (int(in.size()) != count) return ctx.Fail("expected an array of " + std::to_string(count) + " numbers");
    for (int i = 0; i < count; ++i) {
      if (!in[size_t(i)].is_number()) return ctx.Fail("expected numbers");
      if (!ToFloat(in[size_t(i)], tmp[i], ctx)) return false;
    }
  } else if (in.is_object()) {
    for (int i = 0; i < count; ++i) {
      auto it = in.find(names[i]);
      if (it == in.end()) return ctx.Fail(std::string("missing \"") + names[i] + "\"");
      if (!it->is_number()) return ctx.Fail(std::string("expected a number for ") + names[i]);
      if (!ToFloat(*it, tmp[i], ctx)) return false;
    }
  } else {
    return ctx.Fail("expected an array or an object of numbers");
  }
  // `out` is the address of the first member, so the type must lay its floats out one after
  // another in the order of the names; null means check only.
  if (out)
    for (int i = 0; i < count; ++i) out[i] = tmp[i];
  return true;
}

const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};
const char* const kRect[] = {"x", "y", "width", "height"};

template <class T>
T* As(void* p) {
  return static_cast<T*>(p);
}
}  // namespace

bool ReadValue(const ValueType& type, const json& in, void* target, ReadContext& ctx) {
  switch (type.kind) {
    case FieldKind::Bool:
      // Integers count too, 0 as false and anything else as true; 1.0 is a float in the DOM and is
      // refused.
      if (!in.is_boolean() && !in.is_number_integer()) return ctx.Fail("expected true or false");
      if (target) *As<bool>(target) = in.is_boolean() ? in.get<bool>() : in.get<int64_t>() != 0;
      return true;
    case FieldKind::Int32:
    case FieldKind::Int64: {
      if (!in.is_number()) return ctx.Fail("expected an integer");
      const bool narrow = type.kind == FieldKind::Int32;
      int64_t v = 0;
      if (!ToInteger(in, narrow ? INT32_MIN : INT64_MIN, narrow ? INT32_MAX : INT64_MAX, v, ctx)) return false;
      if (target) {
        if (narrow) *As<int32_t>(target) = int32_t(v);
        else *As<int64_t>(target) = v;
      }
      return true;
    }
    case FieldKind::Float: {
      if (!in.is_number()) return ctx.Fail("expected a number");
      float f = 0;
      if (!ToFloat(in, f, ctx)) return false;
      if (target) *As<float>(target) = f;
      return true;
    }
    case FieldKind::Double:
      if (!in.is_number()) return ctx.Fail("expected a number");
      if (target) *As<double>(target) = in.get<double>();
      return true;
    case FieldKind::String:
      if (!in.is_string()) return ctx.Fail("expected a text");
      if (target) *As<std::string>(target) = in.get<std::string>();
      return true;
    case FieldKind::Vector2: return ReadFloats(in, kXYZW, 2, target ? &As<Vector2>(target)->x : nullptr, ctx);
    case FieldKind::Vector3: return ReadFloats(in, kXYZW, 3, target ? &As<Vector3>(target)->x : nullptr, ctx);
    case FieldKind::Vector4: return ReadFloats(in, kXYZW, 4, target ? &As<Vector4>(target)->x : nullptr, ctx);
    case FieldKind::Quaternion: {
      // Array length picks the meaning: [0, 90, 0] is converted from angles, [0, 0, 0, 1] is
      // stored as raw components. An object needs all four keys.
      if (in.is_array() && in.size() == 3) {  // Euler degrees, the authoring form
        Vector3 e;
        if (!ReadFloats(in, kXYZW, 3, &e.x, ctx)) return false;
        if (target) *As<Quaternion>(target) = Quaternion::Euler(e);
        return true;
      }
      Quaternion q;
      if (!ReadFloats(in, kXYZW, 4, &q.x, ctx)) return false;
      if (target) *As<Quaternion>(target) = q;
      return true;
    }
    case FieldKind::Color: {
      if (in.is_string()) {
        Color c;
        if (!Color::FromHex(in.get<std::string>(), c)) return ctx.Fail("expected a colour like \"#RRGGBB\"");
        if (target) *As<Color>(target) = c;
        return true;
      }
      // Alpha starts at 1 and the three-number form does not touch it, so [1, 0.5, 0] gives {1,
      // 0.5, 0, 1}. An object that has "a" must have the other three as well.
      Color c{0, 0, 0, 1};
      if ((in.is_array() && in.size() == 3) || (in.is_object() && !in.contains("a"))) {  // opaque
        if (!ReadFloats(in, kRGBA, 3, &c.r, ctx)) return false;
      } else if (!ReadFloats(in, kRGBA, 4, &c.r, ctx)) {
        return false;
      }
      if (target) *As<Color>(target) = c;
      return true;
    }
    case FieldKind::Rect: return ReadFloats(in, kRect, 4, target ? &As<Rect>(target)->x : nullptr, ctx);
    case FieldKind::Enum: {
      int32_t v = 0;
      // A number is checked against the int32 range, not against the enum's own values. For a
      // name, ValueOf fills v itself, hence the empty branch below.
      if (in.is_number_integer()) {
        int64_t wide = 0;
        if (!ToInteger(in, INT32_MIN, INT32_MAX, wide, ctx)) return false;
        v = int32_t(wide);
      } else if (in.is_string() && type.enumInfo && type.enumInfo->ValueOf(in.get<std::string>(), v)) {
      } else
        return ctx.Fail("expected " + std::string(type.enumInfo ? "a value of " + type.enumInfo->name : "an integer"));
      if (target) *As<int32_t>(target) = v;
      return true;
    }
    case FieldKind::Ref: {
      // Stays null for a JSON null, and the Reset at the end then clears the handle. An object
      // with both "ref" and "asset" is read by its "ref".
      Object* resolved = nullptr;
      if (in.is_null()) {
      } else if (in.is_object() && in.contains("ref")) {
        if (!in["ref"].is_number_integer()) return ctx.Fail("expected an integer id in \"ref\"");
        // `found` tells two failures apart: false is an id that does not exist, true with a null
        // result is one of the wrong type. With no resolver it stays false, so every "ref" fails.
        bool found = false;
        if (ctx.resolveRef) resolved = ctx.resolveRef(in["ref"].get<int64_t>(), *type.type, found);
        if (!found) return ctx.Fail("reference to a missing id " + std::to_string(in["ref"].get<int64_t>()));
        if (!resolved)
          return ctx.Fail("id " + std::to_string(in["ref"].get<int64_t>()) + " is not a " + type.type->name);
      } else if (in.is_string() || (in.is_object() && in.contains("asset"))) {
        const json& n = in.is_string() ? in : in["asset"];
        if (!n.is_string()) return ctx.Fail("expected an asset name");
        if (ctx.resolveAsset) resolved = ctx.resolveAsset(n.get<std::string>(), *type.type);
        if (!resolved) return ctx.Fail("no asset \"" + n.get<std::string>() + "\" of type " + type.type->name);
      } else if (in.is_object() && in.contains("instanceID")) {
        if (!in["instanceID"].is_number_integer()) return ctx.Fail("expected an integer \"instanceID\"");
        // Runtime ids only mean something within the run that wrote them (the JSON form of
        // objects); scene files have no resolver and read them as none.
        int64_t id = in["instanceID"].get<int64_t>();
        if (ctx.resolveInstance && id != 0) resolved = ctx.resolveInstance(id);
        // This resolver is not told the wanted type, unlike the other two, so the check is made
        // here. An id it cannot resolve reads as none instead of failing.
        if (resolved && !resolved->Type().IsA(*type.type))
          return ctx.Fail("instance " + std::to_string(id) + " is not a " + type.type->name);
      } else {
        return ctx.Fail("expected a reference ({\"ref\": id}, {\"asset\": name} or null)");
      }
      if (target) static_cast<HandleBase*>(target)->Reset(resolved);
      return true;
    }
    case FieldKind::Struct: {
      if (!in.is_object()) return ctx.Fail("expected an object of fields");
      if (!ReadFields(*type.type, in, target, ctx)) return false;
      // Runs after all fields are in, and after the hooks of nested structs, whose own ReadValue
      // has finished by then.
      if (target && type.type->afterLoad) type.type->afterLoad(target);
      return true;
    }
    case FieldKind::List: {
      if (!in.is_array()) return ctx.Fail("expected an array");
      // Checks every element before the resize, so a bad one leaves the old list whole. The cost
      // grows with nesting: an element of a list inside a list is read three times, once in the
      // outer check and twice when the inner list is stored.
      for (size_t i = 0; i < in.size(); ++i) {
        PathPush p(ctx, i);
        if (!ReadValue(*type.element, in[i], nullptr, ctx)) return false;
      }
      if (!target) return true;
      type.resize(target, in.size());
      for (size_t i = 0; i < in.size(); ++i) {
        PathPush p(ctx, i);
        if (!ReadValue(*type.element, in[i], type.at(target, i), ctx)) return false;
      }
      return true;
    }
  }
  return ctx.Fail("unsupported field kind");
}

bool ReadFields(const TypeInfo& type, const json& in, void* target, ReadContext& ctx) {
  if (!in.is_object()) return ctx.Fail("expected an object of fields");
  // Walks the document's keys, not the type's fields, so a field the document leaves out keeps its
  // current value.
  for (auto it = in.begin(); it != in.end(); ++it) {
    const FieldInfo* f = type.FindField(it.key());
    PathPush p(ctx, it.key());
    if (!f) continue;  // fields this build no longer has are skipped, like any engine does
    if (!ReadValue(*f->type, it.value(), target ? f->access(target) : nullptr, ctx)) return false;
  }
  return true;
}

json WriteValue(const ValueType& type, const void* value, WriteContext& ctx) {
  void* v = const_cast<void*>(value);
  switch (type.kind) {
    case FieldKind::Bool: return *As<bool>(v);
    case FieldKind::Int32: return *As<int32_t>(v);
    case FieldKind::Int64: return *As<int64_t>(v);
    case FieldKind::Float: return *As<float>(v);
    case FieldKind::Double: return *As<double>(v);
    case FieldKind::String: return *As<std::string>(v);
    case FieldKind::Vector2: {
      auto* p = As<Vector2>(v);
      return json{{"x", p->x}, {"y", p->y}};
    }
    case FieldKind::Vector3: {
      auto* p = As<Vector3>(v);
      return json{{"x", p->x}, {"y", p->y}, {"z", p->z}};
    }
    case FieldKind::Vector4: {
      auto* p = As<Vector4>(v);
      return json{{"x", p->x}, {"y", p->y}, {"z", p->z}, {"w", p->w}};
    }
    // Written as raw components, so reading back does not pass through angles.
    case FieldKind::Quaternion: {
      auto* p = As<Quaternion>(v);
      return json{{"x", p->x}, {"y", p->y}, {"z", p->z}, {"w", p->w}};
    }
    case FieldKind::Color: {
      auto* p = As<Color>(v);
      return json{{"r", p->r}, {"g", p->g}, {"b", p->b}, {"a", p->a}};
    }
    case FieldKind::Rect: {
      auto* p = As<Rect>(v);
      return json{{"x", p->x}, {"y", p->y}, {"width", p->width}, {"height", p->height}};
    }
    case FieldKind::Enum: return *As<int32_t>(v);
    case FieldKind::Ref: {
      Object* target = static_cast<HandleBase*>(v)->GetObject();
      // Also called with a null target, so writeRef must have a form for no object.
      if (ctx.writeRef) return ctx.writeRef(target);
      return json{{"instanceID", target ? int64_t(target->InstanceId()) : 0}};
    }
    case FieldKind::Struct: return WriteFields(*type.type, v, ctx);
    case FieldKind::List: {
      json arr = json::array();
      for (size_t i = 0, n = type.size(v); i < n; ++i) arr.push_back(WriteValue(*type.element, type.at(v, i), ctx));
      return arr;
    }
  }
  return nullptr;
}

json WriteFields(const TypeInfo& type, const void* owner, WriteContext& ctx) {
  // Has to run before the fields are read, so that values the hook prepares are the ones written;
  // it may change `owner` despite the const.
  if (type.beforeSave) type.beforeSave(const_cast<void*>(owner));
  json out = json::object();
  type.ForEachField(
      [&](const FieldInfo& f) { out[f.name] = WriteValue(*f.type, f.access(const_cast<void*>(owner)), ctx); });
  return out;
}
