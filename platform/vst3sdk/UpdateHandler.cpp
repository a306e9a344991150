/*
 * Keeps a list of object and dependent pairs and a queue of pending changes, each change kept
 * once. An immediate update walks the pairs of one object and calls its dependents. A deferred one
 * waits in the queue, holding a reference to its object, until a delivery passes it through the
 * same immediate path and releases it. Pairs hold plain pointers and no references.
 */
#include "UpdateHandler.h"

#include "Singleton.h"

#include <algorithm>

namespace Steinberg {

namespace {

// Typed as the base class because the singleton list is given this pointer's address; instance
// casts it back.
FObject* theHandler = nullptr;

}  // namespace

UpdateHandler* UpdateHandler::instance(bool create)
{
    if (!theHandler && create && !Singleton::isTerminated()) {
        theHandler = new UpdateHandler;
        Singleton::registerInstance(&theHandler);
    }
    return static_cast<UpdateHandler*>(theHandler);
}

UpdateHandler::~UpdateHandler()
{
    // Changes still queued are dropped undelivered, but the reference each took in deferUpdates
    // must be returned.
    for (const Change& change : deferred)
        change.object->release();
}

tresult UpdateHandler::addDependent(FUnknown* object, IDependent* dependent)
{
    if (!object || !dependent)
        return kInvalidArgument;
    const Dependency dependency{object, dependent};
    if (std::find(dependencies.begin(), dependencies.end(), dependency) == dependencies.end())
        dependencies.push_back(dependency);
    return kResultTrue;
}

tresult UpdateHandler::removeDependent(FUnknown* object, IDependent* dependent)
{
    return std::erase(dependencies, Dependency{object, dependent}) ? kResultTrue : kResultFalse;
}

tresult UpdateHandler::triggerUpdates(FUnknown* object, int32 message)
{
    if (!object)
        return kInvalidArgument;
    // The dependents are copied first, since an update may add or remove pairs and so invalidate
    // iterators into the list.
    std::vector<IDependent*> told;
    for (const Dependency& dependency : dependencies)
        if (dependency.object == object)
            told.push_back(dependency.dependent);
    for (IDependent* dependent : told) {
        // One that an earlier update removed is gone, perhaps deleted.
        if (std::find(dependencies.begin(), dependencies.end(), Dependency{object, dependent}) != dependencies.end())
            dependent->update(object, message);
    }
    return kResultTrue;
}

tresult UpdateHandler::deferUpdates(FUnknown* object, int32 message)
{
    if (!object)
        return kInvalidArgument;
    const Change change{object, message};
    if (std::find(deferred.begin(), deferred.end(), change) == deferred.end()) {
        object->addRef();
        deferred.push_back(change);
    }
    return kResultTrue;
}

tresult UpdateHandler::triggerDeferedUpdates(FUnknown* object)
{
    std::vector<Change> due;
    std::vector<Change> waiting;
    for (const Change& change : deferred)
        (object && change.object != object ? waiting : due).push_back(change);
    // The queue is replaced before anything is delivered, so a change deferred from within an
    // update joins the new queue and not the vector being walked.
    deferred.swap(waiting);
    for (const Change& change : due) {
        triggerUpdates(change.object, change.message);
        change.object->release();
    }
    return kResultTrue;
}

}  // namespace Steinberg
