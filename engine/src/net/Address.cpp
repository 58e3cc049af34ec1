/*
 * Sorts an address into web, file or other, and turns file addresses into plain paths.
 * resolveAddress() goes from the most specific form to the least, and whatever has no scheme is
 * taken as a path. fileUrlFromPath() goes the other way, with escapes that percentDecode() undoes.
 */
#include "engine/net/Address.hpp"

#include <cctype>
#include <filesystem>

namespace engine::net {
namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only s is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// "name:" at the start, as in "error:/..." or "ftp://".
bool hasScheme(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (size_t i = 1; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == ':') return true;
        // A slash ends the search, so "dir/a:b" counts as a path.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool isFileUrl(std::string_view address) {
    return startsWithNoCase(address, "file:");
}

std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // "%41" becomes 4 * 16 + 1 = 65, the letter A. An incomplete or invalid escape stays as
        // written, so "100%" is unchanged.
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string fileUrlFromPath(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        // The percent sign is escaped too, or a path containing "%41" would decode to something
        // else. A space becomes "%20".
        if (c <= 0x20 || c >= 0x7f || c == '%' || c == '?' || c == '#') {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

std::string pathFromFileUrl(std::string_view url) {
    // Call only after isFileUrl(), since substr() throws on anything shorter than five characters.
    std::string_view rest = url.substr(5);  // after "file:"
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // "file://host/path": only the local host is ours.
        const size_t slash = rest.find('/');
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    return percentDecode(rest);
}

ResolvedAddress resolveAddress(const std::string& address, const std::string& appDir) {
    if (startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://")) {
        return {AddressKind::Web, address};
    }
    // Must come before hasScheme(), which would also accept "file:".
    if (isFileUrl(address)) return {AddressKind::File, pathFromFileUrl(address)};
    if (hasScheme(address)) return {AddressKind::Other, address};
    if (!address.empty() && address[0] == '/') return {AddressKind::File, address};
    std::filesystem::path base =
        appDir.empty() ? std::filesystem::current_path() : std::filesystem::path(appDir);
    // Dots are resolved as text, without looking at the disk: "/app" and "img/../a.png" give
    // "/app/a.png".
    return {AddressKind::File, (base / address).lexically_normal().string()};
}

}  // namespace engine::net
