// Scene files are read in two passes: the first checks the whole document and creates every
// object and component (so ids can be resolved in any order), the second reads the fields.
// Nothing runs a lifecycle step until the engine's creation batch ends, so a file that fails
// half-way is removed again without any step having run.
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/data/EngineScenes.h"
#include "platform/physics/Physics.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/data/ParsedFiles.h"
#include "platform/core/Log.h"
#include "platform/data/ValueIO.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// The values of the keys a node may have, found in one walk over its keys: an object's keys
// are a sorted tree, and looking each name up walks it again.
template <size_t N>
std::array<const json*, N> Gather(const json& node, const std::array<std::string_view, N>& keys) {
  std::array<const json*, N> found{};
  for (auto it = node.begin(); it != node.end(); ++it)
    for (size_t i = 0; i < N; ++i)
      if (it.key() == keys[i]) {
        found[i] = &*it;
        break;
      }
  return found;
}

std::string DescribeFields(const void* component) {
  const auto* c = static_cast<const Component*>(component);
  return "fields of " + c->Name() + "." + c->TypeName();
}

struct Loader {
  Engine& engine;
  bool templates;  // build template objects (asset files) instead of scene objects
  ReadContext ctx;
  std::map<int64_t, Object*> ids;
  std::vector<std::pair<const json*, Component*>> pending;  // component JSON -> component
  std::vector<Handle<SceneObject>> roots;
  bool assetFailed = false;  // an asset file named here could not be loaded
  bool store = true;         // false: the fields are checked, never written
  // The document built completely before (it came from the parse cache): its fields are
  // stored in one pass, and a failure removes what was built, like a failed check.
  bool checkedBefore = false;

  struct Push {
    ReadContext& c;
    Push(ReadContext& ctx, std::string_view key) : c(ctx) { c.path.push_back(ReadContext::Piece::Key(key)); }
    Push(ReadContext& ctx, size_t index) : c(ctx) { c.path.push_back(ReadContext::Piece::Index(index)); }
    ~Push() { c.path.pop_back(); }
  };

