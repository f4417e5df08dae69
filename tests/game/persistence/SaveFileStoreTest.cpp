/*
 * Tests the store that keeps each save as one file in a folder, with the emphasis on what it must
 * leave alone. Most tests prepare the folder, call Save, Load or Delete, then compare the return
 * value, the captured log lines and often a snapshot of the whole test root. Taking the snapshot
 * above the save folder also reveals stray temporary files and writes that escaped. Refused input
 * and damaged files give errors, while an unknown name gives only a warning.
 */
#include "game/persistence/SaveFileStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/persistence/SaveStream.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Log.h"
#include "tests/common/Files.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<std::uint8_t>;
using Snapshot = std::map<std::string, std::string>;  // relative path -> contents ("<dir>" for folders)

// Writes the exact length, so zero bytes inside a stream survive. The parent folder must already
// exist, and an existing file is overwritten in place without going through the store.
void WriteFile(const fs::path& path, std::string_view contents) {
  std::ofstream(path, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// A fresh folder per test, named after the test and the process so parallel runs never meet.
fs::path FreshRoot() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path root = fs::temp_directory_path() / ("mr_persist_" + std::to_string(::getpid()) + "_" + info->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

class SaveFileStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(m_Root); }

  fs::path Folder() const { return m_Root / "Scriptables"; }

  // Everything under the test root, so a write next to the save folder shows up as well.
  Snapshot Contents() const {
    Snapshot out;
    // The iterator does not descend into linked folders, but is_directory follows links. A link to
    // a folder is therefore listed as "<dir>" without its contents, and a link to a file shows the
    // contents of its target.
    for (const auto& entry : fs::recursive_directory_iterator(m_Root)) {
      const std::string rel = fs::relative(entry.path(), m_Root).string();
      out[rel] = entry.is_directory() ? "<dir>" : ReadAll(entry.path());
    }
    return out;
  }

  // Members are initialised in the order they are declared, so the root has to stay above the
  // store that uses it. Building it here works because the fixture is constructed anew for the
  // test that is running.
  fs::path m_Root = FreshRoot();
  SaveFileStore m_Store{m_Root / "Scriptables"};
  // Collects log lines from construction on; tests that save something first call Clear before
  // counting.
  LogCapture m_Log;
};

TEST_F(SaveFileStoreTest, SaveWritesTheStreamUnderTheNameAndNothingElse) {
  ASSERT_TRUE(m_Store.Save("slot", "abc"));
  const Bytes expected = EncodeSaveStream("abc");
  // Comparing the full snapshot also proves that no temporary file is left next to the save.
  EXPECT_EQ(Contents(),
            (Snapshot{{"Scriptables", "<dir>"}, {"Scriptables/slot", std::string(expected.begin(), expected.end())}}));
  EXPECT_TRUE(m_Log.lines.empty());
}

TEST_F(SaveFileStoreTest, LoadReturnsWhatWasSaved) {
  std::string big;
  while (big.size() < 16 * 1024) big += "{\"Champ\":\"été ☀ 🏁\"}";
  // The empty text matters: Load must return an optional that holds "", which is not the same as
  // nullopt. The big text exceeds 16 KiB and so needs a three-byte length in the stream.
  const std::string texts[] = {"", "{}", "{\"Name\":\"Éole\",\"Level\":3}", "漢字😀", big};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    ASSERT_TRUE(m_Store.Save("slot", text));
    EXPECT_EQ(m_Store.Load("slot"), text);
  }
  EXPECT_TRUE(m_Log.lines.empty());
}

TEST_F(SaveFileStoreTest, NamesAreUsedUnchanged) {
  // None of these may be altered or mistaken for something special; "..." is an ordinary name,
  // unlike "." and "..". All are saved before any is loaded, so two names sharing a file would be
  // caught.
  static constexpr const char* names[] = {"a.b", ".hidden", "...", "with space", "é", "x.tmp"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(m_Store.Save(name, name));
    EXPECT_TRUE(fs::is_regular_file(Folder() / name));
  }
  for (const char* name : names) EXPECT_EQ(m_Store.Load(name), name);
  // The folder itself plus six saves makes seven entries.
  EXPECT_EQ(Contents().size(), 1u + std::size(names));
}

