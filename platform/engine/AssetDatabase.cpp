/*
 * Sorts the documents of the assets folder into stores by kind and turns them into settings assets
 * and object hierarchies on demand. Parsing comes first and checks only the outer form; values are
 * read later, by GetAsset for settings and by DocumentBuilder for templates and scenes. A builder
 * makes the nodes, links their references and then checks component values, while its LoadContext
 * keeps track of the place being read for error messages. Instantiate and LoadScene finish by
 * running the creation hooks, whereas Validate and Describe discard what they built.
 */
#include "platform/engine/AssetDatabase.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/BuildRecord.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Runtime.hpp"

namespace Engine {
namespace {

// Binary mode keeps the bytes as they are on disk, without newline translation. An empty file
// gives an empty string, and only a file that cannot be opened throws.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

JsonValue ParseDocument(const std::string& file, std::string_view text) {
    try {
        return JsonValue::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Parse errors, and numbers beyond any number type ("1e400").
        throw AssetError(file + ": not valid JSON (" + error.what() + ")");
    }
}

// Builds the objects of one document: first every node without running any hook, then the
// references between them, and only when all of it worked the creation hooks.
class DocumentBuilder {
public:
    // `templates`: the files of the templates being built around this document, outermost first (a
    // template's own file when it is the document), so that a template reached again is a cycle.
    DocumentBuilder(const std::string& file, BuildRecord* record, std::vector<std::string> templates = {})
        : context(file), record(record), templates(std::move(templates)) {}

    // Builds one node and everything below it. Whatever order the members come in, placement and
    // transform are applied first, then the components, then the children. References met on the
    // way are only collected in the context; Link resolves them later.
    GameObject& Node(const JsonValue& node, GameObject* parent) {
        if (!node.is_object()) context.Fail("expected a node object");
        // Each level of nodes takes stack; hostile documents must not exhaust it.
        if (depth >= MaxDepth)
            context.Fail("nodes and instances nested deeper than " + std::to_string(MaxDepth));
        // The guard counts a level for as long as this call runs, also when it throws. Levels 1 to
        // 200 pass and the 201st fails; an instance takes two, one for its node and one for the
        // template's root.
        const DepthGuard guard(depth);
        if (node.contains("instance")) return Instance(node, parent);

        const std::string name = node.value("name", std::string("GameObject"));
        const std::string parentPath = context.nodePath;
        // A node "Plate" below "Table" gets the path "Table/Plate". It is put back only on
        // success, so after a failure the context still points at the node at fault.
        context.nodePath = parentPath.empty() ? name : parentPath + "/" + name;
        context.field.clear();
        GameObject& object = GameObject::Build(name, parent);
        // Recorded before any member is read, so that Discard also finds a node whose members turn
        // out to be wrong.
        built.push_back(Ref<GameObject>(&object));
        context.object = &object;
        for (auto member = node.begin(); member != node.end(); ++member) {
            const std::string& key = member.key();
            context.field = key;
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "transform") {
                Transform(object, member.value());
            } else {
                // Any key not handled above ends in Placement, which refuses the ones it does not
                // know, so a misspelled member is an error and not ignored.
                Placement(object, key, member.value());
            }
        }
        context.field.clear();
        if (const auto components = node.find("components"); components != node.end()) {
            if (!components->is_array()) context.Fail("components: expected a list");
            for (const JsonValue& component : *components) Component(object, component);
        }
        if (const auto children = node.find("children"); children != node.end()) Children(*children, object);
        context.nodePath = parentPath;
        return object;
    }

    // Builds the nodes as roots under `parent` and links their references; when anything fails,
    // nothing of it is left and the error goes on to the caller.
    std::vector<GameObject*> BuildLinked(const std::vector<const JsonValue*>& nodes, GameObject* parent) {
        std::vector<GameObject*> roots;
        try {
            for (const JsonValue* node : nodes) roots.push_back(&Node(*node, parent));
            // Linking waits until all roots are built, because a node may refer to one that comes
            // later in the document.
            Link(roots);
            for (GameObject* root : roots) ValidateComponents(*root);
        } catch (const nlohmann::json::exception& error) {
            // A value of the wrong kind deep in a field reader: the same one message as any other fault.
            Discard();
            // The context still holds the path and field where the reader stopped, so they remain
            // available after the objects are gone.
            context.Fail(error.what());
        } catch (...) {
            Discard();
            throw;
        }
        return roots;
    }

