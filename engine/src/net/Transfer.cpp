/*
 * Fetches one address, from the web through libcurl or from a local file, and blocks until it
 * ends. transfer() resolves the address and picks the route; both routes use the same hooks,
 * polling for an abort, reporting one start and passing the data on in chunks. Failures come back
 * as a status with a message, and SecurityError arises only on the web route, from TLS and
 * certificate errors.
 */
#include "net/Transfer.hpp"

#include <curl/curl.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "engine/net/Address.hpp"

namespace engine::net {
namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// Several workers may arrive here together; call_once makes the later ones wait until the global
// setup is done, which must precede curl_easy_init.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Splits failures of TLS setup or certificate checks from other trouble; a timeout or a 404, for
// instance, falls to the default and becomes IoError.
bool isSecurityFailure(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

// Lives on fetchWeb's stack and reaches both callbacks through curl's void pointers; aborted
// records that the hook, not the network, ended the transfer.
struct WebContext {
    const TransferHooks* hooks;
    bool started = false;
    bool aborted = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* ctx = static_cast<WebContext*>(user);
    const size_t n = size * count;
    if (ctx->hooks->aborted && ctx->hooks->aborted()) {
        ctx->aborted = true;
        return 0;  // curl ends the transfer with a write error
    }
    if (!ctx->started) {
        ctx->started = true;
        if (ctx->hooks->onStart) ctx->hooks->onStart();
    }
    if (ctx->hooks->onData) ctx->hooks->onData(reinterpret_cast<const std::uint8_t*>(data), n);
    return n;
}

// Covers the time when no body arrives and onBody is not called, such as connecting or waiting on
// a stalled server; a non-zero return makes curl stop.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* ctx = static_cast<WebContext*>(user);
    if (ctx->hooks->aborted && ctx->hooks->aborted()) {
        ctx->aborted = true;
        return 1;
    }
    return 0;
}

TransferResult fetchWeb(const std::string& url, const FetchLimits& limits,
                        const TransferHooks& hooks) {
    initCurlOnce();
    CurlHandle curl(curl_easy_init());
    if (!curl) return {TransferStatus::IoError, "cannot start a web transfer"};
    CURL* c = curl.get();
    WebContext ctx{&hooks};
    std::array<char, CURL_ERROR_SIZE> errbuf{};
    // Curl takes whole seconds here, so milliseconds are rounded up: 1500 gives (1500 + 999) /
    // 1000 = 2, and 0 gives 0, which max lifts to 1 because a zero would switch the stall check
    // off.
    const long stallSeconds = std::max(1L, (limits.stallTimeoutMs + 999) / 1000);

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf.data());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // we run on worker threads
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);  // 4xx/5xx are errors, not data
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ctx);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ctx);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        // An empty body never reaches onBody, so its start is reported here.
        if (!ctx.started && hooks.onStart) hooks.onStart();
        return {TransferStatus::Ok, {}};
    }
    // Tested before the curl code is used, since a cancel surfaces as a write or callback error
    // that would otherwise read as a network fault.
    if (ctx.aborted) return {TransferStatus::IoError, "transfer cancelled"};
    std::string why = errbuf[0] ? errbuf.data() : curl_easy_strerror(code);
    if (!why.empty() && why.back() == '\n') why.pop_back();
    return {isSecurityFailure(code) ? TransferStatus::SecurityError : TransferStatus::IoError, why};
}

TransferResult readLocal(const std::string& path, const TransferHooks& hooks) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return {TransferStatus::IoError, path + " is a directory"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {TransferStatus::IoError, "cannot open " + path + ": " + std::strerror(errno)};
    if (hooks.onStart) hooks.onStart();
    std::array<char, 64 * 1024> buf;
    while (in) {
        if (hooks.aborted && hooks.aborted())
            return {TransferStatus::IoError, "transfer cancelled"};
        // The last read usually comes up short and sets eof and fail, yet gcount() still tells how
        // much arrived: a 100,000-byte file gives 65,536 and then 34,464 bytes before the loop
        // ends.
        in.read(buf.data(), buf.size());
        const auto n = static_cast<size_t>(in.gcount());
        if (n > 0 && hooks.onData)
            hooks.onData(reinterpret_cast<const std::uint8_t*>(buf.data()), n);
    }
    // Reaching the end sets failbit too, so badbit is what marks a real read error.
    if (in.bad()) return {TransferStatus::IoError, "cannot read " + path};
    return {TransferStatus::Ok, {}};
}

}  // namespace

TransferResult transfer(const std::string& address, const std::string& appDir,
                        const FetchLimits& limits, const TransferHooks& hooks) {
    try {
        const ResolvedAddress where = resolveAddress(address, appDir);
        switch (where.kind) {
            case AddressKind::Web:
                return fetchWeb(where.target, limits, hooks);
            case AddressKind::File:
                return readLocal(where.target, hooks);
            case AddressKind::Other:
                break;
        }
        return {TransferStatus::IoError, "no loader serves this kind of address"};
    } catch (const std::exception& e) {
        return {TransferStatus::IoError, e.what()};
    }
}

}  // namespace engine::net
