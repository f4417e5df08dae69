/*
 * Stores each text as one file in a folder, and reads or removes it by name. Save, Load and Delete
 * all pass the name through CheckName before they touch the disk, and each refuses a save folder
 * that is a symbolic link. Save turns the text into stream bytes and WriteAtomically puts them in
 * place; Load bounds the file's size, reads it whole and lets DecodeSaveStream decide whether it
 * is complete. The folder path is the only state.
 */
#include "game/persistence/SaveFileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "game/persistence/SaveStream.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
// Must run right after the failing call, before another one can change errno.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// A refused name may hold NUL or control bytes; they are shown escaped so the line stays one line.
std::string Printable(std::string_view name) {
  // A newline in a name shows as \x0A. Bytes from 0x80 up pass unchanged, so accented UTF-8 names
  // stay readable.
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Continues after partial writes and interrupted calls. A result of zero counts as failure, so the
// loop cannot spin without progress; errno is left for the caller to report.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here leaves a correct file, so it is not reported.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

SaveFileStore::SaveFileStore(fs::path folder) : m_Folder(std::move(folder)) {}

SaveFileStore SaveFileStore::InDataFolder() { return SaveFileStore(DataFolder::Path() / "Scriptables"); }

bool SaveFileStore::IsValidSaveName(std::string_view saveName) {
  if (saveName.empty() || saveName == "." || saveName == "..") return false;
  // The explicit length of 3 brings the NUL into the searched set; a view built from the bare
  // literal would end before it.
  if (saveName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  const fs::path path(saveName);
  return !path.has_root_name() && !path.has_root_directory();
}

bool SaveFileStore::CheckName(std::string_view saveName) const {
  if (IsValidSaveName(saveName)) return true;
  Log::Error("Nom de sauvegarde refusé : \"" + Printable(saveName) + "\"");
  return false;
}

// Creates the folder when it is absent, so Save and Load may both run on a fresh data folder.
bool SaveFileStore::CheckDirectory() const {
  std::error_code ec;
  // A folder that is a link would send saves (and loads) elsewhere.
  if (fs::is_symlink(fs::symlink_status(m_Folder, ec))) {
    Log::Error("Dossier de sauvegarde refusé (lien symbolique) : " + m_Folder.string());
    return false;
  }
  fs::create_directories(m_Folder, ec);
  // create_directories returns false for a folder that already exists, so its result is ignored
  // and the error code and the folder test decide.
  if (!ec && fs::is_directory(m_Folder, ec)) return true;
  Log::Error("Création du dossier de sauvegarde impossible : " + m_Folder.string() +
             (ec ? " (" + ec.message() + ")" : std::string()));
  return false;
}

bool SaveFileStore::Save(std::string_view saveName, std::string_view text) const {
  if (!CheckName(saveName)) return false;
  // Tested before the folder is made and before encoding: EncodeSaveStream answers such text with
  // an empty vector, which would otherwise be written as an empty save.
  if (!IsValidUtf8(text) || text.size() > kMaxSaveTextBytes) {
    Log::Error("Texte de sauvegarde non enregistrable (UTF-8 invalide ou trop long) : " + std::string(saveName));
    return false;
  }
  if (!CheckDirectory()) return false;
  return WriteAtomically(m_Folder / fs::path(saveName), text);
}

// Expects a checked name and text. The order is write, flush, close, rename: the target's name
// moves to the new file only once its bytes are on disk, so a crash midway leaves the old save.
bool SaveFileStore::WriteAtomically(const fs::path& target, std::string_view text) const {
  const std::vector<std::uint8_t> bytes = EncodeSaveStream(text);
  // mkstemp replaces the X's in this string, which then holds the real name for the rename or
  // unlink below. Staying in the save folder keeps the rename within one file system.
  std::string temp = (m_Folder / ".save-XXXXXX").string();
  // mkstemp opens exclusively, so the temporary file can never be an existing save.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::Error("Écriture impossible : " + target.string() + " (" + ErrnoText() + ")");
    return false;
  }
  // The flush is skipped after a failed write, so errno still belongs to the first failure when it
  // is turned into text, ahead of close.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  std::string why = ok ? std::string() : ErrnoText();
  // Closing can report a late write error; it counts only when nothing failed earlier, so the
  // first cause is the one logged.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    why = ErrnoText();
  }
  // Whichever step failed, the target has not been touched, and only the temporary file needs
  // removing.
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("Écriture impossible : " + target.string() + " (" + why + ")");
    return false;
  }
  SyncFolder(m_Folder);
  return true;
}

