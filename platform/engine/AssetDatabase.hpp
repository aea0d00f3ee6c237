#pragma once
// The assets folder: settings assets, templates (prefabs), scenes and text resources, addressed by
// their path relative to the folder without extension ("settings/GameSettings", "TextFiles/names").
//
// Documents are JSON with one top-level member that names their kind:
//   {"settings": "GameSettings", "values": {...fields}}
//   {"template": {node}}
//   {"scene": [node, ...]}
//   {"layers": ["Cell", "Ground"]}  (declares layer names when the folder is opened)
// A node: {"name", "layer", "active", "position", "rotation" (Euler degrees), "scale" (number or
// array), "transform": {"type": "RectTransform", ...fields}, "components": [{"type": "Cell", ...}],
// "children": [node, ...]}.
// A template placed inside another document: {"instance": "templates/X", ...members over it}, where
// "name", "layer", "active", "position", "rotation", "scale" replace the root's own, "transform"
// and "components" ({"type", ...fields}) set fields of the root's transform and components (a type
// the root lacks is added), "children" adds nodes, and "override": {"Child/Path": {the same
// members}} reaches objects below the root. References written in these members name objects of
// the document they are written in; the template's own references stay inside the instance.
// A child node with "each": [{members}, ...] is built once per entry, the entry's members over the
// node's own, named after it with the entry's number from 1 ("Piece" gives "Piece1", "Piece2", ...).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/TypeRegistry.hpp"

namespace Engine {

class Template {
public:
    Template(std::string path, std::string file, JsonValue root)
        : path(std::move(path)), file(std::move(file)), root(std::move(root)) {}
    const std::string& GetPath() const { return path; }
    const std::string& GetFile() const { return file; }
    const JsonValue& GetRoot() const { return root; }
    // Type names of the components on the template's root object.
    std::vector<std::string> GetRootComponentTypes() const;

private:
    std::string path;
    std::string file;
    JsonValue root;
};

class AssetDatabase {
public:
    static AssetDatabase& Global();

    // Finds the assets folder: $VOSSARY_ASSETS, else an "assets" folder next to the executable or
    // up to three folders above it. Empty when there is none.
    static std::filesystem::path FindFolder(const std::filesystem::path& executable);

    // Reads every document under `folder`; a file that is not a well-formed asset document fails
    // with an AssetError naming it. Replaces whatever was open before.
    void Open(const std::filesystem::path& folder);
    // In-memory documents and texts, for tests and tools.
    void AddDocument(const std::string& path, std::string_view json);
    void AddText(const std::string& path, std::string text);
    // Reads `file` in place of the settings document at `path` (trial values for one run); it must be
    // settings of the same type.
    void ReplaceSettings(const std::string& path, const std::filesystem::path& file);
    void Clear();

    // ---- settings assets ----
    // The asset at `path`, loaded on first use; throws AssetError when it is missing, malformed or of
    // another type.
    const Asset& GetAsset(std::string_view path, std::type_index type);
    template <class T>
    T& Get(std::string_view path) {
        return const_cast<T&>(static_cast<const T&>(GetAsset(path, typeid(T))));
    }
    // Every settings asset whose type is a T, in path order.
    template <class T>
    void LoadAll(std::vector<T*>& out);
    // True when the settings document at `path` names `field` among its values (a field left out
    // keeps its type's default).
    bool HasSettingsValue(std::string_view path, std::string_view field) const;

    // ---- templates, scenes, texts ----
    const Template& GetTemplate(std::string_view path) const;
    const Template* FindTemplate(std::string_view path) const;
    const std::map<std::string, Template, std::less<>>& GetTemplates() const { return templates; }
    // Text resource; throws AssetError when missing.
    const std::string& GetText(std::string_view path) const;
    bool HasText(std::string_view path) const;

    // Reads every settings asset and builds every template and scene once without running any hook,
    // so that a bad field or a reference that resolves nowhere stops start-up with one clear message
    // (an AssetError) instead of surfacing mid-game. Needs a current runtime; leaves nothing behind.
    void Validate();
    // What the template or scene at `path` builds, as the canonical text of BuildRecord; like
    // Validate it runs no hook and leaves nothing behind.
    std::string Describe(std::string_view path);

    // A fresh hierarchy from the template under `parent` (a root when null), its references re-linked
    // inside it. Nothing of it exists when building fails.
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    // Unloads the current scene (persistent objects stay), builds the scene document, runs the
    // objects' creation hooks and raises the runtime's scene-loaded notification.
    void LoadScene(std::string_view path);

private:
    struct SettingsDocument {
        std::string file;
        std::string type;
        JsonValue values;
    };
    void AddParsed(const std::string& path, const std::string& file, JsonValue document);
    const SettingsDocument& GetSettingsDocument(std::string_view path) const;

    std::map<std::string, SettingsDocument, std::less<>> settingsDocuments;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> loadedAssets;
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, JsonValue, std::less<>> scenes;
    std::map<std::string, std::string, std::less<>> scenesFiles;
    std::map<std::string, std::string, std::less<>> texts;
};

template <class T>
void AssetDatabase::LoadAll(std::vector<T*>& out) {
    const TypeRegistry& registry = TypeRegistry::Global();
    for (const auto& [path, document] : settingsDocuments) {
        if (!registry.IsA<T>(document.type)) continue;
        const TypeInfo* info = registry.Find(document.type);
        out.push_back(const_cast<T*>(dynamic_cast<const T*>(&GetAsset(path, info->type))));
    }
}

}  // namespace Engine
