/*
 * Writes preset and bank files into a temporary folder through KLVPresetManager and reads them
 * back. A failed save leaves the earlier file as it was, and the folder and file name the manager
 * remembers change when a save or load succeeds. A load first checks that the bytes are framed as
 * the right kind and commits the current edits before a bad value can refuse the records. So a
 * file with a bad value has already committed, while a foreign file has not.
 */
#include "ImageBuilder.h"
#include "PresetFixture.h"
#include "ScopedEnvironment.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class PresetFileTest : public PresetTest {
protected:
    std::string pathOf(const std::string& name) const { return (fs::path(home.path()) / name).string(); }

    static std::vector<uint8_t> contentsOf(const std::string& path)
    {
        // A file that cannot be opened comes back as an empty vector. The stream buffer iterator
        // reads raw bytes and skips no white space.
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // The stream is a temporary, closed at the end of the statement, so the bytes are written
        // out before a loader opens the file. An existing file is truncated, which lets a test
        // reuse one path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
};

// 7249 bytes are a 41-byte header and 17 presets of 424. Byte 17 is the low byte of the header's
// preset index, which puts the reader on preset 4. The folder keeps its trailing slash, so folder
// and file name joined give the path again.
TEST_F(PresetFileTest, BankFilesRoundTripWithTheCurrentPreset)
{
    const std::string path = pathOf("My Bank.klb");
    KLVPresetManager writer(nullptr);
    writer.currentPreset = 4;
    writer.renameCurrentPreset("Cathedral");
    writer.storeParameter(kParamDecay, 0.95);  // saved as edited
    ASSERT_TRUE(writer.saveBankFile(path.c_str()));
    const auto bytes = contentsOf(path);
    ASSERT_EQ(bytes.size(), 7249u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 13),
              (std::vector<uint8_t>{'n', 'R', 't', 'K', 0x38, 0, 0, 0, 2, 8, 0, 0, 0}));
    EXPECT_EQ(bytes[17], 4) << "presetIndex of the current preset";
    EXPECT_STREQ(writer.bankFileName, "My Bank.klb");
    EXPECT_EQ(std::string(writer.folder), home.path() + "/");

    KLVPresetManager reader(nullptr);
    ASSERT_TRUE(reader.loadBankFile(path.c_str(), false));
    EXPECT_EQ(reader.currentPreset, 4);
    EXPECT_STREQ(reader.workingBank[4].name, "Cathedral");
    EXPECT_EQ(reader.workingBank[4].values[kParamDecay], 0.95f);
    EXPECT_EQ(std::memcmp(reader.workingBank.data(), reader.storedBank.data(), sizeof(KLVPresetBank)), 0)
        << "a loaded bank is committed";
    EXPECT_STREQ(reader.bankFileName, "My Bank.klb");
}

// A preset file is not tied to a slot: saved from preset 1, it lands in the reader's current
// preset 9 and brings the name "Bright" along. 465 is 41 + 424, and byte 4 is the kind, where a
// bank has 0x38.
TEST_F(PresetFileTest, PresetFilesRoundTripIntoTheCurrentPreset)
{
    const std::string path = pathOf("one.klv");
    KLVPresetManager writer(nullptr);
    writer.currentPreset = 1;
    writer.storeParameter(kParamDamp, 0.61);
    ASSERT_TRUE(writer.savePresetFile(path.c_str()));
    const auto bytes = contentsOf(path);
    ASSERT_EQ(bytes.size(), 465u);
    EXPECT_EQ(bytes[4], 0x22);

    KLVPresetManager reader(nullptr);
    reader.currentPreset = 9;
    ASSERT_TRUE(reader.loadPresetFile(path.c_str(), false));
    EXPECT_STREQ(reader.workingBank[9].name, "Bright");
    EXPECT_EQ(reader.workingBank[9].values[kParamDamp], 0.61f);
    EXPECT_EQ(reader.editedFlags[9], 0);
    EXPECT_STREQ(reader.presetFileName, "one.klv");
}

TEST_F(PresetFileTest, AReadOnlyFileLoads)
{
    const std::string path = pathOf("locked.klb");
    KLVPresetManager writer(nullptr);
    writer.currentPreset = 3;
    ASSERT_TRUE(writer.saveBankFile(path.c_str()));
    // An ordinary user can no longer open the file for writing, so the loader has to ask for read
    // access alone.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    KLVPresetManager reader(nullptr);
    EXPECT_TRUE(reader.loadBankFile(path.c_str(), false));
    EXPECT_EQ(reader.currentPreset, 3);
}

