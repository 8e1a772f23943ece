/*
 * Grows the list of position records one sample at a time and writes the asset out as JSON.
 * AddData asks Nearest for the closest record of the same frame, then merges the sample into it or
 * appends a new one. SaveToFile walks the reflected fields, so a field has to be registered in
 * Reflect to reach the file.
 */
#include "game/knife/BotTrainData.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Json.h"

using engine::Vector2;

void BotTrainData::AddData(Vector2 position, float angle, Vector2 input, Vector2 resultMove,
                           float posThreshold, float angleThreshold, float inputThreshold) {
    AddData(std::string(), position, angle, input, resultMove, posThreshold, angleThreshold, inputThreshold);
}

void BotTrainData::AddData(const std::string& frame, Vector2 position, float angle, Vector2 input,
                           Vector2 resultMove, float posThreshold, float angleThreshold, float inputThreshold) {
    float distance = 0.0f;
    KnifePositionTrainData* nearest = Nearest(frame, position, distance);
    // distance means something only when a record was found, so the null test comes first. With
    // posThreshold 0.5, a sample exactly 0.5 away joins the record and one 0.6 away starts its
    // own.
    if (!nearest || distance > posThreshold) {
        data.emplace_back(frame, position, angle, input, resultMove);
        return;
    }
    nearest->AddData(angle, input, resultMove, angleThreshold, inputThreshold);
}

KnifePositionTrainData* BotTrainData::Nearest(const std::string& frame, Vector2 position, float& distance) {
    KnifePositionTrainData* nearest = nullptr;
    for (KnifePositionTrainData& record : data) {
        if (record.frame != frame) continue;
        const float d = Vector2::Distance(record.position, position);
        if (!nearest || d < distance) {
            // This points into the vector, so it must not be kept past the next append to data.
            nearest = &record;
            distance = d;
        }
    }
    return nearest;
}

bool BotTrainData::SaveToFile(const std::string& path, std::string& error) const {
    const engine::TypeInfo& type = engine::TypeOf<BotTrainData>();
    engine::Json json = engine::Json::object();
    json["type"] = type.name();
    type.ForEachField(static_cast<const void*>(this), [&](const engine::FieldInfo& field, const void* owner) {
        field.write(owner, json[field.name]);
    });
    return engine::AtomicFile::Write(path, json.dump(1) + "\n", &error);
}

void BotTrainData::Reflect(engine::TypeBuilder<BotTrainData>& t) {
    t.Base<engine::ScriptableObject>().Field("data", &BotTrainData::data);
}

REFLECT_TYPE(BotTrainData);