  bool Id(const json* it, Object* o) {
    if (!it) return true;
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)))
      return ctx.Fail("\"id\" must be an integer");
    if (!ids.emplace(it->get<int64_t>(), o).second)
      return ctx.Fail("duplicate id " + std::to_string(it->get<int64_t>()));
    return true;
  }

  bool Placement(const json* position, const json* rotation, const json* scale, Transform& t) {
    static const ValueType& v3 = reflect_detail::ValueTypeOf<Vector3>();
    static const ValueType& q = reflect_detail::ValueTypeOf<Quaternion>();
    Vector3 p = t.localPosition(), s = t.localScale();
    Quaternion r = t.localRotation();
    if (position) {
      Push pp(ctx, "position");
      if (!ReadValue(v3, *position, &p, ctx)) return false;
    }
    if (rotation) {
      Push pp(ctx, "rotation");
      if (!ReadValue(q, *rotation, &r, ctx)) return false;
    }
    if (scale) {
      Push pp(ctx, "scale");
      if (!ReadValue(v3, *scale, &s, ctx)) return false;
    }
    t.SetLocalPosition(p);
    t.SetLocalRotation(r);
    t.SetLocalScale(s);
    return true;
  }

  SceneObject* MakeObject(const json& node, Transform* parent) {
    if (!node.is_object()) return ctx.Fail("expected an object"), nullptr;
    static constexpr std::array<std::string_view, 10> kKeys = {
        "name", "id", "tag", "layer", "position", "rotation", "scale", "components", "children", "active"};
    const auto [nameIt, idIt, tagIt, layerIt, position, rotation, scale, components, children, active] =
        Gather(node, kKeys);
    std::string name = "New Object";
    if (auto it = nameIt) {
      if (!it->is_string()) return ctx.Fail("\"name\" must be a text"), nullptr;
      name = it->get<std::string>();
    }
    SceneObject* o = templates ? engine.CreateTemplate(std::move(name)) : engine.CreateObject(std::move(name));
    if (parent) o->transform().SetParent(parent, false);
    else roots.emplace_back(o);
    if (!Id(idIt, o)) return nullptr;
    if (auto it = tagIt) {
      if (!it->is_string()) return ctx.Fail("\"tag\" must be a text"), nullptr;
      o->SetTag(it->get<std::string>());
    }
    if (auto it = layerIt) {
      if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX ||
          (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT32_MAX)))
        return ctx.Fail("\"layer\" must be an integer"), nullptr;
      o->SetLayer(it->get<int32_t>());
    }
    if (!Placement(position, rotation, scale, o->transform())) return nullptr;
    if (auto it = components) {
      Push pc(ctx, "components");
      if (!it->is_array()) return ctx.Fail("expected an array"), nullptr;
      for (size_t i = 0; i < it->size(); ++i) {
        Push pi(ctx, i);
        if (!Comp((*it)[i], *o)) return nullptr;
      }
    }
    if (auto it = children) {
      Push pc(ctx, "children");
      if (!it->is_array()) return ctx.Fail("expected an array"), nullptr;
      for (size_t i = 0; i < it->size(); ++i) {
        Push pi(ctx, i);
        if (!MakeObject((*it)[i], &o->transform())) return nullptr;
      }
    }
    // Deactivate last, so the children were created under their final parent.
    if (auto it = active) {
      if (!it->is_boolean()) return ctx.Fail("\"active\" must be true or false"), nullptr;
      if (!it->get<bool>()) o->SetActive(false);
    }
    return o;
  }

  bool Comp(const json& node, SceneObject& o) {
    if (!node.is_object()) return ctx.Fail("expected a component object");
    static constexpr std::array<std::string_view, 4> kKeys = {"type", "id", "enabled", "fields"};
    const auto [type, idIt, enabled, fieldsIt] = Gather(node, kKeys);
    if (!type || !type->is_string()) return ctx.Fail("a component needs a \"type\" text");
    const TypeInfo* info = TypeInfo::Find(type->get<std::string>());
    if (!info || !info->IsA(TypeOf<Component>()))
      return ctx.Fail("unknown component type \"" + type->get<std::string>() + "\"");
    Component* c = o.AddComponent(*info);
    if (!c) return ctx.Fail("cannot add component \"" + type->get<std::string>() + "\"");
    if (!Id(idIt, c)) return false;
    if (auto it = enabled) {
      if (!it->is_boolean()) return ctx.Fail("\"enabled\" must be true or false");
      if (auto* b = TypeCast<Behaviour>(c)) b->SetEnabled(it->get<bool>());
      else if (auto* col = TypeCast<Collider>(c)) col->enabled = it->get<bool>();
    }
    const json* fields = nullptr;
    if (auto it = fieldsIt) {
      if (!it->is_object()) return ctx.Fail("\"fields\" must be an object");
      fields = &*it;
    }
    pending.emplace_back(fields, c);  // every component gets its after-load step
    return true;
  }

  bool Fields() {
    ctx.resolveRef = [this](int64_t id, const TypeInfo& wanted, bool& found) -> ::Object* {
      auto it = ids.find(id);
      found = it != ids.end();
      if (!found) return nullptr;
      ::Object* o = it->second;
      if (o->Type().IsA(wanted)) return o;
      // An object id stands for its component of the wanted type, and the other way round.
      if (auto* so = TypeCast<SceneObject>(o)) {
        for (const auto& c : so->Components())
          if (c->Type().IsA(wanted)) return c.get();
      } else if (auto* comp = TypeCast<Component>(o); comp && TypeOf<SceneObject>().IsA(wanted)) {
        return &comp->sceneObject();
      }
      return nullptr;
    };
    ctx.resolveAsset = [this](const std::string& name, const TypeInfo& wanted) { return FindAsset(name, wanted); };
    if (!(store && checkedBefore))
      for (auto& [node, c] : pending) {
        if (!node) continue;
        ctx.path = {ReadContext::Piece::Described(&DescribeFields, c)};
        if (!ReadFields(c->Type(), *node, nullptr, ctx)) return false;
      }
    // Stored only once the whole file is known to be good (and not at all when only checked).
    if (!store) return true;
    for (auto& [node, c] : pending) {
      ctx.path = {ReadContext::Piece::Described(&DescribeFields, c)};
      if (node && !ReadFields(c->Type(), *node, ReflectPointer(c), ctx)) return false;
      if (c->Type().afterLoad) c->Type().afterLoad(ReflectPointer(c));
    }
    return true;
  }

  ::Object* FindAsset(const std::string& name, const TypeInfo& wanted) {
    const bool failedBefore = engine.Get<AssetRegistry>().contentFailed();
    ::Object* found = engine.Get<AssetRegistry>().Find(name, &wanted);
    if (!found && !failedBefore && engine.Get<AssetRegistry>().contentFailed()) assetFailed = true;
    return found;
  }

  // The error line, unless an asset this file names failed to load and gave its own.
  void Report() const {
    if (!assetFailed) Log::Error(ctx.error);
  }

  void Undo() {
    for (auto& h : roots)
      if (SceneObject* o = h.Get()) engine.DestroyImmediate(o);
  }
};

