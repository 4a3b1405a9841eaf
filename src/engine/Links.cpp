/*
 * Checks that an address is a plain web link, records it in a bounded list, then hands it to the
 * installed opener if there is one.
 */
#include "engine/Links.h"

#include "engine/Log.h"

namespace eng {

namespace {
constexpr std::size_t kMaxLink = 2048;
constexpr std::size_t kMaxRecorded = 256;
}  // namespace

bool Links::isWebLink(const std::string& url) {
    if (url.size() > kMaxLink) return false;
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web) return false;
    // No spaces or control characters: the address is handed on as it stands.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return url.find("://") + 3 < url.size();
}

bool Links::open(const std::string& url) {
    if (!isWebLink(url)) {
        devlog().warn("links: not a web link, not opened: \"" + url.substr(0, 120) + "\"");
        return false;
    }
    if (opened_.size() >= kMaxRecorded) opened_.erase(opened_.begin());
    // Recorded before the opener runs, so a link it fails on is listed too.
    opened_.push_back(url);
    if (!opener_) return true;
    if (opener_(url)) return true;
    devlog().warn("links: the system could not open " + url);
    return false;
}

Links& links() {
    static Links l;
    return l;
}

}  // namespace eng
