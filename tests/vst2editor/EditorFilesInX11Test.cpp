// Bank and preset files loaded from the built plug-in's editor in a host's
// window, with the desktop's dialogs played by a zenity of the test's own: a
// file that is refused shows its alert and leaves what the host keeps (the
// chunk) byte for byte as it was, and the editor at its zoom, now and when
// it opens again; a bank that is taken brings its header's zoom and option17
// into the chunk, and the editor opens again at that zoom.
#include "EditorWindowFixture.h"

#include "KLVHostChunk.h"
#include "KLVParameterTable.h"
#include "ScopedEnvironment.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// MANAGE, and below it in its panel Load Bank and Load Preset.
constexpr KLVRect kManageButton{40, 2, 88, 16};
constexpr KLVRect kLoadBank{68, 21, 122, 35};
constexpr KLVRect kLoadPreset{202, 21, 260, 35};

// Where an image's fields lie: header words, and the value of its first
// preset's Damp.
constexpr std::size_t kKindAt = offsetof(KLVPresetBlobHeader, kind);
constexpr std::size_t kNumRecordsAt = offsetof(KLVPresetBlobHeader, numRecords);
constexpr std::size_t kPayloadSizeAt = offsetof(KLVPresetBlobHeader, payloadSize);
constexpr std::size_t kOption17At = offsetof(KLVPresetBlobHeader, option17);
constexpr std::size_t kZoomAt = offsetof(KLVPresetBlobHeader, zoomPercent);
constexpr std::size_t kDampAt = sizeof(KLVPresetBlobHeader) + sizeof(KLVNameRecord) +
                                kParamDamp * sizeof(KLVParameterRecord) + offsetof(KLVParameterRecord, value);
constexpr int32_t kBankPayloadSize = kBankImageSize - int32_t{sizeof(KLVPresetBlobHeader)};

bool sameSize(const std::optional<ERect>& rect, int width, int height)
{
    return rect && rect->top == 0 && rect->left == 0 && rect->right == width && rect->bottom == height;
}

template <typename Field>
void put(std::vector<uint8_t>& bytes, std::size_t at, Field field)
{
    std::memcpy(bytes.data() + at, &field, sizeof field);
}

struct FileCase {
    const char* name;
    bool bank;  // else a preset file
    // The file's image, made from the instance's own, before it is written.
    std::function<void(std::vector<uint8_t>&)> change;
    const char* refusal;  // the alert's reason, null for a file that is taken
};

void PrintTo(const FileCase& file, std::ostream* out)
{
    *out << file.name;
}

class FileFromTheEditor : public EditorInWindow, public testing::WithParamInterface<FileCase> {
protected:
    void SetUp() override
    {
        EditorInWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::filesystem::path script = std::filesystem::path(bin.path()) / "zenity";
        // A file selection answers the path; anything else is an alert,
        // whose arguments are kept.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for argument in \"$@\"; do\n"
                                 "  if [ \"$argument\" = --file-selection ]; then\n"
                                 "    printf '%s\\n' \"$FAKE_ZENITY_ANSWER\"; exit 0\n"
                                 "  fi\n"
                                 "done\n"
                                 "printf '%s\\n' \"$@\" >> \"$FAKE_ZENITY_ALERTS\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::string alerts() const
    {
        std::ifstream in(alertLog);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    VSTGUI::CPoint hostWindowSize() { return hand->state(window.getWindow()).onRoot.getSize(); }

    ScopedTemporaryFolder bin{"klv-fake-zenity"};
    ScopedTemporaryFolder work{"klv-editor-files"};
    std::string alertLog = work.path() + "/alerts";
    std::string file = work.path() + "/chosen";
    ScopedEnvironmentVariable path{"PATH", (bin.path() + ":/usr/bin:/bin").c_str()};
    ScopedEnvironmentVariable answer{"FAKE_ZENITY_ANSWER", file.c_str()};
    ScopedEnvironmentVariable alertVariable{"FAKE_ZENITY_ALERTS", alertLog.c_str()};
};

// Each file's header asks for 200 % and another option17.
TEST_P(FileFromTheEditor, WhatTheHostKeepsChangesOnlyWithABankThatIsTaken)
{
    const FileCase& c = GetParam();
    ASSERT_TRUE(openEditor());
    host.duringCall = [&](const HostCall& call) {
        if (call.opcode == audioMasterSizeWindow)
            window.resize(call.index, int(call.value));
    };
    instance->setParameter(2, 0.4f);
    const std::vector<uint8_t> before = chunk();
    ASSERT_EQ(before.size(), std::size_t(kHostChunkSize));

    std::vector<uint8_t> image(before.begin() + kHostChunkPrefixSize, before.end());
    put(image, kZoomAt, int32_t{200});
    put(image, kOption17At, int32_t{0x1717});
    if (!c.bank) {
        // The current preset (0) alone: the bank's first preset behind a preset header.
        image.resize(kPresetImageSize);
        image[kKindAt] = kPresetBlobKindPreset;
        put(image, kNumRecordsAt, int32_t{kRecordsPerPreset});
        put(image, kPayloadSizeAt, int32_t{kPresetPayloadSize});
    }
    c.change(image);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));