    // Resolves the references of the document; throws on the first that fails.
    void Link(const std::vector<GameObject*>& roots) {
        // The entries of `listed` point into context.pending, so that list must not change while
        // references are being linked, and both are emptied at the end.
        listed.clear();
        for (auto& pending : context.pending) {
            // The context is set back to where the reference was written; otherwise an error would
            // name the place the build had reached last.
            context.nodePath = pending.nodePath;
            context.field = pending.field;
            if (pending.isPrefixPattern) {
                LinkEach(roots, pending);
                continue;
            }
            GameObject* target = Resolve(roots, pending.owner, pending.path);
            if (!target) context.Fail("reference '" + pending.path + "' names no object of this document");
            LinkOne(pending, pending.field, *target);
        }
        context.pending.clear();
        listed.clear();
    }

    // Takes back everything built so far (no hook of it ran yet).
    void Discard() {
        // Newest first, so children go before their parents. A Ref that no longer yields an object
        // is skipped.
        for (auto it = built.rbegin(); it != built.rend(); ++it) {
            if (GameObject* object = it->Get()) Runtime::Current().DestroyImmediate(*object);
        }
        built.clear();
    }

    LoadContext context;

private:
    static constexpr int MaxDepth = 200;

    class DepthGuard {
    public:
        explicit DepthGuard(int& depth) : depth(depth) { ++depth; }
        ~DepthGuard() { --depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        int& depth;
    };

    // Every component of the hierarchy checks its values, now that its references are linked.
    void ValidateComponents(GameObject& object) {
        for (const auto& component : object.GetAllComponents()) {
            try {
                component->CheckAuthoredValues();
            } catch (const AssetError& error) {
                context.nodePath = object.GetPath();
                context.field.clear();
                context.Fail(error.what());
            }
        }
        for (const auto& child : object.GetChildren()) ValidateComponents(*child);
    }

