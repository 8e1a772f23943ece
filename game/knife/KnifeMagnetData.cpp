/*
 * Stores a BuffableFloat as the plain number of its base value and registers the magnet radius as
 * such a field, with the codec specialized ahead of the Reflect that relies on it.
 */
#include "game/knife/KnifeMagnetData.h"

namespace engine {

// Data holds the base value; buffs are a run-time matter.
template <>
struct FieldCodec<BuffableFloat> {
    static void Write(const BuffableFloat& v, Json& out) { FieldCodec<float>::Write(v.BaseValue(), out); }
    static void Read(const Json& in, BuffableFloat& v, ReadContext& ctx) {
        // Seeded with the present base, so a read that assigns nothing leaves the value as it was.
        float base = v.BaseValue();
        FieldCodec<float>::Read(in, base, ctx);
        v.SetBaseValue(base);
    }
    static void Copy(BuffableFloat& d, const BuffableFloat& s, CopyContext&) { d = s; }
};

}  // namespace engine

void KnifeMagnetData::Reflect(engine::TypeBuilder<KnifeMagnetData>& t) {
    t.Base<engine::Behaviour>().Field("radius", &KnifeMagnetData::radius);
}

REFLECT_TYPE(KnifeMagnetData);