bool ParseText(std::string_view text, const std::string& fileName, json& out) {
  std::string error;
  if (ParseJson(text, fileName, out, error)) return true;
  Log::Error(error);
  return false;
}

// `report`: an error line when the file cannot be read.
bool ReadFile(const fs::path& file, std::string& out, bool report = true) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (report) Log::Error(file.string() + ": cannot be read: " + std::strerror(errno));
    return false;
  }
  // In one read where the size is known: a stream copied through its buffer goes a few bytes
  // at a time, 50 ms for the game's scene in the browser.
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (!ec) {
    out.resize(size_t(size));
    in.read(out.data(), std::streamsize(size));
    out.resize(size_t(in.gcount()));
    if (!in.bad()) return true;
    if (report) Log::Error(file.string() + ": cannot be read: " + std::strerror(errno));
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// content/scenes/<index>_<name>.json
bool IsSceneFile(const fs::path& file) {
  // The first character decides: 3_forest.json and 3.json are scenes, forest.json is not.
  const std::string stem = file.stem().string();
  return file.extension() == ".json" && !stem.empty() && std::isdigit(static_cast<unsigned char>(stem[0]));
}

bool LoadObjects(Loader& l, const json& doc) {
  if (!doc.is_object()) return l.ctx.Fail("expected an object with \"objects\"");
  auto objs = doc.find("objects");
  if (objs == doc.end() || !objs->is_array()) return l.ctx.Fail("expected an \"objects\" array");
  l.ctx.path = {ReadContext::Piece::Key("objects")};
  for (size_t i = 0; i < objs->size(); ++i) {
    l.ctx.path.push_back(ReadContext::Piece::Index(i));
    if (!l.MakeObject((*objs)[i], nullptr)) return false;
    l.ctx.path.pop_back();
  }
  return l.Fields();
}
}  // namespace

namespace {
// `keep` false builds the whole file and removes it again before any lifecycle step runs.
// `checkedBefore`: the document built completely before in this run (see Loader).
bool LoadSceneDocument(Engine& engine, const json& doc, const std::string& fileName, bool keep = true,
                       bool checkedBefore = false);
Object* LoadAssetDocument(Engine& engine, const json& doc, const std::string& fileName);
}  // namespace

// Text given directly is parsed every time and does not touch the stored documents.
bool SceneFile::LoadSceneText(Engine& engine, std::string_view text, const std::string& fileName) {
  json doc;
  if (!ParseText(text, fileName, doc)) return false;
  return LoadSceneDocument(engine, doc, fileName);
}

namespace {
// Parsed by ParseAhead and not yet built: taken by the file's next load.
std::map<std::string, json>& ParsedAhead() {
  static std::map<std::string, json> ahead;
  return ahead;
}
}  // namespace

void SceneFile::ClearParseCache() {
  ParsedFiles::Clear();
  ParsedAhead().clear();
}

bool SceneFile::ParseAhead(const fs::path& file) {
  std::string text;
  json doc;
  if (!ReadFile(file, text) || !ParseText(text, file.string(), doc)) return false;
  ParsedAhead()[file.string()] = std::move(doc);
  return true;
}

namespace {
// Finds where JSON values end, without building them, so a large text can be parsed a piece at
// a time. Any doubt (text not well formed, a key with escapes, nesting past the parser's limit)
// answers npos, and the caller parses the text whole instead.
struct Scanner {
  static constexpr size_t npos = std::string_view::npos;
  struct Member {
    std::string_view key;  // as written, between the quotes
    size_t begin, end;     // the value's text
  };
  std::string_view t;

