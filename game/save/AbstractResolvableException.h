#pragma once
// The two identity questions of a cloud load. A load that raises one holds the cloud-save
// queue until the caller calls Resolve() on it.
#include <functional>
#include <string>
#include <utility>

#include "engine/runtime/Error.h"
#include "game/save/CloudSaveResponseData.h"

class AbstractResolvableException : public engine::ErrorBase {
public:
    explicit AbstractResolvableException(std::function<void()> action) : resolveAction(std::move(action)) {}
    // Runs the resolve action once; later calls do nothing. Const: errors travel as const objects.
    void Resolve() const;

    mutable std::function<void()> resolveAction;
};

// The device had no primary id and took the one of the account the server found.
class OldSaveFoundException : public AbstractResolvableException {
public:
    OldSaveFoundException(CloudSaveResponseData reply, std::function<void()> action)
        : AbstractResolvableException(std::move(action)), CloudResponseData(std::move(reply)) {}
    std::string message() const override { return "old save found"; }

    CloudSaveResponseData CloudResponseData;
};

// The account the server found belongs to another primary id than the device's.
class PrimaryIdResolveException : public AbstractResolvableException {
public:
    PrimaryIdResolveException(CloudSaveResponseData reply, std::function<void()> action)
        : AbstractResolvableException(std::move(action)), CloudResponseData(std::move(reply)) {}
    std::string message() const override { return "primary id needs resolving"; }

    CloudSaveResponseData CloudResponseData;
};
