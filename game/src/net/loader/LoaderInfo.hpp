#pragma once
// The load information of a document that is already loaded: a context that
// relative addresses resolve against. The cache loaders read only its address.
#include <optional>
#include <string>

struct LoaderInfo {
    std::string url;  // a file URL, a native path or a web address
};

using LoaderContext = std::optional<LoaderInfo>;
