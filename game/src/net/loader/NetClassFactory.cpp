/*
 * Keeps one process-wide set of factory functions and calls the matching one for each object asked
 * for. initialize() fills the set; objects made before that call are the plain engine ones.
 */
#include "net/loader/NetClassFactory.hpp"

namespace {

struct Registry {
    NetClassFactory::LoaderClass loader;
    NetClassFactory::LoaderClass urlLoader;
    NetClassFactory::NetStreamClass netStream;
};

// The static is built on first use, so a call made during another file's static initialisation
// still finds a constructed registry.
Registry& registry() {
    static Registry r;
    return r;
}

std::shared_ptr<engine::net::URLLoader> makeLoader(const NetClassFactory::LoaderClass& cls,
                                                   const LoaderContext& context,
                                                   bool loadRemoteFileFirst) {
    // The plain loader takes neither `context` nor `loadRemoteFileFirst`, so both are dropped
    // here.
    if (!cls) return std::make_shared<engine::net::URLLoader>();
    // A null or wrong-kind instance comes out as null, with no fall back to the plain loader, so
    // callers must allow for it.
    return std::dynamic_pointer_cast<engine::net::URLLoader>(cls(context, loadRemoteFileFirst));
}

}  // namespace

void NetClassFactory::initialize(LoaderClass loaderClass, LoaderClass urlLoaderClass,
                                 NetStreamClass netStreamClass) {
    registry() = {std::move(loaderClass), std::move(urlLoaderClass), std::move(netStreamClass)};
}

std::shared_ptr<engine::net::URLLoader> NetClassFactory::createLoader(const LoaderContext& context,
                                                                      bool loadRemoteFileFirst) {
    return makeLoader(registry().loader, context, loadRemoteFileFirst);
}

std::shared_ptr<engine::net::URLLoader> NetClassFactory::createURLLoader(
    const LoaderContext& context, bool loadRemoteFileFirst) {
    return makeLoader(registry().urlLoader, context, loadRemoteFileFirst);
}

std::shared_ptr<engine::net::MediaStream> NetClassFactory::createNetStream(
    engine::net::NetConnectionPtr connection, const LoaderContext& context,
    bool loadRemoteFileFirst, const std::string& peerID) {
    const auto& cls = registry().netStream;
    // Returning here keeps `connection` from being moved twice.
    if (!cls) return std::make_shared<engine::net::MediaStream>(std::move(connection), peerID);
    return std::dynamic_pointer_cast<engine::net::MediaStream>(
        cls(std::move(connection), context, loadRemoteFileFirst, peerID));
}
