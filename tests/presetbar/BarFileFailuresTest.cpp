// Files that the bar cannot save or load: one alert for each, naming the file
// and the reason, while the bank and the last folder and names stay as they
// were. Nothing that lies at a chosen path (a FIFO, a device) may keep the
// bar waiting.
#include "BarFixture.h"

#include "KLVParameterTable.h"
#include "KLVPresetBarEditor.h"
#include "NotAFile.h"
#include "PresetBarMenuButton.h"
#include "ScopedEnvironment.h"
#include "ScopedWatchdog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each kind of file is saved and loaded with.
struct FileKind {
    const char* name;  // "bank"
    const char* extension;
    int saveTag;
    int loadTag;
};
constexpr FileKind kFileKinds[] = {{"bank", ".klb", kTagSaveBank, kTagLoadBank},
                                   {"preset", ".klv", kTagSavePreset, kTagLoadPreset}};

// Reads the whole file byte for byte. A file that cannot be opened gives an empty vector, and the
// load cases then write at fixed offsets into the result, so they need the good file that SetUp
// saves.
std::vector<char> contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void write(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Starts each test from an edited bank and a good save of both kinds, then gives expectRefusal a
// snapshot to compare with. The good files lie in a folder of their own, so a refused path in the
// other folder that leaked into the manager would show.
class PresetBarFileFailures : public PresetBarTest {
protected:
    void SetUp() override
    {
        PresetBarTest::SetUp();
        ASSERT_TRUE(openEditor());
        // Something to keep: edits in the bank, and a last file of each kind.
        manager->storeParameter(kParamDecay, 0.8);
        for (const FileKind& kind : kFileKinds) {
            dialogs.answers = {goodFolder.path() + "/good" + kind.extension};
            report(kind.saveTag, 0.0);
        }
        ASSERT_TRUE(alerts.shown.empty());
        dialogs.requests.clear();
        // Called for its lock alone: taking the bank folds in waiting parameter values, so the
        // snapshot below already holds the 0.8 and a later fold cannot look like a change made by
        // a failed load.
        current();
        bankBefore = manager->workingBank;
        zoomBefore = manager->zoomPercent;
        option17Before = manager->option17;
        takeSent();
    }

    std::string inFolder(const std::string& name) const { return folder.path() + "/" + name; }

    // One alert that says the file and the reason, the bank's values, zoom
    // and option17 as they were and the last good folder and names kept.
    void expectRefusal(const std::string& action, const std::string& path, const std::vector<std::string>& reasons)
    {
        ASSERT_EQ(alerts.shown.size(), 1u);
        const NSAlert& alert = alerts.shown[0];
        EXPECT_EQ(alert.messageText(), "Could not " + action + " file:\n\"" + path + "\"");
        EXPECT_NE(std::find(reasons.begin(), reasons.end(), alert.informativeText()), reasons.end())
            << alert.informativeText();
        EXPECT_EQ(alert.buttonTitles(), std::vector<std::string>{"OK"});
        EXPECT_EQ(alert.style(), NSAlertStyleWarning);
        alerts.shown.clear();

        // A refused load still sends the whole preset, and the test editor stores those values
        // again. Taking the lock folds them in, so the comparison also proves that they were the
        // old ones.
        std::lock_guard lock(manager->bankLock());
        EXPECT_EQ(std::memcmp(&bankBefore, &manager->workingBank, sizeof bankBefore), 0);
        EXPECT_EQ(manager->zoomPercent, zoomBefore);
        EXPECT_EQ(manager->option17, option17Before);
        EXPECT_STREQ(bar().zoomButton->text, "100%");
        EXPECT_EQ(std::string(manager->folder), goodFolder.path() + "/");
        EXPECT_STREQ(manager->bankFileName, "good.klb");
        EXPECT_STREQ(manager->presetFileName, "good.klv");
    }

    ScopedTemporaryFolder folder{"klv-bar-failures"};
    ScopedTemporaryFolder goodFolder{"klv-bar-good"};
    KLVPresetBank bankBefore{};
    int32_t zoomBefore = 0;
    int32_t option17Before = 0;
};

std::string reasonOf(int error)
{
    return std::strerror(error);
}

const std::string kNotARegularFile = "Not a regular file";

struct SaveFailure {
    const char* what;
    // The chosen path, ready, for a file of the given extension.
    std::function<std::string(const std::string& folder, const std::string& extension)> target;
    std::vector<std::string> reasons;  // any one of them
    bool diskFillsUp = false;
};

TEST_F(PresetBarFileFailures, ASaveThatFailsSaysWhyAndKeepsTheLastFolderAndName)
{
    const SaveFailure failures[] = {
        {"a folder that is not there",
         [](const std::string& f, const std::string& e) { return f + "/missing/x" + e; },
         {reasonOf(ENOENT)}},
        {"a folder that is a file",
         [](const std::string& f, const std::string& e) {
             // Made again for the second kind, which overwrites it; the obstacles below carry the
             // extension in their names and so do not collide between kinds.
             write(f + "/plain", {'x'});
             return f + "/plain/x" + e;
         },
         {reasonOf(ENOTDIR)}},
        {"a folder that takes no files, even from root",
         [](const std::string&, const std::string& e) { return "/sys/x" + e; },
         {reasonOf(EACCES), reasonOf(EROFS), reasonOf(EPERM)}},
        {"a folder in the file's place",
         [](const std::string& f, const std::string& e) {
             makeInPlaceOfFile(f + "/taken" + e, NotAFile::Folder);
             return f + "/taken" + e;
         },
         {kNotARegularFile}},
        {"a FIFO in the file's place",
         [](const std::string& f, const std::string& e) {
             makeInPlaceOfFile(f + "/pipe" + e, NotAFile::Fifo);
             return f + "/pipe" + e;
         },
         {kNotARegularFile}},
        {"a disk that fills up part way",
         [](const std::string& f, const std::string& e) { return f + "/full" + e; },
         {reasonOf(EFBIG)},
         true},
    };
    for (const FileKind& kind : kFileKinds) {
        for (const SaveFailure& failure : failures) {
            SCOPED_TRACE(std::string(kind.name) + " to " + failure.what);
            const std::string path = failure.target(folder.path(), kind.extension);
            // Looks at the path itself without opening it or following a link, so a FIFO cannot
            // block here. It is true for the folder and the FIFO, which must survive the save, and
            // false for the others, which must leave no file behind.
            const bool wasThere = fs::exists(fs::symlink_status(path));
            dialogs.answers = {path};
            {
                ScopedWatchdog watchdog(std::string("saving a ") + kind.name + " to " + failure.what);
                // Stays empty except for the full disk. With a limit of 100 bytes the write starts
                // and then fails, as a saved file is longer: its first parameter value begins only
                // at byte 233.
                std::optional<ScopedFileSizeLimit> full;
                if (failure.diskFillsUp)
                    full.emplace(100);
                report(kind.saveTag, 0.0);
            }
            expectRefusal(std::string("save ") + kind.name, path, failure.reasons);
            EXPECT_EQ(fs::exists(fs::symlink_status(path)), wasThere);
            EXPECT_TRUE(takeSent().empty()) << "a save sends nothing";

            // The next dialog opens where the last file went.
            report(kind.saveTag, 0.0);
            // The one scripted answer is used up, so this second dialog is cancelled; its request
            // still shows the folder and name that were proposed.
            EXPECT_EQ(dialogs.requests.back().initialDirectory, goodFolder.path() + "/");
            EXPECT_EQ(dialogs.requests.back().defaultSaveName, std::string("good") + kind.extension);
            EXPECT_TRUE(alerts.shown.empty()) << "a cancel shows nothing";
        }
    }
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

struct LoadFailure {
    const char* what;
    // The chosen path, ready, given a good file of the kind that is loaded
    // and one of the other kind.
    std::function<std::string(const std::string& folder, const std::string& good, const std::string& other)> source;
    std::vector<std::string> reasons;  // with %s for the kind's name
};

// A file of ours whose header asks for 200 % and another option17.
std::vector<char> withOtherOptions(std::vector<char> bytes)
{
    const int32_t option17 = 0x1717;
    const int32_t zoomPercent = 200;
    // The two values lie side by side, option17 in bytes 29 to 32 and the zoom in 33 to 36. These
    // offsets are not multiples of four, so the values are copied bytewise instead of through an
    // int32_t pointer. The vector must hold at least 37 bytes.
    std::memcpy(bytes.data() + 29, &option17, sizeof option17);
    std::memcpy(bytes.data() + 33, &zoomPercent, sizeof zoomPercent);
    return bytes;
}

// Puts the kind in place of the first %s: in "Not a KLV %s file" it is found at 10, the first ten
// characters are kept, and the text goes on from 12 with " file". A reason without %s, such as a
// system error, comes back unchanged.
std::string withKind(const std::string& reason, const char* kind)
{
    const std::size_t at = reason.find("%s");
    return at == std::string::npos ? reason : reason.substr(0, at) + kind + reason.substr(at + 2);
}

// Each file is made, offered and refused for both kinds. The names ending in .klb serve for
// presets too, so the refusal has to come from what lies at the path and not from its extension.
TEST_F(PresetBarFileFailures, ALoadThatFailsSaysWhyAndKeepsTheBank)
{
    const LoadFailure failures[] = {
        {"a file that is not there", [](const std::string& f, const std::string&, const std::string&) {
             return f + "/missing.klb";
         },
         {reasonOf(ENOENT)}},
        {"a folder", [](const std::string& f, const std::string&, const std::string&) {
             makeInPlaceOfFile(f + "/folder.klb", NotAFile::Folder);
             return f + "/folder.klb";
         },
         {kNotARegularFile}},
        {"a FIFO", [](const std::string& f, const std::string&, const std::string&) {
             makeInPlaceOfFile(f + "/pipe.klb", NotAFile::Fifo);
             return f + "/pipe.klb";
         },
         {kNotARegularFile}},
        {"a link to a FIFO", [](const std::string& f, const std::string&, const std::string&) {
             makeInPlaceOfFile(f + "/linked-pipe", NotAFile::Fifo);
             fs::create_symlink(f + "/linked-pipe", f + "/link.klb");
             return f + "/link.klb";
         },
         {kNotARegularFile}},
        {"a device", [](const std::string&, const std::string&, const std::string&) { return "/dev/zero"; },
         {kNotARegularFile}},
        {"a file that is not ours", [](const std::string& f, const std::string&, const std::string&) {
             // Differs from our files from its first bytes, which gives "Not a KLV" file; the
             // cases below that begin like one of ours are refused with "Not a valid KLV" instead.
             write(f + "/notes.klb", {'R', 'I', 'F', 'F', '8', 0, 0, 0});
             return f + "/notes.klb";
         },
         {"Not a KLV %s file"}},
        {"a file of the other kind", [](const std::string& f, const std::string&, const std::string& other) {
             fs::copy_file(other, f + "/other");
             return f + "/other";
         },
         {"Not a valid KLV %s file"}},
        {"a value out of range", [](const std::string& f, const std::string& good, const std::string&) {
             // The header asks for another zoom and option17, so expectRefusal would notice if a
             // load applied these before it found the bad value further on.
             auto bytes = withOtherOptions(contentsOf(good));
             const float outOfRange = 1.5f;
             // The value of the first parameter record, behind the header and the name record.
             std::memcpy(bytes.data() + 41 + 168 + 24, &outOfRange, sizeof outOfRange);
             write(f + "/damaged", bytes);
             return f + "/damaged";
         },
         {"Not a valid KLV %s file"}},
        {"a payload size that ends inside the last record",
         [](const std::string& f, const std::string& good, const std::string&) {
             auto bytes = withOtherOptions(contentsOf(good));
             int32_t payloadSize;
             std::memcpy(&payloadSize, bytes.data() + 21, sizeof payloadSize);
             // Only the stated size shrinks; the file keeps its length. The last record then
             // reaches eight bytes past the stated end.
             payloadSize -= 8;
             std::memcpy(bytes.data() + 21, &payloadSize, sizeof payloadSize);
             write(f + "/cut", bytes);
             return f + "/cut";
         },
         {"Not a valid KLV %s file"}},
        {"a file larger than any of ours", [](const std::string& f, const std::string& good, const std::string&) {
             auto bytes = contentsOf(good);
             // One byte above 1 MiB, filled up with zeros. The start is still a good file, so the
             // size alone is the reason to refuse it.
             bytes.resize((1 << 20) + 1);
             write(f + "/huge", bytes);
             return f + "/huge";
         },
         {"Too large for a file of this kind"}},
    };
    for (const FileKind& kind : kFileKinds) {
        const std::string good = goodFolder.path() + "/good" + kind.extension;
        // The comparison needs the std::string: two const char* would be compared by address.
        const std::string other = goodFolder.path() + "/good" + (kind.extension == std::string(".klb") ? ".klv" : ".klb");
        for (const LoadFailure& failure : failures) {
            SCOPED_TRACE(std::string(kind.name) + " from " + failure.what);
            // A fresh folder each round, since the cases reuse their names, and copy_file and
            // create_symlink fail when the target exists.
            ScopedTemporaryFolder place("klv-bar-load");
            const std::string path = failure.source(place.path(), good, other);
            dialogs.answers = {path};
            {
                ScopedWatchdog watchdog(std::string("loading a ") + kind.name + " from " + failure.what);
                report(kind.loadTag, 0.0);
            }
            std::vector<std::string> reasons;
            for (const std::string& reason : failure.reasons)
                reasons.push_back(withKind(reason, kind.name));
            expectRefusal(std::string("load ") + kind.name, path, reasons);
            EXPECT_EQ(takeSent(), recallOf(current())) << "the bar refreshes as after any load";
        }
    }
}

TEST_F(PresetBarFileFailures, AFileThroughALinkLoadsWithoutAnAlert)
{
    // The counterpart of the linked FIFO: a link to a regular file is followed. The manager then
    // remembers the link's own name and folder, not those of the file behind it.
    fs::create_symlink(goodFolder.path() + "/good.klb", inFolder("link.klb"));
    dialogs.answers = {inFolder("link.klb")};
    report(kTagLoadBank, 0.0);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_STREQ(manager->bankFileName, "link.klb");
    EXPECT_EQ(std::string(manager->folder), folder.path() + "/");
}

}  // namespace
