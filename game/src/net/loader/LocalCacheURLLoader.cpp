#include "net/loader/LocalCacheURLLoader.hpp"

#include "engine/net/NetEnvironment.hpp"
#include "net/loader/LocalCacheSettings.hpp"

LocalCacheURLLoader::LocalCacheURLLoader(const LoaderContext&, bool loadRemoteFileFirst)
    : core_(LocalCacheSettings::DEFAULT_CONTEXT(), loadRemoteFileFirst,
            [this](const LocalCacheCore::ViaBase&) { dispatchIoError(); }) {}

void LocalCacheURLLoader::load(engine::net::URLRequest& request) {
    close();
    request.url = core_.start(request.url, [this](const std::string& address) {
        engine::net::URLRequest plain(address);
        URLLoader::load(plain);
    });
}

void LocalCacheURLLoader::close() {
    core_.cancel();
    errorPending_.reset();
    URLLoader::close();
}

// Between frames, like every other load result, so that no listener runs
// inside load() or inside the handler of our own fetch.
void LocalCacheURLLoader::dispatchIoError() {
    errorPending_ = std::make_shared<engine::CancelToken>();
    std::weak_ptr<engine::CancelToken> weak = errorPending_;
    engine::net::netMainQueue().post([this, weak] {
        if (weak.expired()) return;
        errorPending_.reset();
        dispatchEventWith(engine::Event::IO_ERROR, false, std::string());
    });
}
