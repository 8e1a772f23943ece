#pragma once
// A message of the cloud-save server (the "statePatch" of a reply): it may force the cloud
// state over the local one and grant resources.
#include <optional>
#include <string>
#include <string_view>

#include "game/progression/data/ResourceMap.h"

class CloudMessage {
public:
    bool forceLoad = false;
    std::optional<ResourceMap> giveResources;  // resources to add to the wallet; none without a grant
    bool grantRejected = false;  // the grant asked for amounts out of range: it must not count as handled

    // Not forcing, no grant.
    static const CloudMessage Empty;

    bool ForceLoad() const { return forceLoad; }
    const std::optional<ResourceMap>& GiveResources() const { return giveResources; }

    // Reads the wire form: {"forceLoad": bool, "giveResources": "<JSON object of resource type
    // names or numbers to counts>" or null}. Never fails: a text it cannot read is logged as an
    // error and gives a message that forces nothing and grants nothing.
    // A grant of a negative amount or one beyond a count's range is logged as an error and gives
    // no grant, with grantRejected set.
    static CloudMessage Deserialize(std::string_view text);
    // The wire form, compact, with "giveResources" holding the grant's JSON text or null.
    std::string ToString() const;
};
