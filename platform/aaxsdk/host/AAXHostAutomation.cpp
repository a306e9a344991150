/*
 * Queues a plug-in's touch, set and release requests under a lock and answers them later, one at a
 * time, from processRequests. Edits made by the host itself skip the queue but share the same
 * touch counts and the same update path, which notes successful changes for the GUI.
 */
#include "AAXHostAutomation.h"

#include "AAX_IEffectParameters.h"

#include <algorithm>

AAX_Result AAXHostAutomation::RequestTouch(AAX_CParamID parameterId)
{
    if (!parameterId)
        return kAAXErrorUnknownParameter;
    add({Kind::Touch, parameterId, 0.0});
    return kAAXSuccess;
}

AAX_Result AAXHostAutomation::RequestValue(AAX_CParamID parameterId, double normalizedValue)
{
    if (!parameterId)
        return kAAXErrorUnknownParameter;
    std::lock_guard guard(lock);
    ++valueRequests;
    // Only waiting sets of this parameter go; touches and releases keep their places. Touch, set
    // 0.2, set 0.7, release is thus answered as touch, set 0.7, release.
    std::erase_if(waiting, [&](const Request& r) { return r.kind == Kind::Set && r.parameterId == parameterId; });
    waiting.push_back({Kind::Set, parameterId, normalizedValue});
    return kAAXSuccess;
}

AAX_Result AAXHostAutomation::RequestRelease(AAX_CParamID parameterId)
{
    if (!parameterId)
        return kAAXErrorUnknownParameter;
    add({Kind::Release, parameterId, 0.0});
    return kAAXSuccess;
}

AAX_Result AAXHostAutomation::GetTouchState(AAX_CParamID parameterId, bool* touched)
{
    if (!parameterId || !touched)
        return kAAXErrorMissingObject;
    std::lock_guard guard(lock);
    const auto found = touches.find(parameterId);
    *touched = found != touches.end() && found->second > 0;
    return kAAXSuccess;
}

void AAXHostAutomation::add(Request request)
{
    std::lock_guard guard(lock);
    waiting.push_back(std::move(request));
}

void AAXHostAutomation::touch(const std::string& parameterId, int change)
{
    std::lock_guard guard(lock);
    int& count = touches[parameterId];
    // Held at zero so that a release without a touch does not cancel the next touch.
    count = std::max(0, count + change);
}

int AAXHostAutomation::processRequests(AAX_IEffectParameters& parameters, int limit)
{
    int handled = 0;
    // An answer may queue further requests, so the limit is what ends an exchange that keeps
    // feeding itself.
    while (handled < limit) {
        Request request;
        {
            // The lock covers just the removal. The mutex is not recursive, and touch() as well as
            // a plug-in's new request take it again.
            std::lock_guard guard(lock);
            if (waiting.empty())
                break;
            request = std::move(waiting.front());
            waiting.pop_front();
        }
        ++handled;
        // The answers call into the plug-in outside the lock: they may ask again.
        switch (request.kind) {
        case Kind::Touch:
            touch(request.parameterId, +1);
            break;
        case Kind::Release:
            touch(request.parameterId, -1);
            break;
        case Kind::Set: {
            double current = 0.0;
            if (parameters.GetParameterNormalizedValue(request.parameterId.c_str(), &current) != kAAXSuccess)
                break;
            // Compared after clamping: a request for 1.3 on a parameter already at 1.0 counts as
            // no change.
            if (current != std::clamp(request.value, 0.0, 1.0))
                update(parameters, request.parameterId.c_str(), request.value);
            break;
        }
        }
    }
    return handled;
}

int AAXHostAutomation::numWaitingRequests() const
{
    std::lock_guard guard(lock);
    return static_cast<int>(waiting.size());
}

int AAXHostAutomation::numValueRequests() const
{
    std::lock_guard guard(lock);
    return valueRequests;
}

AAX_Result AAXHostAutomation::userEdit(AAX_IEffectParameters& parameters, const char* parameterId, double value)
{
    if (!parameterId)
        return kAAXErrorUnknownParameter;
    // The touch surrounds the update directly, and is released whatever the update returns.
    touch(parameterId, +1);
    const AAX_Result result = update(parameters, parameterId, value);
    touch(parameterId, -1);
    return result;
}

AAX_Result AAXHostAutomation::update(AAX_IEffectParameters& parameters, const char* parameterId, double value)
{
    const AAX_Result result = parameters.UpdateParameterNormalizedValue(parameterId, value, kAAXUpdateFromUser);
    if (result == kAAXSuccess)
        changes.note(parameterId);
    return result;
}