TEST_F(SaveFileStoreTest, SecondSaveOfANameReplacesTheFirst) {
  ASSERT_TRUE(m_Store.Save("slot", "{\"A\":1}"));
  ASSERT_TRUE(m_Store.Save("slot", "{\"B\":2}"));
  EXPECT_EQ(m_Store.Load("slot"), "{\"B\":2}");
  EXPECT_EQ(Contents().size(), 2u);
}

TEST_F(SaveFileStoreTest, RefusedNamesTouchNothing) {
  struct Case {
    std::string name;
    std::string shown;
  };
  // The last name is built with an explicit length of 3, since a plain literal would end at the
  // zero byte. In the log that byte appears as the text \x00.
  const Case cases[] = {{"../x", "../x"}, {"a/b", "a/b"},   {"", ""},         {"..", ".."},
                        {".", "."},       {"/abs", "/abs"}, {"a\\b", "a\\b"}, {std::string("a\0b", 3), "a\\x00b"}};
  // A file where "../x" would land, and a save "a" that "a/b" or "a\0b" could hit.
  WriteFile(m_Root / "x", "outside");
  ASSERT_TRUE(m_Store.Save("a", "inside"));
  // Its folder does not exist and must not appear. Loading an unknown but valid name creates the
  // folder, so the name has to be checked before that step.
  const SaveFileStore absent(m_Root / "absent");
  const Snapshot before = Contents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    m_Log.Clear();
    EXPECT_FALSE(m_Store.Save(c.name, "evil"));
    EXPECT_EQ(m_Store.Load(c.name), std::nullopt);
    EXPECT_FALSE(m_Store.Delete(c.name));
    EXPECT_EQ(absent.Load(c.name), std::nullopt);
    EXPECT_FALSE(absent.Save(c.name, "evil"));
    const std::string line = "Nom de sauvegarde refusé : \"" + c.shown + "\"";
    // Three calls on m_Store and two on absent, with the same line for each.
    EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>(5, line));
    EXPECT_TRUE(m_Log.Texts(LogLevel::Warning).empty());
    EXPECT_EQ(Contents(), before);
  }
  EXPECT_FALSE(fs::exists("/abs"));
}

TEST_F(SaveFileStoreTest, DamagedFilesFailToLoadAndStayAsTheyAre) {
  const Bytes good = EncodeSaveStream("{\"A\":1}");
  Bytes longer = good;
  // Offset 22 holds the length of the text. The real text is 7 bytes, so the declared 64 runs past
  // the end of the data.
  longer[22] = 0x40;  // declares 64 bytes of text
  Bytes trailing = good;
  trailing.push_back('x');
  const std::string cases[] = {
      "",
      "{\"A\":1}",
      std::string(good.begin(), good.end() - 4),
      std::string(good.begin(), good.begin() + 10),
      std::string(longer.begin(), longer.end()),
      std::string(trailing.begin(), trailing.end()),
  };
  for (const std::string& contents : cases) {
    SCOPED_TRACE(contents.size());
    // Creates the folder on the first round and puts a regular save in place, which WriteFile then
    // overwrites with the damaged bytes.
    ASSERT_TRUE(m_Store.Save("slot", "placeholder"));
    WriteFile(Folder() / "slot", contents);
    m_Log.Clear();
    EXPECT_EQ(m_Store.Load("slot"), std::nullopt);
    // The expected reason comes from running the decoder on the same bytes, so this test pins the
    // line around it and not the wording of the reason.
    const SaveStreamDecode why = DecodeSaveStream(Bytes(contents.begin(), contents.end()));
    ASSERT_FALSE(why.ok);
    EXPECT_EQ(m_Log.Texts(LogLevel::Error),
              std::vector<std::string>{"Fichier de sauvegarde invalide : " + (Folder() / "slot").string() + " (" +
                                       why.error + ")"});
    EXPECT_EQ(ReadAll(Folder() / "slot"), contents);
  }
}