  size_t Space(size_t i) const {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) ++i;
    return i;
  }
  size_t String(size_t i) const {
    for (++i; i < t.size(); ++i) {
      if (t[i] == '\\') ++i;
      else if (t[i] == '"') return i + 1;
    }
    return npos;
  }
  // The end of the value at `i` (no space before it); `depth`: containers around it.
  size_t Value(size_t i, int depth) const {
    if (i >= t.size()) return npos;
    if (t[i] == '"') return String(i);
    if (t[i] == '{') return Members(i, depth, nullptr);
    if (t[i] == '[') return Elements(i, depth, nullptr);
    const size_t start = i;
    while (i < t.size() && std::strchr(",]} \n\r\t", t[i]) == nullptr) ++i;
    return i > start ? i : npos;
  }
  // The object at `i`: its end, its members into `out` when given.
  size_t Members(size_t i, int depth, std::vector<Member>* out) const {
    if (depth + 1 > kMaxJsonDepth) return npos;
    i = Space(i + 1);
    if (i < t.size() && t[i] == '}') return i + 1;
    for (;;) {
      if (i >= t.size() || t[i] != '"') return npos;
      const size_t keyEnd = String(i);
      if (keyEnd == npos) return npos;
      const std::string_view key = t.substr(i + 1, keyEnd - i - 2);
      if (key.find('\\') != std::string_view::npos) return npos;
      i = Space(keyEnd);
      if (i >= t.size() || t[i] != ':') return npos;
      const size_t begin = Space(i + 1), end = Value(begin, depth + 1);
      if (end == npos) return npos;
      if (out) out->push_back({key, begin, end});
      i = Space(end);
      if (i < t.size() && t[i] == '}') return i + 1;
      if (i >= t.size() || t[i] != ',') return npos;
      i = Space(i + 1);
    }
  }
  // The array at `i`: its end, its elements' texts into `out` when given.
  size_t Elements(size_t i, int depth, std::vector<std::pair<size_t, size_t>>* out) const {
    if (depth + 1 > kMaxJsonDepth) return npos;
    i = Space(i + 1);
    if (i < t.size() && t[i] == ']') return i + 1;
    for (;;) {
      const size_t end = Value(i, depth + 1);
      if (end == npos) return npos;
      if (out) out->emplace_back(i, end);
      i = Space(end);
      if (i < t.size() && t[i] == ']') return i + 1;
      if (i >= t.size() || t[i] != ',') return npos;
      i = Space(i + 1);
    }
  }
  // The one member named `key` whose value is an array, or nullptr (none, or named twice).
  static const Member* Only(const std::vector<Member>& members, std::string_view key, std::string_view text) {
    const Member* found = nullptr;
    for (const Member& m : members) {
      if (m.key != key) continue;
      if (found || text[m.begin] != '[') return nullptr;
      found = &m;
    }
    return found;
  }
};
}  // namespace

struct SceneFile::PieceParse::State {
  fs::path file;
  size_t pieceBytes;
  std::string text;
  bool read = false, done = false;
  struct Job {
    std::string text;  // a piece, with its split-off list left empty
    int parent;        // the job whose list it goes in; -1 for the document
  };
  std::vector<Job> jobs;
  std::vector<json> parsed;

  // Splits the object in text[begin, end) (nested `depth` deep) into jobs under `parent`.
  void Split(size_t begin, size_t end, int parent, int depth) {
    const Scanner scan{text};
    std::vector<Scanner::Member> members;
    const Scanner::Member* children = nullptr;
    std::vector<std::pair<size_t, size_t>> elements;
    if (end - begin > pieceBytes && text[begin] == '{' && scan.Members(begin, depth, &members) == end)
      if ((children = Scanner::Only(members, "children", text)))
        if (scan.Elements(children->begin, depth + 1, &elements) != children->end) elements.clear();
    if (elements.empty()) {
      jobs.push_back({text.substr(begin, end - begin), parent});
      return;
    }
    jobs.push_back(
        {text.substr(begin, children->begin - begin) + "[]" + text.substr(children->end, end - children->end), parent});
    const int self = int(jobs.size()) - 1;
    for (const auto& [b, e] : elements) Split(b, e, self, depth + 2);
  }

