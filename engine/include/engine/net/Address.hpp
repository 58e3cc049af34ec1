#pragma once
// What an address names, and the file-URL form of local paths.
#include <string>
#include <string_view>

namespace engine::net {

enum class AddressKind {
    Web,    // http:// or https://, fetched over the network
    File,   // file:// URL, absolute path, or path relative to the application directory
    Other,  // any other scheme: nothing serves it
};

struct ResolvedAddress {
    AddressKind kind = AddressKind::Other;
    std::string target;  // the web address, or the native path of a file
};

ResolvedAddress resolveAddress(const std::string& address, const std::string& appDir);

bool isFileUrl(std::string_view address);
// "file://" followed by the path, with '%', spaces, '?', '#' and bytes outside
// printable ASCII percent-encoded, so that pathFromFileUrl gives the path back.
std::string fileUrlFromPath(const std::string& path);
std::string pathFromFileUrl(std::string_view url);
// Decodes %XX escapes (either letter case); a stray '%' stays as it is.
std::string percentDecode(std::string_view s);

}  // namespace engine::net
