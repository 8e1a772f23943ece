/*
 * Loads assets by their path under a root folder and hands out the same object for the same path.
 * Load first looks for a loader registered for the file's extension, then in the caches, and
 * otherwise reads the JSON to decide between a typed data object and a GameObject template. Data
 * objects are owned by the cache, while templates live in the world's dormant scene and are only
 * referred to. UnloadUnusedAssets frees templates alone, judging by handle counts taken when each
 * was built.
 */
#include "engine/runtime/Assets.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/runtime/DataReadContext.h"
#include "engine/runtime/JsonUtility.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/World.h"

namespace engine {

std::filesystem::path Assets::DefaultRoot() { return KNIFE_ASSETS_DIR; }

namespace {

// The string keys of tuning, templates and templateHandles are normalized paths; fileLoaders is
// keyed by extension. A template's handle can turn null when its object is destroyed elsewhere, so
// users test it before use.
struct Cache {
    std::filesystem::path root = Assets::DefaultRoot();
    std::unordered_map<std::string, std::unique_ptr<Object>> tuning;
    std::unordered_map<std::string, Ref<GameObject>> templates;
    std::unordered_map<const Object*, std::string> paths;
    std::unordered_map<std::string, Assets::FileLoader> fileLoaders;
    // Files whose loader failed, by path: their stand-in is cached in `tuning` beside them.
    std::unordered_map<std::string, std::string> fileErrors;
    // Per template, the handle counts of its objects right after it was built: the handles
    // inside the template itself and the cache's own. More than that means someone holds it.
    std::unordered_map<std::string, std::vector<long>> templateHandles;
    // Templates being built, outermost first: one that is asked for again includes itself.
    std::vector<std::string> building;
    bool hookInstalled = false;
};

Cache& GetCache() {
    static Cache cache;
    if (!cache.hookInstalled) {
        // Set before the hook is added, so that a call back into GetCache would not add it twice.
        cache.hookInstalled = true;
        // Templates live in the world's dormant scene and go with it.
        World::AddResetHook([] {
            GetCache().templates.clear();
            GetCache().templateHandles.clear();
        });
    }
    return cache;
}

// Makes "ui/menu.json" and "ui/menu" share one cache entry. Only this exact lower-case ending is
// cut, and a bare ".json" stays whole.
std::string Normalize(std::string_view path) {
    std::string p(path);
    if (p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0) p.resize(p.size() - 5);
    return p;
}

// Finds the type named in the data and checks it in steps: present, creatable, and of the expected
// kind. On failure it returns null with the reason in error.
const TypeInfo* TypeOfData(const Json& data, const std::string& file, std::type_index expected, std::string& error) {
    auto it = data.find("type");
    if (it == data.end() || !it->is_string()) {
        error = file + ": missing \"type\"";
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(it->get<std::string>());
    if (!type || !type->CanCreate()) {
        error = file + ": type: unknown asset type '" + it->get<std::string>() + "'";
        return nullptr;
    }
    // Expecting Object means any type will do.
    if (expected != typeid(Object) && !type->IsA(expected)) {
        error = file + ": type: '" + type->name() + "' is not a " + ShortTypeName(expected);
        return nullptr;
    }
    return type;
}

// The handle count of every object of a tree: the object, its components, then its children.
void CountHandles(const GameObject* go, std::vector<long>& out) {
    // The walk has a fixed order, so two counts of an unchanged tree can be compared entry by
    // entry.
    out.push_back(go->lifetime().use_count());
    for (const auto& c : go->components()) out.push_back(c->lifetime().use_count());
    for (const Transform* child : go->transform()->children()) CountHandles(child->gameObject(), out);
}

std::vector<long> HandleCounts(const GameObject* go) {
    std::vector<long> counts;
    CountHandles(go, counts);
    return counts;
}

// A changed tree counts as held: only a tree exactly as built, with no extra handle, is free.
bool IsUnused(const GameObject* root, const std::vector<long>& baseline) {
    std::vector<long> now = HandleCounts(root);
    if (now.size() != baseline.size()) return false;
    // Fewer handles than at the start are fine; a single extra one on any object or component
    // keeps the whole template.
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] > baseline[i]) return false;
    return true;
}

// Destroys one pass of unused templates; true when any went.
bool UnloadUnusedTemplatesOnce(Cache& c) {
    bool removed = false;
    for (auto it = c.templates.begin(); it != c.templates.end();) {
        GameObject* root = it->second.get();
        auto baseline = c.templateHandles.find(it->first);
        // An entry whose object is already gone is just cleared away. A live template without a
        // baseline is kept, since nothing can show that it is free.
        const bool unused = !root || (baseline != c.templateHandles.end() && IsUnused(root, baseline->second));
        if (!unused) {
            ++it;
            continue;
        }
        if (root) {
            // Paths are keyed by address, so the entry goes before the object does; a later object
            // could get the same address.
            c.paths.erase(root);
            DestroyImmediate(root);
        }
        // This needs the key that it points to, so it must come before the erase that invalidates
        // it.
        c.templateHandles.erase(it->first);
        it = c.templates.erase(it);
        removed = true;
    }
    return removed;
}

}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
    // Cache keys are relative to the root, so entries from the old root would answer for files of
    // the new one.
    Clear();
    GetCache().root = std::move(root);
}