  void Plan() {
    const Scanner scan{text};
    std::vector<Scanner::Member> members;
    std::vector<std::pair<size_t, size_t>> objects;
    const size_t begin = scan.Space(0);
    const Scanner::Member* list = nullptr;
    if (begin < text.size() && text[begin] == '{') {
      const size_t end = scan.Members(begin, 0, &members);
      if (end != Scanner::npos && scan.Space(end) == text.size() && (list = Scanner::Only(members, "objects", text)) &&
          scan.Elements(list->begin, 1, &objects) == list->end) {
        jobs.push_back({text.substr(0, list->begin) + "[]" + text.substr(list->end), -1});
        for (const auto& [b, e] : objects) Split(b, e, 0, 2);
        return;
      }
    }
    jobs.push_back({std::move(text), -1});  // whole: its own parse says what is wrong
  }

  json Take(int job, const std::vector<std::vector<int>>& lists) {
    json node = std::move(parsed[size_t(job)]);
    if (!lists[size_t(job)].empty()) {
      json& list = node[job == 0 ? "objects" : "children"];
      for (int piece : lists[size_t(job)]) list.push_back(Take(piece, lists));
    }
    return node;
  }
};

SceneFile::PieceParse::PieceParse(fs::path file, size_t pieceBytes) : state_(std::make_unique<State>()) {
  state_->file = std::move(file);
  state_->pieceBytes = pieceBytes;
}

SceneFile::PieceParse::~PieceParse() = default;

size_t SceneFile::PieceParse::piecesParsed() const { return state_->parsed.size(); }

bool SceneFile::PieceParse::Step() {
  State& s = *state_;
  if (s.done) return true;
  if (!s.read) {
    s.read = true;
    if (!ReadFile(s.file, s.text, false)) return s.done = true;  // the load reports it
    return false;
  }
  if (s.jobs.empty()) {
    s.Plan();
    s.text.clear();
    return false;
  }
  json piece;
  std::string error;
  if (!ParseJson(s.jobs[s.parsed.size()].text, s.file.string(), piece, error)) return s.done = true;
  s.parsed.push_back(std::move(piece));
  if (s.parsed.size() < s.jobs.size()) return false;
  std::vector<std::vector<int>> lists(s.jobs.size());
  for (size_t k = 1; k < s.jobs.size(); ++k) lists[size_t(s.jobs[k].parent)].push_back(int(k));
  ParsedAhead()[s.file.string()] = s.Take(0, lists);
  s.jobs.clear();
  return s.done = true;
}

namespace {
bool LoadSceneDocument(Engine& engine, const json& doc, const std::string& fileName, bool keep, bool checkedBefore) {
  Loader l{engine, false, {}, {}, {}, {}};
  l.ctx.file = fileName;
  l.store = keep;
  l.checkedBefore = checkedBefore;
  engine.BeginCreation();
  bool ok = LoadObjects(l, doc);
  if (!ok) l.Report();
  if (!ok || !keep) l.Undo();
  engine.EndCreation();
  return ok;
}

// Parsed once per run; the file still decides everything, a changed file is read again. A bad
// file is not kept, so it gives its error line again next time. `build` learns whether the
// document comes from the cache, that is, whether it was built completely before.
template <class Build>
auto LoadCached(const fs::path& file, Build build) -> decltype(build(std::declval<const json&>(), false)) {
  if (auto doc = ParsedFiles::Find(file)) return build(*doc, true);
  std::string text;
  json doc;
  if (auto ahead = ParsedAhead().find(file.string()); ahead != ParsedAhead().end()) {
    doc = std::move(ahead->second);
    ParsedAhead().erase(ahead);
  } else if (!ReadFile(file, text) || !ParseText(text, file.string(), doc)) {
    return {};
  }
  auto result = build(doc, false);
  if (result) ParsedFiles::Store(file, std::move(doc));
  return result;
}
}  // namespace