    // A path is looked for below the node that holds the reference, then below each of its ancestors
    // in this document, and last from the document's roots by their names: a copied node keeps
    // reaching its own objects. The empty path names the document's root.
    static GameObject* Resolve(const std::vector<GameObject*>& roots, GameObject* holder,
                               std::string_view path) {
        // For "Lid" held by Pot below Kitchen, this tries Pot's "Lid" first and then Kitchen's, so
        // the nearest match wins over one further up.
        for (GameObject* scope = path.empty() ? nullptr : holder; scope; scope = scope->GetParent()) {
            if (GameObject* found = scope->Find(path)) return found;
            // Stops at a root of this document. A template's root may already have a parent
            // outside it, and the template's references must not reach up there.
            if (std::find(roots.begin(), roots.end(), scope) != roots.end()) break;
        }
        // A single root needs no naming: the path starts below it. With several roots the first
        // part picks the root, so "Room/Door" looks for "Door" in a root named "Room", and goes on
        // to the next root of that name if it has none.
        if (roots.size() == 1) return roots[0]->Find(path);
        const std::size_t slash = path.find('/');
        for (GameObject* root : roots) {
            if (root->GetName() != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return root;
            if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    void LinkOne(const LoadContext::Pending& pending, const std::string& field, GameObject& target) {
        // The resolver returns an error text, and an empty one means the reference was set. Only
        // then is it put into the record.
        if (std::string error = pending.resolve(target); !error.empty()) context.Fail(error);
        if (record) record->Reference(*pending.owner, field, target);
    }

    // "Prefix*" lists the holder's own children of that prefix, "Parent/Prefix*" those of Parent. An
    // object goes into one list of a field only: two foods sharing a piece would eat it twice.
    void LinkEach(const std::vector<GameObject*>& roots, const LoadContext::Pending& pending) {
        const std::string& path = pending.path;
        if (path.empty() || path.back() != '*')
            context.Fail("references '" + path + "': expected \"Prefix*\" or \"Parent/Prefix*\"");
        const std::size_t slash = path.rfind('/');
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        // Takes the part between the last slash and the star: "Left/Piece*" has 11 characters and
        // start 5, which leaves 5 for "Piece". A lone "*" gives an empty prefix, which matches
        // every child.
        const std::string prefix = path.substr(start, path.size() - start - 1);
        GameObject* parent = slash == std::string::npos
                                 ? pending.owner
                                 : Resolve(roots, pending.owner, std::string_view(path).substr(0, slash));
        if (!parent) context.Fail("references '" + path + "': no parent object of that path");
        std::size_t matched = 0;
        for (const auto& child : parent->GetChildren()) {
            if (child->GetName().compare(0, prefix.size(), prefix) != 0) continue;
            // The first reference to take a child for a field stays in the map. A second one is
            // accepted only if it has the same owner; another owner fails with the path of the
            // first holder.
            const auto [entry, fresh] = listed.try_emplace({pending.field, child.get()}, &pending);
            if (!fresh && entry->second->owner != pending.owner) {
                context.Fail("references '" + path + "' take " + child->GetPath() + ", which " +
                             entry->second->nodePath + " lists already; each keeps its own");
            }
            // The numbers count matches and not children, in the order the children have under
            // their parent: if the first and third match, they are recorded as [0] and [1].
            LinkOne(pending, pending.field + "[" + std::to_string(matched++) + "]", *child);
        }
        // A pattern that matches nothing is an error rather than an empty list, so renamed
        // children do not go unnoticed.
        if (matched == 0) context.Fail("references '" + path + "' match no object of this document");
    }

    // A node with "each" stands for one node per entry, the entry's members merged over the node's
    // own, named like the node (an instance after its template when it has no name) with the entry's
    // number from 1 ("Piece" gives "Piece1", "Piece2", ...).
    void Children(const JsonValue& children, GameObject& parent) {
        context.field = "children";
        if (!children.is_array()) context.Fail("expected a list");
        context.field.clear();
        for (const JsonValue& child : children) {
            if (!child.is_object() || !child.contains("each")) {
                // An entry that is not an object comes here too, and Node reports it.
                Node(child, &parent);
                continue;
            }
            const JsonValue& entries = child["each"];
            if (!entries.is_array()) {
                context.field = "each";
                context.Fail("expected a list of node members");
            }
            JsonValue repeated = child;
            // Node would refuse "each" as an unknown member, so the copies must not carry it.
            repeated.erase("each");
            const std::string name = RepeatedName(child);
            // Each entry starts from a fresh copy, so nothing merged for one entry shows up in the
            // next. An empty list makes no node.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!entries[i].is_object()) {
                    context.field = "each[" + std::to_string(i) + "]";
                    context.Fail("expected an object of node members");
                }
                JsonValue node = repeated;
                MergeMembers(node, entries[i]);
                // Written after the merge, so a name inside an entry has no effect and the numbers
                // stay in step with the entries.
                node["name"] = name + std::to_string(i + 1);
                Node(node, &parent);
            }
        }
    }

    // Only the repeated node itself is asked, not its entries. An instance path that is not a
    // string is passed over here and reported once Instance reads the node.
    std::string RepeatedName(const JsonValue& node) const {
        static const JsonValue Unnamed = JsonValue::object();
        const auto instance = node.find("instance");
        if (instance == node.end() || !instance->is_string()) return NameOf(node, Unnamed);
        return NameOf(node, context.FindTemplate(instance->get<std::string>())->GetRoot());
    }

    // An entry of "each" over the node's members, the way an instance takes its members: a component
    // meets the node's component of its type field by field, children join the node's own, "override"
    // paths merge, and any other member replaces the node's.
    static void MergeMembers(JsonValue& node, const JsonValue& entry) {
        // For example, a node's component with mass 1 and drag 2 met by an entry's component of
        // the same type with mass 5 ends with mass 5 and drag 2. Where the two sides are of
        // different kinds, the entry's value replaces the node's, and the build then judges the
        // result.
        for (auto member = entry.begin(); member != entry.end(); ++member) {
            const std::string& key = member.key();
            const auto held = node.find(key);
            if (held == node.end()) {
                node[key] = *member;
            } else if (key == "children" && held->is_array() && member->is_array()) {
                for (const JsonValue& child : *member) held->push_back(child);
            } else if (key == "components" && held->is_array() && member->is_array()) {
                for (const JsonValue& component : *member) MergeComponent(*held, component);
            } else if (key == "override" && held->is_object() && member->is_object()) {
                for (auto path = member->begin(); path != member->end(); ++path) {
                    const auto target = held->find(path.key());
                    if (target != held->end() && target->is_object() && path->is_object()) {
                        // Members below an override path are merged by these same rules, so
                        // components and children there are combined as well.
                        MergeMembers(*target, *path);
                    } else {
                        (*held)[path.key()] = *path;
                    }
                }
            } else {
                *held = *member;
            }
        }
    }

    // Only the first component of the same type is met. The update goes one level deep: a field
    // that is itself an object is replaced whole. A component without a match, or without a type,
    // is appended.
    static void MergeComponent(JsonValue& components, const JsonValue& component) {
        const auto type = component.is_object() ? component.find("type") : component.end();
        if (type != component.end()) {
            for (JsonValue& held : components) {
                if (held.is_object() && held.value("type", JsonValue()) == *type) {
                    held.update(component);
                    return;
                }
            }
        }
        components.push_back(component);
    }

    // A template placed here: built from its own document (its references stay inside it), then the
    // members of this node go over it, and "override" reaches objects below it by path.
    GameObject& Instance(const JsonValue& node, GameObject* parent) {
        context.field = "instance";
        if (!node["instance"].is_string()) context.Fail("expected a template path");
        const Template* source = context.FindTemplate(node["instance"].get<std::string>());
        // If A places B and B places A, the chain holds A and B when A comes up again, and the
        // message reads "A -> B -> A". A scene starts with an empty chain.
        if (std::find(templates.begin(), templates.end(), source->GetFile()) != templates.end()) {
            std::string cycle;
            for (const std::string& file : templates) cycle += file + " -> ";
            context.Fail("templates instantiate each other in a cycle: " + cycle + source->GetFile());
        }
        const std::string parentPath = context.nodePath;
        context.nodePath = (parentPath.empty() ? "" : parentPath + "/") + NameOf(node, source->GetRoot());
        // The template comes back already linked, so a rename or an added child in this node is
        // too late to change which objects the template's own paths find.
        GameObject& object = BuildTemplate(*source, parent);
        // The list of the inner builder ended with it, so this builder takes the whole instance
        // back through its root.
        built.push_back(Ref<GameObject>(&object));
        Override(object, node);
        if (const auto overrides = node.find("override"); overrides != node.end()) {
            context.field = "override";
            if (!overrides->is_object()) context.Fail("expected {\"path/below\": {members}, ...}");
            const std::string instancePath = context.nodePath;
            // Paths start below the instance's root and are looked up one entry at a time, after
            // the instance's own members were applied. An object renamed by one of those must be
            // addressed by its new name.
            for (auto entry = overrides->begin(); entry != overrides->end(); ++entry) {
                context.nodePath = instancePath + "/" + entry.key();
                context.field.clear();
                GameObject* target = object.Find(entry.key());
                if (!target) context.Fail("override: no object of that path in the instance");
                Override(*target, entry.value());
            }
        }
        context.field.clear();
        context.nodePath = parentPath;
        return object;
    }

    // The node's own name comes first, then that of the template's root, then "GameObject". The
    // search goes one template deep: a root that is itself an unnamed instance also ends as
    // "GameObject".
    static std::string NameOf(const JsonValue& node, const JsonValue& templateRoot) {
        for (const JsonValue* named : {&node, &templateRoot}) {
            if (named->contains("name") && (*named)["name"].is_string())
                return (*named)["name"].get<std::string>();
        }
        return "GameObject";
    }

    // The template's own failures name its file and where it was placed in this one.
    GameObject& BuildTemplate(const Template& source, GameObject* parent) {
        // The chain is a copy, so it holds only the templates around this one. Placing the same
        // template twice side by side is therefore no cycle.
        std::vector<std::string> chain = templates;
        chain.push_back(source.GetFile());
        // The inner builder has its own context and pending references but shares the record, so a
        // description also covers what templates set.
        DocumentBuilder inner(source.GetFile(), record, std::move(chain));
        // Passing the depth on makes the nesting limit count across templates and not anew in
        // each.
        inner.depth = depth;
        try {
            GameObject& object = inner.Node(source.GetRoot(), parent);
            inner.Link({&object});
            return object;
        } catch (const AssetError& error) {
            inner.Discard();
            context.field = "instance";
            // Nested templates wrap the message once per level, so it leads from the outermost
            // placement down to the fault.
            context.Fail(error.what());
        }
    }

    // Members over an object built from a template: placement, name, transform fields, component
    // fields (a component type the object lacks is added) and children added to its own.
    void Override(GameObject& object, const JsonValue& members) {
        if (!members.is_object()) context.Fail("expected an object of node members");
        context.object = &object;
        for (auto member = members.begin(); member != members.end(); ++member) {
            const std::string& key = member.key();
            context.field = key;
            // Instance deals with both of these itself, before and after this call.
            if (key == "instance" || key == "override") continue;
            if (key == "name") {
                if (!member->is_string()) context.Fail("expected a string");
                object.SetName(member->get<std::string>());
            } else if (key == "transform") {
                Transform(object, member.value());
            } else if (key == "components") {
                if (!member->is_array()) context.Fail("expected a list");
                for (const JsonValue& component : member.value()) OverrideComponent(object, component);
            } else if (key == "children") {
                Children(member.value(), object);
            } else {
                Placement(object, key, member.value());
            }
            // Building children points the context at them, so it is turned back to this object
            // before the next member is read.
            context.object = &object;
        }
        context.field.clear();
    }

    void Placement(GameObject& object, const std::string& key, const JsonValue& value) {
        Engine::Transform& transform = object.GetTransform();
        if (key == "layer") {
            if (!value.is_string()) context.Fail("expected a layer name");
            const int layer = Layers::NameToLayer(value.get<std::string>());
            // A negative number means that no layer of this name was declared.
            if (layer < 0) context.Fail("unknown layer '" + value.get<std::string>() + "'");
            object.SetLayer(layer);
        } else if (key == "active") {
            bool active = true;
            FieldCodec<bool>::Read(value, active, context);
            object.SetActive(active);
        } else if (key == "position") {
            Vec3 position;
            FieldCodec<Vec3>::Read(value, position, context);
            transform.SetLocalPosition(position);
        } else if (key == "rotation") {
            Quat rotation;
            FieldCodec<Quat>::Read(value, rotation, context);
            transform.SetLocalRotation(rotation);
        } else if (key == "scale") {
            Vec3 scale(1);
            // A single number scales all axes alike: 2 gives (2, 2, 2).
            if (value.is_number()) {
                float uniform = 1;
                FieldCodec<float>::Read(value, uniform, context);
                scale = Vec3(uniform);
            } else {
                FieldCodec<Vec3>::Read(value, scale, context);
            }
            transform.SetLocalScale(scale);
        } else {
            context.Fail("unknown node member");
        }
    }

    void Transform(GameObject& object, const JsonValue& value) {
        if (!value.is_object() || !value.contains("type") || !value["type"].is_string())
            context.Fail("expected {\"type\": \"...\", fields}");
        const std::string type = value["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        // A registered type that cannot serve as a transform, such as one that only makes
        // components, is refused like an unknown one.
        if (!info || !info->useTransform) context.Fail("unknown transform type '" + type + "'");
        Engine::Transform& transform = info->useTransform(object);
        context.field.clear();
        // The cast to void* gives the address of the complete transform object, whatever its
        // actual type, and not that of its Transform part.
        ReadFields(dynamic_cast<void*>(&transform), info->fields, value, context, type, {"type"});
        // Slot -1 stands for the transform; components are recorded with their place in the list,
        // from 0 up.
        if (record) record->Fields(object, -1, type, value);
    }

    // Finds the registered type of a component entry before anything is added to the object. On an
    // unknown type the context's field is set to the type's name, so that the error points at it.
    const TypeInfo& ComponentType(const JsonValue& value) {
        context.field.clear();
        if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
            context.field = "components";
            context.Fail("expected {\"type\": \"...\", fields}");
        }
        const std::string type = value["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        if (!info || !info->makeComponent) {
            context.field = type;
            context.Fail("unknown component type");
        }
        return *info;
    }

    void Component(GameObject& object, const JsonValue& value) {
        const TypeInfo& info = ComponentType(value);
        Engine::Component& component = object.AddComponent(info.makeComponent());
        ApplyFields(object, component, info, value);
    }

    void OverrideComponent(GameObject& object, const JsonValue& value) {
        const TypeInfo& info = ComponentType(value);
        // The match is on the exact type: a component of a derived class does not count. If the
        // object holds several of the type, the first takes the fields.
        for (const auto& component : object.GetAllComponents()) {
            const Engine::Component& held = *component;  // typeid of a plain reference: no call inside it
            if (std::type_index(typeid(held)) == info.type)
                return ApplyFields(object, *component, info, value);
        }
        Component(object, value);
    }

    void ApplyFields(GameObject& object, Engine::Component& component, const TypeInfo& info,
                     const JsonValue& value) {
        ReadFields(static_cast<Object*>(&component), info.fields, value, context, info.name, {"type"});
        if (!record) return;
        const auto& components = object.GetAllComponents();
        for (std::size_t slot = 0; slot < components.size(); ++slot) {
            // The component is found by its address, which works alike for one just added and for
            // one that was there before.
            if (components[slot].get() == &component)
                record->Fields(object, static_cast<int>(slot), info.name, value);
        }
    }

    // Null unless a description was asked for, so each use checks it first.
    BuildRecord* record;
    // The objects listed so far by "refs", by field: which reference took each.
    std::map<std::pair<std::string, const GameObject*>, const LoadContext::Pending*> listed;
    // The objects Discard has to take back, in the order they were built.
    std::vector<Ref<GameObject>> built;
    std::vector<std::string> templates;
    int depth = 0;
};

}  // namespace

// Reads the types from the document without building anything. Malformed entries are passed over,
// and if the root is itself an instance, only the components written in this document are listed.
std::vector<std::string> Template::GetRootComponentTypes() const {
    std::vector<std::string> types;
    if (const auto components = root.find("components"); components != root.end() && components->is_array()) {
        for (const JsonValue& component : *components) {
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                types.push_back(component["type"].get<std::string>());
        }
    }
    return types;
}

AssetDatabase& AssetDatabase::Global() {
    static AssetDatabase database;
    return database;
}

std::filesystem::path AssetDatabase::FindFolder(const std::filesystem::path& executable) {
    // A configured folder is returned without a look at the disk; an empty value counts as not
    // set.
    if (const char* configured = std::getenv("VOSSARY_ASSETS"); configured && *configured) return configured;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(executable, error).parent_path();
    // Tries the executable's own folder and the three above it: for /a/b/c/game these are /a/b/c,
    // /a/b, /a and /. The count is needed because the parent of / is / again. The error code keeps
    // file system failures from throwing, and an empty path means nothing was found.
    for (int up = 0; up <= 3 && !folder.empty(); ++up) {
        if (std::filesystem::is_directory(folder / "assets", error)) return folder / "assets";
        folder = folder.parent_path();
    }
    return {};
}

// The database lets go of its assets and templates here, so references handed out earlier must not
// be used afterwards. Layers already declared stay declared.
void AssetDatabase::Clear() {
    settingsDocuments.clear();
    loadedAssets.clear();
    templates.clear();
    scenes.clear();
    scenesFiles.clear();
    texts.clear();
}

void AssetDatabase::Open(const std::filesystem::path& folder) {
    // Checked before Clear, so a wrong folder leaves the present contents in place.
    if (!std::filesystem::is_directory(folder)) throw AssetError(folder.string() + ": no assets folder here");
    Clear();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting makes layers be declared in the same order
    // on every run and settles which of two files with the same path comes first.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string path = std::filesystem::relative(file, folder).replace_extension().generic_string();
        if (file.extension() == ".json") {
            AddParsed(path, file.string(), ParseDocument(file.string(), ReadFile(file)));
        } else {
            // An entry already there is kept, so of notes.csv and notes.txt, which share the key
            // "notes", the first in sorted order stays. AddText replaces instead.
            texts.emplace(std::move(path), ReadFile(file));
        }
    }
}

void AssetDatabase::AddDocument(const std::string& path, std::string_view json) {
    AddParsed(path, path + ".json", ParseDocument(path + ".json", json));
}

void AssetDatabase::ReplaceSettings(const std::string& path, const std::filesystem::path& file) {
    // A copy, because AddParsed overwrites the document it comes from. The path must already hold
    // settings, otherwise this throws.
    const std::string type = GetSettingsDocument(path).type;
    const JsonValue document = ParseDocument(file.string(), ReadFile(file));
    const auto settings = document.is_object() ? document.find("settings") : document.end();
    // The type is compared before anything is stored, so a refused file leaves the old settings as
    // they were.
    if (settings == document.end() || *settings != type)
        throw AssetError(file.string() + ": expected a settings document of type " + type);
    AddParsed(path, file.string(), document);
}

void AssetDatabase::AddText(const std::string& path, std::string text) {
    texts[path] = std::move(text);
}

// The first key found decides the kind, in the order settings, template, layers, scene: a document
// with both "settings" and "scene" is stored as settings. Field values and nodes are not looked
// into here.
void AssetDatabase::AddParsed(const std::string& path, const std::string& file, JsonValue document) {
    if (!document.is_object() || document.size() < 1)
        throw AssetError(file + ": expected a settings, template or scene document");
    if (const auto settings = document.find("settings"); settings != document.end()) {
        if (!settings->is_string()) throw AssetError(file + ": settings: expected the asset's type name");
        JsonValue values = document.value("values", JsonValue::object());
        settingsDocuments[path] = SettingsDocument{file, settings->get<std::string>(), std::move(values)};
        // Drops the asset read from the old values, so the next GetAsset reads the new ones.
        // References to the old asset must not be used after this.
        loadedAssets.erase(path);
    } else if (const auto root = document.find("template"); root != document.end()) {
        // emplace leaves an existing entry alone, so the old template has to go first. Pointers to
        // it end here.
        templates.erase(path);
        templates.emplace(path, Template(path, file, std::move(*root)));
    } else if (const auto layers = document.find("layers"); layers != document.end()) {
        if (!layers->is_array()) throw AssetError(file + ": layers: expected a list of layer names");
        for (const JsonValue& name : *layers) {
            if (!name.is_string() || name.get<std::string>().empty())
                throw AssetError(file + ": layers: expected non-empty layer names");
            // Layers take effect at once, while nodes that name them are built only later, so a
            // layers document may come after the templates and scenes that use it.
            if (Layers::Declare(name.get<std::string>()) < 0)
                throw AssetError(file + ": layers: no free layer left for '" + name.get<std::string>() + "'");
        }
    } else if (const auto scene = document.find("scene"); scene != document.end()) {
        if (!scene->is_array()) throw AssetError(file + ": scene: expected a list of nodes");
        scenes[path] = std::move(*scene);
        scenesFiles[path] = file;
    } else {
        throw AssetError(file + ": expected a settings, template, scene or layers document");
    }
}

const AssetDatabase::SettingsDocument& AssetDatabase::GetSettingsDocument(std::string_view path) const {
    auto found = settingsDocuments.find(path);
    if (found == settingsDocuments.end()) throw AssetError("no settings asset '" + std::string(path) + "'");
    return found->second;
}

// Loads a settings asset on its first request and returns the same object from then on. The
// requested type must be exactly the asset's own; a base class is refused both for a cached asset
// and for a new one.
const Asset& AssetDatabase::GetAsset(std::string_view path, std::type_index type) {
    if (auto loaded = loadedAssets.find(path); loaded != loadedAssets.end()) {
        const Asset& asset = *loaded->second;
        if (std::type_index(typeid(asset)) != type) {
            const TypeInfo* wanted = TypeRegistry::Global().Find(type);
            throw AssetError(asset.GetPath() + ": is a " + settingsDocuments.at(loaded->first).type +
                             ", not a " + (wanted ? wanted->name : std::string("requested type")));
        }
        return asset;
    }
    const SettingsDocument& document = GetSettingsDocument(path);
    LoadContext context(document.file);
    const TypeInfo* info = TypeRegistry::Global().Find(document.type);
    if (!info || !info->makeAsset) context.Fail("unknown settings type '" + document.type + "'");
    std::shared_ptr<Asset> asset = info->makeAsset();
    asset->path = std::string(path);
    // Path and name are set before the fields are read, so OnLoaded can already use them. For
    // "audio/music" the name is "music".
    asset->name = std::filesystem::path(asset->path).filename().string();
    ReadFields(static_cast<Object*>(asset.get()), info->fields, document.values, context, document.type);
    try {
        asset->OnLoaded();
    } catch (const AssetError& error) {
        context.Fail(error.what());
    }
    // Compared only after the values were read, so faults in the document are reported before a
    // wrong request.
    if (info->type != type) {
        const TypeInfo* wanted = TypeRegistry::Global().Find(type);
        context.Fail("is a " + document.type + ", not a " +
                     (wanted ? wanted->name : std::string("requested type")));
    }
    const Asset& result = *asset;
    // Stored only when everything worked, so a failed asset is read again on the next request.
    // Moving the pointer does not move the asset, and `result` stays valid.
    loadedAssets.emplace(std::string(path), std::move(asset));
    return result;
}

const Template* AssetDatabase::FindTemplate(std::string_view path) const {
    auto found = templates.find(path);
    return found == templates.end() ? nullptr : &found->second;
}

const Template& AssetDatabase::GetTemplate(std::string_view path) const {
    if (const Template* found = FindTemplate(path)) return *found;
    throw AssetError("no template '" + std::string(path) + "'");
}

// Looks at the document and not at the loaded asset, where a field that was written and one left
// at its default could look the same. An unknown path throws rather than giving false.
bool AssetDatabase::HasSettingsValue(std::string_view path, std::string_view field) const {
    const JsonValue& values = GetSettingsDocument(path).values;
    return values.is_object() && values.contains(std::string(field));
}

const std::string& AssetDatabase::GetText(std::string_view path) const {
    auto found = texts.find(path);
    if (found == texts.end()) throw AssetError("no text resource '" + std::string(path) + "'");
    return found->second;
}

bool AssetDatabase::HasText(std::string_view path) const {
    return texts.find(path) != texts.end();
}

namespace {
// The pointers lead into the stored scene, which must stay unchanged while it is being built.
std::vector<const JsonValue*> NodesOf(const JsonValue& sceneNodes) {
    std::vector<const JsonValue*> nodes;
    for (const JsonValue& node : sceneNodes) nodes.push_back(&node);
    return nodes;
}
}  // namespace

void AssetDatabase::Validate() {
    // Asks for each asset with the type its document names, so the type check passes and only
    // faults in the content remain. The assets stay loaded afterwards.
    for (const auto& [path, document] : settingsDocuments) {
        const TypeInfo* info = TypeRegistry::Global().Find(document.type);
        if (!info || !info->makeAsset)
            throw AssetError(document.file + ": unknown settings type '" + document.type + "'");
        GetAsset(path, info->type);
    }
    for (const auto& [path, source] : templates) {
        // The template's own file starts the chain, so a template that places itself is found as a
        // cycle at once.
        DocumentBuilder builder(source.GetFile(), nullptr, {source.GetFile()});
        builder.BuildLinked({&source.GetRoot()}, nullptr);
        // On success BuildLinked leaves its objects in place, so they are taken back here. No
        // creation hook has run on them.
        builder.Discard();
    }
    for (const auto& [path, nodes] : scenes) {
        DocumentBuilder builder(scenesFiles.at(path), nullptr);
        builder.BuildLinked(NodesOf(nodes), nullptr);
        builder.Discard();
    }
}

std::string AssetDatabase::Describe(std::string_view path) {
    BuildRecord record;
    std::vector<GameObject*> roots;
    // Kept outside the branches because the objects must live until the text is made, and the same
    // builder has to discard them. If a template and a scene share a path, the template is
    // described.
    std::unique_ptr<DocumentBuilder> builder;
    if (const Template* source = FindTemplate(path)) {
        builder =
            std::make_unique<DocumentBuilder>(source->GetFile(), &record, std::vector{source->GetFile()});
        roots = builder->BuildLinked({&source->GetRoot()}, nullptr);
    } else if (auto scene = scenes.find(path); scene != scenes.end()) {
        builder = std::make_unique<DocumentBuilder>(scenesFiles.at(scene->first), &record);
        roots = builder->BuildLinked(NodesOf(scene->second), nullptr);
    } else {
        throw AssetError("no template or scene '" + std::string(path) + "'");
    }
    std::string text = record.Describe(roots);
    builder->Discard();
    return text;
}

GameObject& AssetDatabase::Instantiate(const Template& source, GameObject* parent) {
    DocumentBuilder builder(source.GetFile(), nullptr, {source.GetFile()});
    GameObject& root = *builder.BuildLinked({&source.GetRoot()}, parent).front();
    // The hooks run only now, on a hierarchy that is complete, linked and checked. The builder
    // ends without Discard, which leaves the objects to the runtime.
    root.FinishBuild();
    return root;
}

void AssetDatabase::LoadScene(std::string_view path) {
    auto found = scenes.find(path);
    // An unknown scene is refused before the unload, so the current one stays. A fault found
    // during the build comes after it, when the old scene is already gone.
    if (found == scenes.end()) throw AssetError("no scene '" + std::string(path) + "'");
    Runtime& runtime = Runtime::Current();
    runtime.UnloadScene();
    DocumentBuilder builder(scenesFiles.at(found->first), nullptr);
    // BuildLinked returns only when all roots are built and linked, so a hook of the first root
    // already finds the objects of the last. The event follows once every root is finished.
    for (GameObject* root : builder.BuildLinked(NodesOf(found->second), nullptr)) root->FinishBuild();
    runtime.SceneLoaded().Raise();
}

}  // namespace Engine