const std::filesystem::path& Assets::root() { return GetCache().root; }

// Empties the loaded assets but keeps the root and the registered file loaders. Templates are
// destroyed explicitly, as the scene and not the cache holds them; data objects die with their map
// entries.
void Assets::Clear() {
    auto& c = GetCache();
    for (auto& [path, t] : c.templates)
        if (t) DestroyImmediate(t.get());
    c.templates.clear();
    c.templateHandles.clear();
    c.tuning.clear();
    c.paths.clear();
    c.fileErrors.clear();
}

// The extension must be given in lower case with its dot, such as ".png", because LoaderOf lowers
// the path's extension before the lookup. An empty loader removes the entry.
void Assets::SetFileLoader(const std::string& extension, FileLoader loader) {
    auto& loaders = GetCache().fileLoaders;
    if (loader) loaders[extension] = std::move(loader);
    else loaders.erase(extension);
}

void Assets::UnloadUnusedAssets() {
    // Ends because each pass that returns true has erased at least one entry. If template A held
    // the last extra handle to B, B may go only in the pass after A.
    auto& c = GetCache();
    // Destroying a template releases its handles to others, which may free them in turn.
    while (UnloadUnusedTemplatesOnce(c)) {
    }
}

std::filesystem::path Assets::FileOf(std::string_view path) { return root() / (Normalize(path) + ".json"); }

bool Assets::Exists(std::string_view path) { return std::filesystem::is_regular_file(FileOf(path)); }

// Returns nothing when the file can't be opened or parsed. The message goes to error if the caller
// passed one and to the log otherwise, never to both.
std::optional<Json> Assets::ReadJson(std::string_view path, std::string* error) {
    auto file = FileOf(path);
    std::ifstream in(file, std::ios::binary);
    std::string message;
    std::optional<Json> json;
    if (!in) {
        message = file.string() + ": file not found";
    } else {
        std::stringstream text;
        text << in.rdbuf();
        std::string parseError;
        json = JsonUtility::Parse(text.str(), &parseError);
        if (!json) message = file.string() + ": not valid JSON: " + parseError;
    }
    if (!json) {
        if (error) *error = message;
        else Log::Error(message);
    }
    return json;
}

namespace {

const Assets::FileLoader* LoaderOf(const Cache& c, const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // may hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char ch) { return std::tolower(ch); });
    auto it = c.fileLoaders.find(extension);
    return it == c.fileLoaders.end() ? nullptr : &it->second;
}

void Report(const std::string& message, std::string* error) {
    if (error) *error = message;
    else Log::Error(message);
}

// A file read by its loader, cached with its error when it failed.
Object* LoadFile(Cache& c, const Assets::FileLoader& loader, const std::string& path, std::string* error) {
    // A file that failed before is not read again, but its stored error is reported on each
    // request, so later callers learn of it too.
    if (auto it = c.tuning.find(path); it != c.tuning.end()) {
        if (auto failed = c.fileErrors.find(path); failed != c.fileErrors.end()) Report(failed->second, error);
        return it->second.get();
    }
    std::string message;
    std::unique_ptr<Object> asset = loader(Assets::root() / path, message);
    if (!message.empty()) Report(message, error);
    // Nothing is cached here, so the next request tries the file again.
    if (!asset) return nullptr;
    Object* raw = asset.get();
    raw->SetName(std::filesystem::path(path).stem().string());
    c.tuning[path] = std::move(asset);
    c.paths[raw] = path;
    if (!message.empty()) c.fileErrors[path] = message;
    return raw;
}

}  // namespace

