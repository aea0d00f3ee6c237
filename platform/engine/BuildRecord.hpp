#pragma once
// What building a document gave each object, written out as one canonical text: objects in tree
// order with their placement, transform and components, the fields each component was given (the
// last value wins, numbers as exact doubles) and the objects its references point to. Two documents
// that describe alike build alike, however they are written (inline or through instances).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/TypeRegistry.hpp"

namespace Engine {

class BuildRecord {
public:
    // `slot` is the component's index on the object, or -1 for the transform.
    void Fields(const GameObject& object, int slot, const std::string& type, const JsonValue& fields);
    void Reference(const GameObject& owner, const std::string& field, const GameObject& target);
    std::string Describe(const std::vector<GameObject*>& roots) const;

private:
    struct Applied {
        std::string type;
        JsonValue fields = JsonValue::object();
    };
    void DescribeObject(const GameObject& object, std::string& out) const;

    std::map<std::pair<const GameObject*, int>, Applied> applied;
    std::map<const GameObject*, std::map<std::string, std::string>> references;
};

}  // namespace Engine
