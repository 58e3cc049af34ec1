#pragma once
// A URL loader that serves web addresses from the local cache: local first
// (fetch only when no copy is kept, and at most once in the loader's life) or
// remote first (fetch on every load, fall back to the kept copy). An address
// that cannot be served ends in a failed load of an address nothing serves.
#include "engine/net/URLLoader.hpp"
#include "net/loader/LocalCacheCore.hpp"

class LocalCacheLoader : public engine::net::URLLoader {
public:
    static constexpr const char* ERROR_ADDRESS = "error:/errorrrrrrrrrrrr!!!!!/";

    explicit LocalCacheLoader(LoaderContext context = {}, bool loadRemoteFileFirst = false);

    using engine::net::URLLoader::load;
    void load(engine::net::URLRequest& request) override;
    void close() override;

    const LocalCacheCore& cache() const { return core_; }

private:
    LocalCacheCore core_;
};
