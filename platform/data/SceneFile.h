#pragma once
// Scene, template and asset files (JSON under content/) and the JSON form of objects.
//
// Scene file:    {"name": "...", "objects": [OBJECT, ...]}
// OBJECT:        {"id": 1, "name": "...", "tag": "...", "layer": 0, "active": true,
//                 "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or {"x","y","z","w"},
//                 "scale": [x, y, z], "components": [COMPONENT, ...], "children": [OBJECT, ...]}
// COMPONENT:     {"id": 2, "type": "TypeName", "enabled": true, "fields": {"Name": VALUE, ...}}
// Template file: a scene file whose first root object is the template.
// Asset file:    {"type": "TypeName", "name": "...", "fields": {...}}
// References:    {"ref": id} to an object or component of the same file (an object id given
//                where a component is expected means that object's component of the type),
//                {"asset": "name"} to an asset, null for none.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FieldCopy.h"

class Engine;
class SceneObject;

namespace SceneFile {
/// Creates the objects of a scene file in the engine; false with an error line naming the file
/// and the place on malformed content, in which case nothing of the file is left behind.
/// A file is parsed once per run: later loads build from the parsed form while the file keeps
/// its modification time and size.
bool LoadScene(Engine& engine, const std::filesystem::path& file);
/// Forgets every parsed file, so the next load reads and parses it again.
void ClearParseCache();
/// Reads and parses a scene, template or asset file ahead of its load, so that load only
/// builds (a start-up split into short steps); false with an error line when the file cannot
/// be read or parsed. The next load of the file takes the parsed form and checks it in full,
/// as if it had read it then.
bool ParseAhead(const std::filesystem::path& file);
/// ParseAhead in pieces, for a file too large to parse in one short step: the first Step reads
/// the file, the second finds its pieces, then each Step parses one piece of about `pieceBytes` of its text: an object
/// of its "objects", or a large object without its "children", each child a piece of its own.
/// The pieces together are the file's parse, taken by its next load as ParseAhead's is. Text
/// that cannot be split so (not well formed, a key written with escapes, nested too deep) is
/// parsed whole; a file that cannot be read or parsed is left to its load, which reports it.
class PieceParse {
 public:
  explicit PieceParse(std::filesystem::path file, size_t pieceBytes = 8192);
  ~PieceParse();
  PieceParse(const PieceParse&) = delete;
  PieceParse& operator=(const PieceParse&) = delete;
  /// Reads or parses the next piece; true once the whole file is done.
  bool Step();
  /// Pieces parsed so far (tests).
  size_t piecesParsed() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
bool LoadSceneText(Engine& engine, std::string_view text, const std::string& fileName);
/// Loads a template or data asset file into the registry; null with an error line on failure.
Object* LoadAssetFile(Engine& engine, const std::filesystem::path& file);
Object* LoadAssetText(Engine& engine, std::string_view text, const std::string& fileName);
/// Reads and checks every scene, template and asset file of the content folder in a scratch
/// engine, without any lifecycle step running; false with the first bad file's error line.
/// What it parsed stays in the parse cache, so the run's own loads reuse it.
bool CheckContent();
/// The scene-file form of an object and its hierarchy.
std::string WriteObject(const SceneObject& object);
/// Registers content/scenes/<index>_<name>.json files as the engine's scenes by build index.
/// Returns the number registered.
int RegisterContentScenes(Engine& engine, const std::filesystem::path& contentFolder);
}  // namespace SceneFile

namespace JsonForm {
/// The JSON form of an object's reflected fields, without indentation.
std::string ToJson(const Object& object);
/// ToJson for text that must read back: false with `error` naming the field when a float is
/// NaN or infinite (JSON would write null) or a text is not UTF-8. Never throws.
bool ToJsonChecked(const Object& object, std::string& out, std::string& error);
/// Overwrites the fields the JSON names and leaves the others as they are; on malformed text
/// or a field of the wrong kind, writes an error line and changes nothing.
bool FromJsonOverwrite(std::string_view json, Object& object, const std::string& source = "JSON");
}  // namespace JsonForm