TEST_F(SaveFileStoreTest, AFileAboveTheSizeBoundIsNotReadAndStaysAsItIs) {
  struct Case {
    std::size_t bytes;
    bool read;
  };
  const Bytes good = EncodeSaveStream("{\"A\":1}");
  // A valid save padded to the size: at the bound it is read (and refused as damaged, the
  // padding trailing), one byte above it is not read at all.
  static constexpr Case kCases[] = {{kMaxSaveFileBytes, true}, {kMaxSaveFileBytes + 1, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    std::string contents(good.begin(), good.end());
    contents.resize(c.bytes, ' ');
    ASSERT_TRUE(m_Store.Save("slot", "placeholder"));
    WriteFile(Folder() / "slot", contents);
    m_Log.Clear();
    EXPECT_EQ(m_Store.Load("slot"), std::nullopt);
    const std::vector<std::string> errors = m_Log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Load fails in both cases, so only the message tells them apart: the size message must be
    // present exactly when the file is over the bound.
    EXPECT_EQ(errors[0].find("(fichier de plus de 16 Mio)") != std::string::npos, !c.read) << errors[0];
    EXPECT_EQ(std::filesystem::file_size(Folder() / "slot"), c.bytes) << "the file stays as it is";
  }
}

TEST_F(SaveFileStoreTest, FailedWriteKeepsThePreviousFile) {
  ASSERT_TRUE(m_Store.Save("slot", "{\"Old\":1}"));
  const Snapshot before = Contents();
  // A file-size limit below the new stream makes the write fail part-way, like a full disk.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Crossing the limit raises SIGXFSZ, which ends the process by default. With the signal ignored,
  // write fails with EFBIG instead, whose text is "File too large".
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The new stream is 22 + 1 + 100 + 1 = 124 bytes, so it cannot fit in 30. Only the soft limit is
  // lowered, which lets the process raise it again afterwards.
  small.rlim_cur = 30;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, because the limit applies to the whole process and must
  // be lifted before anything else writes to a file.
  const bool saved_ok = m_Store.Save("slot", std::string(100, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(m_Log.Texts(LogLevel::Error),
            std::vector<std::string>{"Écriture impossible : " + (Folder() / "slot").string() + " (File too large)"});
  EXPECT_EQ(Contents(), before);  // the old file, and no temporary file left behind
  EXPECT_EQ(m_Store.Load("slot"), "{\"Old\":1}");
}

TEST_F(SaveFileStoreTest, AFolderInThePlaceOfASaveIsNeitherReplacedNorRemoved) {
  fs::create_directories(Folder() / "slot");
  WriteFile(Folder() / "slot" / "keep", "mine");
  const Snapshot before = Contents();
  EXPECT_FALSE(m_Store.Save("slot", "x"));
  EXPECT_EQ(m_Store.Load("slot"), std::nullopt);
  EXPECT_FALSE(m_Store.Delete("slot"));
  // One error per call. Delete also reports an error here and not the warning for an unknown name,
  // since something does exist under it.
  EXPECT_EQ(m_Log.Texts(LogLevel::Error).size(), 3u);
  EXPECT_EQ(Contents(), before);
}

TEST_F(SaveFileStoreTest, APipeInThePlaceOfASaveIsNamedAndNeverBlocks) {
  fs::create_directories(Folder());
  // Opening a pipe for reading normally waits for a writer, and there is none, so a Load that
  // simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo((Folder() / "slot").c_str(), 0600), 0);
  EXPECT_EQ(m_Store.Load("slot"), std::nullopt);
  const auto errors = m_Log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("(pas un fichier)"), std::string::npos) << errors[0];
  EXPECT_TRUE(fs::is_fifo(Folder() / "slot")) << "left as it is";
}

TEST_F(SaveFileStoreTest, TextThatIsNotUtf8IsRefused) {
  ASSERT_TRUE(m_Store.Save("slot", "old"));
  // The byte 0xFF cannot occur in UTF-8. The text has to be refused before the old file is
  // touched.
  EXPECT_FALSE(m_Store.Save("slot", "bad \xFF"));
  EXPECT_EQ(m_Log.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(m_Store.Load("slot"), "old");
}

TEST_F(SaveFileStoreTest, LoadOfAnUnknownNameWarnsAndCreatesTheFolder) {
  // Constructing the store creates nothing; the folder seen at the end comes from Load.
  ASSERT_FALSE(fs::exists(Folder()));
  EXPECT_EQ(m_Store.Load("never"), std::nullopt);
  EXPECT_EQ(m_Log.Texts(LogLevel::Warning), std::vector<std::string>{"Le nom de sauvegarde n'existe pas"});
  EXPECT_EQ(m_Log.lines.size(), 1u);
  EXPECT_EQ(Contents(), (Snapshot{{"Scriptables", "<dir>"}}));
}

TEST_F(SaveFileStoreTest, DeleteOfAnUnknownNameOnlyWarns) {
  EXPECT_FALSE(m_Store.Delete("never"));
  EXPECT_EQ(m_Log.Texts(LogLevel::Warning), std::vector<std::string>{"Le nom de sauvegarde n'existe pas"});
  EXPECT_EQ(m_Log.lines.size(), 1u);
  // Unlike Load, Delete does not create the folder. The snapshot leaves out the root itself, so it
  // is empty.
  EXPECT_TRUE(Contents().empty());
}

TEST_F(SaveFileStoreTest, DeleteRemovesOnlyThatSave) {
  ASSERT_TRUE(m_Store.Save("one", "1"));
  ASSERT_TRUE(m_Store.Save("two", "2"));
  EXPECT_TRUE(m_Store.Delete("one"));
  // Checked before the next Load, which adds a warning for the removed name.
  EXPECT_TRUE(m_Log.lines.empty());
  EXPECT_EQ(m_Store.Load("one"), std::nullopt);
  EXPECT_TRUE(m_Log.Has(LogLevel::Warning, "Le nom de sauvegarde n'existe pas"));
  EXPECT_EQ(m_Store.Load("two"), "2");
}

TEST_F(SaveFileStoreTest, GameStoreLivesInScriptablesOfTheDataFolder) {
  DataFolder::SetPath(m_Root);
  const SaveFileStore store = SaveFileStore::InDataFolder();
  // Reset comes before the store is used, which shows that the store took its path when it was
  // made and does not follow later changes.
  DataFolder::Reset();
  EXPECT_EQ(store.Folder(), Folder());
  ASSERT_TRUE(store.Save("slot", "abc"));
  EXPECT_EQ(m_Store.Load("slot"), "abc");
}
}  // namespace

// Links may not lead out of the save folder: a save that is a link to a file elsewhere is not
// read, and a save folder that is itself a link is neither written nor read.
TEST_F(SaveFileStoreTest, LinksOutOfTheSaveFolderAreRefused) {
  ASSERT_TRUE(m_Store.Save("inside", "kept"));
  fs::create_directories(m_Root / "elsewhere");
  const Bytes secret = EncodeSaveStream("secret");
  // The target is a valid stream, so a failed Load can only be due to where the link leads.
  WriteFile(m_Root / "elsewhere" / "file", std::string(secret.begin(), secret.end()));
  fs::create_symlink(m_Root / "elsewhere" / "file", Folder() / "out");
  // A relative target is resolved from the folder that holds the link, so this one stays inside
  // and may be read.
  fs::create_symlink("inside", Folder() / "alias");

  struct Case {
    const char* name;
    bool loads;
  };
  for (const Case c : {Case{"out", false}, Case{"alias", true}}) {
    SCOPED_TRACE(c.name);
    LogCapture cap;
    auto text = m_Store.Load(c.name);
    EXPECT_EQ(text.has_value(), c.loads);
    if (c.loads) EXPECT_EQ(*text, "kept");
    else EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  }

  const fs::path linked = m_Root / "linked";
  fs::create_symlink(m_Root / "elsewhere", linked);
  SaveFileStore through(linked);
  // The linked folder's target also lies under the test root, so a file written or deleted through
  // the link would change this snapshot.
  const Snapshot before = Contents();
  LogCapture cap;
  EXPECT_FALSE(through.Save("new", "text"));
  EXPECT_FALSE(through.Load("file").has_value());
  EXPECT_FALSE(through.Delete("file"));
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 3u);
  EXPECT_EQ(Contents(), before);
}
