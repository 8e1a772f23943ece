#pragma once
// The read context of scene, template and tuning files: references by id within
// the file, assets by path.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class DataReadContext : public ReadContext {
public:
    using ReadContext::ReadContext;

    bool AllowsReferences() const override { return true; }
    void DeferReference(const std::string& id, std::function<void(Object*)> assign) override;
    Object* ResolveAsset(const std::string& path, std::type_index expected) override;

    void Register(const std::string& id, Object* object);
    // Resolves every deferred reference; a dangling id is an error at its path.
    void ResolveReferences();
    // Reads the fields of `json` into a reflected object, skipping `reserved` keys.
    void ReadFields(const TypeInfo& type, void* object, const Json& json,
                    std::initializer_list<const char*> reserved);
    void LogErrors() const;

private:
    struct Deferred {
        std::string id;
        std::string path;
        std::function<void(Object*)> assign;
    };
    std::unordered_map<std::string, Object*> ids_;
    std::vector<Deferred> deferred_;
};

}  // namespace engine
