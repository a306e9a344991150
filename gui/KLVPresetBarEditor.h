// The preset bar's requests to the engine. The engine's editor class derives
// from the bar and is destroyed as a whole, so no destructor is declared here.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVViewContainer;

class KLVPresetBarEditor {
public:
    virtual void setHintsEnabled(bool on) = 0;
    // outPath is a 1024-byte buffer of the caller, written only on success.
    virtual bool openFileDialog(const char* title, const char* initialPath, const char* filterName,
                                const char* extension, char* outPath) = 0;
    virtual bool saveFileDialog(const char* title, const char* initialDir, const char* defaultName,
                                const char* filterName, const char* extension, char* outPath) = 0;
    virtual void setZoom(double factor) = 0;
    // A container of the frame itself, above the product editor's views.
    virtual KLVViewContainer* createViewContainer(const KLVRect& rect) = 0;

protected:
    KLVPresetBarEditor() = default;
    KLVPresetBarEditor(const KLVPresetBarEditor&) = default;
    KLVPresetBarEditor& operator=(const KLVPresetBarEditor&) = default;
    ~KLVPresetBarEditor() = default;
};
