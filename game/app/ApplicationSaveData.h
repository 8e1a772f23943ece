#pragma once
// The privacy-consent part of the save.
#include <cstdint>

#include "engine/core/Reflection.h"

struct ApplicationSaveData {
    bool isPrivacyPolicyAccepted = false;
    int64_t privacyPolicyAcceptTime = 0;  // local time in 100-ns ticks since 0001-01-01; 0 when never given

    static void Reflect(engine::TypeBuilder<ApplicationSaveData>& t) {
        t.Field("isPrivacyPolicyAccepted", &ApplicationSaveData::isPrivacyPolicyAccepted)
            .Field("privacyPolicyAcceptTime", &ApplicationSaveData::privacyPolicyAcceptTime);
    }
};
