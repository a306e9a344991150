// An object that says when it goes.
#pragma once

#include "FObject.h"

class NotingObject : public Steinberg::FObject {
public:
    explicit NotingObject(bool& deleted) : deleted(deleted) {}
    ~NotingObject() override { deleted = true; }

private:
    bool& deleted;
};
