#pragma once
// The cache loader for callers that want a plain IO error (without text) when
// an address cannot be served. Always resolves against the default context.
#include <memory>

#include "engine/Async.hpp"
#include "engine/net/URLLoader.hpp"
#include "net/loader/LocalCacheCore.hpp"

class LocalCacheURLLoader : public engine::net::URLLoader {
public:
    // The context argument is accepted and ignored: the default context is used.
    explicit LocalCacheURLLoader(const LoaderContext& context = {},
                                 bool loadRemoteFileFirst = false);

    using engine::net::URLLoader::load;
    void load(engine::net::URLRequest& request) override;
    void close() override;

    const LocalCacheCore& cache() const { return core_; }

private:
    void dispatchIoError();
    LocalCacheCore core_;
    engine::CancelTokenPtr errorPending_;
};