TEST_F(PresetFileTest, AFailedSaveKeepsTheOldFile)
{
    const std::string folder = pathOf("locked");
    fs::create_directories(folder);
    const std::string path = folder + "/bank.klb";
    KLVPresetManager manager(nullptr);
    ASSERT_TRUE(manager.saveBankFile(path.c_str()));
    const auto before = contentsOf(path);

    // A folder that takes no new files: the temporary file cannot be made.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    manager.renameCurrentPreset("Changed");
    const KLVFileResult saved = manager.saveBankFile(path.c_str());
    // Restored at once, because the steps below create files in this folder.
    chmod(folder.c_str(), 0755);
    // For root the save goes through and the file does change, which is why its contents are read
    // again for the next step instead of reusing `before`.
    if (geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.reason, "Permission denied");
        EXPECT_EQ(contentsOf(path), before);
    }
    // directory_iterator also lists names that start with a dot, so a hidden temporary file would
    // raise the count.
    const auto entriesIn = [&folder] {
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
            ++entries;
        return entries;
    };
    EXPECT_EQ(entriesIn(), 1) << "no temporary file stays behind";

    // A write that stops part way (a full disk): the temporary file goes.
    const auto written = contentsOf(path);
    manager.renameCurrentPreset("Cut short");
    {
        // The 7249 bytes of a bank do not fit under 1000, so the write fails midway with EFBIG.
        // The block ends the limit before the steps that follow.
        ScopedFileSizeLimit full(1000);
        const KLVFileResult cut = manager.saveBankFile(path.c_str());
        EXPECT_FALSE(cut);
        EXPECT_EQ(cut.reason, std::strerror(EFBIG));
    }
    EXPECT_EQ(contentsOf(path), written);
    EXPECT_EQ(entriesIn(), 1) << "no temporary file stays behind";

    // A target that is a folder is refused before anything is written.
    fs::create_directories(folder + "/dir.klb");
    const KLVFileResult onFolder = manager.saveBankFile((folder + "/dir.klb").c_str());
    EXPECT_FALSE(onFolder);
    EXPECT_EQ(onFolder.reason, "Not a regular file");
    EXPECT_TRUE(fs::is_directory(folder + "/dir.klb"));
    EXPECT_EQ(entriesIn(), 2);
    EXPECT_STREQ(manager.bankFileName, "bank.klb") << "the last file written stays the last one";
}

TEST_F(PresetFileTest, ForeignAndShortFilesChangeNothingAndAreNotCommitted)
{
    struct FileCase {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The "RIFF" case has a bank's kind, 0x38, and enough bytes for a header, so the magic alone
    // is what fails.
    const FileCase cases[] = {
        {"empty", {}},
        {"4 bytes", {'n', 'R', 't', 'K'}},
        {"foreign magic", ImageBuilder().bytes({'R', 'I', 'F', 'F', 0x38}).zeros(100).data},
    };
    for (const auto& c : cases) {
        const std::string path = pathOf("foreign.klb");
        write(path, c.bytes);
        KLVPresetManager manager(nullptr);
        manager.currentPreset = 2;
        manager.storeParameter(kParamDecay, 0.01);
        const KLVFileResult loaded = manager.loadBankFile(path.c_str(), false);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(loaded.reason, "Not a KLV bank file") << c.what;
        EXPECT_EQ(manager.editedFlags[2], 1) << c.what << ": nothing is committed";
        EXPECT_STREQ(manager.bankFileName, "") << c.what << ": a file not loaded is not the last one";
        EXPECT_STREQ(manager.folder, "") << c.what;
    }
}

// The frame is right but the third value, 1.5, is out of range. By the time the records are
// refused, the edit of 0.02 has moved to the stored bank and its flag is cleared.
TEST_F(PresetFileTest, ARefusedImageStillCommitsTheEditedState)
{
    const float bad[8] = {0.5f, 0.25f, 1.5f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f};
    const std::string path = pathOf("bad.klv");
    write(path, ImageBuilder().header(0x22, 9, 0, 424).preset(0, "Bad", bad).data);
    KLVPresetManager manager(nullptr);
    manager.currentPreset = 1;
    manager.storeParameter(kParamDecay, 0.02);
    EXPECT_FALSE(manager.loadPresetFile(path.c_str(), false));
    EXPECT_STREQ(manager.workingBank[1].name, "Bright");
    EXPECT_EQ(manager.workingBank[1].values[kParamDecay], 0.02f);
    EXPECT_EQ(manager.editedFlags[1], 0);
    EXPECT_EQ(manager.storedBank[1].values[kParamDecay], 0.02f);

    // A 40-byte file and a bank file given to the preset loader are refused the same way.
    auto shortFile = ImageBuilder().header(0x22, 9, 0, 424).data;
    shortFile.resize(40);
    write(path, shortFile);
    EXPECT_FALSE(manager.loadPresetFile(path.c_str(), false));
    // 0x38 marks a bank: an image complete in itself is still refused by the preset loader.
    write(path, ImageBuilder().header(0x38, 0, 0, 0).data);
    EXPECT_FALSE(manager.loadPresetFile(path.c_str(), false));
    EXPECT_STREQ(manager.workingBank[1].name, "Bright");
}

TEST_F(PresetFileTest, PathsAreSplitAtTheLastSlash)
{
    KLVPresetManager manager(nullptr);
    EXPECT_FALSE(manager.loadPresetFile(nullptr, false));
    EXPECT_FALSE(manager.savePresetFile(nullptr));

    const std::string path = pathOf("a.klv");
    // This save sets the remembered folder and name. The load of "b.klv", which has no slash,
    // falls back on both and so opens a.klv.
    ASSERT_TRUE(manager.savePresetFile(path.c_str()));
    // Without a folder the previous folder and name are used.
    ASSERT_TRUE(manager.loadPresetFile("b.klv", false));
    EXPECT_STREQ(manager.presetFileName, "a.klv");

    // A name longer than the buffers hold is refused and changes nothing.
    const std::string longName = home.path() + "/" + std::string(300, 'x') + ".klv";
    EXPECT_FALSE(manager.savePresetFile(longName.c_str()));
    EXPECT_STREQ(manager.presetFileName, "a.klv");
    EXPECT_EQ(std::string(manager.folder), home.path() + "/");
}

}  // namespace
