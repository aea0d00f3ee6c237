#pragma once
// A settings asset: a plain object of tuning values loaded from a document in assets/, owned by the
// asset database for the whole run.
#include <string>

#include "platform/engine/Object.hpp"

namespace Engine {

class Asset : public Object {
public:
    const std::string& GetName() const override { return name; }
    // Path of the document it came from, relative to the assets folder, without extension.
    const std::string& GetPath() const { return path; }
    // Runs once after every field was read; throw AssetError to reject the values.
    virtual void OnLoaded() {}

private:
    friend class AssetDatabase;
    std::string name;
    std::string path;
};

}  // namespace Engine