std::optional<std::string> SaveFileStore::Load(std::string_view saveName) const {
  if (!CheckName(saveName)) return std::nullopt;
  if (!CheckDirectory()) return std::nullopt;
  const fs::path path = m_Folder / fs::path(saveName);
  std::error_code ec;
  // Follows links, so a link to a regular file gets past the type test and is examined further
  // down. A link leading nowhere counts as a missing save.
  const fs::file_status status = fs::status(path, ec);
  // Tested ahead of `ec`, because an absent file can set the error code as well.
  if (status.type() == fs::file_type::not_found) {
    Log::Warning(kMissingSaveWarning);
    return std::nullopt;
  }
  if (ec || status.type() != fs::file_type::regular) {
    Log::Error("Lecture impossible : " + path.string() + " (pas un fichier)");
    return std::nullopt;
  }
  // A link may only lead to a file inside the save folder.
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    const fs::path target = fs::weakly_canonical(path, ec);
    const fs::path folder = fs::weakly_canonical(m_Folder, ec);
    // The target as seen from the save folder: "b" is accepted, while "../b" and "sub/b" are
    // refused, so the link must end directly in the folder.
    const fs::path rel = target.lexically_relative(folder);
    if (ec || rel.empty() || *rel.begin() == ".." || rel.has_parent_path()) {
      Log::Error("Lecture impossible : " + path.string() + " (lien hors du dossier de sauvegarde)");
      return std::nullopt;
    }
  }
  // Nothing the game saves comes near this; a bigger file is read no further than its size.
  const std::uintmax_t size = fs::file_size(path, ec);
  // Refused before the buffer is reserved, so a huge file costs no memory. The shift turns the
  // byte limit into the 16 shown in the message.
  if (ec || size > kMaxSaveFileBytes) {
    Log::Error("Lecture impossible : " + path.string() + " (fichier de plus de " +
               std::to_string(kMaxSaveFileBytes >> 20) + " Mio)");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (bytes.size() > kMaxSaveFileBytes) {  // grew while read
    Log::Error("Lecture impossible : " + path.string() + " (fichier de plus de " +
               std::to_string(kMaxSaveFileBytes >> 20) + " Mio)");
    return std::nullopt;
  }
  // Reached with no bytes when the file could not be opened, which is then reported as a read
  // failure and not as a truncated stream.
  if (!in.good() && !in.eof()) {
    Log::Error("Lecture impossible : " + path.string());
    return std::nullopt;
  }
  SaveStreamDecode decoded = DecodeSaveStream(bytes);
  if (!decoded.ok) {
    Log::Error("Fichier de sauvegarde invalide : " + path.string() + " (" + decoded.error + ")");
    return std::nullopt;
  }
  // A member is not moved implicitly on return, so the explicit move saves copying the text.
  return std::move(decoded.text);
}

bool SaveFileStore::Delete(std::string_view saveName) const {
  if (!CheckName(saveName)) return false;
  const fs::path path = m_Folder / fs::path(saveName);
  std::error_code ec;
  // Repeats the link test instead of calling CheckDirectory, which would create the folder.
  if (fs::is_symlink(fs::symlink_status(m_Folder, ec))) {
    Log::Error("Dossier de sauvegarde refusé (lien symbolique) : " + m_Folder.string());
    return false;
  }
  // Looks at the entry itself, so deleting a link removes the link and leaves its target.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found) {
    Log::Warning(kMissingSaveWarning);
    return false;
  }
  // A folder of that name is no save; removing it could take the user's files with it.
  if (ec || status.type() == fs::file_type::directory || !fs::remove(path, ec) || ec) {
    Log::Error("Suppression impossible : " + path.string() + (ec ? " (" + ec.message() + ")" : ""));
    return false;
  }
  return true;
}
