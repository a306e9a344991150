// The product editor as the engine sees it; made by createEditor and owned by
// the engine's editor object.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVMasterGraphicalEngine;

class KLVBaseEditor {
public:
    virtual ~KLVBaseEditor() = default;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void parameterChanged(int32_t index, double value) = 0;
    virtual void valueChanged(int32_t tag, double value) = 0;
    virtual void idle() = 0;

    KLVRect rect;  // the editor's area at zoom 1, from (0, 0)
    KLVMasterGraphicalEngine* engine = nullptr;
};

// The product's editor, made by the engine's editor object with itself as
// the engine; the caller owns it. Defined once, with the product editor.
KLVBaseEditor* createEditor(KLVMasterGraphicalEngine* engine);
