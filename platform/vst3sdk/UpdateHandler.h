// Change notices between objects: dependents registered for an object hear
// of its changes at once (triggerUpdates) or later, when someone delivers the
// queued ones (deferUpdates, triggerDeferedUpdates). One handler per module,
// made on first use and kept in the singleton list. Main thread only.
#pragma once

#include "FObject.h"

#include <vector>

namespace Steinberg {

class UpdateHandler : public FObject {
public:
    // The module's handler, made when missing and `create` is set; null after
    // the singletons are torn down.
    static UpdateHandler* instance(bool create = true);
    ~UpdateHandler() override;

    // A dependent is not counted; it removes itself before it goes.
    tresult addDependent(FUnknown* object, IDependent* dependent);
    tresult removeDependent(FUnknown* object, IDependent* dependent);
    // Tells the dependents of object now.
    tresult triggerUpdates(FUnknown* object, int32 message);
    // Queues the change, once for each object and message, and keeps the
    // object counted until it is delivered.
    tresult deferUpdates(FUnknown* object, int32 message);
    // Delivers what was queued for object, or everything when object is null,
    // in the order it was queued. Changes queued meanwhile wait for the next
    // delivery.
    tresult triggerDeferedUpdates(FUnknown* object = nullptr);

private:
    UpdateHandler() = default;

    struct Dependency {
        FUnknown* object;
        IDependent* dependent;
        bool operator==(const Dependency&) const = default;
    };
    struct Change {
        FUnknown* object;
        int32 message;
        bool operator==(const Change&) const = default;
    };

    std::vector<Dependency> dependencies;
    std::vector<Change> deferred;
};

}  // namespace Steinberg
