// Opening a link in the system browser. Only web links (http, https) are opened; each call is
// recorded, so headless runs and tests can read what would have been opened. The window
// installs the platform's opener (SDL_OpenURL, never a shell).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Links {
public:
    using Opener = std::function<bool(const std::string& url)>;
    // Empty: links are recorded only (headless).
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // False for a link that is no web address (logged, not recorded) or that the opener
    // could not open.
    bool open(const std::string& url);

    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

    static bool isWebLink(const std::string& url);

private:
    Opener opener_;
    std::vector<std::string> opened_;
};

// The process's link opener.
Links& links();

}  // namespace eng
