/*
 * Reads JSON into reflected objects and links them in two phases. While fields are read,
 * references by id are queued and objects are registered under their ids; ResolveReferences then
 * assigns them, so a reference may name an object that comes later in the file. It must run after
 * the last Register. Errors are collected along the way and reading goes on.
 */
#include "engine/runtime/DataReadContext.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"

namespace engine {

void DataReadContext::DeferReference(const std::string& id, std::function<void(Object*)> assign) {
    // The path is saved now because the reader will have moved on by the time the reference is
    // resolved.
    deferred_.push_back({id, Path(), std::move(assign)});
}

Object* DataReadContext::ResolveAsset(const std::string& path, std::type_index expected) {
    std::string error;
    Object* asset = Assets::Load(path, expected, &error);
    // A file that failed may still give a stand-in to show; the error stands either way.
    if (!asset || !error.empty()) Fail("asset '" + path + "' could not be loaded: " + error);
    return asset;
}

void DataReadContext::Register(const std::string& id, Object* object) {
    if (ids_.count(id)) Fail("duplicate id '" + id + "'");
    // After a duplicate is reported, the later object takes the id, and references resolve to it.
    ids_[id] = object;
}

void DataReadContext::ResolveReferences() {
    for (auto& d : deferred_) {
        auto it = ids_.find(d.id);
        // Puts the saved path back, so an error is reported at the place of the reference.
        Push(d.path);
        if (it == ids_.end()) Fail("reference '" + d.id + "' does not name any object in this file");
        else d.assign(it->second);
        Pop();
    }
    deferred_.clear();
}

void DataReadContext::ReadFields(const TypeInfo& type, void* object, const Json& json,
                                 std::initializer_list<const char*> reserved) {
    if (!json.is_object()) {
        Fail("expected an object, got " + json.dump());
        return;
    }
    // Walks the keys of the data, not the fields of the type: a misspelt key is an error, while a
    // field the data leaves out keeps its value.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; })) continue;
        bool found = false;
        type.ForEachField(object, [&](const FieldInfo& f, void* p) {
            // The first field with a matching name takes the value; the visits that follow do
            // nothing.
            if (found || f.name != key) return;
            found = true;
            ScopedPath path(*this, key);
            if (f.flags & FieldInject) Fail("field is filled by the service container, not by data");
            else f.read(p, it.value(), *this);
        });
        if (!found) Fail("'" + type.name() + "' has no field '" + key + "'");
    }
}

void DataReadContext::LogErrors() const {
    for (const auto& e : errors()) Log::Error(e);
}

}  // namespace engine
