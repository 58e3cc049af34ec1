#pragma once
// Hands out an instance of a registered cache-loader class where a caller
// would otherwise make a plain URL loader or media stream. Without a
// registered class it makes the plain one.
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.hpp"
#include "engine/net/MediaStream.hpp"
#include "engine/net/URLLoader.hpp"
#include "net/loader/LoaderInfo.hpp"

class NetClassFactory {
public:
    // A registered "class": makes an instance from the constructor arguments.
    // An instance that is not of the kind asked for gives an empty result.
    using LoaderClass =
        std::function<std::shared_ptr<engine::EventDispatcher>(const LoaderContext&, bool)>;
    using NetStreamClass = std::function<std::shared_ptr<engine::EventDispatcher>(
        engine::net::NetConnectionPtr, const LoaderContext&, bool, const std::string&)>;

    // Only statics: there is never an instance.
    NetClassFactory() = delete;

    // Replaces all three registrations; an omitted one becomes empty.
    static void initialize(LoaderClass loaderClass = {}, LoaderClass urlLoaderClass = {},
                           NetStreamClass netStreamClass = {});

    static std::shared_ptr<engine::net::URLLoader> createLoader(const LoaderContext& context = {},
                                                                bool loadRemoteFileFirst = false);
    static std::shared_ptr<engine::net::URLLoader> createURLLoader(
        const LoaderContext& context = {}, bool loadRemoteFileFirst = false);
    static std::shared_ptr<engine::net::MediaStream> createNetStream(
        engine::net::NetConnectionPtr connection, const LoaderContext& context = {},
        bool loadRemoteFileFirst = false,
        const std::string& peerID = engine::net::MediaStream::CONNECT_TO_MEDIA_SERVER);

    // The class of T, for initialize().
    template <class T>
    static LoaderClass loaderClass() {
        return [](const LoaderContext& context, bool loadRemoteFileFirst) {
            return std::make_shared<T>(context, loadRemoteFileFirst);
        };
    }
    template <class T>
    static NetStreamClass netStreamClass() {
        return [](engine::net::NetConnectionPtr connection, const LoaderContext& context,
                  bool loadRemoteFileFirst, const std::string& peerID) {
            return std::make_shared<T>(std::move(connection), context, loadRemoteFileFirst, peerID);
        };
    }
};
