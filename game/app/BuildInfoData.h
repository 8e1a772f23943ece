#pragma once
// The build-information asset ("BuildInfoData"): version text and build number, filled by the build.
#include <string>
#include <utility>

#include "engine/runtime/ScriptableObject.h"

class BuildInfoData : public engine::ScriptableObject {
public:
    static constexpr const char* DefaultPath = "BuildInfoData";

    std::string version;
    std::string number;

    // "1.2 (34)"; also the asset's text form.
    std::string FullVersion() const { return version + " (" + number + ")"; }
    std::string ToString() const { return FullVersion(); }
    const std::string& Version() const { return version; }
    const std::string& Number() const { return number; }
    // The build step's way to fill the asset.
    void Init(std::string buildVersion, std::string buildNum) {
        version = std::move(buildVersion);
        number = std::move(buildNum);
    }

    static void Reflect(engine::TypeBuilder<BuildInfoData>& t);
};
