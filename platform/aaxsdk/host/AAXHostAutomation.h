// The host's automation system for one instance. The plug-in's touch, set
// and release requests queue up and are answered in their order when the
// host gets round to them (processRequests): a touch marks the parameter as
// touched, a set that changes the value comes back as
// UpdateParameterNormalizedValue while the touch holds, a release ends the
// touch. Choices of this host, where hosts are free:
// - a set that would not change the parameter's value is not answered;
// - a set replaces any earlier set of the same parameter still waiting, so a
//   quick drag is answered once, with its last value;
// - touches nest: a parameter stays touched until every touch is released.
// Every value the host changes here is noted for the GUI object.
#pragma once

#include "AAXParameterUpdates.h"
#include "AAX_IAutomationDelegate.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

class AAX_IEffectParameters;

class AAXHostAutomation final : public AAX_IAutomationDelegate {
public:
    explicit AAXHostAutomation(AAXParameterUpdates& changes) : changes(changes) {}

    AAX_Result RequestTouch(AAX_CParamID parameterId) override;
    AAX_Result RequestValue(AAX_CParamID parameterId, double normalizedValue) override;
    AAX_Result RequestRelease(AAX_CParamID parameterId) override;
    AAX_Result GetTouchState(AAX_CParamID parameterId, bool* touched) override;

    // Answers the waiting requests, and those that the answers cause, up to
    // `limit`; returns how many were handled.
    int processRequests(AAX_IEffectParameters& parameters, int limit = 10000);
    int numWaitingRequests() const;

    // The host's own control of a parameter: touched while the host sets it.
    AAX_Result userEdit(AAX_IEffectParameters& parameters, const char* parameterId, double value);

    // Every set request so far, answered or not.
    int numValueRequests() const;

private:
    enum class Kind { Touch, Set, Release };
    struct Request {
        Kind kind;
        std::string parameterId;
        double value;
    };

    void add(Request request);
    void touch(const std::string& parameterId, int change);
    AAX_Result update(AAX_IEffectParameters& parameters, const char* parameterId, double value);

    AAXParameterUpdates& changes;
    mutable std::mutex lock;
    std::deque<Request> waiting;
    std::map<std::string, int> touches;
    int valueRequests = 0;
};
