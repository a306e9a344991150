// The basic vocabulary of our AAX layer: results, identifiers, field indices
// and the constants a plug-in hands to the host in its description. The
// numbers are the ones AAX hosts understand; the names are ours.
#pragma once

#include <cstdint>

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;        // a four-character code, first character in the top byte
using AAX_CParamID = const char*;    // a parameter identifier: compared byte for byte
using AAX_CFieldIndex = int32_t;     // the position of a field in an algorithm context
using AAX_CPropertyID = int32_t;
using AAX_CPropertyValue = int32_t;
using AAX_CSelector = uint32_t;

inline constexpr AAX_Result kAAXSuccess = 0;
inline constexpr AAX_Result kAAXErrorUnknownParameter = -20001;
inline constexpr AAX_Result kAAXErrorMissingObject = -20004;     // a descriptor, map or object that is not there
inline constexpr AAX_Result kAAXErrorBadChunk = -20006;          // a chunk index or identifier the object does not have
inline constexpr AAX_Result kAAXErrorChunkSize = -20011;         // a chunk too short, or too big for its record
inline constexpr AAX_Result kAAXErrorFieldMismatch = -20016;     // a private-data field of the wrong size or place
// Ours: a view size that a host cannot give its window (not a positive, finite size).
inline constexpr AAX_Result kAAXErrorInvalidViewSize = -20100;

// 'KLVq' as the 32-bit value 0x4B4C5671.
constexpr AAX_CTypeID fourCharCode(const char (&code)[5])
{
    return (AAX_CTypeID(uint8_t(code[0])) << 24) | (AAX_CTypeID(uint8_t(code[1])) << 16) |
           (AAX_CTypeID(uint8_t(code[2])) << 8) | AAX_CTypeID(uint8_t(code[3]));
}

// Who changed a parameter, as UpdateParameterNormalizedValue is told.
enum AAX_EUpdateSource : int32_t {
    kAAXUpdateFromUser = 0,        // a gesture, the host's own control or the echo of a plug-in's request
    kAAXUpdateFromChunk = 1,       // the host restores the parameter chunk
    kAAXUpdateFromAutomation = 2,  // automation playback
    kAAXUpdateFromHost = 3,        // any other change the host makes by itself
};

enum AAX_EParameterType : int32_t {
    kAAXParameterDiscrete = 0,
    kAAXParameterContinuous = 1,
};

// Procedure selectors of AddProcPtr.
inline constexpr AAX_CSelector kAAXProcEffectParameters = 0;
inline constexpr AAX_CSelector kAAXProcEffectGUI = 1;
inline constexpr AAX_CSelector kAAXProcEffectDirectData = 5;

// Stem formats: the channel count in the low half.
inline constexpr AAX_CPropertyValue kAAXStemMono = 1;
inline constexpr AAX_CPropertyValue kAAXStemStereo = 0x10002;

inline constexpr uint32_t kAAXCategoryReverb = 8;
inline constexpr int32_t kAAXResourcePageTable = 1;
inline constexpr int32_t kAAXPortBuffered = 1;

// Component properties.
inline constexpr AAX_CPropertyID kAAXPropertyManufacturerID = 11;
inline constexpr AAX_CPropertyID kAAXPropertyProductID = 12;
inline constexpr AAX_CPropertyID kAAXPropertyNativePlugInID = 13;
inline constexpr AAX_CPropertyID kAAXPropertyAudioSuitePlugInID = 14;
inline constexpr AAX_CPropertyID kAAXPropertyInputStemFormat = 51;
inline constexpr AAX_CPropertyID kAAXPropertyOutputStemFormat = 52;
inline constexpr AAX_CPropertyID kAAXPropertyOption60 = 60;  // every configuration declares it as 1

// Meter properties and their values.
inline constexpr AAX_CPropertyID kAAXPropertyMeterType = 200;
inline constexpr AAX_CPropertyID kAAXPropertyMeterOrientation = 201;
inline constexpr AAX_CPropertyID kAAXPropertyMeterBallistics = 202;
inline constexpr AAX_CPropertyValue kAAXMeterInput = 0;
inline constexpr AAX_CPropertyValue kAAXMeterOutput = 1;
inline constexpr AAX_CPropertyValue kAAXMeterOther = 5;

// What an instance-initialisation procedure is told about an algorithm instance.
enum AAX_EInstanceAction : int32_t {
    kAAXInstanceAdded = 0,    // its fields are initialised and it is about to render
    kAAXInstanceRemoved = 1,  // the host is about to discard its fields
};