    host.clearCalls();
    clickOn(kManageButton, true);
    idleFor(60);
    clickOn(c.bank ? kLoadBank : kLoadPreset, true);
    hand->moveTo(1200, 780);
    if (c.refusal)
        ASSERT_TRUE(idleUntil([&] { return !alerts().empty(); })) << "no alert";
    else
        ASSERT_TRUE(idleUntil([&] { return instance->getParameter(kParamDamp) == 0.75f; })) << "the bank was not taken";
    idleFor(150);

    if (c.refusal) {
        EXPECT_NE(alerts().find(c.refusal), std::string::npos) << alerts();
        EXPECT_EQ(chunk(), before) << "the chunk is as it was";
        EXPECT_TRUE(sameSize(editor().getRect(), 435, 346)) << "the open editor keeps its zoom";
        EXPECT_TRUE(host.callsOf({audioMasterSizeWindow}).empty());
    } else {
        EXPECT_EQ(alerts(), "");
        std::vector<uint8_t> taken(before.begin(), before.begin() + kHostChunkPrefixSize);
        taken.insert(taken.end(), image.begin(), image.end());
        EXPECT_EQ(chunk(), taken) << "the chunk holds the bank, its zoom and option17";
    }

    // Opened again, as when the host opens the session again, the editor
    // has the zoom the host keeps.
    editor().close();
    host.clearCalls();
    ASSERT_TRUE(editor().open(window.editorParent()));
    const VSTGUI::CPoint size = c.refusal ? VSTGUI::CPoint(435, 346) : VSTGUI::CPoint(870, 692);
    idleUntil([&] { return hostWindowSize() == size; });
    idleFor(150);
    EXPECT_EQ(hostWindowSize(), size);
    EXPECT_TRUE(sameSize(editor().getRect(), int(size.x), int(size.y)));
    EXPECT_EQ(host.callsOf({audioMasterSizeWindow}).size(), c.refusal ? 0u : 1u);
}

void outOfRange(std::vector<uint8_t>& image)
{
    put(image, kDampAt, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileFromTheEditor,
    testing::Values(
        FileCase{"BankWithAValueOutOfRange", true, outOfRange, "Not a valid KLV bank file"},
        FileCase{"BankWhosePayloadSizeEndsInsideItsLastRecord", true,
                 [](std::vector<uint8_t>& image) { put(image, kPayloadSizeAt, kBankPayloadSize - 8); },
                 "Not a valid KLV bank file"},
        FileCase{"BankWhosePayloadSizeRunsPastTheFile", true,
                 [](std::vector<uint8_t>& image) { put(image, kPayloadSizeAt, kBankPayloadSize + 8); },
                 "Not a valid KLV bank file"},
        FileCase{"PresetWithAValueOutOfRange", false, outOfRange, "Not a valid KLV preset file"},
        FileCase{"BankThatIsTaken", true, [](std::vector<uint8_t>& image) { put(image, kDampAt, 0.75f); },
                 nullptr}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

}  // namespace
