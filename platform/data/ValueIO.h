#pragma once
// Reading, writing and copying reflected values; shared by the JSON form and the scene files.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldCopy.h"
#include "platform/core/Reflect.h"

struct ReadContext {
  /// One piece of the place being read: a key (a view of the document's own key, or of a
  /// constant), an array index, or a piece worked out only when an error names the place. No
  /// piece allocates, so reading a whole document costs no text for the places that never fail.
  struct Piece {
    std::string_view key;
    size_t index = 0;
    std::string (*describe)(const void*) = nullptr;  // when set: the piece is describe(subject)
    const void* subject = nullptr;
    bool isIndex = false;
    static Piece Key(std::string_view key) { return {key, 0, nullptr, nullptr, false}; }
    static Piece Index(size_t index) { return {{}, index, nullptr, nullptr, true}; }
    static Piece Described(std::string (*describe)(const void*), const void* subject) {
      return {{}, 0, describe, subject, false};
    }
    std::string Text() const;
  };
  std::string file;
  std::vector<Piece> path;  // JSON pointer pieces of the value being read
  std::string error;        // first error, with file and place
  /// Resolves {"ref": id} (null when the file has no such id); may be empty.
  std::function<Object*(int64_t id, const TypeInfo& wanted, bool& found)> resolveRef;
  /// Resolves {"asset": name}; may be empty.
  std::function<Object*(const std::string& name, const TypeInfo& wanted)> resolveAsset;
  /// Resolves {"instanceID": n} (the JSON form of a live reference); when empty it reads as none.
  std::function<Object*(int64_t instanceId)> resolveInstance;
  bool Fail(const std::string& what);
  std::string Place() const;
};

struct WriteContext {
  /// Writes a reference; when empty, references are written as {"instanceID": n}.
  std::function<nlohmann::json(Object* target)> writeRef;
};

/// Deepest nesting of arrays and objects a content or preferences file may have: deeper
/// documents are refused at parse time, so nothing that walks them can run out of stack.
constexpr int kMaxJsonDepth = 256;

/// Parses a whole JSON document. On malformed text (syntax, a number beyond double range,
/// nesting deeper than kMaxJsonDepth) returns false and sets `error` to one line naming
/// `fileName` and the byte where it went wrong; never throws.
bool ParseJson(std::string_view text, const std::string& fileName, nlohmann::json& out, std::string& error);

/// Validates `in` against `type`, and when `target` is not null also stores it there.
bool ReadValue(const ValueType& type, const nlohmann::json& in, void* target, ReadContext& ctx);
/// Reads the fields `in` names into a struct or object (all fields valid, or nothing stored
/// when `target` is null: call once with null to validate, then with the target).
bool ReadFields(const TypeInfo& type, const nlohmann::json& in, void* target, ReadContext& ctx);
nlohmann::json WriteValue(const ValueType& type, const void* value, WriteContext& ctx);
nlohmann::json WriteFields(const TypeInfo& type, const void* owner, WriteContext& ctx);
