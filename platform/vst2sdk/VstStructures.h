// The records that travel through the dispatcher's pointer argument, the
// text limits of the ABI and its category and flag numbers.
#pragma once

#include <cstddef>
#include <cstdint>

// Sizes of the texts that reach a host's buffers and of the text fields of
// the records, the terminating zero included.
inline constexpr std::size_t kVstProgramNameSize = 24;
// Parameter texts: the ABI's letter is 8 bytes, which hosts read as 8
// characters and the zero; their name buffers are larger still (64 bytes and
// up), so a name may have 9 characters.
inline constexpr std::size_t kVstParameterNameSize = 10;
inline constexpr std::size_t kVstParameterTextSize = 9;  // labels and displays
inline constexpr std::size_t kVstEffectNameSize = 32;
inline constexpr std::size_t kVstVendorStringSize = 64;
inline constexpr std::size_t kVstProductStringSize = 64;
inline constexpr std::size_t kVstPropertiesLabelSize = 64;
inline constexpr std::size_t kVstShortLabelSize = 8;
inline constexpr std::size_t kVstCategoryLabelSize = 24;
inline constexpr std::size_t kVstSpeakerNameSize = 64;

struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

enum VstParameterFlags : int32_t {
    kVstParameterIsSwitch = 1,
    kVstParameterUsesIntegerMinMax = 2,
    kVstParameterUsesFloatStep = 4,
    kVstParameterUsesIntStep = 8,
    kVstParameterSupportsDisplayIndex = 16,
    kVstParameterSupportsDisplayCategory = 32,
    kVstParameterCanRamp = 64,
};

struct VstParameterProperties {
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kVstPropertiesLabelSize];
    int32_t flags;
    int32_t minInteger;
    int32_t maxInteger;
    int32_t stepInteger;
    int32_t largeStepInteger;
    char shortLabel[kVstShortLabelSize];
    int16_t displayIndex;
    int16_t category;
    int16_t numParametersInCategory;
    int16_t reserved;
    char categoryLabel[kVstCategoryLabelSize];
    char future[16];
};
static_assert(sizeof(VstParameterProperties) == 152);
static_assert(offsetof(VstParameterProperties, flags) == 76);
static_assert(offsetof(VstParameterProperties, shortLabel) == 96);

struct VstSpeakerProperties {
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[kVstSpeakerNameSize];
    int32_t type;
    char future[28];
};
static_assert(sizeof(VstSpeakerProperties) == 112);

inline constexpr int kVstMaxSpeakers = 8;

struct VstSpeakerArrangement {
    int32_t type;
    int32_t numChannels;
    VstSpeakerProperties speakers[kVstMaxSpeakers];
};
static_assert(offsetof(VstSpeakerArrangement, speakers) == 8);

enum VstVirtualKey : uint8_t {
    VKEY_BACK = 1,
    VKEY_TAB = 2,
    VKEY_CLEAR = 3,
    VKEY_RETURN = 4,
    VKEY_PAUSE = 5,
    VKEY_ESCAPE = 6,
    VKEY_SPACE = 7,
};

enum VstModifierKey : uint8_t {
    MODIFIER_SHIFT = 1,
    MODIFIER_ALTERNATE = 2,
    MODIFIER_COMMAND = 4,
    MODIFIER_CONTROL = 8,
};

struct VstKeyCode {
    int32_t character;
    uint8_t virt;
    uint8_t modifier;
};

enum VstPlugCategory : int32_t {
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11,
};
