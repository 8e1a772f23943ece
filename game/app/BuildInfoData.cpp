/*
 * Registers the build-information asset and exposes its version and number as reflected fields.
 */
#include "game/app/BuildInfoData.h"

void BuildInfoData::Reflect(engine::TypeBuilder<BuildInfoData>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("version", &BuildInfoData::version)
        .Field("number", &BuildInfoData::number);
}

REFLECT_TYPE(BuildInfoData);
