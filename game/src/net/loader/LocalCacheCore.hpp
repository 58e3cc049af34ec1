#pragma once
// The local and remote steps that the three cache loaders share. Each loader
// owns one core and tells it how to serve an address through its base class
// and how to give its error result.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/URLLoader.hpp"
#include "net/loader/LoaderInfo.hpp"

class LocalCacheCore {
public:
    // Serves an address through the owner's base class, with the further
    // arguments of the call that asked for it.
    using ViaBase = std::function<void(const std::string& address)>;
    using ErrorResult = std::function<void(const ViaBase& viaBase)>;

    LocalCacheCore(LoaderContext context, bool loadRemoteFileFirst, ErrorResult errorResult);

    // The remote step in remote-first mode, the local step otherwise. Returns
    // the address as the steps rewrote it (resolved or rebuilt).
    std::string start(const std::string& address, const ViaBase& viaBase);
    std::string loadLocalFile(std::string address, const ViaBase& viaBase);
    std::string loadRemoteFile(std::string address, const ViaBase& viaBase);
    // Drops a fetch under way; its result never arrives.
    void cancel() { fetch_.reset(); }

    const LoaderContext& context() const { return _context; }
    const std::string& workingDirectory() const { return _workingDirectory; }
    bool loadRemoteFileFirst() const { return _loadRemoteFileFirst; }
    bool remoteFileChecked() const { return _remoteFileChecked; }

private:
    LoaderContext _context;
    std::string _workingDirectory;  // copied at construction; later changes do not reach us
    bool _loadRemoteFileFirst;
    bool _remoteFileChecked = false;  // set when the first fetch starts, never cleared
    ErrorResult errorResult_;
    std::shared_ptr<engine::net::URLLoader> fetch_;
};
