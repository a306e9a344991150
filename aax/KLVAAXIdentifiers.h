// The effect's identifiers and its meter table, as the description hands
// them to the host and the GUI finds its meters.
#pragma once

#include "AAX.h"

#include <array>

inline constexpr const char* kEffectIdentifier = "com.klv.tessarune";
inline constexpr AAX_CTypeID kManufacturerID = fourCharCode("KLVq");
inline constexpr AAX_CTypeID kProductID = fourCharCode("KtRn");
inline constexpr AAX_CTypeID kNativeMonoID = fourCharCode("TRnm");
inline constexpr AAX_CTypeID kNativeStereoID = fourCharCode("TRns");
inline constexpr AAX_CTypeID kNativeMonoToStereoID = fourCharCode("TRnx");
inline constexpr AAX_CTypeID kAudioSuiteID = fourCharCode("TRna");

inline constexpr int kNumMeters = 66;
inline constexpr int kInputMeter = 0;
inline constexpr int kOutputMeter = 1;
inline constexpr int kFirstPublishedMeter = 2;
// A published value travels in its meter tap raised by this much, so that
// the GUI can tell it from an empty tap.
inline constexpr double kPublishedValueOffset = 0.1;

// 0 "mtrI", 1 "mtrO", then the runs "mtc?", "mrc?", "mtt?", "mrt?". The long
// runs take their letters in the order the meters were first laid out, not
// alphabetically: R S T U W follow P, then Q X Y Z, and V comes last.
constexpr std::array<AAX_CTypeID, kNumMeters> makeMeterIds()
{
    constexpr char kLongRun[] = "ABCDEFGHIJKLMNOPRSTUWQXYZV";
    constexpr char kShortRun[] = "ABCDEF";
    std::array<AAX_CTypeID, kNumMeters> ids{};
    int at = 0;
    ids[at++] = fourCharCode("mtrI");
    ids[at++] = fourCharCode("mtrO");
    auto run = [&](const char* stem, const char* letters) {
        for (const char* letter = letters; *letter; ++letter)
            ids[at++] = (AAX_CTypeID(uint8_t(stem[0])) << 24) | (AAX_CTypeID(uint8_t(stem[1])) << 16) |
                        (AAX_CTypeID(uint8_t(stem[2])) << 8) | AAX_CTypeID(uint8_t(*letter));
    };
    run("mtc", kLongRun);
    run("mrc", kShortRun);
    run("mtt", kLongRun);
    run("mrt", kShortRun);
    return ids;
}

inline constexpr std::array<AAX_CTypeID, kNumMeters> kMeterIds = makeMeterIds();
static_assert(kMeterIds[18] == fourCharCode("mtcR") && kMeterIds[23] == fourCharCode("mtcQ") &&
              kMeterIds[27] == fourCharCode("mtcV") && kMeterIds[65] == fourCharCode("mrtF"));