Object* Assets::Load(std::string_view rawPath, std::type_index expected, std::string* error) {
    auto& c = GetCache();
    std::string path = Normalize(rawPath);
    if (const FileLoader* loader = LoaderOf(c, path)) return LoadFile(c, *loader, path, error);
    if (auto it = c.tuning.find(path); it != c.tuning.end()) return it->second.get();
    // A template whose object was destroyed falls through and is built anew.
    if (auto it = c.templates.find(path); it != c.templates.end() && it->second) return it->second.get();
    if (expected == typeid(GameObject)) return LoadTemplate(path, error);

    auto data = ReadJson(path, error);
    if (!data) return nullptr;
    std::string file = FileOf(path).string();
    // Data without a type but with components or children is a template even if the caller did not
    // ask for a GameObject. LoadTemplate reads the file again itself.
    if (!data->contains("type") && (data->contains("components") || data->contains("children")))
        return LoadTemplate(path, error);
    std::string typeError;
    const TypeInfo* type = TypeOfData(*data, file, expected, typeError);
    if (!type) {
        if (error) *error = typeError;
        else Log::Error(typeError);
        return nullptr;
    }

    std::unique_ptr<Object> asset = type->Create();
    Object* raw = asset.get();
    // The ".json" ending is already gone, so filename is used rather than stem: "boss.v2" keeps
    // its full name.
    raw->SetName(std::filesystem::path(path).filename().string());
    // Cached before its fields are read, so assets that refer to each other resolve.
    c.tuning[path] = std::move(asset);
    c.paths[raw] = path;
    DataReadContext ctx(file);
    // Fields come first, then the references between assets, and OnLoaded last, so that it sees
    // the finished object. Field errors are logged, but the asset is still returned and stays
    // cached.
    ctx.ReadFields(*type, type->FromObject(raw), *data, {"type", "name"});
    ctx.ResolveReferences();
    ctx.LogErrors();
    if (auto* so = dynamic_cast<ScriptableObject*>(raw)) so->OnLoaded();
    return raw;
}

namespace {

// "a.json includes b.json, which includes a.json" from the template that is asked for again.
std::string CycleMessage(const std::vector<std::string>& building, const std::string& path) {
    // Starts at the first request for path and leaves out the templates around it: building a, b,
    // c and asking for b gives b, c, b.
    std::vector<std::string> chain(std::find(building.begin(), building.end(), path), building.end());
    chain.push_back(path);
    std::string message = "a template includes itself: " + Assets::FileOf(chain[0]).string();
    for (size_t i = 1; i < chain.size(); ++i)
        message += (i == 1 ? " includes " : ", which includes ") + Assets::FileOf(chain[i]).string();
    return message;
}

}  // namespace

GameObject* Assets::LoadTemplate(std::string_view rawPath, std::string* error) {
    auto& c = GetCache();
    std::string path = Normalize(rawPath);
    if (auto it = c.templates.find(path); it != c.templates.end() && it->second) return it->second.get();
    // Building a template can load others, which come back through here; without this check a loop
    // of includes would recurse without end.
    if (std::find(c.building.begin(), c.building.end(), path) != c.building.end()) {
        std::string message = CycleMessage(c.building, path);
        if (error) *error = message;
        else Log::Error(message);
        return nullptr;
    }
    auto data = ReadJson(path, error);
    if (!data) return nullptr;
    std::vector<std::string> errors;
    c.building.push_back(path);
    GameObject* root = nullptr;
    try {
        root = SceneLoader::BuildObject(*data, World::Get().dormantScene(), FileOf(path).string(), &errors);
    } catch (...) {
        // Without this, a failed build would leave its path in the list and the next load would be
        // reported as a cycle.
        c.building.pop_back();
        throw;
    }
    c.building.pop_back();
    // Errors do not stop the load as long as a root was built.
    for (const auto& e : errors) Log::Error(e);
    if (!root) return nullptr;
    if (!data->contains("name")) root->SetName(std::filesystem::path(path).filename().string());
    c.templates[path] = Ref<GameObject>(root);
    c.paths[root] = path;
    // Counted after the cache has stored its own handle, which thus belongs to the baseline.
    // Counted earlier, the template would look held for good and never be unloaded.
    c.templateHandles[path] = HandleCounts(root);
    return root;
}

std::vector<std::string> Assets::ListFolder(std::string_view folder) {
    std::vector<std::string> out;
    auto dir = root() / std::string(folder);
    // With an error code these calls report trouble through it instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Error(dir.string() + ": folder not found");
        return out;
    }
    std::string prefix(folder);
    // Puts the folder in front so that results can go straight to Load: "knives" holding gold.json
    // gives "knives/gold". Subfolders are not searched.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        out.push_back(prefix + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting gives the same list on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives an empty string for an object that is not in the cache's path table, null included.
std::string Assets::PathOf(const Object* asset) {
    auto& c = GetCache();
    auto it = c.paths.find(asset);
    return it == c.paths.end() ? std::string() : it->second;
}

}  // namespace engine
