/*
 * Sends each load through core_, which hands its callback the address that the base loader then
 * fetches.
 */
#include "net/loader/LocalCacheLoader.hpp"

#include "net/loader/LocalCacheSettings.hpp"

LocalCacheLoader::LocalCacheLoader(LoaderContext context, bool loadRemoteFileFirst)
    : core_(context ? std::move(context) : LocalCacheSettings::DEFAULT_CONTEXT(),
            loadRemoteFileFirst,
            [](const LocalCacheCore::ViaBase& viaBase) { viaBase(ERROR_ADDRESS); }) {}

void LocalCacheLoader::load(engine::net::URLRequest& request) {
    close();
    request.url = core_.start(request.url, [this](const std::string& address) {
        // The qualified call below reaches the base load; an unqualified one would re-enter this
        // override.
        engine::net::URLRequest plain(address);
        URLLoader::load(plain);
    });
}

void LocalCacheLoader::close() {
    core_.cancel();
    URLLoader::close();
}
