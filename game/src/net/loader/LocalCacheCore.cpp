/*
 * Chooses whether an address is served from its cached copy, after a download, or as it stands.
 * start picks the first step, and the two steps then hand over to each other: a local miss starts
 * a fetch, and the end of a fetch, good or bad, returns to the local step. _remoteFileChecked
 * keeps that exchange from going round for ever, and the owner's callbacks deliver the outcome.
 */
#include "net/loader/LocalCacheCore.hpp"

#include "engine/net/Address.hpp"
#include "engine/net/FileSystem.hpp"
#include "net/loader/LocalCacheFiles.hpp"
#include "net/loader/LocalCacheSettings.hpp"

LocalCacheCore::LocalCacheCore(LoaderContext context, bool loadRemoteFileFirst,
                               ErrorResult errorResult)
    : _context(std::move(context)),
      _workingDirectory(LocalCacheSettings::WORKING_DIRECTORY()),
      _loadRemoteFileFirst(loadRemoteFileFirst),
      errorResult_(std::move(errorResult)) {}

std::string LocalCacheCore::start(const std::string& address, const ViaBase& viaBase) {
    return _loadRemoteFileFirst ? loadRemoteFile(address, viaBase)
                                : loadLocalFile(address, viaBase);
}

std::string LocalCacheCore::loadLocalFile(std::string address, const ViaBase& viaBase) {
    if (localcache::isWebAddress(address)) {
        const auto file = localcache::cacheFileFor(_workingDirectory, address);
        if (!file) {
            viaBase(address);  // not cacheable: fetched as it is
        } else if (engine::net::FileSystem::current().exists(file->path)) {
            viaBase(engine::net::fileUrlFromPath(file->path));
        } else if (!_remoteFileChecked) {
            // No fetch has started on this core yet, so the miss is answered by trying the network
            // once.
            return loadRemoteFile(address, viaBase);
        } else {
            // The flag belongs to the core, not to one address: once any fetch has started, a
            // local miss ends in the error result.
            errorResult_(viaBase);
        }
        return address;
    }
    if (_context) address = localcache::resolveAgainstContext(*_context, address);
    viaBase(address);
    return address;
}

std::string LocalCacheCore::loadRemoteFile(std::string address, const ViaBase& viaBase) {
    // A relative address may stem from a cached document; rebuilding its web form lets it be
    // fetched instead of read locally.
    if (!localcache::isWebAddress(address) && _context) {
        if (auto rebuilt = localcache::rebuildWebAddress(*_context, _workingDirectory, address)) {
            address = *rebuilt;
        }
    }
    if (!localcache::isWebAddress(address)) {
        viaBase(address);
        return address;
    }
    const auto file = localcache::cacheFileFor(_workingDirectory, address);
    if (!file) {
        viaBase(address);
        return address;
    }
    // Set before the load, because the fetch ends in loadLocalFile, which would otherwise start
    // another fetch if the file is still absent.
    _remoteFileChecked = true;
    // A fresh loader per fetch; replacing the last one drops its result.
    fetch_ = std::make_shared<engine::net::URLLoader>();
    // The listener is stored in the loader, so it captures a raw pointer; a shared one would make
    // the loader own itself and outlive cancel().
    engine::net::URLLoader* fetch = fetch_.get();
    // A failed download still serves an older cached copy when there is one. The address and
    // callback are captured by value because the event can come after this call has returned.
    auto fallBack = [this, address, viaBase](engine::Event&) { loadLocalFile(address, viaBase); };
    fetch->addEventListener(engine::Event::COMPLETE,
                            [this, fetch, address, viaBase, file = *file](engine::Event&) {
                                localcache::writeCacheFile(file, fetch->data());
                                loadLocalFile(address, viaBase);
                            });
    fetch->addEventListener(engine::Event::IO_ERROR, fallBack);
    fetch->addEventListener(engine::Event::SECURITY_ERROR, fallBack);
    fetch->load(address);
    return address;
}