bool SceneFile::LoadScene(Engine& engine, const fs::path& file) {
  return LoadCached(
      file, [&](const json& doc, bool cached) { return LoadSceneDocument(engine, doc, file.string(), true, cached); });
}

Object* SceneFile::LoadAssetText(Engine& engine, std::string_view text, const std::string& fileName) {
  json doc;
  if (!ParseText(text, fileName, doc)) return nullptr;
  return LoadAssetDocument(engine, doc, fileName);
}

namespace {
Object* LoadAssetDocument(Engine& engine, const json& doc, const std::string& fileName) {
  Loader l{engine, true, {}, {}, {}, {}};
  l.ctx.file = fileName;
  if (doc.is_object() && doc.contains("objects")) {
    if (!LoadObjects(l, doc) || l.roots.empty()) {
      if (l.ctx.error.empty()) Log::Error(fileName + ": a template file needs one root object");
      else l.Report();
      l.Undo();
      return nullptr;
    }
    SceneObject* root = l.roots.front().Get();
    engine.Get<AssetRegistry>().AddTemplate(root);
    return root;
  }
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    Log::Error(fileName + ": /: expected \"objects\" (a template) or \"type\" (a data asset)");
    return nullptr;
  }
  const TypeInfo* info = TypeInfo::Find(doc["type"].get<std::string>());
  if (!info || !info->create || info->IsA(TypeOf<Component>())) {
    Log::Error(fileName + ": /type: unknown asset type \"" + doc["type"].get<std::string>() + "\"");
    return nullptr;
  }
  std::string name = fs::path(fileName).stem().string();
  if (auto it = doc.find("name"); it != doc.end()) {
    if (!it->is_string()) {
      Log::Error(fileName + ": /name: \"name\" must be a text");
      return nullptr;
    }
    name = it->get<std::string>();
  }
  l.ctx.resolveAsset = [&l](const std::string& asset, const TypeInfo& wanted) { return l.FindAsset(asset, wanted); };
  l.ctx.path = {ReadContext::Piece::Key("fields")};
  json fields = doc.value("fields", json::object());
  if (!ReadFields(*info, fields, nullptr, l.ctx)) {
    l.Report();
    return nullptr;
  }
  std::unique_ptr<Object> asset(info->create());
  ReadFields(*info, fields, ReflectPointer(asset.get()), l.ctx);
  if (info->afterLoad) info->afterLoad(ReflectPointer(asset.get()));
  return engine.Get<AssetRegistry>().Add(std::move(asset), name);
}
}  // namespace

Object* SceneFile::LoadAssetFile(Engine& engine, const fs::path& file) {
  return LoadCached(file, [&](const json& doc, bool) { return LoadAssetDocument(engine, doc, file.string()); });
}

bool SceneFile::CheckContent() {
  Engine* before = Engine::CurrentOrNull();
  bool ok = true;
  {
    // A scratch engine: what the check builds never meets the run's own objects and assets.
    Engine scratch;
    // Assets first: a scene naming a broken asset would add its own line to the asset's.
    ok = scratch.Get<AssetRegistry>().LoadEveryFile();
    const fs::path dir = ContentFolder::Path() / "scenes";
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); ok && !ec && it != fs::directory_iterator(); it.increment(ec)) {
      if (!IsSceneFile(it->path())) continue;
      const fs::path file = it->path();
      ok = LoadCached(file,
                      [&](const json& doc, bool) { return LoadSceneDocument(scratch, doc, file.string(), false); });
    }
  }
  if (before) before->MakeCurrent();
  return ok;
}

int SceneFile::RegisterContentScenes(Engine& engine, const fs::path& contentFolder) {
  std::error_code ec;
  int count = 0;
  fs::path dir = contentFolder / "scenes";
  if (!fs::is_directory(dir, ec)) return 0;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string stem = entry.path().stem().string();
    if (!IsSceneFile(entry.path())) continue;
    size_t cut = stem.find('_');
    int index = std::atoi(stem.substr(0, cut).c_str());
    std::string name = cut == std::string::npos ? stem : stem.substr(cut + 1);
    fs::path path = entry.path();
    engine.Get<EngineScenes>().SetSceneSource(index, name, [path](Engine& e) { return LoadScene(e, path); });
    ++count;
  }
  return count;
}
