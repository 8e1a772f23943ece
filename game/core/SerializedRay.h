#pragma once
// A ray that data can hold, with an optional length.
#include "engine/core/Ray.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"

struct SerializedRay {
    engine::Vector3 m_Origin;
    engine::Vector3 m_Direction;
    float length = 0.0f;

    SerializedRay() = default;
    // The length is the direction's magnitude.
    SerializedRay(engine::Vector3 origin, engine::Vector3 direction)
        : m_Origin(origin), m_Direction(direction), length(direction.magnitude()) {}

    engine::Vector3 Origin() const { return m_Origin; }
    void SetOrigin(engine::Vector3 origin) { m_Origin = origin; }
    engine::Vector3 Direction() const { return m_Direction; }
    // The stored length when positive, else the direction's magnitude.
    float Length() const { return length > 0.0f ? length : m_Direction.magnitude(); }
    engine::Ray ToRay() const { return engine::Ray(m_Origin, m_Direction); }
    operator engine::Ray() const { return ToRay(); }

    static void Reflect(engine::TypeBuilder<SerializedRay>& t) {
        t.Field("m_Origin", &SerializedRay::m_Origin)
            .Field("m_Direction", &SerializedRay::m_Direction)
            .Field("length", &SerializedRay::length);
    }
};
