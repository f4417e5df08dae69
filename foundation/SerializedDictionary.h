#pragma once
// A map stored as two parallel lists. Only keyData and valueData are saved; the map is rebuilt
// from them after every load (for a repeated key the last value wins, keeping the key's first
// position) and written back to them before every save, in insertion order.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace dictionary_detail {
// Handle keys hash and compare by the identity they were made from, not by what they resolve
// to now: a key whose object was destroyed keeps its bucket and can still be found and removed.
struct HandleIdentity : HandleBase {
  explicit HandleIdentity(const HandleBase& h) : HandleBase(h) {}
  uint64_t Value() const { return (uint64_t(slot_) << 32) | generation_; }
};
template <class K>
struct KeyHash {
  size_t operator()(const K& k) const {
    if constexpr (std::is_enum_v<K>) return std::hash<int64_t>()(int64_t(k));
    else if constexpr (std::is_base_of_v<HandleBase, K>) return std::hash<uint64_t>()(HandleIdentity(k).Value());
    else return std::hash<K>()(k);
  }
};
template <class K>
struct KeyEqual {
  bool operator()(const K& a, const K& b) const {
    if constexpr (std::is_base_of_v<HandleBase, K>) return HandleIdentity(a).Value() == HandleIdentity(b).Value();
    else return a == b;
  }
};
}  // namespace dictionary_detail

template <class TKey, class TValue>
class SerializedDictionary {
 public:
  static constexpr const char* kStructName = "SerializedDictionary";
  std::vector<TKey> keyData;
  std::vector<TValue> valueData;

  static void Reflect(Reflector& r) {
    r.Field("keyData", &SerializedDictionary::keyData).Field("valueData", &SerializedDictionary::valueData);
  }

  // ---- the standard dictionary operations, in insertion order ----
  size_t Count() const { return pairs_.size(); }
  bool ContainsKey(const TKey& key) const { return index_.count(key) > 0; }
  /// Adds a new key; an existing key is an error and changes nothing.
  bool Add(const TKey& key, const TValue& value) {
    if (ContainsKey(key)) {
      Log::Error("An item with the same key has already been added.");
      return false;
    }
    index_[key] = pairs_.size();
    pairs_.emplace_back(key, value);
    return true;
  }
  /// Sets or inserts.
  void Set(const TKey& key, const TValue& value) {
    auto it = index_.find(key);
    if (it != index_.end()) pairs_[it->second].second = value;
    else Add(key, value);
  }
  bool Remove(const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t at = it->second;
    pairs_.erase(pairs_.begin() + long(at));
    index_.erase(it);
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  bool TryGetValue(const TKey& key, TValue& out) const {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    out = pairs_[it->second].second;
    return true;
  }
  /// The value of a key the map holds; a missing key is an error line and a default value.
  TValue& operator[](const TKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) {
      Log::Error("The given key was not present in the dictionary.");
      static TValue fallback{};
      fallback = TValue{};
      return fallback;
    }
    return pairs_[it->second].second;
  }
  const TValue* Find(const TKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second].second;
  }
  TValue* Find(const TKey& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second].second;
  }
  void Clear() {
    pairs_.clear();
    index_.clear();
  }
  auto begin() { return pairs_.begin(); }
  auto end() { return pairs_.end(); }
  auto begin() const { return pairs_.begin(); }
  auto end() const { return pairs_.end(); }
  std::vector<TKey> Keys() const {
    std::vector<TKey> out;
    for (const auto& p : pairs_) out.push_back(p.first);
    return out;
  }

  // ---- the engine's serialization steps ----
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const auto& [k, v] : pairs_) {
      keyData.push_back(k);
      valueData.push_back(v);
    }
  }
  void OnAfterDeserialize() {
    Clear();
    for (size_t i = 0; i < keyData.size(); ++i) {
      if (i >= valueData.size()) {
        Log::Error(
            "ArgumentOutOfRangeException: Index was out of range. Must be non-negative and less than the size of "
            "the collection. Parameter name: index");
        return;
      }
      auto it = index_.find(keyData[i]);
      if (it != index_.end()) pairs_[it->second].second = valueData[i];
      else {
        index_[keyData[i]] = pairs_.size();
        pairs_.emplace_back(keyData[i], valueData[i]);
      }
    }
  }

 private:
  std::vector<std::pair<TKey, TValue>> pairs_;
  std::unordered_map<TKey, size_t, dictionary_detail::KeyHash<TKey>, dictionary_detail::KeyEqual<TKey>> index_;
};
